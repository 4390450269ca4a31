/*
 * Runs an export dialog built around a checkable grid of files from a source folder. ListFiles
 * rebuilds the grid from ListReportFormFiles. The pick buttons browse for a folder, and only the
 * source folder refreshes the list. Delete and open act on the current row, falling back to the
 * first. Export checks that files are checked and a target is given, finds the route's report
 * file, and runs it with ExportCall's text. It saves the folders and code only when every checked
 * file then exists in the target. Route, taken from the document's parameter, chooses both the
 * title and the report file.
 */
#include "CSvodOtchView.h"

#include "CHelpers.h"
#include "FormTitle.h"
#include "MakeParam.h"
#include "RegisterFormControls.h"
#include "ReportFormFiles.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <QStandardPaths>

namespace nledmark {

IMPLEMENT_DYNCREATE(CSvodOtchView, CderivedFormview)

BEGIN_MESSAGE_MAP(CSvodOtchView, CderivedFormview)
    ON_COMMAND(IDOK, OnOK)
    ON_BN_CLICKED(IDC_SO_SOURCE_PICK, OnSourcePick)
    ON_BN_CLICKED(IDC_SO_TARGET_PICK, OnTargetPick)
    ON_COMMAND(IDC_SELECT_ALL, OnSelectAll)
    ON_COMMAND(IDC_CLEAR_ALL, OnClearAll)
    ON_COMMAND(IDC_SO_DELETE, OnDelete)
    ON_COMMAND(IDC_SO_OPEN, OnOpen)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CSvodOtchView, CderivedFormview)
    ON_EVENT(CSvodOtchView, IDC_SO_FILES, DISPID_DBLCLICK, OnGridDblClick, VTS_NONE)
END_EVENTSINK_MAP()

namespace {

enum FileColumn { FILE_NUMBER = 0, FILE_NAME = 1 };

// The format of the exported set, as the higher body's program reads it.
const char* const kFormat = "1.10";

} // namespace

// The report date starts one day after GetDPV2, since AddDate(…,0,0,1) adds one day.
CSvodOtchView::CSvodOtchView()
    : CderivedFormview(IDR_SVOD_OTCH), m_date(qwDMG(AddDate(GetDPV2(), 0, 0, 1), 1))
{
}

void CSvodOtchView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SO_SOURCE, m_editSource);
    DDX_Control(pDX, IDC_SO_TARGET, m_editTarget);
    DDX_Control(pDX, IDC_SO_CODE, m_editCode);
    DDX_Control(pDX, IDC_SO_TYPE, m_comboType);
    DDX_Control(pDX, IDC_SO_FILES, m_grid);
    DDX_DateTimeCtrl(pDX, IDC_DATE1, m_date);
    DDX_Check(pDX, IDC_SO_SHOW, m_bShow);
}

int CSvodOtchView::Route() const
{
    const CderivedDocument* document = GetDocument();
    // Without a document the route is 0, which gives the plain title and report route 0.
    return document ? document->GetParam() : 0;
}

void CSvodOtchView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    SetFormTitle(this, Route() == 1 ? "Выгрузка сводной отчетности, 128n" : "Выгрузка сводной отчетности");
    // ExportCall sends the combo's position: 0, 1, or 2 for the blank entry.
    for (const char* type : {"месячная", "квартальная", " "})
        m_comboType.AddString(type);
    m_comboType.SetCurSel(0);
    CWinApp* app = AfxGetApp();
    // The target offered at first is the user's documents folder: the
    // diskette of old ("a:\") would be the home folder here.
    const CString documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    m_editSource.SetWindowText(app->GetProfileString(kSection, kSourceKey, ""));
    // The first-time defaults are an empty source, the documents folder and the code "000".
    m_editTarget.SetWindowText(app->GetProfileString(kSection, kTargetKey, documents));
    m_editCode.SetWindowText(app->GetProfileString(kSection, kCodeKey, "000"));
    ListFiles();
    ResizeParentToFit(FALSE);
}

CString CSvodOtchView::SourceFolder() const
{
    CString folder;
    m_editSource.GetWindowText(folder);
    return CutTrailingSeparators(folder.Trim());
}

