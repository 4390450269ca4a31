/*
 * Prints a summary of postings for one account. The user chooses the branches, an account (typed,
 * or filled by the level and KBK pickers), one of the account's analytic books as the dimension, a
 * period and a split flag. Each change to the account text refills the dimension combo. OnOK
 * checks the branches and the period, stores the account and the combo position in the "constants"
 * profile section, and runs the call that PrnCall formats. At the next opening the account is
 * restored and the remembered position is applied to it.
 */
#include "CPrnSvodProvodkiView.h"

#include "CExtFuncs.h"
#include "ConfigGlobals.h"
#include "FormTitle.h"
#include "MakeParam.h"
#include "PrintChoices.h"
#include "RegisterFormControls.h"
#include "SharedCommands.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nledmark {

IMPLEMENT_DYNCREATE(CPrnSvodProvodkiView, CderivedFormview)

BEGIN_MESSAGE_MAP(CPrnSvodProvodkiView, CderivedFormview)
    ON_COMMAND(IDOK, OnOK)
    ON_BN_CLICKED(IDC_SP_ACCOUNT_PICK, OnSchBtn)
    ON_BN_CLICKED(IDC_SP_KBK_PICK, OnKbkBtn)
    ON_EN_CHANGE(IDC_SP_ACCOUNT, OnAccountChange)
    ON_BN_CLICKED(IDC_FILS_BUTTON, OnFILbtn)
END_MESSAGE_MAP()

namespace {

const char* const kConstants = "constants";
const char* const kAccountKey = "svod_subk";
// Holds the combo's position, not the book number kept in its item data. RefillDimensions reuses
// it only when the account is the same one.
const char* const kDimensionKey = "svod_subk1";

} // namespace

CPrnSvodProvodkiView::CPrnSvodProvodkiView()
    : CderivedFormview(IDR_PRN_SVOD_PROVODKI), m_dateFrom(qwDMG(GetDPV1(), 1)), m_dateTo(qwDMG(GetDPV2(), 1))
{
}

CPrnSvodProvodkiView::~CPrnSvodProvodkiView() = default;

void CPrnSvodProvodkiView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILS, m_editFils);
    DDX_Control(pDX, IDC_SP_ACCOUNT, m_editAccount);
    DDX_Control(pDX, IDC_SP_KBK, m_editKbk);
    DDX_Control(pDX, IDC_SP_DIMENSION, m_comboDimension);
    DDX_DateTimeCtrl(pDX, IDC_DATE1, m_dateFrom);
    DDX_DateTimeCtrl(pDX, IDC_DATE2, m_dateTo);
    DDX_Check(pDX, IDC_SP_SPLIT, m_bSplit);
}

void CPrnSvodProvodkiView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    SetFormTitle(this, "Свод проводок по счету");
    FillFilsEx(this, IDC_FILS, IDC_FILS_LABEL, IDC_FILS_BUTTON, RememberedPrintBranches());
    ResizeParentToFit(FALSE);
    SetDlgItemText(IDC_SP_ACCOUNT, AfxGetApp()->GetProfileString(kConstants, kAccountKey, ""));
    // Called directly so the combo matches the restored account even when no change notification
    // arrives.
    RefillDimensions();
}

void CPrnSvodProvodkiView::RefillDimensions()
{
    CString account;
    GetDlgItemText(IDC_SP_ACCOUNT, account);
    account.Trim();
    m_comboDimension.ResetContent();
    // Asks levels 1 to 3 and adds only those with a book name. Each item's data keeps its level,
    // so if level 1 has no book, levels 2 and 3 sit at positions 0 and 1 with data 2 and 3.
    for (short k = 1; k <= 3; ++k) {
        const CString name = I_GetSprName(GL_Get_SB(account, k));
        if (!name.IsEmpty())
            m_comboDimension.SetItemData(m_comboDimension.AddString(name), DWORD_PTR(k));
    }
    // An account with no books leaves the combo empty and unselected, so Dimension returns -1.
    if (m_comboDimension.GetCount() == 0)
        return;
    CWinApp* app = AfxGetApp();
    int index = 0;
    // The saved position applies only to a non-empty account equal to the saved one. A position
    // past the list, such as a saved 2 when only two books remain, falls back to 0.
    if (!account.IsEmpty() && app->GetProfileString(kConstants, kAccountKey, "") == account)
        index = app->GetProfileInt(kConstants, kDimensionKey, 0);
    if (index < 0 || index >= m_comboDimension.GetCount())
        index = 0;
    m_comboDimension.SetCurSel(index);
}

int CPrnSvodProvodkiView::Dimension() const
{
    const int selected = m_comboDimension.GetCurSel();
    // Returns the level from the item data, not the position, so a skipped level does not shift
    // the number sent.
    return selected < 0 ? -1 : int(m_comboDimension.GetItemData(selected));
}

void CPrnSvodProvodkiView::OnAccountChange()
{
    RefillDimensions();
}

void CPrnSvodProvodkiView::OnSchBtn()
{
    OpenAccountLevelPicker(this, IDC_SP_ACCOUNT);
}

void CPrnSvodProvodkiView::OnKbkBtn()
{
    OpenAccountKbkPicker(this, IDC_SP_ACCOUNT, IDC_SP_KBK);
}

void CPrnSvodProvodkiView::OnFILbtn()
{
    nledmark::OnFILbtn(this);
}

CString CPrnSvodProvodkiView::PrnCall()
{
    CString account, kbk, branches;
    GetDlgItemText(IDC_SP_ACCOUNT, account);
    GetDlgItemText(IDC_SP_KBK, kbk);
    GetDlgItemText(IDC_FILS, branches);
    // The account, KBK and branch texts pass through MakeParam; the dates and the two numbers are
    // inserted as they stand. The trimmed account is the one sent.
    return FormatText("prn(\"%s\",\"%s\",\"%s\",\"%s\",%d,\"%s\",%d)", (LPCTSTR)DMGtoStr(m_dateFrom),
                      (LPCTSTR)DMGtoStr(m_dateTo), (LPCTSTR)MakeParam(account.Trim()), (LPCTSTR)MakeParam(kbk),
                      Dimension(), (LPCTSTR)MakeParam(branches), m_bSplit ? 1 : 0);
}

void CPrnSvodProvodkiView::OnOK()
{
    CWaitCursor wait;
    // The exchange must come first so that the dates and m_bSplit are current for the checks and
    // for PrnCall.
    if (!UpdateData(TRUE))
        return;
    CString branches;
    if (!CheckPrintBranches(this, m_editFils, branches) || !CheckPrintPeriod(this, m_dateFrom, m_dateTo))
        return;
    CString account;
    GetDlgItemText(IDC_SP_ACCOUNT, account);
    CWinApp* app = AfxGetApp();
    // The account and position are stored before the call runs, whatever its outcome. With no
    // selection the stored position is 0.
    app->WriteProfileString(kConstants, kAccountKey, account.Trim());
    app->WriteProfileInt(kConstants, kDimensionKey, m_comboDimension.GetCurSel() < 0 ? 0 : m_comboDimension.GetCurSel());
    EXEC_Execute(PrnCall(), 0);
}

} // namespace nledmark
