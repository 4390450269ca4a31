/*
 * Implements what the monthly grid views share: the period literal, figure text to and from cells,
 * the tn.npp key, refusal messages, the in-list of numbers, the focus after a save and the grid's
 * layout below the code band. Each helper stands alone; the views call them while loading,
 * checking and saving rows.
 */
#include "MonthlyGrid.h"

#include "DecimalText.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "tariffication/StaffNumbers.h"

#include <set>

namespace npaymar {

CString MonthStartLiteral()
{
    return ChangeDateUS0(GetOtpD1(g_lYear, g_lMonth), 0);
}

CString ShownFigure(const CString& stored)
{
    if (stored.IsEmpty())
        return stored;
    // A figure as the database writes it is shortened as it stands: a load
    // shows every figure it reads. Any other text is read as a number.
    const QString shortest = ShortestDecimalText(stored.ToQString());
    return shortest.isNull() ? ftoa(atof(stored)) : CString(shortest);
}

bool CellFigure(const CString& text, CString& sql)
{
    // NumberLiteral gives the SQL text; a leading '-' in it refuses negative figures.
    return nvenzol::NumberLiteral(text, sql) && !sql.ToQString().startsWith('-');
}

bool SplitPositionKey(const CString& key, CString& tn, CString& npp)
{
    // Without a point the key is refused outright, so a plain "12" is never read as a position
    // key.
    if (key.Find('.') < 0)
        return false;
    return nvenzol::CheckedNumber(GetPart(key, ".", 1), tn) && nvenzol::CheckedNumber(GetPart(key, ".", 2), npp);
}

CString PositionKeyRefusal(long row, const CString& key)
{
    return FormatText("Строка %ld: «%s» не указывает должность работника", row + 1, key);
}

CString FigureRefusal(long row, const CString& tn, const char* caption, const CString& text)
{
    return FormatText("Строка %ld, таб. № %s: в графе «%s» не число: «%s»", row + 1, tn, caption, text);
}

CString NumberList(const std::vector<CString>& numbers)
{
    std::set<long> distinct;
    for (const CString& number : numbers)
        distinct.insert(atol(number));
    CString list;
    for (long number : distinct)
        list += FormatText(list.IsEmpty() ? "%ld" : ",%ld", number);
    return list;
}

void FocusCodeField(CEdit& field)
{
    field.SetFocus();
    // Selects the whole text, so the next code typed replaces it.
    field.SetSel(0, -1);
    field.SendMessage(EM_SCROLLCARET, 0, 0);
}

void RefuseCell(CCellwork& grid, long col, long row, const CString& message)
{
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    grid.SetCurCell(col, row);
    grid.SetFocus0();
}

void PlaceMonthlyGrid(CWnd* form, CCellwork& grid, int band)
{
    if (!grid.GetSafeHwnd())
        return;
    CRect client;
    form->GetClientRect(&client);
    // The height is clamped at 0 so that a form shorter than the band never gives a negative size.
    // A form 400 high with a band of 60 gives a grid 340 high.
    grid.MoveWindow(0, band, client.Width(), std::max(0, int(client.Height()) - band));
    grid.Invalidate();
}

} // namespace npaymar
