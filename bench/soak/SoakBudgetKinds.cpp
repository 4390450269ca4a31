// The budget's request, assignments and contract breakdown as the soak types
// them into their forms: the request for a subvention by the demo's founder
// and agreement (refused without the founder), the monthly limits of the
// first source by the economic codes of wages (refused with a code the book
// does not have) and contract 2 spread over months (refused with a KBK the
// book does not have). Their lines stay in the header's grid; the checker
// reads them back from there.
#include "SoakFormFill.h"
#include "SoakLog.h"

#include "CBudgAsegRecord.h"
#include "CBudgAsegView.h"
#include "CBudgRasshRecord.h"
#include "CBudgRasshView.h"
#include "CBudgZayavRecord.h"
#include "CBudgZayavView.h"
#include "PostingBench.h"
#include "res/resource.h"

#include <gridbase.h>
#include <ledmark.h>

using namespace nledmark;

namespace {

// The budget request: indicators of a quantity and an amount per unit, their
// sum, tax and total in thousands as the form computes them.
const char kRequestTable[] = "ledmark_budg_zayavka";
const std::vector<int> kRequestColumns = {ZAYAV_NAME, ZAYAV_QUANTITY, ZAYAV_PRICE, ZAYAV_SUM, ZAYAV_TAX, ZAYAV_TOTAL};
const std::vector<int> kRequestPlaces = {-1, 3, 2, 2, 2, 5};

std::vector<CString> RequestLine(SoakRandom& random)
{
    static const char* const names[] = {"Фонд оплаты труда", "Начисления на оплату труда", "Коммунальные услуги"};
    std::vector<CString> cells(ZAYAV_TOTAL + 1);
    const int quantity = random.Between(1, 9);
    const CString price = SoakRandomAmount(random);
    const CRequestFigures figures = ComputeRequestRow(quantity, atof(price));
    cells[ZAYAV_NAME] = names[random.Below(3)];
    cells[ZAYAV_QUANTITY] = FormatText("%d", quantity);
    cells[ZAYAV_PRICE] = price;
    cells[ZAYAV_SUM] = figures.sum;
    cells[ZAYAV_TAX] = figures.tax;
    cells[ZAYAV_TOTAL] = figures.thousands;
    return cells;
}

CString ProposeRequest()
{
    return GL_NextNumber(CBudgZayavRecord::kTable, 0);
}

SoakDraft MakeRequest(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    SoakDraft draft = SoakHeaderRefusedDraft(std::make_unique<CBudgZayavRecord>(), random, request, RequestLine);
    long long total = 0;
    for (const std::vector<CString>& line : draft.cells)
        total += SoakKopecks(line[ZAYAV_SUM]) + SoakKopecks(line[ZAYAV_TAX]);
    draft.sum = SoakAmount(total);
    return draft;
}

// The subvention's settlement with the founder (counterparty 1, agreement
// 2) against the income of 401.01.151; the computed cells typed as the form
// computes them from the quantity and the amount.
bool FillRequest(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<CBudgZayavView*>(view);
    if (!form)
        return false;
    SoakTypeTextHeader(form, IDC_BUDG_DATE_TEXT, form->m_comboFil, draft, typedNumber);
    form->SetDlgItemText(IDC_REQ_DEBIT, "320503560");
    form->SetDlgItemText(IDC_REQ_CREDIT, "340101151");
    form->SetDlgItemText(IDC_REQ_DEB_SB1, draft.refused ? "" : "1");
    form->SetDlgItemText(IDC_REQ_DEB_SB2, "2");
    form->SetDlgItemText(IDC_BUDG_BASE_DOC, "Бюджетная заявка на перечисление субвенции");
    form->SetDlgItemText(IDC_BUDG_NOTE, draft.tag);
    SoakTypeLines(form->m_grid, draft);
    return true;
}

using RequestRows = SoakGridOwnRows<kRequestTable, &kRequestColumns, &kRequestPlaces>;
const SoakOwnRows kRequestRows = {RequestRows::Stored, RequestRows::Typed};

// The monthly limits: an economic code, its amount and the posting's note.
const char kAssignmentsTable[] = "ledmark_budg_assig";
const std::vector<int> kAssignmentColumns = {ASEG_EKR, ASEG_SUM, ASEG_TEXT};
const std::vector<int> kAssignmentPlaces = {-1, 2, -1};

std::vector<CString> AssignmentLine(SoakRandom& random)
{
    std::vector<CString> cells(ASEG_TEXT + 1);
    cells[ASEG_EKR] = random.Chance(0.5) ? "211000" : "213000";
    cells[ASEG_SUM] = SoakRandomAmount(random);
    cells[ASEG_TEXT] = "Лимит";
    return cells;
}

CString ProposeAssignments()
{
    return GL_NextNumber(CBudgAsegRecord::kTable, 0);
}

SoakDraft MakeAssignments(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    std::vector<CString> refused = AssignmentLine(random);
    refused[ASEG_EKR] = "999999";
    SoakDraft draft = SoakCellDraft(std::make_unique<CBudgAsegRecord>(), random, request, AssignmentLine, refused);
    draft.sum = SoakColumnSum(draft, ASEG_SUM);
    return draft;
}

// The kind and source the form opens with (monthly limits, source 1), its
// accounts proposed for them, for department 2.
bool FillAssignments(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<CBudgAsegView*>(view);
    if (!form)
        return false;
    SoakTypeHeader(form, draft, typedNumber);
    form->SetDlgItemText(IDC_BUDG_PRD, "2");
    form->SetDlgItemText(IDC_BUDG_NOTE, draft.tag);
    SoakTypeLines(form->m_grid, draft);
    return true;
}

using AssignmentRows = SoakGridOwnRows<kAssignmentsTable, &kAssignmentColumns, &kAssignmentPlaces>;
const SoakOwnRows kAssignmentRows = {AssignmentRows::Stored, AssignmentRows::Typed};

// The contract breakdown: an economic code, the months' amounts, the source
// and the KBK.
const char kBreakdownTable[] = "ledmark_budg_rassh";
const std::vector<int> kBreakdownColumns = {RASSH_EKR, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, RASSH_DECEMBER,
                                            RASSH_SOURCE, RASSH_KBK};
const std::vector<int> kBreakdownPlaces = {-1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, -1, -1};

std::vector<CString> BreakdownLine(SoakRandom& random)
{
    std::vector<CString> cells(RASSH_KBK + 1);
    cells[RASSH_EKR] = random.Chance(0.5) ? "226000" : "225000";
    const int months = random.Between(1, 3);
    for (int n = 0; n < months; ++n)
        cells[size_t(RASSH_JANUARY + random.Below(12))] = SoakRandomAmount(random);
    cells[RASSH_SOURCE] = "1";
    cells[RASSH_KBK] = "2";
    return cells;
}

CString ProposeBreakdown()
{
    return GL_NextNumber(CBudgRasshRecord::kTable, 0);
}

SoakDraft MakeBreakdown(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    std::vector<CString> refused = BreakdownLine(random);
    refused[RASSH_KBK] = "999";
    SoakDraft draft = SoakCellDraft(std::make_unique<CBudgRasshRecord>(), random, request, BreakdownLine, refused);
    long long total = 0;
    for (const std::vector<CString>& line : draft.cells)
        for (int col = RASSH_JANUARY; col <= RASSH_DECEMBER; ++col)
            total += SoakKopecks(line[size_t(col)]);
    draft.sum = SoakAmount(total);
    return draft;
}

bool FillBreakdown(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<CBudgRasshView*>(view);
    if (!form)
        return false;
    SoakTypeTextHeader(form, IDC_BUDG_DATE_TEXT, form->m_comboFil, draft, typedNumber);
    form->SetDlgItemText(IDC_BUDG_CONTRACT, "2");
    form->SetDlgItemText(IDC_BUDG_NOTE, draft.tag);
    SoakTypeLines(form->m_grid, draft);
    return true;
}

using BreakdownRows = SoakGridOwnRows<kBreakdownTable, &kBreakdownColumns, &kBreakdownPlaces>;
const SoakOwnRows kBreakdownRows = {BreakdownRows::Stored, BreakdownRows::Typed};

} // namespace

SoakKind SoakBudgetRequestKind()
{
    SoakKind kind{"budget-request", CBudgZayavRecord::kTable, SoakLedgerHeaderColumns, ProposeRequest, MakeRequest,
                  "Бюдж.заявка", FillRequest};
    kind.own = &kRequestRows;
    return kind;
}

SoakKind SoakBudgetAssignmentsKind()
{
    SoakKind kind{"budget-assignments", CBudgAsegRecord::kTable, SoakLedgerHeaderColumns, ProposeAssignments,
                  MakeAssignments, "Бюдж.ассигн.", FillAssignments};
    kind.own = &kAssignmentRows;
    return kind;
}

SoakKind SoakBudgetBreakdownKind()
{
    SoakKind kind{"budget-breakdown", CBudgRasshRecord::kTable, SoakLedgerHeaderColumns, ProposeBreakdown,
                  MakeBreakdown, "расш.к договору", FillBreakdown};
    kind.own = &kBreakdownRows;
    kind.unposted = true;
    return kind;
}