void CSvodOtchView::ListFiles(long current)
{
    CWaitCursor wait;
    m_grid.SetFillingGrid(1);
    m_grid.ClearGrid();
    // The row count drops to 0 before the new size is set, so no row of an earlier list survives.
    m_grid.SetNRows(0);
    const std::vector<CString> names = ListReportFormFiles(SourceFolder());
    m_grid.SetNRows(long(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        // Column 0 shows a number counted from 1. Export, delete and open read only the name
        // column.
        m_grid.SetCellValue(FILE_NUMBER, long(i), FormatText("%d", int(i + 1)));
        m_grid.SetCellValue(FILE_NAME, long(i), names[i]);
    }
    m_grid.SetFillingGrid(0);
    // After the last row was deleted no row has its number: the new last one
    // is current, so the next delete or open takes the neighbour.
    if (current >= 0 && !names.empty())
        m_grid.SetCurRow(current < long(names.size()) ? current : long(names.size()) - 1);
}

void CSvodOtchView::PickFolder(UINT editId, const char* title)
{
    CString folder;
    GetDlgItemText(editId, folder);
    if (!BrowseForFolder(GetSafeHwnd(), title, folder))
        return;
    // Any id other than the source goes to the target edit.
    CderivedEdit& edit = editId == IDC_SO_SOURCE ? m_editSource : m_editTarget;
    edit.SetWindowText(folder);
    edit.SetFocus();
    edit.SetSel(0, -1);
    if (editId == IDC_SO_SOURCE)
        ListFiles();
}

void CSvodOtchView::OnSourcePick()
{
    PickFolder(IDC_SO_SOURCE, "Выбор директории источника");
}

void CSvodOtchView::OnTargetPick()
{
    PickFolder(IDC_SO_TARGET, "Выбор директории вывода");
}

void CSvodOtchView::OnSelectAll()
{
    m_grid.SetBCheckAll(1);
}

void CSvodOtchView::OnClearAll()
{
    m_grid.SetBCheckAll(0);
}

CString CSvodOtchView::ExportCall()
{
    // Refreshes m_date and m_bShow; Export has already exchanged, but the call stays correct when
    // used on its own.
    UpdateData(TRUE);
    CString target, code;
    m_editTarget.GetWindowText(target);
    m_editCode.GetWindowText(code);
    // The grid text comes from column 1, FILE_NAME, through GetGridInOneString. The format string
    // is the only argument not passed through MakeParam.
    return FormatText("PrepareTheReport(\"%s\",\"%s\",\"%s\",\"%s\",%d,\"%s\",%d,\"%s\")", kFormat,
                      MakeParam(DMGtoStr(m_date)), MakeParam(SourceFolder()),
                      MakeParam(CutTrailingSeparators(target.Trim())), m_bShow ? 1 : 0, MakeParam(code.Trim()),
                      m_comboType.GetCurSel(), MakeParam(GetGridInOneString(m_grid, 1)));
}

void CSvodOtchView::Export()
{
    UpdateData(TRUE);
    CString target;
    m_editTarget.GetWindowText(target);
    target = CutTrailingSeparators(target.Trim());
    // The checks run in order (checked files, target, route file). Each failure shows a message,
    // and the first two also move focus to the control to fix.
    if (!CellworkChecked(m_grid)) {
        AfxMessageBox("Выберите файлы для выгрузки");
        m_grid.SetFocus();
        return;
    }
    if (target.IsEmpty()) {
        AfxMessageBox("Выберите Каталог выгрузки");
        m_editTarget.SetFocus0();
        return;
    }
    CString file;
    if (!ExportRouteFile(Route(), file)) {
        AfxMessageBox(FormatText("Для выгрузки нет отчета варианта печати %d", Route()));
        return;
    }
    CWaitCursor wait;
    // The report file is looked up under _sys\_ExtReports in the application folder.
    const int done = CHelpers::EXEC_ShowExternalReport(GetAppPath() + "\\_sys\\_ExtReports\\" + file, ExportCall(),
                                                       "Выгрузка сводной отчетности");
    // The export went through when the target holds every checked file: its
    // folders and code are then offered at the next opening.
    bool exported = done != 0;
    // A result of 0 saves nothing. Otherwise every checked row's name must exist in the target,
    // and the first missing file stops the loop.
    for (long row = 0; exported && row < m_grid.GetNRows(); ++row)
        if (m_grid.GetBCheck(row))
            exported = PathFileExists(target + "\\" + m_grid.GetCellValue(FILE_NAME, row)) != FALSE;
    if (!exported)
        return;
    CString source, code;
    m_editSource.GetWindowText(source);
    m_editCode.GetWindowText(code);
    CWinApp* app = AfxGetApp();
    // The source is stored trimmed only; the target is stored already cut of its trailing
    // separators.
    app->WriteProfileString(kSection, kSourceKey, source.Trim());
    app->WriteProfileString(kSection, kTargetKey, target);
    app->WriteProfileString(kSection, kCodeKey, code.Trim());
}

long CSvodOtchView::CurrentRow()
{
    const long row = m_grid.GetCurRow();
    // Any position outside the rows, such as -1, reads as row 0.
    return row >= 0 && row < m_grid.GetNRows() ? row : 0;
}

void CSvodOtchView::DeleteCurrent()
{
    if (m_grid.GetNRows() == 0)
        return;
    const long row = CurrentRow();
    const CString name = m_grid.GetCellValue(FILE_NAME, row);
    if (AfxMessageBox("Удалить файл " + name + " ?", MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    const CString path = SourceFolder() + "\\" + name;
    // The list is rebuilt whether or not the delete succeeded. The system's reason is added to the
    // message only when it is not empty.
    if (!DeleteFile(path)) {
        const CString reason = LastFileErrorText();
        AfxMessageBox("Не удалось удалить файл " + path + (reason.IsEmpty() ? CString() : ": " + reason),
                      MB_OK | MB_ICONSTOP);
    }
    // Deleting row 4 of five leaves four rows, so current 4 becomes row 3, the new last one.
    ListFiles(row);
}

void CSvodOtchView::OpenCurrent()
{
    if (m_grid.GetNRows() > 0)
        CHelpers::OpenFile(SourceFolder() + "\\" + m_grid.GetCellValue(FILE_NAME, CurrentRow()), -1, nullptr);
}

void CSvodOtchView::OnOK()
{
    Export();
}

void CSvodOtchView::OnDelete()
{
    DeleteCurrent();
}

void CSvodOtchView::OnOpen()
{
    OpenCurrent();
}

// A double click behaves the same as the open button.
void CSvodOtchView::OnGridDblClick()
{
    OpenCurrent();
}

} // namespace nledmark
