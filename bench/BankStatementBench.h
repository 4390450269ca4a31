// What the benchmarks of the bank statements' saves share: the form filled as
// the user fills it before a save.
#pragma once
#include "afx.h"
#include "LedgerBenchProgram.h"
#include "PostingBench.h"
#include "res/resource.h"

#include <QApplication>

// A bank statement's form of its own, dated, paid through the treasury, its
// rows typed and painted as on the screen before the user saves; null when it
// did not open.
template <class View, class RowOf>
View* FilledBankStatement(CMDIFrameWnd* frame, const char* title, const COleDateTime& date, int rows, RowOf&& rowOf)
{
    auto* view = dynamic_cast<View*>(OpenLedgerForm(frame, title));
    if (!view)
        return nullptr;
    view->m_dateCtrl.SetTime(date);
    view->CheckDlgButton(IDC_BANK_THROUGH, BST_CHECKED);
    TypeGridRows(view->m_grid, rows, rowOf);
    SettleScreen(view->m_grid);
    return view;
}
