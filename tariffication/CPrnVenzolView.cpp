/*
 * Prints the tariffication list for a period. Changing either date refills the statement grid, and
 * checking a statement refills the form grid with the forms of assignments in force for the
 * checked statements. Up to four commission members' staff numbers are loaded from a stored
 * constant into their fields, and each field shows the member's name. OK checks the members and
 * stores them, saves the dates and check boxes to the profile, and then prints every checked
 * statement with every checked form through Print and BuildTariffList.
 */
#include "CPrnVenzolView.h"

#include "NipForm.h"
#include "StaffNumbers.h"
#include "StatementGrid.h"
#include "TariffList.h"
#include "appcore.h"
#include "naddviews.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <cstdlib>

namespace nvenzol {

namespace {

// The profile section that holds this form's dates and check boxes.
const char* const kConstants = "constants";
// A constant holding the members as one comma-separated text, for example "12,,7,". Field i shows
// part i+1.
const char* const kMembersConstant = "venzol_chlens";

// This array and kMemberNames run in parallel: index i is member i's number field and its name
// field.
const int kMemberFields[] = {IDC_PRN_CHLEN1, IDC_PRN_CHLEN2, IDC_PRN_CHLEN3, IDC_PRN_CHLEN4};
const int kMemberNames[] = {IDC_PRN_CHLEN1_NAME, IDC_PRN_CHLEN2_NAME, IDC_PRN_CHLEN3_NAME, IDC_PRN_CHLEN4_NAME};

// The assignments of order kind 1 in force over the dates, through the
// rates of their positions.
const char* const kInForce = "from perso_tn_nip left join ssv on ssv.id=perso_tn_nip.dol "
                             "right join ssv1 on ssv1.id=ssv.id ";

} // namespace

IMPLEMENT_DYNCREATE(CPrnVenzolView, CderivedFormview)

BEGIN_MESSAGE_MAP(CPrnVenzolView, CderivedFormview)
    ON_BN_CLICKED(IDOK, OnOK)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_PRN_D1, OnDateChange)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_PRN_D2, OnDateChange)
    ON_EN_CHANGE(IDC_PRN_CHLEN1, OnChangeChlen1)
    ON_EN_CHANGE(IDC_PRN_CHLEN2, OnChangeChlen2)
    ON_EN_CHANGE(IDC_PRN_CHLEN3, OnChangeChlen3)
    ON_EN_CHANGE(IDC_PRN_CHLEN4, OnChangeChlen4)
    ON_BN_CLICKED(IDC_PRN_CHLEN1_BTN, OnChlen1btn)
    ON_BN_CLICKED(IDC_PRN_CHLEN2_BTN, OnChlen2btn)
    ON_BN_CLICKED(IDC_PRN_CHLEN3_BTN, OnChlen3btn)
    ON_BN_CLICKED(IDC_PRN_CHLEN4_BTN, OnChlen4btn)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CPrnVenzolView, CderivedFormview)
    ON_EVENT(CPrnVenzolView, IDC_PRN_NV_GRID, 17, OnNvChecked, VTS_NONE)
END_EVENTSINK_MAP()

CPrnVenzolView::CPrnVenzolView()
    : CderivedFormview(IDD_PRN_VENZOL), m_d1(COleDateTime::GetCurrentTime()), m_d2(COleDateTime::GetCurrentTime())
{
    for (CderivedEdit& member : m_chlen)
        member.SetType(EDIT_KIND_PLAIN);
}

CPrnVenzolView::~CPrnVenzolView() = default;

void CPrnVenzolView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    for (int i = 3; i >= 0; --i)
        DDX_Control(pDX, kMemberFields[i], m_chlen[i]);
    DDX_DateTimeCtrl(pDX, IDC_PRN_D1, m_d1);
    DDX_DateTimeCtrl(pDX, IDC_PRN_D2, m_d2);
    DDX_Control(pDX, IDC_PRN_NV_GRID, m_nvGrid);
    DDX_Control(pDX, IDC_PRN_VF_GRID, m_vfGrid);
    DDX_Check(pDX, IDC_PRN_FIO_FULL, m_bFIOFull);
    DDX_Check(pDX, IDC_PRN_VREDN, m_bVredn);
}

