#include "CderivedFormview.h"

#include "CHelpers.h"
#include "CInterpriter.h"
#include "FormInput.h"
#include "FormScript.h"
#include "InputWatch.h"
#include "UserSession.h"
#include "dlgkit.h"
#include "doc/AfxViewClose.h"
#include "gridbase.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSet>
#include <QTimer>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// What a form view knows of its fields' input (FormInput.h).
struct InputState {
    appcore::FieldValues loaded;         // each field as loaded or last saved
    QSet<const QWidget*> edited;         // the fields the user has edited since
    bool markedByEdit = false;           // an edit marked the document modified
    bool markedOtherwise = false;        // an input without a field marked it
    bool noting = false;                 // an edit of a field is being noted
    bool takeLater = false;
};

QHash<const CderivedFormview*, InputState>& States()
{
    static QHash<const CderivedFormview*, InputState> states;
    return states;
}

std::vector<std::pair<CRuntimeClass*, std::vector<int>>>& LookUps()
{
    static std::vector<std::pair<CRuntimeClass*, std::vector<int>>> lookUps;
    return lookUps;
}

// Every field as it stands becomes what it is compared with; nothing is edited.
void TakeAll(CderivedFormview* form, InputState& state)
{
    state.edited.clear();
    state.markedByEdit = state.markedOtherwise = false;
    state.loaded = appcore::ReadInputFields(form->GetQWidget());
}

// The fields the user has not edited: what they hold now (the program's
// load or answer) is what they are compared with.
void TakeUntouched(CderivedFormview* form, InputState& state)
{
    state.takeLater = false;
    const appcore::FieldValues now = appcore::ReadInputFields(form->GetQWidget());
    for (auto it = now.constBegin(); it != now.constEnd(); ++it)
        if (!state.edited.contains(it.key()))
            state.loaded.insert(it.key(), it.value());
}

// The same once the events the input posted have run (a list's choice loads when it ends).
void TakeUntouchedLater(CderivedFormview* form, InputState& state)
{
    QPointer<QWidget> widget(form->GetQWidget());
    if (state.takeLater || !widget)
        return;
    state.takeLater = true;
    QTimer::singleShot(0, widget, [form, widget] {
        auto it = States().find(form);
        if (widget && it != States().end() && it->takeLater)
            TakeUntouched(form, *it);
    });
}

// A document unmarked since the form last looked (saved or dropped by the
// form's own code): what the fields hold is the saved state.
void SeeSaved(CderivedFormview* form, InputState& state)
{
    CDocument* document = form->CFormView::GetDocument();
    if (document && !document->IsModified() && (state.markedByEdit || state.markedOtherwise || !state.edited.isEmpty()))
        TakeAll(form, state);
}

int ControlIdOf(const CderivedFormview* form, const QWidget* field)
{
    for (const QWidget* w = field; w && w != form->GetQWidget(); w = w->parentWidget())
        if (CWnd* control = CWnd::FromQWidget(w))
            if (const int id = control->GetDlgCtrlID())
                return id;
    return 0;
}

} // namespace

namespace appcore {

void NoteFieldInput(CderivedFormview* form, QWidget* field)
{
    if (!form || !field || form->IsClosing() || !States().contains(form))
        return;
    InputState& state = States()[form];
    SeeSaved(form, state);
    const int id = ControlIdOf(form, field);
    if (id != 0 && IsLookUpField(form, id)) {
        // A look-up: what it loads is what the fields are compared with.
        TakeUntouchedLater(form, state);
        return;
    }
    if (!state.loaded.contains(field))
        state.loaded.insert(field, QString());
    state.edited.insert(field);
    {
        const QScopedValueRollback<bool> noting(state.noting, true);
        form->NoteUserInput();
    }
    // What the form fills in answer to the edit (a name, a sum) is the program's.
    TakeUntouchedLater(form, state);
}

void AddLookUpFields(CRuntimeClass* forms, std::initializer_list<int> ids)
{
    for (auto& [kind, fields] : LookUps())
        if (kind == forms) {
            fields.assign(ids);
            return;
        }
    LookUps().emplace_back(forms, std::vector<int>(ids));
}

bool IsLookUpField(const CObject* form, int id)
{
    for (const auto& [kind, fields] : LookUps())
        if (form && form->IsKindOf(kind) && std::find(fields.begin(), fields.end(), id) != fields.end())
            return true;
    return false;
}

} // namespace appcore

IMPLEMENT_DYNAMIC(CderivedFormview, CFormView)

