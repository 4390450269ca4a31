// The cash orders and the advance report as the soak types them into their
// forms: fixed accounts of the demo chart that the posting rules take, 1-20
// lines of random amounts, and for a refused save a line whose account lacks
// the analytic values it requires.
#include "SoakFormFill.h"

#include "BankRows.h"
#include "CAvansOtchRecord.h"
#include "CAvansOtchView.h"
#include "CBankFinansRecord.h"
#include "CBankFinansView.h"
#include "CBankPostupView.h"
#include "CBankSpisView.h"
#include "CBankStatementRecord.h"
#include "CCashOrderRecord.h"
#include "CDoverennostRecord.h"
#include "CDoverennostView.h"
#include "CPrnPkoView.h"
#include "CPrnRkoView.h"
#include "PostingBench.h"
#include "SoakLog.h"
#include "res/resource.h"

#include <gridbase.h>
#include <ledmark.h>
#include <algorithm>
#include <ndbcore.h>

using namespace nledmark;

namespace {

// A cash order grid line of CO_COLUMNS empty cells, with the CO_KBK cell set to 4 and only the
// account, two analytic values and the sum filled in.
std::vector<CString> CashLine(const char* account, const char* v1, const char* v2, const CString& amount)
{
    std::vector<CString> cells(CO_COLUMNS);
    cells[CO_KBK] = "4";
    cells[CO_ACCOUNT] = account;
    cells[CO_SB1] = v1;
    cells[CO_SB2] = v2;
    cells[CO_SUM] = amount;
    return cells;
}

// The receipt order's proposed number is whatever GL_NextNumber gives for its table.
CString ProposeReceipt()
{
    return GL_NextNumber(kReceiptOrder.table, 0);
}

CString ProposeExpense()
{
    return GL_NextNumber(kExpenseOrder.table, 0);
}

// Paid services of the circles, credited to 205.
SoakDraft MakeReceipt(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    // Every random line credits 240101130 with no analytic values. The final line, 220826560 with
    // empty values and 10.00, is the one the file's opening comment describes for a refused save.
    SoakDraft draft = SoakCellDraft(
        std::make_unique<CCashOrderRecord>(kReceiptOrder), random, request,
        [](SoakRandom& r) { return CashLine("240101130", "", "", SoakRandomAmount(r)); },
        CashLine("220826560", "", "", "10.00"));
    // The header's sum is taken from the CO_SUM column after the lines are made, so it always
    // equals what the grid will hold.
    draft.sum = SoakColumnSum(draft, CO_SUM);
    return draft;
}

// Issued to employee 1 on account.
SoakDraft MakeExpense(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    // Random lines carry employee 1 and 226000 as the analytic values. The final line has the same
    // account but no values, which is what makes it refusable.
    SoakDraft draft = SoakCellDraft(
        std::make_unique<CCashOrderRecord>(kExpenseOrder), random, request,
        [](SoakRandom& r) { return CashLine("220826560", "1", "226000", SoakRandomAmount(r)); },
        CashLine("220826560", "", "", "10.00"));
    draft.sum = SoakColumnSum(draft, CO_SUM);
    return draft;
}

// Both cash orders finish here: the header, the draft's tag in the note field, then the grid
// lines. It always returns true, because the type checks are done by its callers.
bool FillCashOrder(CCashOrderView* form, const SoakDraft& draft, bool typedNumber)
{
    SoakTypeHeader(form, draft, typedNumber);
    form->SetDlgItemText(IDC_CO_PRIM, draft.tag);
    SoakTypeLines(form->m_grid, draft);
    return true;
}

bool FillReceipt(CView* view, const SoakDraft& draft, bool typedNumber)
{
    // A view of the wrong class gives false before anything is typed.
    auto* form = dynamic_cast<CPrnPkoView*>(view);
    if (!form)
        return false;
    // The receipt's own fields are set before the shared fill types the header and the lines.
    form->SetDlgItemText(IDC_CO_MAIN, "220104510");
    form->SetDlgItemText(IDC_CO_KBK_DEBIT, "3");
    form->SetDlgItemText(IDC_SET_SOURCE, "1");
    return FillCashOrder(form, draft, typedNumber);
}

bool FillExpense(CView* view, const SoakDraft& draft, bool typedNumber)
{
    // The expense form differs from the receipt in its main account, an employee field and a
    // reason text, all set before the shared fill.
    auto* form = dynamic_cast<CPrnRkoView*>(view);
    if (!form)
        return false;
    form->SetDlgItemText(IDC_CO_MAIN, "220104610");
    form->SetDlgItemText(IDC_SET_TN, "1");
    form->SetDlgItemText(IDC_CO_KBK_CREDIT, "3");
    form->SetDlgItemText(IDC_SET_SOURCE, "20003");
    form->SetDlgItemText(IDC_CO_OSN, "Заявление");
    return FillCashOrder(form, draft, typedNumber);
}

std::vector<CString> AdvanceLine(const CString& date, const char* value1, const CString& amount)
{
    // The debit's first value decides the line. With "1" the three values are 1, 226000 and 2.
    // With "" all three are empty, which gives the refused line that lacks its analytics.
    std::vector<CString> cells(AV_COLUMNS);
    cells[AV_FROM] = date;
    cells[AV_TO] = date;
    cells[AV_DOC] = "1";
    cells[AV_NOTE] = "Оплата по счету";
    cells[AV_CLAIMED] = amount;
    cells[AV_ACCEPTED] = amount;
    cells[AV_EKR] = "226000";
    cells[AV_DEBIT] = "130226830";
    cells[AV_DEBIT1] = value1;
    cells[AV_DEBIT2] = *value1 ? "226000" : "";
    cells[AV_DEBIT3] = *value1 ? "2" : "";
    return cells;
}

CString ProposeAdvanceReport()
{
    return GL_NextNumber(CAvansOtchRecord::kTable, 0);
}

// Employee 1's report of suppliers' bills paid, through 501.03; the header's
// sum is the advance received.
SoakDraft MakeAdvanceReport(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    // The advance report is built field by field rather than through SoakCellDraft, because its
    // header sum does not come from the lines.
    SoakDraft draft;
    draft.record = std::make_unique<CAvansOtchRecord>();
    draft.date = SoakDayOfYear(random);
    draft.branch = 1;
    draft.tag = request.tag;
    draft.number = request.number;
    // The header's sum is an independent random amount, the advance received, so it need not equal
    // the lines' total.
    draft.sum = SoakRandomAmount(random);
    // Between 1 and 20 lines are made. For example, when count is 3, Below(4) places the refused
    // line at any of positions 0 to 3, including after the last line.
    const int count = random.Between(1, 20);
    for (int n = 0; n < count; ++n)
        draft.cells.push_back(AdvanceLine(draft.date, "1", SoakRandomAmount(random)));
    if (request.refused)
        draft.cells.insert(draft.cells.begin() + random.Below(count + 1), AdvanceLine(draft.date, "", "10.00"));
    // Any draft passes this check, and the posting rule gives no lines.
    draft.check = [](CString&) { return true; };
    draft.postings = [] { return std::vector<CPostingLine>(); };
    return draft;
}

bool FillAdvanceReport(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<CAvansOtchView*>(view);
    if (!form)
        return false;
    // Beyond the header, the form gets a fixed account, employee 1, its period and purpose fields,
    // the typed sum and the tag as its note. The B501 box is checked before the grid is filled.
    SoakTypeHeader(form, draft, typedNumber);
    form->SetDlgItemText(IDC_AV_ACCOUNT, "120812660");
    form->SetDlgItemText(IDC_SET_TN, "1");
    form->SetDlgItemText(IDC_AV_PRD, "1");
    form->SetDlgItemText(IDC_AV_ICN, "Хозяйственные нужды");
    form->SetDlgItemText(IDC_AV_SUM, draft.sum);
    form->SetDlgItemText(IDC_SET_NOTE, draft.tag);
    form->CheckDlgButton(IDC_AV_B501, BST_CHECKED);
    SoakTypeLines(form->m_grid, draft);
    return true;
}

// A bank statement's row: its code, its account and values, its sum.
std::vector<CString> BankRow(int columns, int sumColumn, int contentColumn, const char* code, const char* account,
                             std::vector<const char*> values, const CString& amount)
{
    // Cell 0 holds the code, cell 1 the account, and the analytic values fill from cell 2 onward.
    // 2 plus the number of values must stay below `columns`, and the sum and content cells
    // overwrite whatever sits in their columns.
    std::vector<CString> cells(static_cast<size_t>(columns));
    cells[0] = code;
    cells[1] = account;
    for (size_t k = 0; k < values.size(); ++k)
        cells[2 + k] = values[k];
    cells[size_t(sumColumn)] = amount;
    cells[size_t(contentColumn)] = "Выписка";
    return cells;
}

CString ProposeBankReceipt()
{
    return GL_NextNumber("ledmark_bank_postup", 0);
}

CString ProposeBankPayment()
{
    return GL_NextNumber("ledmark_bank_spis", 0);
}

// Income from the customers of paid services (220531660, by counterparty)
// and other income (240101180).
SoakDraft MakeBankReceipt(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    SoakDraft draft = SoakCellDraft(
        std::make_unique<CBankPostupRecord>(0), random, request,
        [](SoakRandom& r) {
            // Each line is, with even chance, a 220531660 row with counterparty 1 or 2, or a
            // 240101180 row with no values. The refused line uses 220531660 without its
            // counterparty.
            return r.Chance(0.5) ? BankRow(POSTUP_COLUMNS, POSTUP_SUM, POSTUP_CONTENT, "130000", "220531660",
                                           {r.Chance(0.5) ? "1" : "2"}, SoakRandomAmount(r))
                                 : BankRow(POSTUP_COLUMNS, POSTUP_SUM, POSTUP_CONTENT, "180000", "240101180", {},
                                           SoakRandomAmount(r));
        },
        BankRow(POSTUP_COLUMNS, POSTUP_SUM, POSTUP_CONTENT, "130000", "220531660", {}, "10.00"));
    draft.sum = SoakColumnSum(draft, POSTUP_SUM);
    return draft;
}

// Suppliers paid (130231830 with its three values) and wages (130301830).
SoakDraft MakeBankPayment(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    SoakDraft draft = SoakCellDraft(
        std::make_unique<CBankSpisRecord>(), random, request,
        [](SoakRandom& r) {
            // The supplier row carries the three values 4, 5 and 2, while the wages row carries
            // none. The refused line is a supplier row with its values left out.
            return r.Chance(0.5) ? BankRow(SPIS_COLUMNS, SPIS_SUM, SPIS_CONTENT, "310000", "130231830",
                                           {"4", "5", "2"}, SoakRandomAmount(r))
                                 : BankRow(SPIS_COLUMNS, SPIS_SUM, SPIS_CONTENT, "211000", "130301830", {},
                                           SoakRandomAmount(r));
        },
        BankRow(SPIS_COLUMNS, SPIS_SUM, SPIS_CONTENT, "310000", "130231830", {}, "10.00"));
    draft.sum = SoakColumnSum(draft, SPIS_SUM);
    return draft;
}

// A statement as the form starts it (its main account and personal account
// as the form proposes them), paid through the treasury.
template <class View>
bool FillBankStatement(CView* view, const SoakDraft& draft, bool typedNumber)
{
    // One template serves both statement forms, because they share the header, the
    // IDC_BANK_THROUGH box, the note field and m_grid.
    auto* form = dynamic_cast<View*>(view);
    if (!form)
        return false;
    SoakTypeHeader(form, draft, typedNumber);
    form->CheckDlgButton(IDC_BANK_THROUGH, BST_CHECKED);
    form->SetDlgItemText(IDC_BANK_NOTE, draft.tag);
    SoakTypeLines(form->m_grid, draft);
    return true;
}

CString ProposeFinancing()
{
    return GL_NextNumber(CBankFinansRecord::kTable, 0);
}

std::vector<CString> FinancingRow(const char* ekr, const CString& amount)
{
    std::vector<CString> cells(FINANS_COLUMNS);
    cells[FINANS_EKR] = ekr;
    cells[FINANS_SUM] = amount;
    return cells;
}

// The budget's financing by the economic codes of wages and their charges;
// refused with a code the book does not know.
SoakDraft MakeFinancing(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    // Random rows use 211000 or 213000 with even chance. The refused row uses the code 999999.
    SoakDraft draft = SoakCellDraft(
        std::make_unique<CBankFinansRecord>(), random, request,
        [](SoakRandom& r) { return FinancingRow(r.Chance(0.5) ? "211000" : "213000", SoakRandomAmount(r)); },
        FinancingRow("999999", "10.00"));
    draft.sum = SoakColumnSum(draft, FINANS_SUM);
    return draft;
}

// From counterparty 2, under the source the form proposes.
bool FillFinancing(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<CBankFinansView*>(view);
    if (!form)
        return false;
    SoakTypeHeader(form, draft, typedNumber);
    // Only counterparty 2 and the note are set here; the form keeps its proposed source.
    form->SetDlgItemText(IDC_FINANS_CONTR, "2");
    form->SetDlgItemText(IDC_BANK_NOTE, draft.tag);
    SoakTypeLines(form->m_grid, draft);
    return true;
}

CString ProposePowerOfAttorney()
{
    return GL_NextNumber(CDoverennostRecord::kTable, 0);
}

// Goods of a power of attorney: a line number, the goods' name, the unit and
// the quantity, as the clerk types them.
const std::vector<int> kGoodsColumns = {0, 1, 2, 3};
const std::vector<int> kGoodsPlaces = {-1, -1, -1, -1};

std::vector<CString> GoodsLine(SoakRandom& random)
{
    // A random item from three fixed pairs of name and unit. The first cell is left empty and
    // numbered by MakePowerOfAttorney, and the quantity is 1 to 99.
    static const char* const goods[][2] = {{"Бумага офисная А4", "пачка"}, {"Картофель", "кг"}, {"Лампа", "шт"}};
    const auto& g = goods[random.Below(3)];
    return {CString(), g[0], g[1], FormatText("%d", random.Between(1, 99))};
}

// For employee 4 to receive goods of the demo's first organisation by its
// invoice; refused with an organisation the book does not have.
SoakDraft MakePowerOfAttorney(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    // The line given for refusal is empty. When the save is refused, every empty line is removed,
    // so the grid holds only goods and the refusal comes from the organisation instead.
    SoakDraft draft = SoakCellDraft(std::make_unique<CDoverennostRecord>(), random, request, GoodsLine, {});
    if (request.refused)
        draft.cells.erase(std::remove_if(draft.cells.begin(), draft.cells.end(),
                                         [](const std::vector<CString>& line) { return line.empty(); }),
                          draft.cells.end());
    // Lines are numbered 1 to n after any removal, so their numbers have no gaps.
    for (size_t n = 0; n < draft.cells.size(); ++n)
        draft.cells[n][0] = FormatText("%d", int(n) + 1);
    // The refusal is kept on the draft, because the fill step needs it to choose the organisation.
    draft.refused = request.refused;
    return draft;
}

bool FillPowerOfAttorney(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<CDoverennostView*>(view);
    if (!form)
        return false;
    // This form takes its date as text and its branch from m_comboFil, so it uses the text variant
    // of the header fill.
    SoakTypeTextHeader(form, IDC_SET_DATE_TEXT, form->m_comboFil, draft, typedNumber);
    // A refused save types 999999; any other save types the smallest id in spr_org.
    form->SetDlgItemText(IDC_SET_ORG, draft.refused ? CString("999999")
                                                    : ExecuteString("select min(id) from spr_org"));
    form->SetDlgItemText(IDC_SET_TN, "4");
    // The validity runs to 31 December of g_lYear, written as dd.mm.yyyy.
    form->SetDlgItemText(IDC_DOV_VALID, FormatText("31.12.%ld", g_lYear));
    form->SetDlgItemText(IDC_DOV_DOC_NAME, "Счет");
    form->SetDlgItemText(IDC_DOV_DOC_NUMBER, "118");
    form->SetDlgItemText(IDC_SET_NOTE, draft.tag);
    // The grid is cleared and sized to 25 rows before the cells are set, column by column within
    // each row.
    form->m_grid.ClearGrid();
    form->m_grid.SetNRows(25);
    for (size_t row = 0; row < draft.cells.size(); ++row)
        for (size_t col = 0; col < draft.cells[row].size(); ++col)
            form->m_grid.SetCellValue(long(col), long(row), draft.cells[row][col]);
    SettleScreen(form->m_grid);
    return true;
}

// The header of a power of attorney: no sum.
CString PowerOfAttorneyColumns()
{
    // The power of attorney has no sum, so the header query returns '' as s, and its note (prim)
    // is returned as tag.
    return "real_id,id," + SqlAsText("number") + " as number," + SqlAsText("d") + " as d,'' as s,fil_id,prim as tag";
}

// The goods rows stored after `after` are read per document key, and each set is turned into a
// "goods" section text. It returns false only when the rows cannot be read.
bool StoredGoods(long after, std::map<long, CString>& texts)
{
    std::map<long, std::vector<std::vector<CString>>> rows;
    if (!SoakReadGridRows(CDoverennostRecord::kTable, after, kGoodsColumns, rows))
        return false;
    for (auto& [key, lines] : rows)
        texts[key] = SoakSectionsText({{"goods", SoakRowsText(lines, kGoodsPlaces)}});
    return true;
}

// The same section text is built from the typed draft, so stored goods and typed goods can be
// compared as strings.
CString TypedGoods(const SoakDraft& draft, const SoakEvent&)
{
    return SoakSectionsText({{"goods", SoakRowsText(SoakGridRows(draft, kGoodsColumns), kGoodsPlaces)}});
}

const SoakOwnRows kGoodsRows = {StoredGoods, TypedGoods};

} // namespace

