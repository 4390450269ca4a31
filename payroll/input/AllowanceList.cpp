/*
 * Builds and serves the list of standing allowances for one form kind. AllowanceTable picks the
 * kind's table, AllowanceListSql joins each row to its position name and employee name, and
 * AllowanceRows reads the cells in kCells order for FillAllowanceGrid to lay into fixed columns.
 * When a configuration list fills, FillAllowanceForm makes the asking form, whose handle comes as
 * decimal text, the target of kAllowanceChosen answers. AnswerAllowance writes a chosen row's keys
 * back into that form.
 */
#include "AllowanceList.h"

#include "CFormGridView.h"
#include "appcore.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "tariffication/StaffNumbers.h"

#include <cstdlib>

namespace npaymar {

namespace {

// Cell i of each row is shown in column i of kColumns, so these two arrays must keep the same
// order and length; "idol" and "fio" are the aliases the list query gives the names.
const char* const kCells[] = {"tn", "npp", "idol", "fio", "nv", "kou", "pr", "s", "d1", "d2"};

// Only an align of 0 or more is passed to SetColAlign; -1 keeps the grid's own alignment.
const struct {
    const char* caption;
    int width;
    int align;  // 2 right, -1 as the grid has it
} kColumns[] = {{"Таб. ", 45, 2},   {"н/п", 30, 2}, {"Должность", 150, -1}, {"Ф.И.О.", 180, -1},
                {"вед", 35, 2},     {"код", 35, 2}, {"%", 45, 2},           {"Сумма", 70, 2},
                {"Начало", 70, -1}, {"Окончание", 70, -1}};

} // namespace

CString AllowanceTable(int kind)
{
    switch (kind) {
    case 0:
        return "paymar_dopl";
    case 1:
        return "paymar_doplz";
    default:
        return CString();
    }
}

CString AllowanceListSql(int kind)
{
    const CString t = AllowanceTable(kind);
    if (t.IsEmpty())
        return CString();
    // Every %s is the table name except the second, which takes the name expression from
    // GL_SqlFio. The left joins keep an allowance row whose position row, position or employee is
    // missing; its names then stay empty.
    return FormatText("select %s.*,spr_paymar_dol.name as idol,%s as fio from %s left join paymar_bux on "
                      "paymar_bux.tn=%s.tn and paymar_bux.npp=%s.npp left join spr_paymar_dol on "
                      "spr_paymar_dol.id=paymar_bux.dol left join tn on paymar_bux.tn=tn.tn order by "
                      "%s.tn,%s.npp,%s.nv,%s.kou",
                      t, GL_SqlFio(), t, t, t, t, t, t, t);
}

std::vector<std::vector<CString>> AllowanceRows(int kind)
{
    std::vector<std::vector<CString>> rows;
    const CString sql = AllowanceListSql(kind);
    if (sql.IsEmpty())
        return rows;
    // A failing query is reported; the rows read before it are shown.
    ForEachRow(sql, [&rows](_RecordsetPtr& row) {
        std::vector<CString> cells;
        for (const char* column : kCells)
            cells.push_back(SafeArayToString(row->GetCollect(column)));
        rows.push_back(std::move(cells));
    });
    return rows;
}

void FillAllowanceGrid(CCellwork& grid, int kind)
{
    CWaitCursor wait;
    // The grid is emptied first, so rows of an earlier fill never stay behind the new kind's rows.
    grid.SetNRows(0);
    grid.SetNCols(long(std::size(kColumns)));
    for (long col = 0; col < long(std::size(kColumns)); ++col) {
        grid.SetColCaption(col, kColumns[col].caption);
        grid.SetColWidth(col, kColumns[col].width);
        if (kColumns[col].align >= 0)
            grid.SetColAlign(col, kColumns[col].align);
    }
    grid.SetShowFullRow(1);
    grid.SetRows(AllowanceRows(kind));
    // A current cell is set only when there are rows to hold it.
    if (grid.GetNRows() > 0)
        grid.SetCurCell(0, 0);
    grid.SetFocus0();
    grid.Invalidate();
}

void AnswerAllowance(HWND view, const CString& tn, const CString& npp, const CString& nv, const CString& kou)
{
    CString keys[4];
    const CString* typed[] = {&tn, &npp, &nv, &kou};
    // All four keys are checked before any field is written, so one bad key leaves the form
    // untouched.
    for (int i = 0; i < 4; ++i)
        if (!nvenzol::CheckedNumber(*typed[i], keys[i]))
            return;
    if (!CWnd::FromHandle(view))
        return;
    CHelpers::SetId0(view, 1149, keys[1]);
    CHelpers::SetId0(view, 1028, keys[2]);
    CHelpers::SetId0(view, 1004, keys[3]);
    CHelpers::SetId0(view, 112, keys[0]);
}

void __stdcall FillAllowanceForm(CderivedDocument* document, CFormView* view, const char* text)
{
    auto* form = dynamic_cast<CFormGridView*>(view);
    if (!document || !form)
        return;
    const CString parameter(text ? text : "");
    // An empty or non-numeric parameter gives 0 from atoll.
    CWnd* answer = CWnd::FromHandle(reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::atoll(parameter))));
    document->SetAnswer(answer, -1, int(kAllowanceChosen));
    document->m_nAnswerMode = -2;
    // The document's m_nParam is taken as the kind, so a value other than 0 or 1 shows an empty
    // list.
    FillAllowanceGrid(form->m_grid, document->m_nParam);
    form->FinishFill();
}

} // namespace npaymar