void CPrnVenzolView::OnInitialUpdate()
{
    // The check boxes are read from the profile before the base OnInitialUpdate, which moves
    // member values into the controls. The dates are read after it, which is why UpdateData(FALSE)
    // follows them.
    m_bFIOFull = AfxGetApp()->GetProfileInt(kConstants, "m_bFIOFull", 0);
    m_bVredn = AfxGetApp()->GetProfileInt(kConstants, "m_bVredn", 0);
    CderivedFormview::OnInitialUpdate();
    appcore::SetFormTitle(this, "Тарификационный список");
    ResizeParentToFit(FALSE);
    // The lists share their widths among their columns: no column cut to a
    // letter behind a scroll bar.
    m_nvGrid.KeepRatio();
    m_vfGrid.KeepRatio();
    const CString d1 = AfxGetApp()->GetProfileString(kConstants, "prn_venzol_d1", "");
    const CString d2 = AfxGetApp()->GetProfileString(kConstants, "prn_venzol_d2", "");
    // A date missing from the profile keeps today's date from the constructor.
    if (!d1.IsEmpty())
        m_d1 = qwDMG(d1, 1);
    if (!d2.IsEmpty())
        m_d2 = qwDMG(d2, 1);
    UpdateData(FALSE);
    // Only the statements are filled at first. Forms appear once a statement is checked.
    FillNvGrid();
}

void CPrnVenzolView::FillNvGrid()
{
    CWaitCursor wait;
    // The dates are read from the controls before the statement query uses them.
    UpdateData(TRUE);
    m_nvGrid.SetNRows(0);
    // The form grid is emptied as well, because its rows depend on checks that the refill removes.
    m_vfGrid.SetNRows(0);
    try {
        const CString members = GetConstant(kMembersConstant, 0);
        // The member fields are reset from the stored constant on every refill, so numbers typed
        // but not saved by OK are replaced when a date changes.
        for (int i = 0; i < 4; ++i)
            SetDlgItemText(kMemberFields[i], GetPart(members, ",", i + 1));
        FillStatementGrid(m_nvGrid, m_d1, m_d2);
    } catch (const _com_error& e) {
        ReportDBError(e, 1, nullptr);
    } catch (...) {
        AfxMessageBox("*** Unhandled Exception from CPrnJurnalBolView ***");
    }
    m_nvGrid.Invalidate();
    m_vfGrid.Invalidate();
}

CString CPrnVenzolView::GetNvFilter()
{
    CString filter;
    // Each checked statement adds its code. Checked codes 3 and 7 give "and (ssv1.nv=3 or
    // ssv1.nv=7)". A code that CheckedNumber rejects is skipped, and with no usable code the
    // filter is empty.
    for (long row : CheckedRows(m_nvGrid)) {
        CString nv;
        if (!CheckedNumber(m_nvGrid.GetCellValue(NV_CODE, row), nv))
            continue;
        filter += (filter.IsEmpty() ? "and (" : " or ") + CString("ssv1.nv=") + nv;
    }
    if (!filter.IsEmpty())
        filter += ")";
    return filter;
}

void CPrnVenzolView::FillFormGrid()
{
    CWaitCursor wait;
    const CString filter = GetNvFilter();
    m_vfGrid.SetNRows(0);
    UpdateData(TRUE);
    try {
        // With an empty filter no query runs and the form grid stays empty.
        if (!filter.IsEmpty()) {
            // An assignment of order kind 1 counts when it starts no later than the first date and
            // either has no end or ends no earlier than the second date. distinct gives one row
            // per form.
            const CString sql = FormatText(
                "select distinct perso_tn_nip.vf,spr_venz_vf.name as iform,spr_venz_vf.tp %sleft join spr_venz_vf on "
                "spr_venz_vf.id=perso_tn_nip.vf where kpr=1 and vf is not null and d1<=%s and (d2 is null or d2>=%s) "
                "%s order by perso_tn_nip.vf",
                kInForce, ChangeDateUS0(DMGtoStr(m_d1), 0), ChangeDateUS0(DMGtoStr(m_d2), 0), filter);
            ForEachRow(sql, [this](_RecordsetPtr& rows) {
                const long row = m_vfGrid.GetNRows();
                m_vfGrid.SetNRows(row + 1);
                m_vfGrid.SetCellValue(VF_CODE, row, SafeArayToString(rows->GetCollect("vf")));
                m_vfGrid.SetCellValue(VF_NAME, row, SafeArayToString(rows->GetCollect("iform")));
                m_vfGrid.SetCellValue(VF_TYPE, row, SafeArayToString(rows->GetCollect("tp")));
            });
        }
    } catch (...) {
        AfxMessageBox("*** Unhandled Exception from CPrnJurnalBolView ***");
    }
    m_vfGrid.Invalidate();
}

bool CPrnVenzolView::CommissionText(CString& text)
{
    text.Empty();
    // A blank field adds an empty part, so numbers 12, blank, 7, blank give "12,,7,". A field
    // whose text is not blank and fails CheckedNumber is refused and focused, and nothing is
    // built.
    for (int i = 0; i < 4; ++i) {
        CString typed, number;
        GetDlgItemText(kMemberFields[i], typed);
        if (!typed.ToQString().trimmed().isEmpty() && !CheckedNumber(typed, number)) {
            RefuseField(this, "Укажите табельный номер члена комиссии", kMemberFields[i], true);
            return false;
        }
        text += (i ? "," : "") + number;
    }
    return true;
}

