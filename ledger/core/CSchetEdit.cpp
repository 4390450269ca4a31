#include "CSchetEdit.h"

#include "ledmark.h"

namespace nledmark {

IMPLEMENT_DYNCREATE(CSchetEdit, CderivedEdit)

namespace {

// Posted to itself when the field takes the focus: a click that gave it the
// focus has placed the cursor by then.
constexpr UINT kSelectFilled = WM_USER + 0x3A1;

} // namespace

BEGIN_MESSAGE_MAP(CSchetEdit, CderivedEdit)
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
    ON_MESSAGE(kSelectFilled, OnSelectFilled)
END_MESSAGE_MAP()

CSchetEdit::CSchetEdit()
    : m_bDebit(1)
{
}

CSchetEdit::~CSchetEdit() = default;

void CSchetEdit::OnSetFocus(CWnd* pOldWnd)
{
    CderivedEdit::OnSetFocus(pOldWnd);
    PostMessage(kSelectFilled);
}

LRESULT CSchetEdit::OnSelectFilled(WPARAM, LPARAM)
{
    if (GetFocus() == this && GetWindowTextLength() > 0)
        SetSel(0, -1);
    return 0;
}

void CSchetEdit::OnKillFocus(CWnd* pNewWnd)
{
    CderivedEdit::OnKillFocus(pNewWnd);
    CString text;
    GetWindowText(text);
    if (text.Find('.') >= 0)
        return;
    const CString full = m_bDebit ? GL_GetFullSchDeb(text) : GL_GetFullSchKred(text);
    // A script that failed answers "" (and has told the user): the typed
    // account is kept rather than wiped.
    if (full.IsEmpty() && !text.IsEmpty())
        return;
    if (full != text)
        SetWindowText(full);
}

} // namespace nledmark
