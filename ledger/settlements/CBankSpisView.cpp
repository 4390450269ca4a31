// Bank payments: construction, the payment-order chooser and the save's checks.
#include "CBankSpisView.h"

#include "FormTitle.h"
#include "gridbase.h"
#include "ledmark.h"
#include "naddviews.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nledmark {

// Specialises the shared statement form for bank payments: the main account sits in the credit
// field and the rows on the debit side. One extra grid column takes a payment order chosen from
// plpor. Its chooser builds a query from the statement date and the row's counterparty
// organisation, and adds the row's sum when some order matches it. The answer returns under its
// own message and lands in SPIS_PLPOR through AnswerColumns.
IMPLEMENT_DYNCREATE(CBankSpisView, CBankStatementView)

BEGIN_MESSAGE_MAP(CBankSpisView, CBankStatementView)
END_MESSAGE_MAP()

namespace {

constexpr UINT kPaymentOrderAnswer = 0x46a;

const CBankLayout kLayout = {
    IDC_BANK_CREDIT, 1, SPIS_DEBIT, SPIS_SUM, SPIS_CONTENT, SPIS_KBK_DEB, SPIS_KBK_KRED, SPIS_KOL,
    SPIS_VPD, SPIS_COLUMNS,
    0x469, 0x465, 0x466, 0x46e, 0x46d, 0x46f,
    235,
    "bank_spis_501", "bank_spis_kred", "230405000"};

} // namespace

CBankSpisView::CBankSpisView() : CBankStatementView(IDR_BANK_SPIS, kLayout, CBankSpisRecord()) {}

CBankSpisView::~CBankSpisView() = default;

void CBankSpisView::OnInitialUpdate()
{
    SetFormTitle(this, "Банковская выписка (списание)");
    CBankStatementView::OnInitialUpdate();
}

std::vector<CAnswerColumn> CBankSpisView::AnswerColumns() const
{
    std::vector<CAnswerColumn> columns = CBankStatementView::AnswerColumns();
    // Extends the shared answer columns so that a payment-order answer writes into SPIS_PLPOR.
    columns.push_back({kPaymentOrderAnswer, SPIS_PLPOR, false});
    return columns;
}

void CBankSpisView::PickMainAccount()
{
    // Unlike the receipts, the chooser opens with no current account passed in.
    CExtFuncs::OnSprPlanSch0(this, IDC_BANK_CREDIT, -1, "", 0, nullptr, "220101000,320101000,420101000,130405000");
}

void CBankSpisView::PickCell(int col, long row)
{
    // Only the payment-order column has a chooser here; any other column that reaches this method
    // is ignored.
    if (col != SPIS_PLPOR)
        return;
    const CString sql = PaymentOrderQuery(row);
    if (sql.IsEmpty())
        return;
    // The row is remembered before the chooser opens, so that its answer goes back to this row.
    RememberChooserRow(kPaymentOrderAnswer, row);
    CExtFuncs::ShowPrnPlporSpis(sql, this, kPaymentOrderAnswer, Cell(SPIS_PLPOR, row), -1);
}

namespace {

CString WhereOf(const std::vector<CString>& conditions)
{
    CString where;
    // For example, {"a","b"} gives "where a and b". An empty list gives an empty string, so the
    // query has no filter.
    for (const CString& condition : conditions)
        where += (where.IsEmpty() ? "where " : " and ") + condition;
    return where;
}

} // namespace

CString CBankSpisView::PaymentOrderQuery(long row)
{
    // Pulls the controls into the members, so that m_date holds the date control's value.
    UpdateData(TRUE);
    std::vector<CString> conditions;
    const CString date = DMG(DMGtoStr(m_date), 0, 0);
    if (!date.IsEmpty())
        conditions.push_back("plpor.d<=" + ChangeDateUS0(date, 0));
    // The counterparty in the first dimension of the debit that keeps them, and
    // its organisation, reach the query only as numbers.
    CChartFacts chart;
    const CString debit = Cell(SPIS_DEBIT, row);
    // Only the first of the three dimensions that keeps spr_contr is used. The organisation filter
    // is added only when the counterparty and its organisation are both all digits.
    for (int k = 1; k <= 3; ++k) {
        if (chart.Dimension(debit, k) != "spr_contr")
            continue;
        const CString contr = Cell(SPIS_DEBIT + k, row).Trim();
        const CString org = IsDigitsOnly(contr) ? GetOrgFromContr(contr).Trim() : CString();
        if (IsDigitsOnly(org))
            conditions.push_back("plpor.org=" + org);
        break;
    }
    // The row's sum, while some order has it.
    const CString sum = DecimalPoint(Cell(SPIS_SUM, row));
    // The sum filter is tested with a count first. When no order has this sum, the query keeps
    // only the other conditions instead of listing nothing.
    if (!sum.IsEmpty()) {
        std::vector<CString> withSum = conditions;
        withSum.push_back("plpor.s=" + DB_Digit(sum));
        if (ExecuteCount("select count(*) as cnt from plpor " + WhereOf(withSum)) > 0)
            conditions = withSum;
    }
    return "select plpor.npp,plpor.number,plpor.d,plpor.s,spr_org.name as iorg from plpor "
           "left join spr_org on plpor.org=spr_org.id " + WhereOf(conditions) + " order by plpor.d,plpor.number";
}

BOOL CBankSpisView::ValidateDocument()
{
    // A pair that cannot be formed is told; the row's own posting goes on without it.
    const auto postingsOf = [](CBankRowPostings& rows, const CBankRow& row, CString& fault) {
        return rows.Payment(row, fault);
    };
    return SettleStatement(PaymentRowCounts, postingsOf, "Укажите что списано со счета");
}

} // namespace nledmark
