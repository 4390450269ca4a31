// CWnd: dialog items, the tab order and the dialog keys (Enter, Escape).
#include "wnd/AfxControlClass.h"
#include "wnd/AfxKeys.h"
#include "wnd/CWnd.h"
#include "wnd/NativeWindowProc.h"
#include "wnd/WndHandleTable.h"
#include <QWidget>
#include <vector>

namespace {

// Walks the recorded windows whose nearest recorded ancestor is `w`, in
// creation order (the dialog's tab order), until `visit` says it has found
// what it looks for. The walk goes down through plain widgets (a scroll
// area's viewport) but not into another window's insides; a window closing
// is passed over.
template <class Visit>
bool walkChildren(const QWidget* w, const Visit& visit)
{
    // Only direct children are scanned here; deeper widgets are reached through the recursion
    // below, so the order is depth-first.
    for (QObject* o : w->children()) {
        if (!o->isWidgetType())
            continue;
        auto* child = static_cast<QWidget*>(o);
        // A child that is itself a top-level window, such as a dialog parented here, has its own
        // items and is not an item of this window.
        if (child->isWindow())
            continue;
        // A recorded child ends the descent: its children are its own items. A closing record is
        // skipped, and so is its whole subtree.
        if (WndRecord* rec = WndHandleTable::findWidget(child)) {
            if (!rec->closing && visit(rec))
                return true;
            continue;
        }
        // An unrecorded widget is transparent, so its recorded descendants count as direct items.
        if (walkChildren(child, visit))
            return true;
    }
    return false;
}

// The first with the id `id`, found as the walk meets it: a form asks for its
// items by id many times over (each page shown, each value read), and a list
// of all its children for each would be built and dropped each time.
WndRecord* findChild(const QWidget* w, int id)
{
    WndRecord* found = nullptr;
    // Returning true stops the walk at the first match, so with duplicate ids the earliest one in
    // the walk wins.
    walkChildren(w, [&](WndRecord* rec) {
        if (rec->id != id)
            return false;
        found = rec;
        return true;
    });
    return found;
}

// visit always returns false here, so every item is collected in walk order. A window without a
// widget yields an empty list.
std::vector<WndRecord*> childRecords(const CWnd* parent)
{
    std::vector<WndRecord*> out;
    if (QWidget* pw = parent->GetQWidget())
        walkChildren(pw, [&](WndRecord* rec) {
            out.push_back(rec);
            return false;
        });
    return out;
}

// A control is a stop only while it has WS_TABSTOP and is both visible and enabled; hidden or
// disabled controls are skipped.
bool isTabStop(const WndRecord* rec)
{
    return (rec->style & WS_TABSTOP) && rec->widget->isVisible() && rec->widget->isEnabled();
}

} // namespace

