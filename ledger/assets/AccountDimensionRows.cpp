/*
 * Shows or hides a form's three analytic dimension rows according to its account. Each
 * AccountDimensionRow names the account control and, for each dimension, its label, code, button
 * and name controls. ShowAccountDimensions asks ChartDimensionBook which book holds each
 * dimension, then captions or hides the row by that book's name.
 */
#include "AccountDimensionRows.h"

#include "appcore.h"
#include "ndbcore.h"

namespace nledmark {

namespace {

constexpr int kAccountLength = 9;
constexpr int kShortLength = 6;

} // namespace

const AccountDimensionRow kOsPokupDimensions{
    1015, {{1017, 1056, 1021, 1029}, {1018, 1057, 1023, 1030}, {1019, 1058, 1024, 1031}}, true, true};
const AccountDimensionRow kMatPrixDimensions{
    1015, {{1017, 1020, 1021, 1029}, {1018, 1022, 1023, 1030}, {1019, 1025, 1024, 1031}}, true, false};
const AccountDimensionRow kMaterialsSpisDimensions{
    1158, {{1076, 1021, 1022, 1073}, {1023, 1024, 1025, 1074}, {1026, 1027, 1028, 1075}}, true, false};
const AccountDimensionRow kMenuTrebDimensions{
    1158, {{1076, 1021, 1022, 1073}, {1024, 1025, 1026, 1074}, {1027, 1028, 1029, 1075}}, false, false};
// A zero control id means the row has no such control, and ShowAccountDimensions skips it.
const AccountDimensionRow kOsNaklDebitDimensions{
    1158, {{1076, 1021, 1101, 0}, {1023, 1024, 1025, 0}, {1026, 1027, 1028, 0}}, false, false};
const AccountDimensionRow kOsNaklCreditDimensions{
    1159, {{1078, 1022, 1103, 0}, {1029, 1030, 1031, 0}, {1032, 1033, 1034, 0}}, false, false};

int ChartDimensionBook(const CString& account, int n)
{
    // Only nine-digit accounts and dimensions 1 to 3 are looked up; anything else gives book 0.
    if (account.GetLength() != kAccountLength || account.SpanIncluding("0123456789") != account || n < 1 || n > 3)
        return 0;
    // The account is split 1+3+2+3 into the chart's four columns, so "110536000" asks for col0 1,
    // col1 105, col2 36 and col3 000.
    const CString sql = FormatText("select sb%d as cnt from spr_plan_sch where col0=%s and col1=%s and col2=%s and col3=%s",
                                   n, NullStr(account.Left(1)), NullStr(account.Mid(1, 3)),
                                   NullStr(account.Mid(4, 2)), NullStr(account.Mid(6, 3)));
    // The lines of a document ask it of the same accounts: inside a script
    // read cache the answer is kept.
    long long book = 0;
    if (!appcore::CScriptReadCache::FindCount(sql.ToStdString(), book)) {
        book = ExecuteCount(sql);
        appcore::CScriptReadCache::KeepCount(sql.ToStdString(), book);
    }
    return int(book);
}

void ShowAccountDimensions(CWnd* form, const AccountDimensionRow& row, int keepHidden)
{
    CString account;
    form->GetDlgItemText(row.account, account);
    account.Trim();
    // A six-character account such as "101340" becomes "101340000", so it passes
    // ChartDimensionBook's nine-digit check.
    if (row.completeShort && account.GetLength() == kShortLength)
        account += "000";
    for (int k = 0; k < 3; ++k) {
        const DimensionControls& controls = row.dimensions[k];
        const CString caption = I_GetSprName(ChartDimensionBook(account, k + 1));
        // keepHidden counts dimensions from 1, so 2 hides the second row whatever its caption; a
        // value outside 1 to 3 hides no row by itself.
        const bool shown = !caption.IsEmpty() && !(row.hideEkr && caption == "ЭКР") && keepHidden != k + 1;
        form->SetDlgItemText(controls.label, caption);
        for (UINT id : {controls.label, controls.code, controls.button, controls.name})
            if (CWnd* control = id ? form->GetDlgItem(id) : nullptr)
                control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        // Clearing the code keeps a value typed for a dimension the account no longer has from
        // staying in a hidden field.
        if (!shown)
            form->SetDlgItemText(controls.code, "");
    }
}

} // namespace nledmark
