// The budget's obligations as the soak types them into their forms: an
// obligation under contract 2 by the economic code of other services for
// department 2, spread over random months of the year; a refused save names
// a contract the book does not have.
#include "SoakFormFill.h"

#include "CBudgObyazRecord.h"
#include "CBudgObyazView.h"
#include "PostingBench.h"
#include "res/resource.h"

#include <gridbase.h>
#include <ledmark.h>

using namespace nledmark;

namespace {

CString ProposeObligation()
{
    return GL_NextNumber(CBudgObyazRecord::kTable, 0);
}

// The twelve months' amounts, the first cell of each line (most empty).
SoakDraft MakeObligation(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    SoakDraft draft = SoakCellDraft(std::make_unique<CBudgObyazRecord>(), random, request,
                                    [](SoakRandom&) { return std::vector<CString>(1); }, {});
    draft.cells.assign(12, std::vector<CString>(1));
    const int months = random.Between(1, 12);
    for (int n = 0; n < months; ++n)
        draft.cells[size_t(random.Below(12))][0] = SoakRandomAmount(random);
    draft.sum = SoakColumnSum(draft, 0);
    draft.refused = request.refused;
    return draft;
}

bool FillObligation(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<CBudgObyazView*>(view);
    if (!form)
        return false;
    SoakTypeTextHeader(form, IDC_BUDG_DATE_TEXT, form->m_comboFil, draft, typedNumber);
    form->SetDlgItemText(IDC_BUDG_DEBIT, "150103000");
    form->SetDlgItemText(IDC_BUDG_CREDIT, "150201000");
    form->SetDlgItemText(IDC_BUDG_CONTRACT, draft.refused ? "999" : "2");
    form->SetDlgItemText(IDC_BUDG_EKR, "226000");
    form->SetDlgItemText(IDC_BUDG_PRD, "2");
    form->SetDlgItemText(IDC_BUDG_NOTE, draft.tag);
    for (long row = 0; row < 12; ++row)
        form->m_grid.SetCellValue(OBYAZ_SUM, row, draft.cells[size_t(row)][0]);
    SettleScreen(form->m_grid);
    return true;
}

} // namespace

SoakKind SoakObligationKind()
{
    return {"obligation", CBudgObyazRecord::kTable, SoakLedgerHeaderColumns, ProposeObligation, MakeObligation,
            "Бюдж.обяз-во", FillObligation};
}
