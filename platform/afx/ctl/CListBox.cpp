/*
 * Backs the list box and check list box with a QListWidget subclass that remembers whether the
 * list is sorted. The control class registered here joins three functions: create builds the
 * widget from the window style, proc routes LB_ messages to the CListBox methods, and connect
 * turns the widget's signals into LBN_ and CLBN_ notifications to the parent. Each method reaches
 * the widget through list() and returns LB_ERR or a neutral value when there is none. Most changes
 * the program makes run under a QSignalBlocker, so they reach the parent as no notification.
 */
#include "ctl/CListBox.h"
#include "ctl/AfxListSearch.h"
#include "wnd/AfxControlClass.h"
#include "wnd/NativeWindowProc.h"
#include "wnd/WndHandleTable.h"
#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>
#include <cstring>

IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

namespace {

// Qt's own sorting is never turned on: the flag is read only by AddString and AddStrings, which
// choose where each text goes.
class List : public QListWidget {
public:
    using QListWidget::QListWidget;
    bool sorted = false;
};

// Null when the window has no widget or one of another class; every caller checks.
List* list(const CWnd* w) { return dynamic_cast<List*>(w->GetQWidget()); }

QWidget* create(const AfxControlCreate& cc)
{
    auto* l = new List(cc.parent);
    l->sorted = cc.style & LBS_SORT;
    // Extended wins over multiple selection. With none of these styles the widget keeps its
    // default single selection, which GetCurSel tests for.
    if (cc.style & LBS_EXTENDEDSEL)
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else if (cc.style & LBS_MULTIPLESEL)
        l->setSelectionMode(QAbstractItemView::MultiSelection);
    else if (cc.style & LBS_NOSEL)
        l->setSelectionMode(QAbstractItemView::NoSelection);
    if (!(cc.style & WS_BORDER))
        l->setFrameShape(QFrame::NoFrame);
    l->setGeometry(cc.rect);
    l->setFocusPolicy(cc.style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
    return l;
}

int find(const QListWidget* l, int start, const QString& text, bool exact)
{
    // Start index and match rules are left to AfxFindListItem; only the item count and a reader of
    // each item's text are supplied here.
    return AfxFindListItem(l->count(), [l](int i) { return l->item(i)->text(); }, start, text, exact);
}

LRESULT proc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    CListBox* lb = static_cast<CListBox*>(pWnd);
    // Set first so that the focus cases, which break out of the switch, count as handled. Only a
    // message no case takes comes back unhandled.
    handled = true;
    switch (message) {
    case WM_SETFOCUS:
        AfxNotifyParent(pWnd->m_hWnd, LBN_SETFOCUS);
        break;
    case WM_KILLFOCUS:
        AfxNotifyParent(pWnd->m_hWnd, LBN_KILLFOCUS);
        break;
    case LB_ADDSTRING: return lb->AddString(reinterpret_cast<LPCTSTR>(lParam));
    case LB_INSERTSTRING: return lb->InsertString((int)wParam, reinterpret_cast<LPCTSTR>(lParam));
    case LB_DELETESTRING: return lb->DeleteString((UINT)wParam);
    case LB_RESETCONTENT: lb->ResetContent(); return 0;
    case LB_GETCOUNT: return lb->GetCount();
    case LB_GETCURSEL: return lb->GetCurSel();
    case LB_SETCURSEL: return lb->SetCurSel((int)wParam);
    case LB_GETSEL: return lb->GetSel((int)wParam);
    // As in the Win32 message, the index is in lParam and the flag in wParam.
    case LB_SETSEL: return lb->SetSel((int)lParam, (BOOL)wParam);
    case LB_GETSELCOUNT: return lb->GetSelCount();
    case LB_GETTEXT: return lb->GetText((int)wParam, reinterpret_cast<LPTSTR>(lParam));
    case LB_GETTEXTLEN: return lb->GetTextLen((int)wParam);
    case LB_FINDSTRING: return lb->FindString((int)wParam, reinterpret_cast<LPCTSTR>(lParam));
    case LB_FINDSTRINGEXACT: return lb->FindStringExact((int)wParam, reinterpret_cast<LPCTSTR>(lParam));
    case LB_SELECTSTRING: return lb->SelectString((int)wParam, reinterpret_cast<LPCTSTR>(lParam));
    case LB_SETITEMDATA: return lb->SetItemData((int)wParam, (DWORD_PTR)lParam);
    case LB_GETITEMDATA: return (LRESULT)lb->GetItemData((int)wParam);
    // Arrow keys and characters stay with the list instead of moving through the dialog.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    }
    handled = false;
    return 0;
}

void connect(QWidget* w, HWND h)
{
    auto* l = static_cast<List*>(w);
    QObject::connect(l, &QListWidget::itemSelectionChanged, l, [h] { AfxNotifyParent(h, LBN_SELCHANGE); });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [h] { AfxNotifyParent(h, LBN_DBLCLK); });
    // Any unblocked change to an item's data or flags emits itemChanged, and each becomes
    // CLBN_CHKCHANGE.
    QObject::connect(l, &QListWidget::itemChanged, l, [h] { AfxNotifyParent(h, CLBN_CHKCHANGE); });
}

} // namespace

