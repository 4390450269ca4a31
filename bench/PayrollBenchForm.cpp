/*
 * Starts the month program for payroll and initializes the payroll workplace in it. Then it opens
 * the named form and, after one pass of events, returns the active child's view.
 */
#include "PayrollBenchForm.h"

#include "MonthBenchProgram.h"
#include "PaymarTemplates.h"

#include <appcore.h>

#include <QApplication>
#include <cstdio>

CView* OpenPayrollBenchForm(const char* docName, int year, int month)
{
    CMDIFrameWnd* frame = StartMonthProgram("Зарплата", year, month);
    if (frame && npaymar::InitInWorkplace("ПАЙМАР") != 1)
        frame = nullptr;
    if (!frame || !CHelpers::FN_OpenDocument0(docName, 0, nullptr)) {
        std::fprintf(stderr, "the form %s did not open\n", docName);
        return nullptr;
    }
    QApplication::processEvents();
    CMDIChildWnd* child = frame->MDIGetActive();
    return child ? child->GetActiveView() : nullptr;
}
