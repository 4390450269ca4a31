// A refusal of a document's line names the line: "Строка 3: Нет такого счета
// по кредиту: 240101999". A form that tests a line sets the line for the
// length of its test, and what the scripts tell the user meanwhile (their
// warnings and errors) names that line too.
#pragma once
#include "afx.h"

namespace appcore {

// The text of a refusal of line `line` (counted from 1).
CString LineRefusalText(long line, const CString& message);

// While alive, the scripts' warnings and errors are refusals of line `line`
// (counted from 1). Scopes nest; the innermost line holds.
class CRefusalLine {
public:
    explicit CRefusalLine(long line);
    ~CRefusalLine();
    CRefusalLine(const CRefusalLine&) = delete;
    CRefusalLine& operator=(const CRefusalLine&) = delete;

    // The line under test, 0 when none.
    static long Current();

private:
    long m_previous;
};

} // namespace appcore
