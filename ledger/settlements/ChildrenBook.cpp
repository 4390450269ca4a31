/*
 * Looks up children and their counterparties and fills grid rows for them. ChildCode accepts only
 * one to nine digits after trimming. ChildOf, ChildCounterparty and ChildCounterparties put a code
 * into SQL only after it passes ChildCode. Any other input gives them an empty result.
 * Counterparties are the spr_contr rows with tip=3 whose id_tip is the child's id. ForEachDebtor
 * streams the children who have a fee, and the grid helpers mark rows or grow the grid.
 */
#include "ChildrenBook.h"

#include "CCellwork.h"
#include "RowFields.h"
#include "SqlText.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "res/AppcoreResource.h"

#include <string>

namespace nledmark {

CString ChildCode(const CString& text)
{
    CString code = text;
    code.Trim();
    // For example, " 0123 " gives "0123". Both "12a" and a ten-digit code give an empty text.
    return !code.IsEmpty() && code.GetLength() <= 9 && IsDigitsOnly(code) ? code : CString();
}

CChildFacts ChildOf(const CString& code, bool all)
{
    CChildFacts child;
    const CString id = ChildCode(code);
    if (id.IsEmpty())
        return child;
    // When all is false, only the leaving date is read, and name and fee stay empty.
    if (all) {
        child.name = ExecuteString(FormatText("select name as str from spr_deti where id=%s", id));
        child.fee = ExecuteString(FormatText("select s as str from spr_deti where id=%s", id));
    }
    child.leaving = ExecuteString(FormatText("select dt_del as str from spr_deti where id=%s", id));
    return child;
}

CString ChildCounterparty(const CString& code)
{
    const CString id = ChildCode(code);
    if (id.IsEmpty())
        return CString();
    return ExecuteString(FormatText("select id as str from spr_contr where tip=3 and id_tip=%s", id));
}

std::map<CString, CString> ChildCounterparties(const std::vector<CString>& codes)
{
    std::map<CString, CString> found;
    // The codes are digits only (ChildCode): the list is joined as bytes, in
    // one text, not a text made per code.
    std::string list;
    // Invalid codes are skipped silently. Duplicates stay in the list, and the group by still
    // returns one row per child. For example, {"5", " 7", "x", "5"} gives "5,7,5".
    for (const CString& text : codes) {
        const CString code = ChildCode(text);
        if (code.IsEmpty())
            continue;
        if (!list.empty())
            list += ',';
        list += code.ToStdString();
    }
    // Returning here means the query never runs with an empty "in ()", which SQL rejects.
    if (list.empty())
        return found;
    // The lowest id where a child has several rows, as the one-child look-up
    // takes the first it finds. A document's hundreds of rows find their two
    // columns by name once (RowFields).
    RowFields fields;
    // The map is keyed by id_tip as the database returns it. Codes without a counterparty are
    // simply absent from the map.
    ForEachRow(("select id_tip,min(id) as id from spr_contr where tip=3 and id_tip in (" + list + ") group by id_tip")
                   .c_str(),
               [&](_RecordsetPtr& rs) { found.emplace(fields.Text(rs, "id_tip"), fields.Text(rs, "id")); });
    return found;
}

void RefuseChildWithoutCounterparty(const CString& code)
{
    CString name = ChildOf(code).name;
    // When the child has no stored name, the message shows the code instead.
    if (name.IsEmpty())
        name = code;
    AfxMessageBox("У ребенка нет контрагента: " + name);
}

void ShowLeavingMark(CCellwork& grid, long row, const CString& leaving)
{
    // An empty leaving date clears any icon the row already had.
    if (leaving.IsEmpty()) {
        grid.SetRowIcon(row, nullptr);
        return;
    }
    HBITMAP mark = LoadBitmap(GetDLL_Appcore(), MAKEINTRESOURCE(IDB_LEAVING_MARK));
    grid.SetRowIcon(row, mark);
    if (mark)
        DeleteObject(mark);
}

void ForEachDebtor(const CString& date, const std::function<void(const CDebtor&)>& each)
{
    // The query keeps only children with a teacher and a positive fee who have not left by the
    // date, ordered by name.
    _RecordsetPtr rs = ExecuteRows(FormatText("select * from spr_deti \t\t\t\t\t where tnp>0 and s>0 and "
                                              "(spr_deti.dt_del is null or spr_deti.dt_del>%s) \t\t\torder by name",
                                              ChangeDateUS0(date, 0)));
    if (!rs)
        return;
    for (; !rs->EndOfFile; rs->MoveNext()) {
        const _variant_t fee = rs->GetCollect("s");
        // Rows whose fee is null, empty or zero are skipped here as well as by the query.
        if (fee.vt == VT_NULL || fee.vt == VT_EMPTY || double(fee) == 0)
            continue;
        CDebtor d;
        d.code = SafeArayToString(rs->GetCollect("id"));
        d.name = SafeArayToString(rs->GetCollect("name"));
        d.fee = FormatNumber(double(fee), "", 2);
        d.teacher = SafeArayToString(rs->GetCollect("tnp"));
        d.leaving = SafeArayToString(rs->GetCollect("dt_del"));
        each(d);
    }
}

void AppendRowWhenFull(CCellwork& grid)
{
    // The scan stops at the first empty unlocked cell. A new row is added and selected at column 0
    // only when no such cell exists. A grid with no rows therefore always gains one.
    for (long row = 0; row < grid.GetNRows(); ++row)
        for (long col = 0; col < grid.GetNCols(); ++col)
            if (!grid.GetColLocked(col) && grid.GetCellValue(col, row).IsEmpty())
                return;
    grid.SetNRows(grid.GetNRows() + 1);
    grid.SetCurCell(0, grid.GetNRows() - 1);
}

} // namespace nledmark