void AfxRegisterListBoxClass()
{
    // Create passes this class name to CWnd::Create. The factory makes a plain CListBox.
    AfxRegisterControlClass({ "ListBox", &create, [] { return static_cast<CWnd*>(new CListBox); }, &proc, &connect });
}

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("ListBox", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const
{
    List* l = list(this);
    return l ? l->count() : 0;
}

int CListBox::GetCurSel() const
{
    List* l = list(this);
    if (!l)
        return LB_ERR;
    // In single selection the current row can sit on an unselected item, so the selected item is
    // read. Other modes give the caret row, selected or not, or -1 with none.
    if (l->selectionMode() == QAbstractItemView::SingleSelection)
        return l->selectedItems().isEmpty() ? LB_ERR : l->row(l->selectedItems().first());
    return l->currentRow();
}

int CListBox::SetCurSel(int nSelect)
{
    List* l = list(this);
    if (!l)
        return LB_ERR;
    QSignalBlocker block(l);
    // Any index out of range clears the selection and the caret. Only -1 counts as success:
    // SetCurSel(5) on 3 items returns LB_ERR.
    if (nSelect < 0 || nSelect >= l->count()) {
        l->clearSelection();
        l->setCurrentRow(-1, QItemSelectionModel::Clear);
        return nSelect == -1 ? 0 : LB_ERR;
    }
    // Makes the row current and the only selected one.
    l->setCurrentRow(nSelect, QItemSelectionModel::ClearAndSelect);
    return nSelect;
}

int CListBox::GetCaretIndex() const
{
    List* l = list(this);
    return l ? l->currentRow() : LB_ERR;
}

int CListBox::SetCaretIndex(int nIndex, BOOL bScroll)
{
    List* l = list(this);
    if (!l || nIndex < 0 || nIndex >= l->count())
        return LB_ERR;
    QSignalBlocker block(l);
    // Moves the caret without touching the selection.
    l->setCurrentRow(nIndex, QItemSelectionModel::NoUpdate);
    if (bScroll)
        l->scrollToItem(l->item(nIndex));
    return 0;
}

int CListBox::GetSel(int nIndex) const
{
    List* l = list(this);
    return l && nIndex >= 0 && nIndex < l->count() && l->item(nIndex)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int nIndex, BOOL bSelect)
{
    List* l = list(this);
    if (!l)
        return LB_ERR;
    QSignalBlocker block(l);
    for (int i = 0; i < l->count(); ++i) {
        // -1 applies the flag to every item. An index out of range changes nothing yet still
        // returns 0.
        if (nIndex == -1 || i == nIndex)
            l->item(i)->setSelected(bSelect);
    }
    return 0;
}

int CListBox::GetSelCount() const
{
    List* l = list(this);
    return l ? (int)l->selectedItems().size() : LB_ERR;
}

int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const
{
    List* l = list(this);
    int n = 0;
    // The caller's array must hold nMaxItems entries. With no list the result is 0.
    for (int i = 0; l && i < l->count() && n < nMaxItems; ++i) {
        if (l->item(i)->isSelected())
            rgIndex[n++] = i;
    }
    return n;
}

int CListBox::AddString(LPCTSTR lpszItem)
{
    List* l = list(this);
    if (!l)
        return LB_ERR;
    int at = l->count();
    if (l->sorted) {
        QString text = AfxQ(lpszItem);
        at = 0;
        // Finds the first item greater than the text, ignoring case, so equal texts go after
        // existing ones. Adding "b" to a, B, c goes in at 2, after "B".
        while (at < l->count() && l->item(at)->text().compare(text, Qt::CaseInsensitive) <= 0)
            ++at;
    }
    return InsertString(at, lpszItem);
}

int CListBox::AddStrings(const QStringList& items)
{
    List* l = list(this);
    if (!l)
        return LB_ERR;
    const int first = l->count();
    // The index kept is where the first text went when it was added. In a sorted list, later texts
    // placed before it move it down.
    if (l->sorted || dynamic_cast<CCheckListBox*>(this)) {
        // Each in its place, or with its check box: one by one.
        int at = LB_ERR;
        for (const QString& item : items) {
            const int added = AddString(AfxC(item));
            if (at == LB_ERR)
                at = added;
        }
        // With nothing to add, the index returned is the current count.
        return items.isEmpty() ? first : at;
    }
    QSignalBlocker block(l);
    // Appends all texts in one insertion.
    l->insertItems(first, items);
    return first;
}

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    List* l = list(this);
    if (!l)
        return LB_ERR;
    // A negative index, or one past the end, appends: InsertString(-1, ...) on 4 items returns 4.
    int at = nIndex < 0 || nIndex > l->count() ? l->count() : nIndex;
    QSignalBlocker block(l);
    // A new item keeps no data of its own: GetItemData reads 0 from an item
    // without it, and setting 0 cost a seventh of adding an item (a chooser
    // adds 20,000).
    auto* it = new QListWidgetItem(AfxQ(lpszItem));
    // Only check list boxes give new items a check box, starting unchecked.
    if (dynamic_cast<CCheckListBox*>(this)) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    l->insertItem(at, it);
    return at;
}

