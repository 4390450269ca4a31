// CListBox: a list of texts with item data, single or multiple selection
// (LBS_MULTIPLESEL, LBS_EXTENDEDSEL), sorted with LBS_SORT. The user's
// selection sends LBN_SELCHANGE, a double click LBN_DBLCLK; the program's
// changes send nothing.
#pragma once
#include "wnd/CWnd.h"

#include <QtContainerFwd>

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int GetSel(int nIndex) const;
    int SetSel(int nIndex, BOOL bSelect = TRUE);
    int GetSelCount() const;
    int GetSelItems(int nMaxItems, LPINT rgIndex) const;
    int AddString(LPCTSTR lpszItem);
    // The texts added as AddString adds each, in one insertion into the list:
    // a chooser lists every row of its query (20,000 payment orders), and an
    // insertion of one item costs the list as much as adding its text. The
    // index the first one was put at, LB_ERR without a list.
    int AddStrings(const QStringList& items);
    int InsertString(int nIndex, LPCTSTR lpszItem);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetText(int nIndex, LPTSTR lpszBuffer) const;
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const;
    int FindString(int nStartAfter, LPCTSTR lpszItem) const;
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCTSTR lpszItem);
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
    void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    // The item with the focus rectangle (the current one), selected or not.
    int GetCaretIndex() const;
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE);
};

// CCheckListBox: a list box whose items carry a check box. The user's tick
// sends CLBN_CHKCHANGE.
class CCheckListBox : public CListBox {
    DECLARE_DYNAMIC(CCheckListBox)
public:
    void SetCheck(int nIndex, int nCheck);
    int GetCheck(int nIndex) const;
    void Enable(int nIndex, BOOL bEnabled = TRUE);
    BOOL IsEnabled(int nIndex) const;
};

void AfxRegisterListBoxClass();
