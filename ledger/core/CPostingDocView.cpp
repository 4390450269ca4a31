/*
 * Provides the shared load-and-save machinery of the posting document forms. SetSql calls the
 * derived LoadDocument, and a failed load marks the form unread and closes it, after which Write
 * refuses. Write updates the controls' data, rechecks the loaded date, runs the derived
 * ValidateDocument, asks, saves defaults, and stores the document over the version that was
 * loaded. The proposed number flows from ProposeNumber at load, through KeptProposal at
 * validation, to the save. The base class also routes chooser answers to the row remembered for
 * each message. Row data marks make edited rows pass the checks again, and a change in a watched
 * header field clears every mark.
 */
#include "CPostingDocView.h"

#include "CCellwork.h"
#include "DocumentVersions.h"
#include "SaveChecks.h"
#include "dlg/AfxFailureScope.h"
#include "ScriptCollectorHold.h"
#include "ScriptCollectorMakeUp.h"
#include "ScriptReadCache.h"
#include "dlgkit.h"
#include "gridbase.h"
#include "ledmark.h"
#include "SharedCommands.h"

#include <algorithm>

namespace nledmark {

IMPLEMENT_DYNAMIC(CPostingDocView, CDocumentView)

BEGIN_MESSAGE_MAP(CPostingDocView, CDocumentView)
    ON_COMMAND(32860, OnDeleteLine)
    ON_COMMAND(ID_DOCUMENT_NEW, OnNewDocument)
END_MESSAGE_MAP()

namespace {

// Grid row-data marks. An empty or null mark counts as not passed.
constexpr long kRowPassed = 1;
constexpr long kRowEdited = -1;

} // namespace

CPostingDocView::CPostingDocView(UINT nIDTemplate, HINSTANCE hModule) : CDocumentView(nIDTemplate, hModule) {}

CPostingDocView::~CPostingDocView() = default;

void CPostingDocView::SetSql()
{
    // The flag is reset before each load, so only the latest load decides whether Write may save.
    m_unread = FALSE;
    if (!LoadDocument())
        CloseUnreadDocument();
}

void CPostingDocView::CloseUnreadDocument()
{
    // The modified flag is cleared so that closing the unread form does not offer to save it.
    m_unread = TRUE;
    if (CDocument* document = GetDocument())
        document->SetModifiedFlag(FALSE);
    OnCancel();
}

// Remembers the proposal and returns it unchanged, so callers can assign through it.
CString CPostingDocView::ProposeNumber(const CString& number)
{
    m_proposedNumber = number;
    return number;
}

CString CPostingDocView::KeptProposal(const CString& number) const
{
    // For example, with "15" proposed on a new form, a kept "15" gives "15". A typed "16", or any
    // stored document, gives an empty string.
    return GetRealId() == -1 && !m_proposedNumber.IsEmpty() && number == m_proposedNumber ? number : CString();
}

CString CPostingDocView::ProposedNumber() const
{
    // Number() is a non-const virtual, hence the const_cast; a form without a number gives an
    // empty string.
    const CString* number = const_cast<CPostingDocView*>(this)->Number();
    return number ? KeptProposal(*number) : CString();
}

int CPostingDocView::Write(int ask)
{
    CWaitCursor wait;
    // A form whose load failed is never saved.
    if (m_unread)
        return 0;
    // The collector's steps the holds below put off are taken when the
    // save is over, its questions answered, whatever its end: a user who
    // only saves makes no other allocation to drive them on
    // (ScriptCollectorMakeUp.h).
    appcore::CScriptCollectorMakeUp collectorAfter;
    // One read cache for the whole save: the checks and the posting statements
    // read the same chart rows and reference books, and the save writes only
    // the document's own rows, which none of them reads.
    appcore::CScriptReadCache reads;
    {
        // A check that could not read says nothing of the value: the failure
        // is told once and the save stops there. The scripts' collector takes
        // no steps meanwhile, nor while the document is stored below: the
        // user does not wait at the save for garbage that other work left
        // (ScriptCollectorHold.h).
        CAfxFailureScope checks;
        appcore::CScriptCollectorHold collector;
        // The controls' data is read first, then the loaded date is rechecked, then the derived
        // checks run. checks.Failed() also stops the save when a failure was reported inside them
        // without a FALSE.
        if (!UpdateData(TRUE) || !CheckStoredDate() || !ValidateDocument() || checks.Failed())
            return 0;
    }
    // The derived form chooses whether defaults are saved before the question, and so even when
    // the user declines, or only after consent.
    if (RemembersBeforeQuestion())
        RememberDefaults();
    if (ask && AfxMessageBox("Записать изменения ? ", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        OnSaveDeclined();
        return 0;
    }
    if (!RemembersBeforeQuestion())
        RememberDefaults();
    // Last hook of the derived form; FALSE stops before anything is stored.
    if (!OnSaveConfirmed())
        return 0;
    long realId = GetRealId();
    const CString proposed = ProposedNumber();
    CString taken;
    // A stored document is saved only over the version the form loaded.
    long version = realId == -1 ? 0 : appcore::LoadedVersion(GetDocument());
    {
        appcore::CScriptCollectorHold collector;
        if (!SaveStoredDocumentOfVersion(*this, realId, version, &taken))
            return 0;
    }
    // Stored: nothing unsaved remains, whatever the ending closes or offers.
    InputSaved();
    SetRealId(realId);
    // The saved date becomes the loaded date, so the next save's CheckStoredDate checks it.
    SetLoadedDate(DocumentDate());
    appcore::KeepLoadedVersion(GetDocument(), version);
    m_proposedNumber.Empty();
    // taken is set when the proposed number was already used. The number actually stored is shown,
    // and UpdateData(TRUE) pulls it back into the bound members.
    if (!taken.IsEmpty()) {
        SetDlgItemText(NumberTextId(), taken);
        UpdateData(TRUE);
        AfxMessageBox(FormatText("Номер %s уже занят другим документом: документ записан под номером %s.", proposed,
                                 taken),
                      MB_OK | MB_ICONINFORMATION);
    }
    AfterSave();
    return 1;
}

BOOL CPostingDocView::DeleteStored(long realId)
{
    return DeleteStoredDocument(*this, realId);
}

void CPostingDocView::OnSaveDeclined()
{
    SetFocus();
}

void CPostingDocView::AfterSave()
{
    // Default ending; the derived forms may override it.
    PostOK(1, 1);
    FocusField(NumberFieldId(), TRUE);
}

void CPostingDocView::OnNewDocument()
{
    if (AfxMessageBox("Ввести новый документ ? ", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The form now stands for an unsaved document with no loaded date or version.
    SetRealId(-1);
    SetLoadedDate(CString());
    appcore::KeepLoadedVersion(GetDocument(), 0);
    // With NewKeepsFields the entered fields stay as a copy, and passed rows become edited so they
    // are checked again; otherwise a blank document is loaded.
    if (NewKeepsFields())
        ResetRowMarks();
    else
        SetSql();
    // A copy of the document is unsaved input; a blank one is none.
    if (CDocument* document = GetDocument())
        document->SetModifiedFlag(NewKeepsFields());
    FocusField(NumberFieldId(), TRUE);
}

BOOL CPostingDocView::CheckStoredDate()
{
    const CString loaded = GetLoadedDate();
    // A new document passes; a stored one passes only while GL_Verify_Date0 accepts its loaded
    // date.
    return loaded.IsEmpty() || GL_Verify_Date0(loaded) != 0;
}

BOOL CPostingDocView::CheckDateControl(UINT ctrlId, const COleDateTime& value, const char* emptyMessage,
                                       CString& date)
{
    return CheckDateText(ctrlId, DMGtoStr(value), emptyMessage, date);
}

BOOL CPostingDocView::CheckDateText(UINT ctrlId, const CString& text, const char* emptyMessage, CString& date)
{
    if (text.IsEmpty()) {
        AfxMessageBox(emptyMessage);
        FocusField(ctrlId, FALSE);
        return FALSE;
    }
    date = DMG(text, 1, 0);
    if (date.IsEmpty() || !GL_Verify_Date(date, 1)) {
        FocusField(ctrlId, TRUE);
        return FALSE;
    }
    return TRUE;
}

BOOL CPostingDocView::CheckOptionalDate(UINT ctrlId, const CString& text, const char* message, CString& date)
{
    // Empty text passes with an empty date; non-empty text that DMG cannot read is refused.
    const CString normalised = text.IsEmpty() ? CString() : DMG(text, 1, 0);
    if (!text.IsEmpty() && normalised.IsEmpty()) {
        AfxMessageBox(message);
        FocusField(ctrlId, TRUE);
        return FALSE;
    }
    date = normalised;
    return TRUE;
}

BOOL CPostingDocView::CheckOptionalDigits(UINT ctrlId, const CString& text, const char* message)
{
    // Empty text passes.
    if (text.IsEmpty() || IsDigitsOnly(text))
        return TRUE;
    AfxMessageBox(message);
    FocusField(ctrlId, TRUE);
    return FALSE;
}

BOOL CPostingDocView::RequireText(UINT ctrlId, const CString& text, const char* message, BOOL select)
{
    if (!text.IsEmpty())
        return TRUE;
    AfxMessageBox(message);
    FocusField(ctrlId, select);
    return FALSE;
}

void CPostingDocView::FocusField(UINT ctrlId, BOOL select)
{
    CWnd* field = GetDlgItem(ctrlId);
    if (!field)
        return;
    // A CderivedEdit asked to select gets SetFocus0; any other control, or no selection, gets
    // plain SetFocus.
    if (auto* edit = dynamic_cast<CderivedEdit*>(field); edit && select)
        edit->SetFocus0();
    else
        field->SetFocus();
}

int CPostingDocView::SelectedBranch(UINT comboId) const
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(comboId));
    const int selected = combo ? combo->GetCurSel() : -1;
    // No combo or no selection gives branch 1; otherwise the selected item's data is the branch
    // id.
    return selected < 0 ? 1 : (int)(LONG_PTR)combo->GetItemData(selected);
}

void CPostingDocView::OfferNewDocument(UINT focusId, int notify)
{
    // Saved because the form is closing: nothing further to offer.
    if (IsSavingToClose()) {
        PostOK(notify, 1);
        return;
    }
    if (AfxMessageBox("Документ успешно записан.\nЖелаете внести новый документ ? ", MB_YESNO | MB_ICONQUESTION)
        == IDYES) {
        SetRealId(-1);
        SetLoadedDate(CString());
        appcore::KeepLoadedVersion(GetDocument(), 0);
        SetSql();
    } else {
        FocusField(focusId, TRUE);
    }
    // Posted whichever answer the user gave.
    PostOK(notify, 1);
}

void CPostingDocView::ShowLineFault(long row, int column, const CString& message)
{
    // A refusal the script told has no message here; its line becomes the
    // current one all the same.
    if (!message.IsEmpty())
        AfxMessageBox(message);
    CCellwork* grid = LinesGrid();
    if (!grid)
        return;
    grid->SetFocus();
    // Negative coordinates only focus the grid.
    if (row >= 0 && column >= 0)
        grid->SetCurCell(column, row);
}

void CPostingDocView::OnDeleteLine()
{
    CCellwork* grid = LinesGrid();
    if (!grid || AfxMessageBox("Удалить эту строку ? ", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const long row = grid->GetCurRow();
    // Nothing is removed when there is no current row.
    if (row < 0)
        return;
    grid->RowRemove(row);
    // A deleted line is input like a typed one: the form asks before it goes.
    NoteUserInput();
    // Hook for the derived form after a line is removed.
    OnLinesChanged();
}

void CPostingDocView::OnTNbtn()
{
    nledmark::OnTNbtn(this);
}

void CPostingDocView::OnPrintForm()
{
    nledmark::OnPrintForm(this);
}

void CPostingDocView::RememberChooserRow(UINT msg, long row)
{
    // One entry per message: remembering again overwrites that message's row.
    for (auto& [kept, keptRow] : m_chooserRows)
        if (kept == msg) {
            keptRow = row;
            return;
        }
    m_chooserRows.emplace_back(msg, row);
}

long CPostingDocView::RememberedRow(UINT msg) const
{
    for (const auto& [kept, row] : m_chooserRows)
        if (kept == msg)
            return row;
    // -1 for a message never remembered, which the callers treat as out of range.
    return -1;
}

BOOL CPostingDocView::TakeAnswer(UINT message, LPARAM lParam)
{
    CCellwork* grid = LinesGrid();
    const std::vector<CAnswerColumn> columns = AnswerColumns();
    auto found = std::find_if(columns.begin(), columns.end(), [&](const CAnswerColumn& c) { return c.msg == message; });
    // FALSE lets WindowProc pass the message on. From here on the message is consumed, even when
    // its row is out of range.
    if (!grid || found == columns.end())
        return FALSE;
    const long row = RememberedRow(message);
    if (row < 0 || row >= grid->GetNRows())
        return TRUE;
    // Text columns receive lParam as a pointer to a char string; other columns receive lParam as
    // decimal text.
    const CString value = found->text ? CString(reinterpret_cast<const char*>(lParam)) : utos((long long)lParam);
    grid->SetCellValue(found->column, row, value);
    grid->SetCurCell(found->column, row);
    // The answered row is marked edited so it is checked again, then the derived hook runs.
    MarkRowEdited(row);
    OnAnswered(message, row);
    return TRUE;
}

LRESULT CPostingDocView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only messages in the answer range that TakeAnswer claims are consumed here.
    if (message >= kFirstAnswerMsg && message <= kLastAnswerMsg && TakeAnswer(message, lParam))
        return 0;
    return CDocumentView::WindowProc(message, wParam, lParam);
}

BOOL CPostingDocView::RowPassed(long row) const
{
    CCellwork* grid = const_cast<CPostingDocView*>(this)->LinesGrid();
    if (!grid)
        return FALSE;
    const _variant_t mark = grid->GetRowData(row);
    // Any other stored value, including kRowEdited, counts as not passed.
    return mark.vt != VT_EMPTY && mark.vt != VT_NULL && long(mark) == kRowPassed;
}

void CPostingDocView::MarkRowPassed(long row)
{
    if (CCellwork* grid = LinesGrid())
        grid->SetRowData(row, _variant_t(kRowPassed));
}

void CPostingDocView::MarkRowEdited(long row)
{
    if (CCellwork* grid = LinesGrid())
        grid->SetRowData(row, _variant_t(kRowEdited));
}

void CPostingDocView::ResetRowMarks()
{
    // Only passed rows change to edited; unmarked rows stay unmarked.
    if (CCellwork* grid = LinesGrid())
        for (long row = 0; row < grid->GetNRows(); ++row)
            if (RowPassed(row))
                grid->SetRowData(row, _variant_t(kRowEdited));
}

void CPostingDocView::WatchHeaderFields(std::initializer_list<UINT> ids)
{
    // Replaces any earlier list.
    m_watched.assign(ids.begin(), ids.end());
}

BOOL CPostingDocView::IsWatched(UINT ctrlId) const
{
    return std::find(m_watched.begin(), m_watched.end(), ctrlId) != m_watched.end();
}

BOOL CPostingDocView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT code = HIWORD(wParam);
    // In WM_COMMAND a nonzero lParam means the notification came from a control. Edits, combo
    // selections and clicks on watched header fields invalidate the passed rows.
    if ((code == EN_CHANGE || code == CBN_SELCHANGE || code == BN_CLICKED) && lParam != 0
        && IsWatched(LOWORD(wParam)))
        ResetRowMarks();
    return CDocumentView::OnCommand(wParam, lParam);
}

BOOL CPostingDocView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Date-time pickers report changes through WM_NOTIFY, not WM_COMMAND, so they are watched
    // here.
    if (header && header->code == DTN_DATETIMECHANGE && IsWatched((UINT)header->idFrom))
        ResetRowMarks();
    return CDocumentView::OnNotify(wParam, lParam, pResult);
}

} // namespace nledmark
