/*
 * Edits one reference book as a grid: column 0 holds the row key and each further column one
 * column of the configured layout, filled from the book's select query by Load. Each row carries a
 * state in its row data: empty means stored, and edits, additions and deletions mark it changed or
 * new or record its key in m_deleted. Write first checks every non-stored row. It then sends the
 * deletes, followed by the updates and inserts in row order, as one SQL batch. It reloads the grid
 * only when the batch succeeds.
 */
#include "CSprEditView.h"

#include "CderivedFrame.h"
#include "ConfigGlobals.h"
#include "DocumentOpener.h"
#include "GridQuery.h"
#include "ndbcore.h"
#include "res/AppcoreResource.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

IMPLEMENT_DYNCREATE(CSprEditView, CderivedFormview)

BEGIN_MESSAGE_MAP(CSprEditView, CderivedFormview)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_SPR_EDIT_ADD, OnAdd)
    ON_BN_CLICKED(IDC_SPR_EDIT_DELETE, OnDelete)
    ON_COMMAND(IDOK, OnWriteCommand)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CSprEditView, CderivedFormview)
    ON_EVENT(CSprEditView, IDC_SPR_EDIT_GRID, 8, OnGridCellChanged, VTS_I2 VTS_I2 VTS_PBSTR)
END_EVENTSINK_MAP()

namespace {

// What a row of the form is: its row value.
enum RowState : long { kStored = 0, kChanged = 1, kNew = 2 };

// A row whose data was never set reads as empty and counts as stored, so rows loaded by the query
// need no marking.
RowState StateOf(const CCellwork& grid, long row)
{
    _variant_t value = grid.GetRowData(row);
    return value.isEmpty() ? kStored : RowState(long(value));
}

// Each column at least as wide as its caption and its widest text: the widths
// the configuration gives a book are its least, and a name is never shown cut
// ("Абра…").
void WidenColumnsToTexts(CCellwork& grid)
{
    // Only a grid shown as a QTableView can be measured; any other grid keeps its widths.
    auto* view = qobject_cast<QTableView*>(grid.GetQWidget());
    if (!view)
        return;
    for (long col = 0; col < grid.GetNCols(); ++col) {
        // sizeHintForColumn is public in QAbstractItemView but protected in QTableView, hence the
        // cast to the base.
        const int need = std::max(static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(int(col)),
                                  view->horizontalHeader()->sectionSizeHint(int(col)));
        // Widths are only raised, never lowered, so a configured width wider than the text stays.
        if (grid.GetColWidth(col) < need)
            grid.SetColWidth(col, need);
    }
}

} // namespace

CSprEditView::CSprEditView() : CderivedFormview(IDD_SPR_EDIT) {}

CSprEditView::~CSprEditView() = default;

void CSprEditView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SPR_EDIT_GRID, m_grid);
}

void CSprEditView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    CderivedDocument* document = GetDocument();
    if (!document || !appcore::SprEditLayoutFor(document->m_strParam, m_layout)) {
        AfxMessageBox(CString("Справочник «") + (document ? document->m_strParam : CString()) +
                          "» не найден в конфигурации",
                      MB_OK | MB_ICONEXCLAMATION);
        OnCancel();
        return;
    }
    // The extra column is the key. A layout of 3 columns gives 4 grid columns, with layout column
    // i shown at grid column i + 1.
    m_grid.SetNCols(long(m_layout.columns.size()) + 1);
    m_grid.SetColCaption(0, "Код");
    m_grid.SetColWidth(0, 70);
    m_grid.SetColEditable(0, 0);
    for (size_t i = 0; i < m_layout.columns.size(); ++i) {
        const appcore::SprEditColumn& column = m_layout.columns[i];
        m_grid.SetColCaption(long(i) + 1, column.caption.IsEmpty() ? column.name : column.caption);
        // A column without a configured width (0 or less) is shown 200 wide.
        m_grid.SetColWidth(long(i) + 1, column.width > 0 ? column.width : 200);
    }
    Load();
    appcore::PlaceGridAndButtons(this, &m_grid, {IDCANCEL, IDOK}, {IDC_SPR_EDIT_ADD, IDC_SPR_EDIT_DELETE});
}

void CSprEditView::Load()
{
    // The grid reports cell changes while it is being filled; the flag stops OnGridCellChanged
    // from marking the loaded rows as changed.
    m_bFilling = TRUE;
    appcore::FillGridFromQuery(m_grid, appcore::SprEditSelect(m_layout), false);
    m_bFilling = FALSE;
    // Reloading drops every pending deletion and edit, so the form afterwards matches the table.
    m_deleted.clear();
    m_bEdited = FALSE;
    WidenColumnsToTexts(m_grid);
    if (m_grid.GetNRows() > 0)
        m_grid.SetCurCell(1, 0);
}

