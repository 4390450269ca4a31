/*
 * Holds the table of document kinds that clients, conductor and checker read, and builds the
 * manual operation kind here. A manual operation draft is made through COperByHandRecord; its
 * check and postings run on that record. FillOperation types the record into COperByHandView. The
 * "oper" and "transfer" rows share the ledmark_oper_by_hand table and are split by whether an id
 * appears in paymar_prov5. The transfer row has no maker, form or proposer and takes the
 * operations' numbers.
 */
#include "SoakKinds.h"

#include "COperByHandRecord.h"
#include "SoakFormFill.h"
#include "COperByHandView.h"
#include "PostingBench.h"
#include "res/resource.h"

#include <ledmark.h>
#include <ndbcore.h>

#include <QDate>

using namespace nledmark;

namespace {

CString ProposeOperation()
{
    return GL_NextNumber(COperByHandRecord::kTable, 1);
}

// A manual operation of 1-20 lines, as the form fills its record.
SoakDraft MakeOperation(SoakRandom& random, const SoakChart& chart, const SoakRequest& request)
{
    auto op = std::make_unique<COperByHandRecord>();
    op->date = SoakDayOfYear(random);
    op->branch = chart.Branch(random);
    op->number = request.number;
    // The proposed number is set only when the request uses the form's proposal; otherwise it
    // stays empty.
    op->proposedNumber = request.proposed ? request.number : CString();
    op->prim = request.tag;
    const int count = random.Between(1, 20);
    for (int n = 1; n <= count; ++n)
        op->lines.push_back(chart.Line(random, n));
    if (request.refused)
        op->lines.insert(op->lines.begin() + random.Below(count + 1), chart.RefusedLine(random));
    // The sum is taken after any refused line is added, so it includes that line: 12.05 and 3.10
    // give 1205 + 310 = 1515 kopecks, "15.15".
    long long total = 0;
    for (const COperLine& l : op->lines)
        total += SoakKopecks(l[OPER_SUM]);
    op->sum = SoakAmount(total);

    SoakDraft draft;
    draft.date = op->date;
    draft.branch = op->branch;
    draft.sum = op->sum;
    draft.tag = op->prim;
    draft.number = op->number;
    // The pointer is taken before `op` is moved into the draft, after which `op` is null. The
    // lambdas then rely on draft.record keeping the record alive as long as they are called.
    COperByHandRecord* record = op.get();
    draft.check = [record](CString& reason) {
        COperLineFault fault;
        const bool passed = CheckOperLines(record->lines, record->date, record->branch, fault) != FALSE;
        if (!passed)
            reason = FormatText("строка %d: %s", fault.row + 1, fault.message);
        return passed;
    };
    draft.postings = [record] { return PostingsOfOperLines(record->lines); };
    draft.record = std::move(op);
    return draft;
}

// The manual operation typed into its form as the bookkeeper does: the
// date, the branch, the name, the sum and the lines (a stored one's lines
// typed over afresh).
bool FillOperation(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<COperByHandView*>(view);
    const auto* op = dynamic_cast<const COperByHandRecord*>(draft.record.get());
    // A view of another form or a draft of another record class fills nothing and reports failure.
    if (!form || !op)
        return false;
    SoakTypeDate(form->m_dateCtrl, op->date);
    SoakChooseBranch(form->m_comboFil, op->branch);
    form->SetDlgItemText(IDC_DOC_NAME, op->prim);
    form->SetDlgItemText(IDC_SUM, op->sum);
    if (typedNumber)
        form->SetDlgItemText(IDC_NUMBER, op->number);
    // The grid is emptied first so that a stored operation's lines are typed over afresh instead
    // of appended.
    form->m_grid.SetNRows(0);
    TypeGridRows(form->m_grid, int(op->lines.size()), [op](int n) { return op->lines[size_t(n)]; });
    SettleScreen(form->m_grid);
    return true;
}

} // namespace

CString SoakLedgerHeaderColumns()
{
    // Number, date and sum are wrapped in SqlAsText so that MariaDB and PostgreSQL both return
    // text the checker can compare, and prim is returned under the name tag.
    return "real_id,id," + SqlAsText("number") + " as number," + SqlAsText("d") + " as d," + SqlAsText("s")
           + " as s,fil_id,prim as tag";
}

const std::vector<SoakKind>& SoakKinds()
{
    // The table is built once, on first use, and kept for the program's life, so pointers into it
    // stay valid.
    static const std::vector<SoakKind> kinds = {
        {"oper", "ledmark_oper_by_hand",
         SoakLedgerHeaderColumns,
         ProposeOperation, MakeOperation, "<вручную>", FillOperation, 0,
         "(select * from ledmark_oper_by_hand where id not in (select id from paymar_prov5)) oper"},
        SoakCashReceiptKind(),
        SoakCashExpenseKind(),
        SoakAdvanceReportKind(),
        SoakBankReceiptKind(),
        SoakBankPaymentKind(),
        SoakBankFinancingKind(),
        SoakPowerOfAttorneyKind(),
        SoakWaybillKind(),
        SoakAssetWaybillKind(),
        SoakMaterialsReceiptKind(),
        SoakMaterialsWriteOffKind(),
        SoakAssetPurchaseKind(),
        SoakObligationKind(),
        SoakBudgetRequestKind(),
        SoakBudgetAssignmentsKind(),
        SoakBudgetBreakdownKind(),
        SoakChequeAttorneyKind(),
        SoakCashRequestKind(),
        SoakMaterialsOpeningKind(),
        SoakMaterialsTransferKind(),
        SoakAssetTransferKind(),
        SoakAssetWriteOffKind(),
        SoakParentFeeAccrualKind(),
        SoakParentFeeReceiptKind(),
        SoakParentFeeBalancesKind(),
        SoakMenuRequirementKind(),
        SoakStockReceiptKind(),
        SoakRequisitionKind(),
        {"transfer", COperByHandRecord::kTable,
         SoakLedgerHeaderColumns,
         nullptr, nullptr, nullptr, nullptr, 0,
         "(select o.* from ledmark_oper_by_hand o join paymar_prov5 t on t.id=o.id) transfer", "oper", true},
    };
    return kinds;
}

const SoakKind* FindSoakKind(const CString& name)
{
    // The search is linear and returns the first kind of that name, or null when none matches.
    for (const SoakKind& kind : SoakKinds())
        if (name == kind.name)
            return &kind;
    return nullptr;
}
