/*
 * Builds a dialog window from a named template and runs it modally or modelessly.
 * CreateFromTemplate finds the template, makes an AfxDialogWidget under the owner's top-level
 * window, attaches it, creates its controls, sizes it and picks the default button. DoModal
 * creates and centres the window, sends WM_INITDIALOG and, unless an answer already came, hands
 * the window to AfxRunModal; it then destroys the window so the object can run again. Create does
 * the same without the modal run and shows the window only when the template asks for it.
 * m_nModalResult is shared by DoModal and EndDialog: -1 means no answer yet.
 */
#include "dlg/CDialog.h"
#include "dlg/AfxDialogWidget.h"
#include "dlg/AfxInteraction.h"
#include "res/DialogBuilder.h"
#include "wnd/AfxDispatch.h"
#include "wnd/AfxTitleFit.h"
#include "wnd/NativeWindowProc.h"
#include "wnd/WndHandleTable.h"
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {

// A numeric template id is looked up by its decimal text, so 101 becomes "101".
CString templateText(UINT id) { return CString(QString::number(id)); }

} // namespace

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd, HINSTANCE hModule)
    : m_pParentWnd(pParentWnd), m_nIDHelp(nIDTemplate), m_strTemplateName(templateText(nIDTemplate)), m_hResModule(hModule)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd, HINSTANCE hModule)
    : m_pParentWnd(pParentWnd), m_strTemplateName(lpszTemplateName), m_hResModule(hModule)
{
}

CDialog::~CDialog()
{
    if (QWidget* w = GetQWidget()) {
        // A dialog object that goes before its window takes the window along.
        Detach();
        delete w;
    }
}

BOOL CDialog::CreateFromTemplate(CWnd* pOwner)
{
    HINSTANCE found = nullptr;
    const AfxDlgTemplate* t = AfxFindDialogTemplate(m_strTemplateName, m_hResModule, &found);
    if (!t) {
        qWarning("dialog template %s not found", (const char*)m_strTemplateName);
        return FALSE;
    }
    QWidget* ownerWidget = pOwner && pOwner->GetQWidget() ? pOwner->GetQWidget()->window() : nullptr;
    auto* dlg = new AfxDialogWidget(ownerWidget);
    dlg->setWindowTitle(t->caption.ToQString());
    // Nothing owns the widget yet, so a failed attach deletes it here.
    if (!AttachWidget(dlg, nullptr, t->style, 0)) {
        delete dlg;
        return FALSE;
    }
    QSize size = AfxCreateDialogControls(this, *t, found);
    // Only a template with a resizable frame can be resized; any other is fixed at the size its
    // controls need.
    if (t->style & WS_THICKFRAME)
        dlg->resize(size);
    else
        dlg->setFixedSize(size);
    AfxKeepTitleWhole(dlg);
    // IDOK is the default unless a button is marked BS_DEFPUSHBUTTON; when several are, the last
    // in template order wins.
    m_nDefID = IDOK;
    for (const AfxDlgItemTemplate& item : t->items) {
        if (item.className.ToQString().compare(QLatin1String("Button"), Qt::CaseInsensitive) == 0
            && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            m_nDefID = (UINT)item.id;
    }
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    CWnd* owner = m_pParentWnd ? m_pParentWnd : CWnd::GetActiveWindow();
    if (!CreateFromTemplate(owner))
        return -1;
    m_bModal = true;
    // EndDialog called from OnInitDialog sets this, and the window is then never shown.
    m_nModalResult = -1;
    auto* dlg = static_cast<QDialog*>(GetQWidget());
    CenterWindow(owner);
    SendMessage(WM_INITDIALOG, 0, 0);
    // The window may have gone while WM_INITDIALOG was handled.
    if (m_nModalResult == -1 && GetQWidget()) {
        AfxModalRequest req;
        req.kind = AfxModalKind::Dialog;
        GetWindowText(req.caption);
        req.templateName = m_strTemplateName;
        req.wnd = this;
        req.widget = dlg;
        AfxRunModal(req);
    }
    // A run that ended without EndDialog counts as cancelled.
    if (m_nModalResult == -1)
        m_nModalResult = IDCANCEL;
    // The window goes now: the dialog object may run again or be destroyed.
    if (QWidget* w = GetQWidget()) {
        // WM_DESTROY is sent only when the window's record does not mark it as closing already.
        if (WndRecord* rec = WndHandleTable::find(m_hWnd)) {
            if (!rec->closing)
                AfxCallWndProc(this, m_hWnd, WM_DESTROY, 0, 0);
        }
        delete w;
    }
    m_bModal = false;
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(templateText(nIDTemplate), pParentWnd); }

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_strTemplateName = lpszTemplateName;
    // A null parent keeps the one given to the constructor.
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    if (!CreateFromTemplate(m_pParentWnd))
        return FALSE;
    m_bModal = false;
    SendMessage(WM_INITDIALOG, 0, 0);
    WndRecord* rec = WndHandleTable::find(m_hWnd);
    // Without WS_VISIBLE in its style, the window stays hidden until the caller shows it.
    if (rec && (rec->style & WS_VISIBLE) && GetQWidget())
        GetQWidget()->show();
    return TRUE;
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_INITDIALOG)
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    // A nonzero return moves the focus to the first tab stop; it is also the message's result.
    BOOL focusFirst = OnInitDialog();
    *pResult = focusFirst;
    if (focusFirst) {
        if (CWnd* first = GetNextDlgTabItem(nullptr))
            first->SetFocus();
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // When the controls' data fails to save, the dialog stays open.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    QWidget* w = GetQWidget();
    if (!w)
        return;
    // A modal dialog ends its run with the result; a modeless one is only hidden and keeps its
    // window.
    if (m_bModal)
        AfxEndModalDialog(static_cast<QDialog*>(w), nResult);
    else
        w->hide();
}

// The id goes in the low word and DC_HASDEFID in the high word, so IDOK gives MAKELONG(IDOK,
// DC_HASDEFID).
DWORD CDialog::GetDefID() const { return MAKELONG(m_nDefID, DC_HASDEFID); }

void CDialog::SetDefID(UINT nID)
{
    m_nDefID = nID;
    for (CWnd* w = GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT)) {
        DWORD kind = w->GetStyle() & BS_TYPEMASK;
        // Among push buttons, the one with nID becomes the default, a former default becomes a
        // plain push button, and the rest keep their type.
        if (w->SendMessage(WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
            w->ModifyStyle(BS_TYPEMASK, (UINT)w->GetDlgCtrlID() == nID ? BS_DEFPUSHBUTTON : (kind == BS_DEFPUSHBUTTON ? BS_PUSHBUTTON : kind));
    }
}

void CDialog::NextDlgCtrl() const
{
    if (CWnd* next = GetNextDlgTabItem(CWnd::GetFocus(), FALSE))
        next->SetFocus();
}

void CDialog::PrevDlgCtrl() const
{
    if (CWnd* prev = GetNextDlgTabItem(CWnd::GetFocus(), TRUE))
        prev->SetFocus();
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (!pWndCtrl)
        return;
    pWndCtrl->SetFocus();
    // A control that takes a selection gets all its text selected, from 0 to -1.
    if (pWndCtrl->SendMessage(WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        pWndCtrl->SendMessage(EM_SETSEL, 0, (LPARAM)-1);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Only keyboard messages are translated; any other passes on untouched.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return PreTranslateInput(pMsg);
    return FALSE;
}