void CPrnVenzolView::OnOK()
{
    CWaitCursor wait;
    CString members;
    if (!CommissionText(members))
        return;
    // The members are stored before the grids are checked, so they are kept even when printing
    // stops for a missing statement or form.
    SetConstant(kMembersConstant, members, nullptr);
    UpdateData(TRUE);
    AfxGetApp()->WriteProfileString(kConstants, "prn_venzol_d1", DMGtoStr(m_d1));
    AfxGetApp()->WriteProfileString(kConstants, "prn_venzol_d2", DMGtoStr(m_d2));
    AfxGetApp()->WriteProfileInt(kConstants, "m_bFIOFull", m_bFIOFull);
    AfxGetApp()->WriteProfileInt(kConstants, "m_bVredn", m_bVredn);
    const std::vector<long> statements = CheckedRows(m_nvGrid);
    if (statements.empty()) {
        AfxMessageBox("Выберите ведомость");
        m_nvGrid.SetFocus0();
        return;
    }
    const std::vector<long> forms = CheckedRows(m_vfGrid);
    if (forms.empty()) {
        AfxMessageBox("Выберите форму");
        m_vfGrid.SetFocus0();
        return;
    }
    // Every checked statement is printed with every checked form: 2 statements and 3 forms give 6
    // lists.
    for (long s : statements) {
        // atol's result is cut to 16 bits before it is widened again, so a cell of -1 becomes
        // 65535.
        const int nv = int(static_cast<unsigned short>(atol(m_nvGrid.GetCellValue(NV_CODE, s))));
        for (long f : forms) {
            const int vf = int(static_cast<unsigned short>(atol(m_vfGrid.GetCellValue(VF_CODE, f))));
            const int tp = int(static_cast<unsigned short>(atol(m_vfGrid.GetCellValue(VF_TYPE, f))));
            // The m_bVredn check box selects the new variant of the list.
            if (m_bVredn)
                PrintListNew(nv, vf, tp);
            else
                PrintList(nv, vf, tp);
        }
    }
}

void CPrnVenzolView::OnDateChange(NMHDR*, LRESULT* pResult)
{
    FillNvGrid();
    *pResult = 0;
}

void CPrnVenzolView::OnNvChecked()
{
    // Checking a statement rebuilds the form list from all the statements now checked.
    FillFormGrid();
}

void CPrnVenzolView::ShowMember(int index)
{
    CString number;
    GetDlgItemText(kMemberFields[index], number);
    // The name shown follows the field on every change of its text.
    SetDlgItemText(kMemberNames[index], GetFio(number));
}

void CPrnVenzolView::PickMember(int index)
{
    CExtFuncs::OnTNcmd(this, kMemberFields[index], nullptr, nullptr, UINT(-1), 0, 1);
}

void CPrnVenzolView::OnChangeChlen1() { ShowMember(0); }
void CPrnVenzolView::OnChangeChlen2() { ShowMember(1); }
void CPrnVenzolView::OnChangeChlen3() { ShowMember(2); }
void CPrnVenzolView::OnChangeChlen4() { ShowMember(3); }
void CPrnVenzolView::OnChlen1btn() { PickMember(0); }
void CPrnVenzolView::OnChlen2btn() { PickMember(1); }
void CPrnVenzolView::OnChlen3btn() { PickMember(2); }
void CPrnVenzolView::OnChlen4btn() { PickMember(3); }

void CPrnVenzolView::PrintList(int nv, int vf, int tp)
{
    Print(nv, vf, tp, false);
}

void CPrnVenzolView::PrintListNew(int nv, int vf, int tp)
{
    Print(nv, vf, tp, true);
}

void CPrnVenzolView::Print(int nv, int vf, int tp, bool newVariant)
{
    // Every request is recorded in m_printed, including those that produce no page.
    m_printed.push_back({nv, vf, tp, newVariant});
    UpdateData(TRUE);
    TariffListRequest request;
    request.nv = nv;
    request.vf = vf;
    request.tp = tp;
    request.newVariant = newVariant;
    request.d1 = DMGtoStr(m_d1);
    request.d2 = DMGtoStr(m_d2);
    // The members are taken as currently typed in the fields, not from the stored constant.
    for (int i = 0; i < 4; ++i)
        GetDlgItemText(kMemberFields[i], request.members[i]);
    request.fioFull = m_bFIOFull != FALSE;
    TariffListPage page;
    // A page is shown only when it was built and its total is not zero.
    if (BuildTariffList(request, page) && page.total != 0)
        CHelpers::DisplayMessage(page.html, "Тарификационный список", 1, 8, "#f5f5FF", -1, -1);
}

} // namespace nvenzol
