/*
 * Helpers shared by the warehouse forms' material lines. ReadNumber parses typed numbers.
 * EveryRowComplete and RefusedMaterialLine check rows against spr_stovan_mat, gathering every code
 * first and looking them up in one SprKnownCodes call. RefusedMaterialLine reads a material's
 * decimals (okr) once per distinct code. Other helpers look up units, open or search the material
 * book for a grid row, and test whether the grid has the focus.
 */
#include "MaterialLines.h"

#include "CheckLists.h"
#include "LineRefusal.h"
#include "afx.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

namespace nstovan {

double ReadNumber(const CString& text)
{
    CString number = text;
    // Thousands typed apart ("1 234,5", a no-break space as copied) are one number.
    number.Replace(" ", "");
    number.Replace("\xC2\xA0", "");
    // Both the locale's delimiter and a comma become ".", then atof reads the leading number. For
    // example, "1 234,5" becomes "1234.5", which gives 1234.5, and text that does not start as a
    // number gives 0.
    number.Replace(GetNumberDelimiter(), ".");
    number.Replace(",", ".");
    return std::atof(number);
}

bool EveryRowComplete(CCellwork& grid, int codeColumn, int quantityColumn)
{
    std::vector<CString> codes;
    for (long row = 0; row < grid.GetNRows(); ++row) {
        // A zero quantity fails at once, before any lookup, so a grid ending in its empty row is
        // never complete. A grid with no rows counts as complete.
        if (ReadNumber(grid.GetCellValue(quantityColumn, row)) == 0)
            return false;
        codes.push_back(grid.GetCellValue(codeColumn, row));
    }
    const std::set<CString> known = SprKnownCodes("spr_stovan_mat", codes);
    return std::all_of(codes.begin(), codes.end(), [&](const CString& code) { return known.count(code) == 1; });
}

int QuantityDecimals(double quantity, int kept)
{
    // Starts at kept (clamped to 0..6) and adds decimals until the scaled quantity lies within
    // 1e-6 of an integer, stopping at 6. For example, 2.25 with kept 0 gives 22.5 at one decimal
    // and 225 at two, so the result is 2.
    int decimals = std::clamp(kept, 0, 6);
    for (; decimals < 6; ++decimals) {
        const double scaled = quantity * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) < 1e-6)
            break;
    }
    return decimals;
}

MaterialLineFault RefusedMaterialLine(CCellwork& grid, int codeColumn, int quantityColumn)
{
    std::vector<long> rows;
    std::vector<CString> codes;
    for (long row = 0; row < grid.GetNRows(); ++row) {
        const CString code = CString(grid.GetCellValue(codeColumn, row)).Trim();
        // Lines with no code or a zero quantity are never stored, so they are not checked.
        if (code.IsEmpty() || ReadNumber(grid.GetCellValue(quantityColumn, row)) == 0)
            continue;
        rows.push_back(row);
        codes.push_back(code);
    }
    const std::set<CString> known = SprKnownCodes("spr_stovan_mat", codes);
    std::map<CString, long> decimals;
    for (size_t i = 0; i < rows.size(); ++i) {
        const CString& code = codes[i];
        // Rows are checked in grid order, so an unknown code above a line with too many decimals
        // is the one reported.
        if (!known.count(code))
            return {rows[i], codeColumn, "Нет такого материала: " + code};
        auto kept = decimals.find(code);
        if (kept == decimals.end())
            kept = decimals
                       .emplace(code, (long)ExecuteCount(FormatText(
                                          "select okr as cnt from spr_stovan_mat where id=%s", naddviews::WholeNumber(code))))
                       .first;
        // A material kept in whole units (packs, pieces) takes no fraction of
        // one: the stock and its reports would show a quantity rounded away
        // from the one stored.
        const long okr = std::clamp(kept->second, 0L, 6L);
        // For example, okr 0 and a quantity of 1.5 give 1 decimal, which is more than 0, so the
        // quantity cell is refused.
        if (QuantityDecimals(ReadNumber(grid.GetCellValue(quantityColumn, rows[i])), int(okr)) > okr) {
            const CString unit = MaterialUnit(code);
            const CString named = "Материал " + code + " (" + GetFromSPR("spr_stovan_mat", code, nullptr) + ")";
            const CString shown = CString(grid.GetCellValue(quantityColumn, rows[i])).Trim();
            return {rows[i], quantityColumn,
                    okr == 0 ? FormatText("%s учитывается в целых единицах%s: количество %s не принимается", named,
                                          unit.IsEmpty() ? CString() : " (" + unit + ")", shown)
                             : FormatText("%s учитывается с точностью до %ld знаков после запятой: количество %s "
                                          "не принимается",
                                          named, okr, shown)};
        }
    }
    return {};
}

CString MaterialUnit(const CString& material)
{
    // The material's "ei" field is looked up in spr_ei. An unknown material gives an empty unit.
    return GetFromSPR("spr_ei", GetFromSPR("spr_stovan_mat", material, "ei"), nullptr);
}

void OpenMaterialBook(CWnd* form, short& waitingRow, long row, const char* fragment)
{
    // The row is stored before the book opens, so the WM_MATERIAL_CHOSEN answer can find it.
    waitingRow = short(row);
    CExtFuncs::ShowSpr("spr_stovan_mat", form, 1, 0, naddviews::FragmentFilter(fragment), nullptr,
                       WM_MATERIAL_CHOSEN, 0);
}

BOOL SearchMaterial(CWnd* form, CCellwork& grid, int codeColumn, naddviews::SearchMemory& memory, short& waitingRow)
{
    if (!naddviews::AskFragment(form, CString(), memory))
        return FALSE;
    naddviews::DropQueuedKeys();
    CWaitCursor wait;
    long id = 0;
    const long row = grid.GetCurRow();
    // SuUniqByName returns 0 for no hit, 1 for a single hit with its id, and 2 for several, which
    // opens the book filtered by the fragment. Only a single hit on a row inside the grid returns
    // TRUE.
    switch (SuUniqByName("spr_stovan_mat", memory.text, id)) {
    case 0:
        AfxMessageBox("По запросу ничего нет: " + memory.text);
        return FALSE;
    case 1:
        if (row < 0 || row >= grid.GetNRows())
            return FALSE;
        grid.SetCellValue(codeColumn, row, FormatText("%u", unsigned(id)));
        return TRUE;
    case 2:
        OpenMaterialBook(form, waitingRow, row, memory.text);
        return FALSE;
    default:
        return FALSE;
    }
}

bool FocusInGrid(const CCellwork& grid)
{
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* widget = grid.GetQWidget();
    // The cell editor is a child widget of the grid, so focus inside it also counts.
    return focus && widget && (focus == widget || widget->isAncestorOf(focus));
}

bool LinesPassAndSaveAgreed(CCellwork& grid, int codeColumn, int quantityColumn, bool ask)
{
    // The lines are checked before the question, so the user is never asked to save lines that
    // would be refused. When ask is false, the question is skipped.
    const MaterialLineFault fault = RefusedMaterialLine(grid, codeColumn, quantityColumn);
    if (fault.row >= 0) {
        appcore::ShowLineRefusal(grid, fault.row, fault.column, fault.message);
        return false;
    }
    return !ask || AfxMessageBox("Записать изменения ? ", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace nstovan
