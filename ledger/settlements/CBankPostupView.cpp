// Bank receipts: construction, the mode, loading and the save's checks.
#include "CBankPostupView.h"

#include "FormTitle.h"
#include "gridbase.h"
#include "ledmark.h"
#include "naddviews.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nledmark {

// Specialises the shared statement form for bank receipts: the layout puts the main account in the
// debit field and the rows on the credit side. The document's mode picks the record's table at
// initial update, and the save passes the shared settlement a rule that makes each row's receipt
// postings. A mode with no table closes the form before the shared initial update runs.
IMPLEMENT_DYNCREATE(CBankPostupView, CBankStatementView)

BEGIN_MESSAGE_MAP(CBankPostupView, CBankStatementView)
END_MESSAGE_MAP()

namespace {

const CBankLayout kLayout = {
    IDC_BANK_DEBIT, 2, POSTUP_CREDIT, POSTUP_SUM, POSTUP_CONTENT, POSTUP_KBK_DEB, POSTUP_KBK_KRED, POSTUP_KOL,
    POSTUP_VPD, POSTUP_COLUMNS,
    0x465, 0x469, 0x46A, 0x46E, 0x46D, 0x46F,
    225,
    "bank_postup_210", "bank_postup_deb", "230405000"};

} // namespace

CBankPostupView::CBankPostupView() : CBankStatementView(IDR_BANK_POSTUP, kLayout, CBankPostupRecord(0)) {}

CBankPostupView::~CBankPostupView() = default;

void CBankPostupView::OnInitialUpdate()
{
    const CconfigDocument* document = GetDocument();
    const int mode = document ? document->GetParam() : 0;
    // The record is rebuilt because the constructor knows only mode 0. Mode 1 reads the second
    // table, and any other mode leaves the table empty.
    m_record = CBankPostupRecord(mode);
    if (m_record.table.IsEmpty()) {
        AfxMessageBox(FormatText("Нет банковских выписок вида %d", mode), MB_OK | MB_ICONSTOP);
        OnCancel();
        return;
    }
    SetFormTitle(this, mode == 0 ? "Банковская выписка (поступление)" : "Банковская выписка (поступление, второй счет)");
    CBankStatementView::OnInitialUpdate();
}

void CBankPostupView::PickMainAccount()
{
    CExtFuncs::OnSprPlanSch0(this, IDC_BANK_DEBIT, -1, MainAccountCode(m_strMain), 0, nullptr,
                             "220101000,320101000,420101000,130405000");
}

// Through 201.03 the credit account is chosen against the transit account.
CString CBankPostupView::ChooserOtherAccount(long row) const
{
    // With the through box checked, the other side is the transit account under the main account's
    // first digit. For example, main 220101000 gives 220103510.
    if (m_bThrough)
        return MainAccountCode(MainText()).Left(1) + "20103510";
    return CBankStatementView::ChooserOtherAccount(row);
}

BOOL CBankPostupView::ValidateDocument()
{
    const auto postingsOf = [](CBankRowPostings& rows, const CBankRow& row, CString&) { return rows.Receipt(row); };
    return SettleStatement(ReceiptRowCounts, postingsOf, "Укажите что поступило на счет");
}

} // namespace nledmark