BEGIN_MESSAGE_MAP(CderivedFormview, CFormView)
    ON_COMMAND(IDCANCEL, OnCancelCommand)
    ON_COMMAND(ID_BUTTON_SIRCH, OnSirchCommand)
    ON_UPDATE_COMMAND_UI(ID_BUTTON_SIRCH, OnUpdateButtonSirch)
    ON_COMMAND(ID_FILE_PRINT, OnPrint0)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrintDirect0)
    ON_MESSAGE(WM_QUERYKEEPVIEW, OnQueryKeepView)
END_MESSAGE_MAP()

CderivedFormview::CderivedFormview(UINT nIDTemplate, HINSTANCE hModule) : CFormView(nIDTemplate, hModule) {}

CderivedFormview::~CderivedFormview()
{
    States().remove(this);
}

CderivedDocument* CderivedFormview::GetDocument() const
{
    return dynamic_cast<CderivedDocument*>(CFormView::GetDocument());
}

CString CderivedFormview::GetDocumentName() const
{
    return appcore::ViewDocumentName(this);
}

void CderivedFormview::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    InputState& state = States()[this];
    appcore::WatchUserInput(
        GetQWidget(), [this](QWidget* field) { appcore::NoteFieldInput(this, field); },
        [this](QWidget* field) {
            // What the field holds as the user comes to it is what he starts from.
            auto it = States().find(this);
            if (it == States().end())
                return;
            SeeSaved(this, *it);
            if (!it->edited.contains(field))
                it->loaded.insert(field, appcore::FieldValue(field));
        });
    TakeAll(this, state);
    // A form fills in its grids after its first update.
    TakeUntouchedLater(this, state);
}

BOOL CderivedFormview::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F7) {
        OnButtonSirch();
        return TRUE;
    }
    return CFormView::PreTranslateMessage(pMsg);
}

void CderivedFormview::OnCancel()
{
    // The save asked for may have closed the form already.
    if (m_bClosing || !ConfirmClose() || m_bClosing)
        return;
    m_bClosing = TRUE;
    // Posted: the frame closes after the handler that asked for it returns, so
    // the handler may still call PostOK or SetSql on this view.
    if (CFrameWnd* frame = GetParentFrame())
        frame->PostMessage(WM_CLOSE);
}

void CderivedFormview::OnCancelCommand()
{
    OnCancel();
}

int CderivedFormview::Write(int)
{
    return 1;
}

BOOL CderivedFormview::HoldsUnsavedInput()
{
    CDocument* document = CFormView::GetDocument();
    if (!SavesInput() || !document || !document->IsModified())
        return FALSE;
    const auto it = States().constFind(this);
    if (it == States().constEnd() || it->markedOtherwise || !it->markedByEdit)
        return TRUE;
    const appcore::FieldValues now = appcore::ReadInputFields(GetQWidget());
    for (const QWidget* field : it->edited) {
        const auto shown = now.constFind(field);
        if (shown != now.constEnd() && *shown != it->loaded.value(field))
            return TRUE;
    }
    return FALSE;
}

void CderivedFormview::NoteUserInput()
{
    CDocument* document = CFormView::GetDocument();
    if (!SavesInput() || !document || m_bClosing)
        return;
    auto it = States().find(this);
    if (it != States().end()) {
        if (!it->noting)
            it->markedOtherwise = true;
        else if (!document->IsModified())
            it->markedByEdit = true;
    }
    document->SetModifiedFlag(TRUE);
}

void CderivedFormview::InputSaved()
{
    if (CDocument* document = CFormView::GetDocument())
        document->SetModifiedFlag(FALSE);
    auto it = States().find(this);
    if (it != States().end())
        TakeAll(this, *it);
}

int CderivedFormview::SaveToClose()
{
    return Write(0);
}

BOOL CderivedFormview::ConfirmClose()
{
    if (m_bClosing || m_bSavingToClose || !HoldsUnsavedInput())
        return TRUE;
    switch (AfxMessageBox("Записать изменения ? ", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDNO:
        InputSaved();  // dropped: nothing unsaved remains either
        return TRUE;
    case IDYES: {
        // A refused or failed save keeps the form open with its input.
        const QScopedValueRollback<BOOL> saving(m_bSavingToClose, TRUE);
        return SaveToClose() != 0;
    }
    default:
        return FALSE;
    }
}

LRESULT CderivedFormview::OnQueryKeepView(WPARAM, LPARAM)
{
    // The frame closed by other ways than the form's own "Закрыть".
    return !ConfirmClose();
}

CCellwork* CderivedFormview::FindGrid() const
{
    QWidget* root = GetQWidget();
    if (!root)
        return nullptr;
    CCellwork* first = nullptr;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        auto* grid = dynamic_cast<CCellwork*>(CWnd::FromQWidget(w));
        if (!grid)
            continue;
        if (w->isAncestorOf(QApplication::focusWidget()) || w == QApplication::focusWidget())
            return grid;
        if (!first)
            first = grid;
    }
    return first;
}

