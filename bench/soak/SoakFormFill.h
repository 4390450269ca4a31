// What the soak's kinds share when they make a document and type it into
// its form: a day of the working year, amounts in kopecks, the date and
// branch fields, the lines typed afresh.
#pragma once
#include "SoakKinds.h"
#include "res/resource.h"

class CComboBox;
class CWnd;
class CDateTimeCtrl;
class CCellwork;

CString SoakDayOfYear(SoakRandom& random);
// Kopecks of an amount of whole kopecks ("12.05").
long long SoakKopecks(const CString& amount);
CString SoakAmount(long long kopecks);
// A random amount of 1.00-5,000.99.
CString SoakRandomAmount(SoakRandom& random);
// The item of `branch` chosen in a form's branch list.
void SoakChooseBranch(CComboBox& list, int branch);
void SoakTypeDate(CDateTimeCtrl& control, const CString& date);
// The draft's lines typed into the grid as the user types them, a stored
// document's lines replaced, and the screen settled as before a save.
void SoakTypeLines(CCellwork& grid, const SoakDraft& draft);
// A draft of `request` dated on a random day of the year in branch 1 whose
// record only names the table (the form keeps the rest; a delete needs no
// more): 1-20 lines made by `line`, and for a refused save `refused` among
// them at a random place.
// `most` lowers the number of lines (a few cards, a few products).
SoakDraft SoakCellDraft(std::unique_ptr<nledmark::IStoredDocument> record, SoakRandom& random,
                        const SoakRequest& request, const std::function<std::vector<CString>(SoakRandom&)>& line,
                        std::vector<CString> refused, int most = 20);
// The same without a refused line: a refused request is refused by a field
// of the header the fill types (`draft.refused`).
SoakDraft SoakHeaderRefusedDraft(std::unique_ptr<nledmark::IStoredDocument> record, SoakRandom& random,
                                 const SoakRequest& request,
                                 const std::function<std::vector<CString>(SoakRandom&)>& line);
// The header's date typed as text into field `dateId`, its branch chosen and
// its number typed when the user types one, of a form that keeps its date in
// an edit field.
void SoakTypeTextHeader(CWnd* form, UINT dateId, CComboBox& branches, const SoakDraft& draft, bool typedNumber);
// The header's date and branch of a form that keeps them in the usual
// controls, and its number when the user types one.
template <class Form>
void SoakTypeHeader(Form* form, const SoakDraft& draft, bool typedNumber)
{
    SoakTypeDate(form->m_dateCtrl, draft.date);
    SoakChooseBranch(form->m_comboFil, draft.branch);
    if (typedNumber)
        form->SetDlgItemText(IDC_NUMBER, draft.number);
}
// The lines typed as SoakTypeLines types them, each without its last cell
// (a mark the kind keeps for itself).
void SoakTypeLinesWithoutMark(CCellwork& grid, const SoakDraft& draft);
// The sum of the cells in column `col` of the draft's lines.
CString SoakColumnSum(const SoakDraft& draft, int col);

// The kinds typed into the forms of the settlements and the assets.
SoakKind SoakCashReceiptKind();
SoakKind SoakCashExpenseKind();
SoakKind SoakAdvanceReportKind();
SoakKind SoakBankReceiptKind();
SoakKind SoakBankPaymentKind();
SoakKind SoakBankFinancingKind();
SoakKind SoakPowerOfAttorneyKind();
SoakKind SoakWaybillKind();
SoakKind SoakMaterialsReceiptKind();
SoakKind SoakAssetPurchaseKind();
SoakKind SoakObligationKind();
SoakKind SoakAssetWaybillKind();
SoakKind SoakMaterialsWriteOffKind();
// The budget's request, assignments and contract breakdown.
SoakKind SoakBudgetRequestKind();
SoakKind SoakBudgetAssignmentsKind();
SoakKind SoakBudgetBreakdownKind();
// The power of attorney for a cheque and the treasury cash request.
SoakKind SoakChequeAttorneyKind();
SoakKind SoakCashRequestKind();
// The opening balances of materials.
SoakKind SoakMaterialsOpeningKind();
// The transfers between responsible persons and the write-off of fixed assets.
SoakKind SoakMaterialsTransferKind();
SoakKind SoakAssetTransferKind();
SoakKind SoakAssetWriteOffKind();
// The parents' fee accrual, receipt and opening balances.
SoakKind SoakParentFeeAccrualKind();
SoakKind SoakParentFeeReceiptKind();
SoakKind SoakParentFeeBalancesKind();
// The catering menu requirement.
SoakKind SoakMenuRequirementKind();
