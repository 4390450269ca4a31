/*
 * Edits one assignment of an employee with its pay data. The kFields table drives two steps by
 * index: the constructor gives each m_edits entry its edit kind, and DoDataExchange binds each
 * entry to its control id. A change of the staff number proposes the employee's current
 * assignment. A change of the running number loads that row through LoadNip over VenzNipColumns,
 * and Write stores it through SaveNip over the same columns.
 */
#include "CNipView.h"

#include "NipForm.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <iterator>
#include <type_traits>

namespace nvenzol {

namespace {

// The edit fields with the kind of what they take (plain, date, decimal).
const NipEdit kFields[] = {
    {IDC_TN, EDIT_KIND_PLAIN},           {IDC_NPP, EDIT_KIND_PLAIN},
    {IDC_VID_PRIK, EDIT_KIND_PLAIN},     {IDC_NIP_DPRIK, EDIT_KIND_DATE},
    {IDC_NIP_NOPRIK, EDIT_KIND_PLAIN},   {IDC_NIP_ST, EDIT_KIND_DECIMAL},
    {IDC_VENZ_KOF, EDIT_KIND_DECIMAL},   {IDC_VENZ_OKL, EDIT_KIND_PLAIN},
    {IDC_PRD, EDIT_KIND_PLAIN},          {IDC_DOL, EDIT_KIND_PLAIN},
    {IDC_KAT, EDIT_KIND_PLAIN},          {IDC_VENZ_VF, EDIT_KIND_PLAIN},
    {IDC_VENZ_ZAS_RAB, EDIT_KIND_DECIMAL}, {IDC_VENZ_ZAS_VR, EDIT_KIND_DECIMAL},
    {IDC_VENZ_PREMIYA, EDIT_KIND_DECIMAL}, {IDC_VENZ_RAZ1, EDIT_KIND_PLAIN},
    {IDC_VENZ_RAZ2, EDIT_KIND_PLAIN},    {IDC_VENZ_RAZ3, EDIT_KIND_PLAIN},
    {IDC_VENZ_DATE_KAT, EDIT_KIND_DATE}, {IDC_VENZ_NO_KAT, EDIT_KIND_PLAIN},
    {IDC_VENZ_PR_RAB, EDIT_KIND_PLAIN},  {IDC_VENZ_PR_ZV, EDIT_KIND_PLAIN},
    {IDC_NIP_D1, EDIT_KIND_DATE},        {IDC_NIP_D2, EDIT_KIND_DATE},
    {IDC_VENZ_PLUS_KAT, EDIT_KIND_PLAIN}, {IDC_VENZ_PLUS_UCH_ST, EDIT_KIND_PLAIN},
    {IDC_VENZ_PLUS_OPAS, EDIT_KIND_PLAIN}, {IDC_VENZ_PLUS_DOPL, EDIT_KIND_PLAIN},
    {IDC_VENZ_PLUS_ZV, EDIT_KIND_PLAIN},
};
// A compile-time check that kFields and m_edits have the same length (29), so index i in both
// names the same field.
static_assert(std::size(kFields) == std::extent_v<decltype(CNipView::m_edits)>);

} // namespace

IMPLEMENT_DYNCREATE(CNipView, CMyFormView1)

BEGIN_MESSAGE_MAP(CNipView, CMyFormView1)
    ON_EN_CHANGE(IDC_NPP, OnChangeNpp)
    ON_EN_CHANGE(IDC_TN, OnChangeTn)
    ON_EN_CHANGE(IDC_VENZ_VF, OnChangeVf)
    ON_BN_CLICKED(IDC_VENZ_VF_BTN, OnVFbtn)
    ON_BN_CLICKED(IDOK, OnSave)
END_MESSAGE_MAP()

CNipView::CNipView() : CMyFormView1(IDD_NIP_VIEW_VENZ)
{
    // The edit kinds are set in the constructor, before the dialog's controls are bound.
    SetEditKinds(m_edits, kFields, std::size(kFields));
}

CNipView::~CNipView() = default;

void CNipView::DoDataExchange(CDataExchange* pDX)
{
    CMyFormView1::DoDataExchange(pDX);
    // BindEdits pairs m_edits[i] with the id in kFields[i].
    BindEdits(pDX, m_edits, kFields, std::size(kFields));
}

void CNipView::OnInitialUpdate()
{
    CMyFormView1::OnInitialUpdate();
    appcore::SetFormTitle(this, "Назначения (тарификация)");
    ResizeParentToFit(FALSE);
}

void CNipView::OnChangeTn()
{
    // The base handler runs first, and only then is the current assignment proposed for the new
    // number.
    CMyFormView1::OnChangeTn();
    ProposeCurrentNip(this);
}

void CNipView::OnChangeNpp()
{
    // Every change of the running number's text reloads the assignment, whether the user typed it
    // or another window set it.
    LoadNip(this, VenzNipColumns());
}

void CNipView::OnChangeVf()
{
    CString code;
    GetDlgItemText(IDC_VENZ_VF, code);
    // The form name is looked up again in spr_venz_vf after each change of the code.
    SetDlgItemText(IDC_VENZ_VF_NAME, GetFromSPR("spr_venz_vf", code, nullptr));
}

void CNipView::OnVFbtn()
{
    CHelpers::GetInSpr("spr_venz_vf", this, IDC_VENZ_VF, nullptr, UINT(-1), 0, 0, nullptr, nullptr, 0);
}

int CNipView::Write(int ask)
{
    // Write returns 0 when SaveNip does not write, for example when `ask` is set and the user
    // declines. InputSaved runs only after a successful write.
    if (!SaveNip(this, VenzNipColumns(), ask))
        return 0;
    InputSaved();
    return 1;
}

void CNipView::OnSave()
{
    // Focus goes back to the staff number only after a save that succeeded, ready for the next
    // employee.
    if (!Write(1))
        return;
    if (CWnd* tn = GetDlgItem(IDC_TN))
        tn->SetFocus();
}

} // namespace nvenzol
