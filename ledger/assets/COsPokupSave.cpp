// The purchase of fixed assets: the checks of a save, the postings it
// writes, the received-invoice book row and the end of the save.
#include "COsPokupView.h"
#include "LineRefusal.h"

#include "CChartFacts.h"
#include "CHelpers.h"
#include "LineCells.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <vector>

namespace nledmark {

namespace {

const char* const kConstants = "constants";
const char* const kEconomicCodes = "spr_ekr";

CString Trimmed(const CString& text)
{
    return CString(text).Trim();
}

// What the save reads of an asset card, in one query.
struct CAssetCard {
    CString sch, kbkDebit, schIz, kbkCredit, iznosAll, mol, prd;
};

// Keyed by the id's number, so "007" typed finds the card of 7.
using CAssetCards = std::map<long long, CAssetCard>;

// The cards of the rows' assets, in one query; an id without a card is
// missing from the map, and its row then reads as a card with nothing set.
BOOL ReadAssetCards(const std::vector<CString>& ids, CAssetCards& cards)
{
    cards.clear();
    if (ids.empty())
        return TRUE;
    CString list;
    for (const CString& id : ids)
        list += (list.IsEmpty() ? "" : ",") + id;
    const long read = ForEachRow(
        "select id,sch,kbk_deb,sch_iz,kbk_kred,iznos_all,mol,prd from spr_osn_sr where id in (" + list + ")",
        [&](_RecordsetPtr& rs) {
            // The row's values in the order of the columns above.
            const std::vector<_variant_t>& values = rs->GetCurrentValues();
            CAssetCard& card = cards[atoll(SafeArayToString(values[0]))];
            card.sch = SafeArayToString(values[1]);
            card.kbkDebit = SafeArayToString(values[2]);
            card.schIz = SafeArayToString(values[3]);
            card.kbkCredit = SafeArayToString(values[4]);
            card.iznosAll = SafeArayToString(values[5]);
            card.mol = SafeArayToString(values[6]);
            card.prd = SafeArayToString(values[7]);
        });
    return read >= 0;
}

// The 9-character accounts of one save, each completed once: the rows name
// the same few accounts again and again, and each completion is a call of
// the chart's scripts.
class CFullAccounts {
public:
    // A 9-character account from a shorter text, as the account field would
    // complete it on the side given.
    CString Of(const CString& account, bool debit)
    {
        if (account.GetLength() >= 9 || account.IsEmpty())
            return account;
        auto& completed = debit ? m_debit : m_credit;
        auto found = completed.find(account);
        if (found == completed.end())
            found = completed.emplace(account, debit ? GL_GetFullSchDeb(account) : GL_GetFullSchKred(account)).first;
        return found->second;
    }
    // The account a card's depreciation is credited to: its account's first
    // six characters completed on the credit side.
    CString Depreciation(const CAssetCard& card) { return Of(card.schIz.Left(6), false); }

private:
    std::map<CString, CString> m_debit, m_credit;
};

// The accounts the rows' postings are formed on whose chart rows the forming
// itself asks (the books of their dimensions): the supplier's, each card's
// own and depreciation account, each row's account of initial depreciation;
// and, through 106.01 (`through106` given), the investment accounts the
// postings' tests ask of. Read in one call before the rows are settled,
// instead of each on its own as a row first names it and the investments
// in a call of their own before the tests.
std::vector<CString> FormedAccounts(CFullAccounts& full, const CString& credit, const CAssetCards& cards,
                                    const std::vector<CString>& depreciationDebits, CPurchaseSupplier* through106)
{
    std::vector<CString> accounts{credit};
    for (const auto& [number, card] : cards) {
        if (!card.sch.IsEmpty()) {
            accounts.push_back(full.Of(card.sch, true));
            if (through106) {
                const CPurchaseSupplier::BySource& source = through106->OfSource(accounts.back());
                accounts.push_back(source.investmentsIn);
                accounts.push_back(source.investmentsOut);
            }
        }
        if (card.schIz.GetLength() >= 6)
            accounts.push_back(full.Depreciation(card));
    }
    for (const CString& debit : depreciationDebits)
        accounts.push_back(full.Of(debit, true));
    return accounts;
}

} // namespace

void COsPokupView::ReadHeader(COsPokupRecord& r)
{
    GetDlgItemText(IDC_NUMBER, r.number);
    GetDlgItemText(IDC_OP_CREDIT, r.credit);
    GetDlgItemText(IDC_OP_KBK, r.kbk);
    GetDlgItemText(IDC_OP_NOTE, r.prim);
    GetDlgItemText(IDC_OP_TEXT, r.text);
    GetDlgItemText(IDC_OP_VAT_SUM, r.vatSum);
    static const UINT codes[3] = {IDC_OP_SB1, IDC_OP_SB2, IDC_OP_SB3};
    for (int k = 0; k < 3; ++k) {
        GetDlgItemText(codes[k], r.sb[k]);
        r.sb[k].Trim();
    }
    r.number.Trim();
    r.credit.Trim();
    r.kbk.Trim();
    r.vatSum = CellDecimal(r.vatSum);
    r.vat = m_vat;
    r.vatRate = std::max(0, m_comboVatRate.GetCurSel());
    r.through106 = m_b106;
    r.through501 = m_b501;
    r.branch = SelectedBranch(IDC_FIL);
    r.invoiceId = m_invoiceId;
    r.grid = GetGridInOneString(m_grid, 0);
}

BOOL COsPokupView::CheckHeader(const COsPokupRecord& r)
{
    if (!RequireText(IDC_NUMBER, r.number, "Укажите № документа", TRUE))
        return FALSE;
    if (!RequireText(IDC_OP_CREDIT, r.credit, "Укажите Кредит счета", TRUE))
        return FALSE;
    if (!GL_Valid_Sch(r.credit, 0, -1)) {
        AfxMessageBox("Нет такого счета по кредиту");
        FocusField(IDC_OP_CREDIT, TRUE);
        return FALSE;
    }
    return RequireText(IDC_OP_TEXT, Trimmed(r.text), "Укажите содержание операции");
}

namespace {

// Which dimensions of an account of initial depreciation keep economic
// codes, asked of the chart once per account: the rows name one or two such
// accounts, and each row's posting takes its economic code there.
class CEkrDimensions {
public:
    explicit CEkrDimensions(CChartFacts& chart) : m_chart(chart) {}
    const std::array<bool, 3>& Of(const CString& account)
    {
        auto found = m_keeps.find(account);
        if (found == m_keeps.end()) {
            std::array<bool, 3> keeps{};
            for (int k = 1; k <= 3; ++k)
                keeps[k - 1] = m_chart.Dimension(account, k) == kEconomicCodes;
            found = m_keeps.emplace(account, keeps).first;
        }
        return found->second;
    }

private:
    CChartFacts& m_chart;
    std::map<CString, std::array<bool, 3>> m_keeps;
};

// What the rows of one purchase share as they are settled.
struct CPurchaseRows {
    CEkrDimensions& ekrDimensions;
    CFullAccounts& full;
    const CAssetCards& cards;
    const COsPokupRecord& record;
    CString credit;  // the supplier's account as nine characters
    CPurchaseSupplier& supplier;
};

// A row settled without telling anybody: its postings, or the cell and the
// message the user is shown when the row's turn comes.
struct CSettledRow {
    long row = 0;
    int faultColumn = -1;  // -1: the row may be posted
    CString fault;
    std::vector<CPostingLine> lines;
    CString amount, ekr;
};

CSettledRow WithFault(CSettledRow settled, int column, const CString& message)
{
    settled.faultColumn = column;
    settled.fault = message;
    settled.lines.clear();
    return settled;
}

// The row's card checked (account, responsible person, department) and its
// postings formed: the asset's own, or the pair through 106.01; the pair
// through 501.03 and 502.01; the initial depreciation the card names.
CSettledRow SettleRow(const CPurchaseRows& p, CCellwork& grid, long row)
{
    CSettledRow settled;
    settled.row = row;
    const CString asset = Trimmed(grid.GetCellValue(OP_ASSET, row));
    const CString id = CellId(asset);
    const CString name = grid.GetCellValue(OP_NAME, row);
    const auto found = id.IsEmpty() ? p.cards.end() : p.cards.find(atoll(id));
    const CAssetCard card = found == p.cards.end() ? CAssetCard() : found->second;
    if (card.sch.IsEmpty())
        return WithFault(settled, OP_ASSET, "У ОС " + name + "\nне указан счет дебета");
    if (card.mol.IsEmpty())
        return WithFault(settled, OP_ASSET, "У ОС " + name + "\nне указано МОЛ");
    if (card.prd.IsEmpty())
        return WithFault(settled, OP_ASSET, "У ОС " + name + "\nне указано подразделение");
    const COsPokupRecord& r = p.record;
    const CString quantity = CellDecimal(grid.GetCellValue(OP_KOL, row));
    settled.amount = CellDecimal(grid.GetCellValue(OP_SUM, row));
    settled.ekr = CellId(grid.GetCellValue(OP_EKR, row));
    const CString& ekr = settled.ekr;
    CPostingLine own;
    own.debit = p.full.Of(card.sch, true);
    own.debit1 = id;
    own.debit2 = card.mol;
    own.debit3 = card.prd;
    own.amount = settled.amount;
    own.quantity = quantity;
    own.kbkDebit = card.kbkDebit;
    own.kbkCredit = r.kbk;
    p.supplier.AppendOwnPostings(own, ekr, r.through106 != 0, settled.lines);
    if (r.through501) {
        const CBudgetPair501 pair = p.supplier.Pair(p.credit, ekr, settled.amount, card.kbkDebit, r.kbk, card.prd);
        if (pair.outcome == PairOutcome501::NoEkr) {
            const CString source = p.credit.Left(1);
            return WithFault(settled, OP_EKR, "Не указан ЭКР у счетов " + source + "50103 и " + source + "50201");
        }
        if (pair.outcome != PairOutcome501::Made && pair.outcome != PairOutcome501::EmptyContract)
            return WithFault(settled, OP_EKR, pair.message);
        if (pair.outcome == PairOutcome501::Made)
            settled.lines.push_back(pair.posting);
    }
    // The depreciation the asset came with, when the card names a sum.
    if (atof(CellDecimal(card.iznosAll)) != 0) {
        const CString debit = Trimmed(grid.GetCellValue(OP_IZNOS_SCH, row));
        if (card.schIz.GetLength() < 6)
            return WithFault(settled, OP_ASSET, "У ОС " + name + "\nне указан счет амортизации");
        if (debit.IsEmpty())
            return WithFault(settled, OP_IZNOS_SCH, "У ОС " + name + "\nне указан счет первоначальной амортизации");
        CPostingLine depreciation;
        depreciation.debit = p.full.Of(debit, true);
        CString* values[3] = {&depreciation.debit1, &depreciation.debit2, &depreciation.debit3};
        const std::array<bool, 3>& keepsEkr = p.ekrDimensions.Of(depreciation.debit);
        for (int k = 0; k < 3; ++k)
            if (keepsEkr[k])
                *values[k] = ekr;
        depreciation.credit = p.full.Depreciation(card);
        depreciation.credit1 = id;
        depreciation.amount = CellDecimal(card.iznosAll);
        // The note made into a text once, not again for every row.
        static const CString kInitialDepreciation("первоначальная амортизация");
        depreciation.note = kInitialDepreciation;
        depreciation.kbkDebit = card.kbkCredit;
        depreciation.kbkCredit = card.kbkCredit;
        settled.lines.push_back(depreciation);
    }
    return settled;
}

} // namespace

// Each row with an asset: the card's account, responsible person and
// department, its postings (the asset's own, or the pair through 106.01;
// the pair through 501.03 and 502.01; the initial depreciation), each tested
// before the question, and its share of the document's sum. A row that
// cannot be posted stops the save before anything is written.
BOOL COsPokupView::CheckLines(COsPokupRecord& r)
{
    CChartFacts chart;
    CFullAccounts full;
    const CString credit = full.Of(r.credit, false);
    std::vector<CString> ids, depreciationDebits;
    for (long row = 0; row < m_grid.GetNRows(); ++row) {
        const CString id = CellId(m_grid.GetCellValue(OP_ASSET, row));
        if (id.IsEmpty())
            continue;
        ids.push_back(id);
        const CString debit = Trimmed(m_grid.GetCellValue(OP_IZNOS_SCH, row));
        if (!debit.IsEmpty())
            depreciationDebits.push_back(debit);
    }
    CAssetCards cards;
    if (!ReadAssetCards(ids, cards))
        return FALSE;
    CPurchaseSupplier supplier(chart, CSupplierSide{credit, {r.sb[0], r.sb[1], r.sb[2]}});
    chart.LookUpAccounts(
        FormedAccounts(full, credit, cards, depreciationDebits, r.through106 ? &supplier : nullptr));
    CEkrDimensions ekrDimensions(chart);
    const CPurchaseRows purchase{ekrDimensions, full, cards, r, credit, supplier};
    // Every row is settled first, up to the first that cannot be posted;
    // what their postings name of the chart and the books is read for all
    // of them at once, and the rules test all their postings in one call
    // telling nobody. The
    // rows are then taken in their order: a row's own fault is told in its
    // turn, and a posting the rules refused is tested again there, which
    // tells why, so the user sees the messages in the order of the rows.
    std::vector<CSettledRow> rows;
    size_t formed = 0;
    for (long row = 0; row < m_grid.GetNRows(); ++row) {
        if (Trimmed(m_grid.GetCellValue(OP_ASSET, row)).IsEmpty())
            continue;
        rows.push_back(SettleRow(purchase, m_grid, row));
        if (rows.back().faultColumn >= 0)
            break;
        formed += rows.back().lines.size();
    }
    // The rules' test keeps its list until the next save's test, the
    // document its own until the form closes: both are made at the exact
    // size of the postings, the document's of the rows' own lines (moved,
    // not copied), and the next save's lists fit where this save's were.
    // Lists grown as the rows came, and copied once more for the document,
    // had every save ask for memory the program had not touched yet (page
    // faults inside the save).
    std::vector<CPostingLine> ahead;
    ahead.reserve(formed);
    for (const CSettledRow& settled : rows)
        ahead.insert(ahead.end(), settled.lines.begin(), settled.lines.end());
    ReadPostingFacts(ahead);
    CPostingVerdicts verdicts(r.date, r.branch, true);
    verdicts.Ask(std::move(ahead));
    double total = 0;
    CString firstEkr;  // the economic code the VAT's supplier side is kept by
    // The VAT's posting, when the purchase has one, comes last.
    const bool vatPosted = r.vat && atof(r.vatSum) != 0;
    r.postings.reserve(r.postings.size() + formed + (vatPosted ? 1 : 0));
    for (CSettledRow& settled : rows) {
        if (settled.faultColumn >= 0) {
            ShowLineFault(settled.row, settled.faultColumn, appcore::RowRefusalText(settled.row, settled.fault));
            return FALSE;
        }
        // Tested before the question: a refusal inside the save would come
        // while its transaction holds the rows.
        if (!verdicts.TestLines(settled.lines)) {
            ShowLineFault(settled.row, OP_ASSET, CString());
            return FALSE;
        }
        r.postings.insert(r.postings.end(), std::make_move_iterator(settled.lines.begin()),
                          std::make_move_iterator(settled.lines.end()));
        total += atof(settled.amount);
        if (&settled == &rows.front())
            firstEkr = settled.ekr;
    }
    if (rows.empty()) {
        ShowLineFault(0, OP_ASSET, "Укажите что купили");
        return FALSE;
    }
    r.sum = FormatNumber(total, "", 2);
    if (vatPosted) {
        // The supplier's economic code is not a field of the form: its side of
        // the VAT takes the code of the first asset, as each asset's own
        // posting takes its row's.
        CSupplierSide vatSupplier = supplier.Side();
        supplier.Values(firstEkr, vatSupplier.values);
        const CPostingLine vat =
            PurchaseVat(vatSupplier, r.vatSum, "Отражение НДС по приобретенным ОС", "", r.kbk);
        if (!TestPostingLines({vat}, r.date, r.branch)) {
            FocusField(IDC_OP_VAT_SUM, TRUE);
            return FALSE;
        }
        r.postings.push_back(vat);
    }
    return TRUE;
}

BOOL COsPokupView::ValidateDocument()
{
    COsPokupRecord r;
    ReadHeader(r);
    if (!CheckDateControl(IDC_OP_DATE, m_date, "Укажите Дату", r.date) || !CheckHeader(r) || !CheckLines(r))
        return FALSE;
    m_record = std::move(r);
    return TRUE;
}

void COsPokupView::RememberDefaults()
{
    CWinApp* app = AfxGetApp();
    app->WriteProfileString(kConstants, "os_pokup_kred", m_record.credit);
    app->WriteProfileInt(kConstants, "os_pokup_106", m_record.through106);
    app->WriteProfileInt(kConstants, "select_fil", m_record.branch);
    app->WriteProfileInt(kConstants, "os_pokup_501", m_record.through501);
}

// After "Yes": whether the received-invoice book gets its row, settled
// before the save's transaction opens.
BOOL COsPokupView::OnSaveConfirmed()
{
    m_record.writeInvoice = false;
    if (AfxMessageBox("Сделать изменения в книге счет-фактур полученных ? ", MB_YESNO | MB_ICONQUESTION) == IDYES)
        PrepareInvoice(m_record);
    return TRUE;
}

BOOL COsPokupView::PrepareInvoice(COsPokupRecord& r)
{
    CChartFacts chart;
    const CString credit = CFullAccounts().Of(r.credit, false);
    const int k = CounterpartyDimension(chart, credit);
    if (k == 0) {
        AfxMessageBox(NoCounterpartyMessage(credit));
        return FALSE;
    }
    CReceivedInvoiceRow& row = r.invoice;
    row.note = Trimmed(r.text);
    row.date = r.date;
    row.counterpartyDimension = k;
    row.counterparty = r.sb[k - 1];
    row.counterpartyName = r.sb[k - 1].IsEmpty() ? CString() : GetFromSPR("spr_contr", r.sb[k - 1]);
    row.account = credit;
    row.number = r.number;
    row.sum = r.sum;
    row.branch = r.branch;
    r.writeInvoice = true;
    return TRUE;
}

// A book row that could not be written took the whole save back; the user
// is told once the transaction is over.
int COsPokupView::Write(int ask)
{
    m_record.invoiceUnwritten = false;
    const int written = CPostingDocView::Write(ask);
    if (!written && m_record.invoiceUnwritten)
        AfxMessageBox("Строка книги счетов-фактур полученных не записана: документ не записан", MB_OK | MB_ICONSTOP);
    return written;
}

// The book row opens only now, after the save's transaction: it shows what
// was committed.
void COsPokupView::AfterSave()
{
    if (m_record.writeInvoice) {
        m_invoiceId = m_record.invoiceId;
        CHelpers::I_OpenDocument(m_invoiceId, this, "СчФакПолуч", 0);
    }
    OnCancel();
    PostOK(1, 1);
}

} // namespace nledmark