void CderivedFormview::OnUpdateButtonSirch(CCmdUI* pCmdUI)
{
    CCellwork* grid = FindGrid();
    pCmdUI->Enable(grid && grid->GetNRows() > 0);
}

void CderivedFormview::OnSirchCommand()
{
    OnButtonSirch();
}

namespace {

// Every blank-separated fragment occurs in one of the row's cells (whole
// words when asked), letter case aside.
bool RowHolds(CCellwork& grid, long row, const QStringList& fragments, bool wholeWords)
{
    QStringList cells;
    for (long col = 0; col < grid.GetNCols(); ++col)
        cells << grid.GetCellValue(col, row).ToQString();
    QString text = cells.join(QStringLiteral(" "));
    for (const QString& fragment : fragments) {
        bool found = wholeWords ? text.split(u' ', Qt::SkipEmptyParts).contains(fragment, Qt::CaseInsensitive)
                                : text.contains(fragment, Qt::CaseInsensitive);
        if (!found)
            return false;
    }
    return true;
}

} // namespace

void CderivedFormview::OnButtonSirch()
{
    CCellwork* grid = FindGrid();
    if (!grid || grid->GetNRows() == 0) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    CSirchDlg dlg(this);
    dlg.m_strText = m_strSirch;
    dlg.m_nOption1 = m_nSirchCase;
    dlg.m_nOption2 = m_nSirchWord;
    if (dlg.DoModal() != IDOK)
        return;
    m_strSirch = dlg.m_strText;
    m_nSirchCase = dlg.m_nOption1;
    m_nSirchWord = dlg.m_nOption2;
    QStringList fragments = m_strSirch.ToQString().split(u' ', Qt::SkipEmptyParts);
    if (fragments.isEmpty())
        return;
    long rows = grid->GetNRows();
    long start = grid->GetCurRow();
    for (long step = 1; step <= rows; ++step) {
        long row = (start + step) % rows;
        if (RowHolds(*grid, row, fragments, m_nSirchWord != 0)) {
            grid->SetCurCell(grid->GetCurCol() < 0 ? 0 : grid->GetCurCol(), row);
            grid->SetFocus0();
            return;
        }
    }
    AfxMessageBox(CString("По запросу ничего нет: ") + m_strSirch, MB_OK | MB_ICONINFORMATION);
}

void CderivedFormview::RunPrintReport(BOOL direct)
{
    // A form whose report has no "prn" prints nothing: it says so, rather
    // than let the call fail as a script error.
    const CString context = appcore::FormContext(GetDocumentName(), 0);
    CInterpriter* interpriter = CInterpriter::GetCurrent();
    CString found;
    if (!interpriter || !interpriter->HasContext(context)
        || !CHelpers::EXEC_GetFunctionValue("type(prn) == \"function\" and \"1\" or \"\"", found, context)
        || found != "1") {
        AfxMessageBox("У этой формы нет печати", MB_OK | MB_ICONINFORMATION);
        return;
    }
    BOOL saved = g_bPrintDirrect;
    g_bPrintDirrect = direct || saved;
    EXEC_ShowFormReport("prn()", 0, 0);
    g_bPrintDirrect = saved;
}

void CderivedFormview::OnPrint0()
{
    RunPrintReport(FALSE);
}

void CderivedFormview::OnFilePrintDirect0()
{
    RunPrintReport(TRUE);
}

int CderivedFormview::EXEC_ShowFormReport(const char* call, int report, int)
{
    CDocument* document = CFormView::GetDocument();
    CString title = document ? document->GetTitle() : CString();
    return appcore::ShowFormReport(appcore::FormContext(GetDocumentName(), report), call, title);
}

int CderivedFormview::EXEC_Execute(const char* call, int report)
{
    return CHelpers::EXEC_Execute(call, appcore::FormContext(GetDocumentName(), report));
}

int CderivedFormview::EXEC_GetFunctionValue(const char* call, CString& result, int report)
{
    return CHelpers::EXEC_GetFunctionValue(call, result, appcore::FormContext(GetDocumentName(), report));
}