int CListBox::DeleteString(UINT nIndex)
{
    List* l = list(this);
    // Returns the count left after removal.
    if (!l || (int)nIndex >= l->count())
        return LB_ERR;
    QSignalBlocker block(l);
    // takeItem only detaches the item; deleting it here frees it.
    delete l->takeItem((int)nIndex);
    return l->count();
}

void CListBox::ResetContent()
{
    if (List* l = list(this)) {
        QSignalBlocker block(l);
        l->clear();
    }
}

int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const
{
    // The buffer must hold the text and its terminator. The length returned leaves out the
    // terminator.
    if (nIndex < 0 || nIndex >= GetCount())
        return LB_ERR;
    CString text;
    GetText(nIndex, text);
    std::strcpy(lpszBuffer, text);
    return (int)std::strlen(text);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    List* l = list(this);
    // An index out of range yields an empty string.
    rString = l && nIndex >= 0 && nIndex < l->count() ? AfxC(l->item(nIndex)->text()) : CString();
}

int CListBox::GetTextLen(int nIndex) const
{
    CString text;
    GetText(nIndex, text);
    // The length is that of the converted text as strlen counts it.
    return nIndex < 0 || nIndex >= GetCount() ? LB_ERR : (int)std::strlen(text);
}

int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const
{
    List* l = list(this);
    return l ? find(l, nStartAfter, AfxQ(lpszItem), false) : LB_ERR;
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    List* l = list(this);
    return l ? find(l, nIndexStart, AfxQ(lpszFind), true) : LB_ERR;
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem)
{
    int i = FindString(nStartAfter, lpszItem);
    if (i != LB_ERR)
        SetCurSel(i);
    return i;
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    List* l = list(this);
    if (!l || nIndex < 0 || nIndex >= l->count())
        return LB_ERR;
    QSignalBlocker block(l);
    // Kept as qulonglong under Qt::UserRole. An item never given data holds an invalid QVariant,
    // which GetItemData reads as 0.
    l->item(nIndex)->setData(Qt::UserRole, QVariant((qulonglong)dwItemData));
    return 0;
}

DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    List* l = list(this);
    if (!l || nIndex < 0 || nIndex >= l->count())
        return (DWORD_PTR)LB_ERR;
    return (DWORD_PTR)l->item(nIndex)->data(Qt::UserRole).toULongLong();
}

int CListBox::GetTopIndex() const
{
    List* l = list(this);
    // The item at the viewport's top-left corner. With no item there, 0 is returned.
    QListWidgetItem* it = l ? l->itemAt(0, 0) : nullptr;
    return it ? l->row(it) : 0;
}

int CListBox::SetTopIndex(int nIndex)
{
    List* l = list(this);
    if (!l || nIndex < 0 || nIndex >= l->count())
        return LB_ERR;
    l->scrollToItem(l->item(nIndex), QAbstractItemView::PositionAtTop);
    return 0;
}

void CCheckListBox::SetCheck(int nIndex, int nCheck)
{
    List* l = list(this);
    if (!l || nIndex < 0 || nIndex >= l->count())
        return;
    QSignalBlocker block(l);
    QListWidgetItem* it = l->item(nIndex);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    // 1 means checked, 2 partly checked, any other value unchecked; GetCheck maps back the same
    // way. The checkable flag is set too, for items added without it.
    it->setCheckState(nCheck == 1 ? Qt::Checked : (nCheck == 2 ? Qt::PartiallyChecked : Qt::Unchecked));
}

int CCheckListBox::GetCheck(int nIndex) const
{
    List* l = list(this);
    if (!l || nIndex < 0 || nIndex >= l->count())
        return 0;
    Qt::CheckState s = l->item(nIndex)->checkState();
    return s == Qt::Checked ? 1 : (s == Qt::PartiallyChecked ? 2 : 0);
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled)
{
    List* l = list(this);
    if (!l || nIndex < 0 || nIndex >= l->count())
        return;
    QListWidgetItem* it = l->item(nIndex);
    it->setFlags(bEnabled ? it->flags() | Qt::ItemIsEnabled : it->flags() & ~Qt::ItemIsEnabled);
}

BOOL CCheckListBox::IsEnabled(int nIndex) const
{
    List* l = list(this);
    // False for an index out of range.
    return l && nIndex >= 0 && nIndex < l->count() && (l->item(nIndex)->flags() & Qt::ItemIsEnabled);
}
