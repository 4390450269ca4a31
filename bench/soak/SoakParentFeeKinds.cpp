// The parents' fee documents as the soak types them into their forms: the
// accrual and the receipt of the fee of some of the demo's children 1-30
// (each with a counterparty and its teacher, employees 2-4), and their
// opening balances, a debt or an advance of a few of them. The accrual's and
// the receipt's rows stay in the header's grid, the balances in lines of
// their own; the checker reads both back. A refused accrual or receipt names
// a child the book does not have, refused balances an account the chart does
// not have.
#include "SoakFormFill.h"
#include "SoakLog.h"

#include "CRodFeeRecord.h"
#include "CRodNuchOstView.h"
#include "CRodNuchView.h"
#include "CRodPlataRecord.h"
#include "CRodPostView.h"
#include "PostingBench.h"
#include "res/resource.h"

#include <gridbase.h>
#include <ledmark.h>
#include <ndbcore.h>

#include <set>

using namespace nledmark;

namespace {

// The demo's teacher of child `code` (1-30): ten children each.
CString TeacherOf(int code)
{
    return FormatText("%d", 2 + (code - 1) / 10);
}

// 1-10 distinct children of 1-30, in random order.
std::vector<int> SomeChildren(SoakRandom& random)
{
    std::vector<int> children;
    std::set<int> taken;
    const int count = random.Between(1, 10);
    while (int(children.size()) < count) {
        const int code = random.Between(1, 30);
        if (taken.insert(code).second)
            children.push_back(code);
    }
    return children;
}

// A fee row: the child's code, its amount and its teacher (the name and the
// fee the form fills from the code).
std::vector<CString> FeeRow(int code, const CString& amount)
{
    std::vector<CString> cells(ROD_COLUMNS);
    cells[ROD_CODE] = FormatText("%d", code);
    cells[ROD_SUM] = amount;
    cells[ROD_TEACHER] = TeacherOf(code);
    return cells;
}

// A fee document of some children; a refused one has a row of a child the
// book does not have.
SoakDraft MakeFee(SoakRandom& random, const SoakRequest& request, const char* table, bool through)
{
    SoakDraft draft;
    draft.record = std::make_unique<CRodFeeRecord>(table, through);
    draft.date = SoakDayOfYear(random);
    draft.branch = 1;
    draft.tag = request.tag;
    draft.number = request.number;
    for (int code : SomeChildren(random))
        draft.cells.push_back(FeeRow(code, SoakRandomAmount(random)));
    if (request.refused) {
        std::vector<CString> stranger = FeeRow(1, "10.00");
        stranger[ROD_CODE] = "999";
        draft.cells.insert(draft.cells.begin() + random.Below(int(draft.cells.size()) + 1), stranger);
    }
    draft.sum = SoakColumnSum(draft, ROD_SUM);
    draft.check = [](CString&) { return true; };
    draft.postings = [] { return std::vector<CPostingLine>(); };
    return draft;
}

CString ProposeAccrual()
{
    return GL_NextNumber(CRodNuchView::kTable, 0);
}

CString ProposeReceipt()
{
    return GL_NextNumber(CRodPostView::kTable, 0);
}

SoakDraft MakeAccrual(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    return MakeFee(random, request, CRodNuchView::kTable, false);
}

SoakDraft MakeReceipt(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    return MakeFee(random, request, CRodPostView::kTable, true);
}

// The header of a fee document with its accounts and content, the rows typed.
bool FillFee(CRodFeeView* form, const SoakDraft& draft, bool typedNumber, const char* debit, const char* credit,
             const char* content)
{
    SoakTypeTextHeader(form, IDC_ROD_DATE, form->m_comboFil, draft, typedNumber);
    form->SetDlgItemText(IDC_ROD_DEBIT, debit);
    form->SetDlgItemText(IDC_ROD_CREDIT, credit);
    form->SetDlgItemText(IDC_ROD_CONTENT, content);
    form->SetDlgItemText(IDC_ROD_NOTE, draft.tag);
    SoakTypeLines(form->m_grid, draft);
    return true;
}

// The fee charged: the settlement with the parents against the income.
bool FillAccrual(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<CRodNuchView*>(view);
    return form && FillFee(form, draft, typedNumber, "220503560", "240101130", "Начисление родительской платы");
}

// The fee paid into the cash desk, posted directly (not through 201.03).
bool FillReceipt(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<CRodPostView*>(view);
    if (!form)
        return false;
    form->CheckDlgButton(IDC_ROD_THROUGH, BST_UNCHECKED);
    return FillFee(form, draft, typedNumber, "220104510", "220503660", "Поступление родительской платы");
}

// The rows of a fee document as the checker compares them: the child, the
// amount and the teacher.
const char kAccrualTable[] = "ledmark_rod_nuch";
const char kReceiptTable[] = "ledmark_rod_post";
const std::vector<int> kFeeColumns = {ROD_CODE, ROD_SUM, ROD_TEACHER};
const std::vector<int> kFeePlaces = {-1, 2, -1};

using AccrualRows = SoakGridOwnRows<kAccrualTable, &kFeeColumns, &kFeePlaces>;
using ReceiptRows = SoakGridOwnRows<kReceiptTable, &kFeeColumns, &kFeePlaces>;
const SoakOwnRows kAccrualRows = {AccrualRows::Stored, AccrualRows::Typed};
const SoakOwnRows kReceiptRows = {ReceiptRows::Stored, ReceiptRows::Typed};

// The opening balances: each chosen child's debt (underpayment) or advance
// (overpayment), the draft's cells the code, the debt and the advance.
enum BalanceCell { BAL_CODE = 0, BAL_DEBT, BAL_ADVANCE };

CString ProposeBalances()
{
    return GL_NextNumber(CRodPlataRecord::kTable, 0);
}

SoakDraft MakeBalances(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    SoakDraft draft;
    draft.record = std::make_unique<CRodPlataRecord>();
    draft.date = SoakDayOfYear(random);
    draft.branch = 1;
    draft.tag = request.tag;
    draft.number = request.number;
    draft.refused = request.refused;
    long long total = 0;
    for (int code : SomeChildren(random)) {
        const CString amount = SoakRandomAmount(random);
        const bool debt = random.Chance(0.7);
        draft.cells.push_back({FormatText("%d", code), debt ? amount : CString(), debt ? CString() : amount});
        total += debt ? SoakKopecks(amount) : -SoakKopecks(amount);
    }
    draft.sum = total < 0 ? "-" + SoakAmount(-total) : SoakAmount(total);
    draft.check = [](CString&) { return true; };
    draft.postings = [] { return std::vector<CPostingLine>(); };
    return draft;
}

// The balances typed into the rows of the children the form lists, every
// other row's balances cleared (a stored document's earlier ones among them).
bool FillBalances(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<CRodNuchOstView*>(view);
    if (!form)
        return false;
    SoakTypeTextHeader(form, IDC_ROD_DATE, form->m_comboFil, draft, typedNumber);
    form->SetDlgItemText(IDC_ROD_MAIN, draft.refused ? "999999999" : "220503000");
    form->SetDlgItemText(IDC_ROD_NOTE, draft.tag);
    CCellwork& grid = form->m_grid;
    for (long row = 0; row < grid.GetNRows(); ++row) {
        grid.SetCellValue(OST_S1, row, "");
        grid.SetCellValue(OST_S2, row, "");
    }
    for (const std::vector<CString>& line : draft.cells) {
        long row = 0;
        while (row < grid.GetNRows() && CString(grid.GetCellValue(OST_CODE, row)).Trim() != line[BAL_CODE])
            ++row;
        if (row == grid.GetNRows())
            return false;  // the child is not listed: the clerk has nowhere to type it
        grid.SetCellValue(OST_S1, row, line[BAL_DEBT]);
        grid.SetCellValue(OST_S2, row, line[BAL_ADVANCE]);
    }
    SettleScreen(grid);
    return true;
}

// A child's balance as one signed amount: the debt less the advance.
bool StoredBalances(long after, std::map<long, CString>& texts)
{
    std::map<long, std::vector<std::vector<CString>>> rows;
    if (!SoakReadRows(FormatText("select h.real_id,%s,%s from %s h join %s l on l.real_id=h.real_id where "
                                 "h.real_id>%ld",
                                 SqlAsText("l.id"), SqlAsText("coalesce(l.s1,0)-coalesce(l.s2,0)"),
                                 CRodPlataRecord::kTable, CRodPlataRecord::kLineTable, after),
                      rows))
        return false;
    for (auto& [key, lines] : rows)
        texts[key] = SoakSectionsText({{"balances", SoakRowsText(lines, {-1, 2})}});
    return true;
}

CString TypedBalances(const SoakDraft& draft, const SoakEvent&)
{
    std::vector<std::vector<CString>> lines;
    for (const std::vector<CString>& line : draft.cells) {
        const long long kopecks = SoakKopecks(line[BAL_DEBT]) - SoakKopecks(line[BAL_ADVANCE]);
        lines.push_back({line[BAL_CODE], kopecks < 0 ? "-" + SoakAmount(-kopecks) : SoakAmount(kopecks)});
    }
    return SoakSectionsText({{"balances", SoakRowsText(lines, {-1, 2})}});
}

const SoakOwnRows kBalanceRows = {StoredBalances, TypedBalances, CRodPlataRecord::kLineTable,
                                  "l.real_id=h.real_id"};

} // namespace

SoakKind SoakParentFeeAccrualKind()
{
    SoakKind kind{"fee-accrual", CRodNuchView::kTable, SoakLedgerHeaderColumns, ProposeAccrual, MakeAccrual,
                  "нач.род.платы", FillAccrual};
    kind.own = &kAccrualRows;
    return kind;
}

SoakKind SoakParentFeeReceiptKind()
{
    SoakKind kind{"fee-receipt", CRodPostView::kTable, SoakLedgerHeaderColumns, ProposeReceipt, MakeReceipt,
                  "пост.род.платы", FillReceipt};
    kind.own = &kReceiptRows;
    return kind;
}

SoakKind SoakParentFeeBalancesKind()
{
    SoakKind kind{"fee-balances", CRodPlataRecord::kTable, SoakLedgerHeaderColumns, ProposeBalances, MakeBalances,
                  "нач.ост.род.платы", FillBalances};
    kind.own = &kBalanceRows;
    return kind;
}
