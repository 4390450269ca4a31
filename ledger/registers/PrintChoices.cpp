/*
 * Shared checks of the register print forms before they print: the branch list is read from the
 * IDC_FILS edit and checked by CheckedIdList, and the period is checked for its order. Two pickers
 * are also opened: one for an account at any level of the chart, and one for the KBK codes of an
 * account's source.
 */
#include "PrintChoices.h"

#include "AccountList.h"
#include "CExtFuncs.h"
#include "LedgerFilters.h"
#include "SharedCommands.h"
#include "dlgkit.h"
#include "gridbase.h"
#include "ledmark.h"
#include "res/resource.h"

namespace nledmark {

bool TakePrintBranches(CWnd* form, CderivedEdit& edit, CString& ids)
{
    CString typed;
    form->GetDlgItemText(IDC_FILS, typed);
    // The list is remembered before it is checked, so a refused list is remembered as typed too.
    RememberPrintBranches(typed);
    return CheckPrintBranches(form, edit, ids);
}

bool CheckPrintBranches(CWnd* form, CderivedEdit& edit, CString& ids)
{
    CString typed;
    form->GetDlgItemText(IDC_FILS, typed);
    if (CheckedIdList(typed, ids))
        return true;
    AfxMessageBox("Неверный список филиалов");
    edit.SetFocus0();
    return false;
}

bool CheckPrintPeriod(CWnd* form, const COleDateTime& from, const COleDateTime& to)
{
    if (from <= to)
        return true;
    AfxMessageBox("Начало периода позже его конца");
    form->GetDlgItem(IDC_DATE1)->SetFocus();
    return false;
}

void OpenAccountLevelPicker(CWnd* form, UINT accountId)
{
    CString account;
    form->GetDlgItemText(accountId, account);
    CExtFuncs::OnSprPlanSchLevels(form, int(accountId), -1, account, nullptr,
                                  naddviews::AccountLevelSynthetic | naddviews::AccountLevelAnalytic
                                      | naddviews::AccountLevelKosgu);
}

void OpenAccountKbkPicker(CWnd* form, UINT accountId, UINT kbkId)
{
    // UpdateData(TRUE) comes first, so the form's members hold the controls' current values before
    // the picker opens.
    form->UpdateData(TRUE);
    CString account, branches;
    form->GetDlgItemText(accountId, account);
    form->GetDlgItemText(IDC_FILS, branches);
    // atol then utoa turns the part taken from the trimmed account into a plain number, so a part
    // that is no digit gives "0". Trim also changes `account` itself.
    const CString source = utoa(atol(GetFromTo(account.Trim(), 0, 0)));
    GL_GetDefKBKList(form, kbkId, (const char*)source, (const char*)branches, UINT(-1), nullptr, 1);
}

} // namespace nledmark
