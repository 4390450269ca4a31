// The part the two bank forms share (the salary-card lists, "VbankView", and
// the savings-book lists by branch, "PrnFilialView"): the deduction code with
// its name and its picker of the deductions (codes above 200), the contract's
// number and date and the "На диск" box, kept per computer in the profile
// section "ComputerData" under the form's own keys, and the checks of the
// three fields before a run.
#pragma once
#include "BankLists.h"
#include "CMyFormView1.h"
#include "dlgkit.h"

namespace npaymar {

// A form's profile keys and their defaults.
struct BankFormKeys {
    const char* numberKey;
    const char* numberDefault;
    const char* dateKey;
    const char* dateDefault;
    const char* codeKey;
    const char* codeDefault;
};

class __attribute__((visibility("default"))) CBankListForm : public CMyFormView1 {
    DECLARE_DYNAMIC(CBankListForm)
public:
    CBankListForm(UINT dialog, const BankFormKeys& keys);
    ~CBankListForm() override;

    // The code of 1004 as a whole number; 0 when it is none.
    long Code() const;

    CderivedEdit m_editDate;
    CderivedEdit m_editNumber;
    CderivedEdit m_editCode;
    int m_bToDisk = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The three profile values into number, date and code, in that order.
    void LoadProfile();
    // The fields' checks in their order, each failure said with the focus on
    // its field; TRUE with the contract (the date normalised) and the code.
    BOOL CheckFields(BankContract& contract, long& code);
    void SaveProfile(const BankContract& contract, long code);
    // The deductions' picker into 1004.
    void OnVOUbtn() override;

    const BankFormKeys m_keys;
};

} // namespace npaymar