SoakKind SoakPowerOfAttorneyKind()
{
    // The power of attorney is the only kind here with its own rows and the unposted flag, since
    // it makes no postings.
    SoakKind kind{"power-of-attorney", CDoverennostRecord::kTable, PowerOfAttorneyColumns, ProposePowerOfAttorney,
                  MakePowerOfAttorney, "Доверенность", FillPowerOfAttorney};
    kind.own = &kGoodsRows;
    kind.unposted = true;
    return kind;
}

SoakKind SoakBankFinancingKind()
{
    // Each kind is made of its name, header table, header columns, number proposer, draft maker, a
    // label and the form filler, in that order.
    return {"bank-financing", CBankFinansRecord::kTable, SoakLedgerHeaderColumns, ProposeFinancing, MakeFinancing,
            "Финансир.", FillFinancing};
}

SoakKind SoakBankReceiptKind()
{
    // Both bank kinds use the same fill template, each instantiated with its own view class.
    return {"bank-receipt", "ledmark_bank_postup", SoakLedgerHeaderColumns, ProposeBankReceipt, MakeBankReceipt, "Банк поступ.",
            FillBankStatement<CBankPostupView>};
}

SoakKind SoakBankPaymentKind()
{
    return {"bank-payment", "ledmark_bank_spis", SoakLedgerHeaderColumns, ProposeBankPayment, MakeBankPayment, "Банк спис.",
            FillBankStatement<CBankSpisView>};
}

SoakKind SoakCashReceiptKind()
{
    return {"receipt-order", kReceiptOrder.table, SoakLedgerHeaderColumns, ProposeReceipt, MakeReceipt, "Прих.орд.",
            FillReceipt};
}

SoakKind SoakCashExpenseKind()
{
    return {"expense-order", kExpenseOrder.table, SoakLedgerHeaderColumns, ProposeExpense, MakeExpense, "Расх.орд",
            FillExpense};
}

SoakKind SoakAdvanceReportKind()
{
    return {"advance-report", CAvansOtchRecord::kTable, SoakLedgerHeaderColumns, ProposeAdvanceReport, MakeAdvanceReport,
            "Аванс.отчет", FillAdvanceReport};
}
