// The chart-of-accounts pickers of CLedmark.
#include "CLedmark.h"

#include "BookValuePicker.h"
#include "CFormGridView.h"
#include "CHelpers.h"
#include "ChartPickerForms.h"
#include "ConfigGlobals.h"
#include "ledmark.h"
#include "naddviews.h"

namespace nledmark {

namespace {

// The fill callbacks of the selection forms: the answer target into the
// form's document, the chart's rows of the level into its grid.
void FillForm(CderivedDocument* document, CFormView* view, const char* text, ChartLevel level)
{
    // The callback receives a plain CFormView. A view that is not a CFormGridView, or a null
    // document, is left unfilled.
    auto* form = dynamic_cast<CFormGridView*>(view);
    if (!document || !form)
        return;
    // The text is the one PickerParameter packed in the Get methods below. Its parent, control and
    // message become the document's answer target, and col1/col2 select the chart rows.
    const CPickerTarget target = ReadPickerParameter(text);
    document->SetAnswer(target.parent, target.ctrlId, target.msg);
    FillChartGrid(form->m_grid, level, target.col1, target.col2);
}

// Each callback fixes one chart level and is passed to FN_OpenDocument0 by the matching Get
// method.
void __stdcall FillSint(CderivedDocument* document, CFormView* view, const char* text)
{
    FillForm(document, view, text, ChartLevel::Synthetic);
}

void __stdcall FillAnal(CderivedDocument* document, CFormView* view, const char* text)
{
    FillForm(document, view, text, ChartLevel::Analytic);
}

void __stdcall FillKosgu(CderivedDocument* document, CFormView* view, const char* text)
{
    FillForm(document, view, text, ChartLevel::Kosgu);
}

// Null and "" both count as empty.
bool IsEmpty(const char* text)
{
    return !text || !*text;
}

} // namespace

void CLedmark::GetSint(CWnd* parent, UINT ctrlId, UINT msg)
{
    CWaitCursor wait;
    // The synthetic level needs no parent code, so this picker opens without checks.
    CHelpers::FN_OpenDocument0("GetSint", 0, PickerParameter(parent, ctrlId, msg), nullptr, nullptr, nullptr,
                               FillSint);
}

void CLedmark::GetAnalit(CWnd* parent, UINT ctrlId, UINT msg, const char* col1)
{
    CWaitCursor wait;
    // The analytic level is filtered by col1, so an empty code stops before any form opens.
    if (IsEmpty(col1)) {
        AfxMessageBox("Укажите код синтетического счета");
        return;
    }
    CHelpers::FN_OpenDocument0("GetAnal", 0, PickerParameter(parent, ctrlId, msg, col1), nullptr, nullptr, nullptr,
                               FillAnal);
}

void CLedmark::GetKOSGU(CWnd* parent, UINT ctrlId, UINT msg, const char* col1, const char* col2)
{
    CWaitCursor wait;
    // The KOSGU level needs both codes; each missing one is reported and nothing opens.
    if (IsEmpty(col1)) {
        AfxMessageBox("Укажите код синтетического счета");
        return;
    }
    if (!col2) {
        AfxMessageBox("Укажите код аналитического счета");
        return;
    }
    if (!*col2) {
        AfxMessageBox("Укажите кода аналитического счета");
        return;
    }
    CHelpers::FN_OpenDocument0("GetKOSGU", 0, PickerParameter(parent, ctrlId, msg, col1, col2), nullptr, nullptr,
                               nullptr, FillKosgu);
}

void CLedmark::GetSB(CWnd* parent, UINT ctrlId, UINT msg, const char* account, short n, int flag)
{
    // The list from GL_Get_SB for the account and n is handed to PickBookValue with the same
    // answer target.
    naddviews::PickBookValue(parent, ctrlId, msg, GL_Get_SB(account, n), flag);
}

} // namespace nledmark
