// The papers of cash taken by cheque as the soak types them into their forms:
// the power of attorney by which employee 2 receives a cheque, and the
// treasury cash request of employee 1 on personal account 1. Neither posts;
// their amounts stay in the header's grid, where the checker reads them back.
// A refused save names an employee the staff does not have.
#include "SoakFormFill.h"
#include "SoakLog.h"

#include "CDovPoluchCheckaRecord.h"
#include "CDovPoluchCheckaView.h"
#include "COfkRecord.h"
#include "COfkView.h"
#include "PostingBench.h"
#include "SharedCommands.h"
#include "res/resource.h"

#include <gridbase.h>
#include <ledmark.h>

using namespace nledmark;

namespace {

const char* const kNoEmployee = "999999";

// Where a line of an employee's paper keeps its budget classification (and
// which one it holds), its economic code and its amount.
struct EmployeeLine {
    int codeColumn;
    const char* code;
    int ekrColumn;
    int sumColumn;
};

// A line: the paper's classification, wages or services, an amount.
std::vector<CString> MakeEmployeeLine(SoakRandom& random, const EmployeeLine& shape)
{
    std::vector<CString> cells(shape.sumColumn + 1);
    cells[shape.codeColumn] = shape.code;
    cells[shape.ekrColumn] = random.Chance(0.5) ? "211000" : "226000";
    cells[shape.sumColumn] = SoakRandomAmount(random);
    return cells;
}

// A draft of 1-20 such lines; a refused one is refused by its employee, not
// by a line.
SoakDraft EmployeeDraft(std::unique_ptr<IStoredDocument> record, SoakRandom& random, const SoakRequest& request,
                        const EmployeeLine& shape)
{
    SoakDraft draft = SoakHeaderRefusedDraft(std::move(record), random, request,
                                             [shape](SoakRandom& r) { return MakeEmployeeLine(r, shape); });
    draft.sum = SoakColumnSum(draft, shape.sumColumn);
    return draft;
}

// The cheque's breakdown: the treasury's personal account, the economic code
// and the amount.
const char kChequeTable[] = "ledmark_dov_pol_cheka";
const std::vector<int> kChequeColumns = {DOVCH_ACCOUNT, DOVCH_EKR, DOVCH_SUM};
const std::vector<int> kChequePlaces = {-1, -1, 2};

const EmployeeLine kChequeLine = {DOVCH_ACCOUNT, "03234012345", DOVCH_EKR, DOVCH_SUM};

CString ProposeCheque()
{
    return GL_NextNumber(CDovPoluchCheckaRecord::kTable, 0);
}

SoakDraft MakeCheque(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    return EmployeeDraft(std::make_unique<CDovPoluchCheckaRecord>(), random, request, kChequeLine);
}

bool FillCheque(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<CDovPoluchCheckaView*>(view);
    if (!form)
        return false;
    SoakTypeTextHeader(form, IDC_SET_DATE_TEXT, form->m_comboFil, draft, typedNumber);
    form->SetDlgItemText(IDC_SET_TN, draft.refused ? kNoEmployee : "2");
    form->SetDlgItemText(IDC_SET_NOTE, draft.tag);
    SoakTypeLines(form->m_grid, draft);
    return true;
}

using ChequeRows = SoakGridOwnRows<kChequeTable, &kChequeColumns, &kChequePlaces>;
const SoakOwnRows kChequeRows = {ChequeRows::Stored, ChequeRows::Typed};

// The treasury cash request's amounts by budget classification.
const char kCashRequestTable[] = "ledmark_dov_pol_den";
const std::vector<int> kCashRequestColumns = {OFK_FKR, OFK_EKR, OFK_SUM};
const std::vector<int> kCashRequestPlaces = {-1, -1, 2};

const EmployeeLine kCashRequestLine = {OFK_FKR, "07507010100000590111", OFK_EKR, OFK_SUM};

CString ProposeCashRequest()
{
    return GL_NextNumber(COfkRecord::kTable, 0);
}

SoakDraft MakeCashRequest(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    // The request keeps no record class of the saves (its form writes it), so
    // it is saved and deleted through its form only.
    return EmployeeDraft(nullptr, random, request, kCashRequestLine);
}

bool FillCashRequest(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<COfkView*>(view);
    if (!form)
        return false;
    SoakTypeTextHeader(form, IDC_OFK_DATE, form->m_comboFil, draft, typedNumber);
    form->SetDlgItemText(kTnEditId, draft.refused ? kNoEmployee : "1");
    form->SetDlgItemText(IDC_OFK_LS, "1");
    form->SetDlgItemText(IDC_OFK_SER, "АБ");
    form->SetDlgItemText(IDC_OFK_N, "123456");
    form->SetDlgItemText(IDC_OFK_DATE_POL, draft.date);
    form->SetDlgItemText(IDC_OFK_CPEC, "на хозяйственные нужды");
    form->SetDlgItemText(IDC_OFK_PRIM, draft.tag);
    SoakTypeLines(form->m_grid, draft);
    return true;
}

using CashRequestRows = SoakGridOwnRows<kCashRequestTable, &kCashRequestColumns, &kCashRequestPlaces>;
const SoakOwnRows kCashRequestRows = {CashRequestRows::Stored, CashRequestRows::Typed};

} // namespace

SoakKind SoakChequeAttorneyKind()
{
    SoakKind kind{"cheque-attorney", CDovPoluchCheckaRecord::kTable, SoakLedgerHeaderColumns, ProposeCheque,
                  MakeCheque, "Дов.пол.чека", FillCheque};
    kind.own = &kChequeRows;
    kind.unposted = true;
    return kind;
}

SoakKind SoakCashRequestKind()
{
    SoakKind kind{"cash-request", COfkRecord::kTable, SoakLedgerHeaderColumns, ProposeCashRequest, MakeCashRequest,
                  "заявка на пол.ден.", FillCashRequest};
    kind.own = &kCashRequestRows;
    kind.unposted = true;
    return kind;
}