CWnd* CWnd::GetDlgItem(int nID) const
{
    QWidget* pw = GetQWidget();
    WndRecord* rec = pw ? findChild(pw, nID) : nullptr;
    return rec ? rec->wnd : nullptr;
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = GetDlgItem(nID)->GetSafeHwnd(); }

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    CWnd* item = GetDlgItem(nID);
    // Cleared first, so a missing item leaves an empty string and a return of 0.
    rString = CString();
    if (item)
        item->GetWindowText(rString);
    return rString.GetLength();
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    CWnd* item = GetDlgItem(nID);
    if (!item) {
        // With no item, the buffer still gets an empty terminated string if it has room.
        if (lpStr && nMaxCount > 0)
            lpStr[0] = 0;
        return 0;
    }
    return item->GetWindowText(lpStr, nMaxCount);
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    if (CWnd* item = GetDlgItem(nID))
        item->SetWindowText(lpszString);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    CString text;
    GetDlgItemText(nID, text);
    bool ok = false;
    // Surrounding whitespace is tolerated; anything else makes ok false. For example, " 42 " gives
    // 42 with TRUE, "4x" gives 0 with FALSE, and unsigned "-1" fails.
    QString t = AfxQ(text).trimmed();
    qlonglong v = bSigned ? t.toLongLong(&ok) : (qlonglong)t.toULongLong(&ok);
    if (lpTrans)
        *lpTrans = ok;
    // A signed -5 comes back as the UINT with the same low 32 bits, which the caller casts back to
    // int.
    return ok ? (UINT)v : 0;
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    CString text;
    // With bSigned the bits print as int, so 0xFFFFFFFF shows as "-1"; without it, the same value
    // shows as "4294967295".
    if (bSigned)
        text.Format("%d", (int)nValue);
    else
        text.Format("%u", nValue);
    SetDlgItemText(nID, text);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck, 0); }

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    CWnd* item = GetDlgItem(nIDButton);
    return item ? (UINT)item->SendMessage(BM_GETCHECK, 0, 0) : 0;
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    // Each id in the closed range is set: the chosen id is checked and the rest unchecked. A
    // chosen id outside the range leaves all of them unchecked.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton)
{
    // The lowest checked id wins; 0 means none in the range is checked.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
        if (IsDlgButtonChecked(id))
            return id;
    }
    return 0;
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    if (nCmd == GW_OWNER)
        return GetParent();
    if (nCmd == GW_CHILD) {
        // The first of this window's own items in walk order.
        auto children = childRecords(this);
        return children.empty() ? nullptr : children.front()->wnd;
    }
    CWnd* parent = GetParent();
    if (!parent)
        return nullptr;
    // The other commands look among the parent's items, and this window is one of them.
    auto siblings = childRecords(parent);
    if (siblings.empty())
        return nullptr;
    if (nCmd == GW_HWNDFIRST)
        return siblings.front()->wnd;
    if (nCmd == GW_HWNDLAST)
        return siblings.back()->wnd;
    // The position is matched by handle. A window not found among the parent's items, or an
    // unknown nCmd, gives null.
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i]->hwnd != m_hWnd)
            continue;
        if (nCmd == GW_HWNDNEXT)
            return i + 1 < siblings.size() ? siblings[i + 1]->wnd : nullptr;
        if (nCmd == GW_HWNDPREV)
            return i > 0 ? siblings[i - 1]->wnd : nullptr;
    }
    return nullptr;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    // The tab order is the creation order of the items that are stops at this moment.
    auto children = childRecords(this);
    std::vector<WndRecord*> stops;
    for (WndRecord* rec : children) {
        if (isTabStop(rec))
            stops.push_back(rec);
    }
    if (stops.empty())
        return nullptr;
    // at stays -1 when pWndCtl is null or is not a current stop.
    int at = -1;
    for (size_t i = 0; i < stops.size(); ++i) {
        if (pWndCtl && stops[i]->hwnd == pWndCtl->m_hWnd)
            at = (int)i;
    }
    int n = (int)stops.size();
    // The index wraps around. With 3 stops, forward from 2 gives (2+1)%3 = 0, and backward from 0
    // gives (0+2)%3 = 2. With no known control, forward starts at the first stop and backward at
    // the last.
    int next = at < 0 ? (bPrevious ? n - 1 : 0) : (at + (bPrevious ? n - 1 : 1)) % n;
    return stops[next]->wnd;
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    // The group of pWndCtl: from the control with WS_GROUP up to the next one.
    auto children = childRecords(this);
    int at = -1;
    for (size_t i = 0; i < children.size(); ++i) {
        if (pWndCtl && children[i]->hwnd == pWndCtl->m_hWnd)
            at = (int)i;
    }
    if (at < 0)
        return nullptr;
    int first = at;
    // Walks back to the item carrying WS_GROUP, or to the first item if none carries it.
    while (first > 0 && !(children[first]->style & WS_GROUP))
        --first;
    int last = at;
    // Walks forward to just before the next item carrying WS_GROUP.
    while (last + 1 < (int)children.size() && !(children[last + 1]->style & WS_GROUP))
        ++last;
    int count = last - first + 1;
    // Cycles inside the group, counted from first. With first=3 and last=6 (count 4), forward from
    // 6 gives 3+(3+1)%4 = 3, and backward from 3 gives 3+(0+3)%4 = 6. Hidden and disabled items
    // are not skipped.
    int next = first + ((at - first) + (bPrevious ? count - 1 : 1)) % count;
    return children[next]->wnd;
}

BOOL CWnd::IsDialogMessage(LPMSG lpMsg)
{
    if (lpMsg->message != WM_KEYDOWN || (lpMsg->wParam != VK_RETURN && lpMsg->wParam != VK_ESCAPE))
        return FALSE;
    CWnd* focus = GetFocus();
    // When focus is in another window, the key is left to that window.
    if (focus && focus != this && !IsChild(focus))
        return FALSE;
    UINT code = focus ? (UINT)focus->SendMessage(WM_GETDLGCODE, lpMsg->wParam, (LPARAM)lpMsg) : 0;
    // A control that asks for all keys, or for this message, keeps Enter and Escape for itself.
    if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))
        return FALSE;
    if (lpMsg->wParam == VK_ESCAPE) {
        CWnd* cancel = GetDlgItem(IDCANCEL);
        // A disabled Cancel swallows Escape without sending a command.
        if (cancel && !cancel->IsWindowEnabled())
            return TRUE;
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)cancel->GetSafeHwnd());
        return TRUE;
    }
    // Enter: a focused push button presses itself, otherwise the default button.
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
        // The focused push button clicks itself, so Enter activates the button that has focus
        // rather than the default one.
        focus->SendMessage(BM_CLICK, 0, 0);
        return TRUE;
    }
    LRESULT def = SendMessage(DM_GETDEFID, 0, 0);
    // DM_GETDEFID reports DC_HASDEFID in the high word when a default id is set; otherwise IDOK is
    // used.
    int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    CWnd* button = GetDlgItem(id);
    if (button && !button->IsWindowEnabled()) {
        // A disabled default button makes Enter beep, and the key is consumed.
        MessageBeep(0);
        return TRUE;
    }
    SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)button->GetSafeHwnd());
    return TRUE;
}