std::vector<CString> CSprEditView::RowValues(long row) const
{
    std::vector<CString> values;
    for (long col = 1; col < m_grid.GetNCols(); ++col)
        values.push_back(m_grid.GetCellValue(col, row));
    return values;
}

void CSprEditView::OnGridCellChanged(short, short row, CString*)
{
    if (m_bFilling || row < 0 || row >= m_grid.GetNRows())
        return;
    // Only stored rows become changed: a new row stays new, so Write still inserts it instead of
    // updating a row that does not exist.
    if (StateOf(m_grid, row) == kStored)
        m_grid.SetRowData(row, _variant_t(long(kChanged)));
    m_bEdited = TRUE;
}

void CSprEditView::OnAdd()
{
    if (!g_bAllowSprAdd) {
        AfxMessageBox("На этом рабочем месте справочники не пополняются", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const long row = m_grid.GetNRows();
    m_grid.RowInsert(row);
    m_grid.SetRowData(row, _variant_t(long(kNew)));
    m_grid.SetCellEditable(0, row, 1);  // a new row's key may be typed; empty, the table numbers it
    m_bEdited = TRUE;
    m_grid.SetCurCell(1, row);
    m_grid.SetFocus0();
}

void CSprEditView::OnDelete()
{
    const long row = m_grid.GetCurRow();
    if (row < 0 || row >= m_grid.GetNRows())
        return;
    if (AfxMessageBox("Удалить запись ?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // A row added on the form and not yet written has nothing in the table to delete, so its key
    // is not kept.
    if (StateOf(m_grid, row) != kNew)
        m_deleted.push_back(m_grid.GetCellValue(0, row));
    m_grid.RowRemove(row);
    m_bEdited = TRUE;
}

int CSprEditView::Write(int ask)
{
    // Nothing edited counts as written (1), so a close or write with no edits asks nothing.
    if (!IsEdited())
        return 1;
    if (ask && AfxMessageBox("Записать изменения ? ", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    for (long row = 0; row < m_grid.GetNRows(); ++row) {
        if (StateOf(m_grid, row) == kStored)
            continue;
        CString problem;
        int column = appcore::SprEditRowProblem(m_layout, RowValues(row), problem);
        // Each row's values are checked first by the row check, and only when that passes by the
        // rule check.
        if (column < 0)
            column = appcore::SprEditRuleProblem(m_layout, RowValues(row), problem);
        if (column >= 0) {
            // The problem column counts layout columns; the +1 skips the key column to put the
            // cursor on the offending cell.
            m_grid.SetCurCell(column + 1, row);
            AfxMessageBox(problem, MB_OK | MB_ICONEXCLAMATION);
            m_grid.SetFocus0();
            return 0;  // nothing written, the edits stay
        }
    }
    CString batch;
    // Deletes go first in the batch, before the updates and inserts of the remaining rows.
    for (const CString& key : m_deleted)
        batch += appcore::SprEditDelete(m_layout, key) + ";\n";
    for (long row = 0; row < m_grid.GetNRows(); ++row) {
        const RowState state = StateOf(m_grid, row);
        if (state == kChanged)
            batch += appcore::SprEditUpdate(m_layout, m_grid.GetCellValue(0, row), RowValues(row)) + ";\n";
        else if (state == kNew)
            batch += appcore::SprEditInsert(m_layout, m_grid.GetCellValue(0, row), RowValues(row)) + ";\n";
    }
    if (!ExecuteSql(batch, nullptr, 1, 1, -1))
        return 0;  // told by the database layer; nothing written, the edits stay
    // Only a successful write reloads, which clears the row states, m_deleted and m_bEdited.
    Load();
    return 1;
}

void CSprEditView::OnWriteCommand()
{
    // Writing from the button asks no question, unlike a close with edits.
    Write(0);
}

void CSprEditView::OnSize(UINT nType, int cx, int cy)
{
    CderivedFormview::OnSize(nType, cx, cy);
    appcore::PlaceGridAndButtons(this, &m_grid, {IDCANCEL, IDOK}, {IDC_SPR_EDIT_ADD, IDC_SPR_EDIT_DELETE});
}

namespace appcore {

CDocTemplate* SprEditTemplate()
{
    return CoreTemplate(IDR_SPR_EDIT, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame),
                        RUNTIME_CLASS(CSprEditView));
}

} // namespace appcore
