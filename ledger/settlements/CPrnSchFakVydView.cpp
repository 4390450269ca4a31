/*
 * A print view for the journal of issued invoices, built on the shared invoice print view.
 */
#include "CPrnSchFakVydView.h"

namespace nledmark {

IMPLEMENT_DYNCREATE(CPrnSchFakVydView, CInvoicePrintView)

CPrnSchFakVydView::CPrnSchFakVydView() : CInvoicePrintView("Журнал выданных счетов-фактур", false, Run::Shows)
{
    m_shrinkFrameOnly = true;
}

CPrnSchFakVydView::~CPrnSchFakVydView() = default;

} // namespace nledmark
