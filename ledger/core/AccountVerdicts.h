// The tests of accounts with their analytic values (GL_TestSch) asked ahead
// for a whole document in one call (GL_TestSchs), for a form that tests each
// line's accounts between checks of its own: an account found sound ahead
// passes without another call; one refused ahead, or not asked, is tested
// then, and the user is told why just where the form's checks told him
// before. The tests only read: a verdict holds for the length of a save's
// checks.
#pragma once
#include "afx.h"

#include <vector>

namespace nledmark {

// An account and its three analytic values, as GL_TestSch takes them.
struct CAccountAsk {
    CString account, value1, value2, value3;
};

class CAccountVerdicts {
public:
    // `side` as GL_TestSch's: 1 debit, 2 credit, anything else either.
    explicit CAccountVerdicts(int side);
    // Asks the rules about the accounts, telling nobody.
    void Ask(const std::vector<CAccountAsk>& asks);
    // GL_TestSch's code for the account when told: 0 when sound.
    int Test(const CAccountAsk& ask) const;

private:
    int m_side;
    std::vector<CString> m_sound;  // the keys of the accounts found sound, sorted
};

} // namespace nledmark
