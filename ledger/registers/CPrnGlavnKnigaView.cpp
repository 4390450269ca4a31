/*
 * Runs the main-book form. On open it fills the branch list from the remembered print branches and
 * restores the last account from the profile. It then enables the account controls unless "every
 * account" is checked. OK reads the form into a request and checks it in a fixed order: branches,
 * KBK list, period, then the account. It stops at the first failure with the focus on the field
 * concerned. It then saves the account and builds the book inside a cancellable long-work scope
 * before showing its HTML. A flag set after showing carries the focus back to the account field
 * the next time this view is activated.
 */
#include "CPrnGlavnKnigaView.h"

#include "CExtFuncs.h"
#include "CHelpers.h"
#include "CSelectIFView.h"
#include "FormTitle.h"
#include "LedgerFilters.h"
#include "LongWork.h"
#include "MainBookControls.h"
#include "MainBookPage.h"
#include "PrintChoices.h"
#include "SharedCommands.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nledmark {

IMPLEMENT_DYNCREATE(CPrnGlavnKnigaView, CderivedFormview)

BEGIN_MESSAGE_MAP(CPrnGlavnKnigaView, CderivedFormview)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDC_GK_ACCOUNT_PICK, OnSchBtn)
    ON_BN_CLICKED(IDC_GK_ALL, OnAllAccounts)
    ON_COMMAND(IDC_GK_KBK_PICK, OnKbkBtn)
    ON_COMMAND(IDC_FILS_BUTTON, OnFILbtn)
END_MESSAGE_MAP()

namespace {

// Profile entry under "constants" for the account. It is written on each OK that passes the
// checks, whatever the field holds, including when every account is chosen, and is read back into
// the field on open.
const char* const kAccountKey = "glavn_book";

} // namespace

CPrnGlavnKnigaView::CPrnGlavnKnigaView()
    : CderivedFormview(IDR_PRN_GLAVN_KNIGA), m_dateFrom(qwDMG(GetDPV1(), 1)), m_dateTo(qwDMG(GetDPV2(), 1))
{
}

CPrnGlavnKnigaView::~CPrnGlavnKnigaView() = default;

void CPrnGlavnKnigaView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILS, m_editFils);
    DDX_Control(pDX, IDC_GK_ACCOUNT, m_editAccount);
    DDX_Control(pDX, IDC_GK_KBK, m_editKbk);
    DDX_DateTimeCtrl(pDX, IDC_DATE1, m_dateFrom);
    DDX_DateTimeCtrl(pDX, IDC_DATE2, m_dateTo);
    // The check box is exchanged as an int, so any non-zero value in m_bAllAccounts means every
    // account.
    DDX_Check(pDX, IDC_GK_ALL, m_bAllAccounts);
}

void CPrnGlavnKnigaView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    SetFormTitle(this, "Главная книга");
    const CString branches = nledmark::RememberedPrintBranches();
    FillFilsEx(this, IDC_FILS, IDC_FILS_LABEL, IDC_FILS_BUTTON, branches);
    // The saved account text is only placed in the field; whether the field is usable is decided
    // by the check box state that UpdateData(TRUE) reads just below.
    SetDlgItemText(IDC_GK_ACCOUNT, AfxGetApp()->GetProfileString("constants", kAccountKey, ""));
    ResizeParentToFit(FALSE);
    UpdateData(TRUE);
    EnableAccount();
}

void CPrnGlavnKnigaView::EnableAccount()
{
    // The account edit and its picker button are both enabled or disabled together; an id with no
    // control on the form is skipped.
    for (UINT id : {IDC_GK_ACCOUNT, IDC_GK_ACCOUNT_PICK})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(!m_bAllAccounts);
}

void CPrnGlavnKnigaView::OnAllAccounts()
{
    // The click has only changed the box on screen, so UpdateData(TRUE) brings it into
    // m_bAllAccounts before the controls follow it.
    UpdateData(TRUE);
    EnableAccount();
}

void CPrnGlavnKnigaView::OnSchBtn()
{
    OpenAccountLevelPicker(this, IDC_GK_ACCOUNT);
}

void CPrnGlavnKnigaView::OnKbkBtn()
{
    OpenAccountKbkPicker(this, IDC_GK_ACCOUNT, IDC_GK_KBK);
}

void CPrnGlavnKnigaView::OnFILbtn()
{
    nledmark::OnFILbtn(this);
}

void CPrnGlavnKnigaView::OnOK()
{
    CWaitCursor wait;
    if (!UpdateData(TRUE))
        return;
    CMainBookRequest request;
    request.from = m_dateFrom;
    request.to = m_dateTo;
    request.allAccounts = m_bAllAccounts != 0;
    // TakePrintBranches fills request.branches; a false result ends OK before anything is saved or
    // built.
    if (!TakePrintBranches(this, m_editFils, request.branches))
        return;
    GetDlgItemText(IDC_GK_ACCOUNT, request.account);
    // Spaces are removed, so an account typed as "401 10" is checked and saved as "40110".
    request.account.Remove(' ');
    GetDlgItemText(IDC_GK_KBK, request.kbkList);
    std::vector<CString> kbks;
    // The KBK list is split into pages before the period and the account are checked, so a bad
    // list is the first fault reported.
    if (!MainBookKbkPages(request.kbkList, kbks)) {
        AfxMessageBox("Неверный список КБК");
        m_editKbk.SetFocus0();
        return;
    }
    if (!CheckPrintPeriod(this, request.from, request.to))
        return;
    // The account must be non-empty and known only when the book is not for every account;
    // otherwise the field is ignored.
    if (!request.allAccounts) {
        if (request.account.IsEmpty()) {
            AfxMessageBox("Укажите номер счета");
            m_editAccount.SetFocus0();
            return;
        }
        if (!MainBookAccountKnown(request.account)) {
            AfxMessageBox("Нет такого счета");
            m_editAccount.SetFocus0();
            return;
        }
    }
    // Saving happens only after every check has passed, so a rejected account is never remembered.
    AfxGetApp()->WriteProfileString("constants", kAccountKey, request.account);
    LimitPage book;
    {
        // The scope shows the document title with a progress caption while BuildMainBook reads the
        // turnovers.
        appcore::LongWork work(GetDocument()->GetTitle().ToQString(), QStringLiteral("Чтение оборотов"));
        book = BuildMainBook(request);
        // A cancelled build shows nothing: the user stays in the form.
        if (work.Cancelled())
            return;
    }
    CHelpers::DisplayMessage(book.html, GetDocument()->GetTitle(), 1, 8, "#f5f5FF", -1, -1);
    // The focus goes back to the account field once the user comes back to
    // the form: focusing it now would raise the form over the book.
    m_accountOnReturn = !request.allAccounts;
}

void CPrnGlavnKnigaView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CderivedFormview::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (bActivate && pActivateView == this && m_accountOnReturn) {
        m_accountOnReturn = false;
        m_editAccount.SetFocus0();
    }
}

} // namespace nledmark
