/*
 * Helpers that turn grid cell text into numbers, single numeric ids and comma-separated id lists.
 * CellDecimal normalises the decimal text that CellNumber reads from a CCellwork cell, and
 * IsIdText is the one digit test that both CellId and IdListText apply.
 */
#include "LineCells.h"

#include "CCellwork.h"

#include <algorithm>

namespace nledmark {

// Trims the text, removes every blank and turns commas into points, so "1 234,50" becomes
// "1234.50" for atof.
CString CellDecimal(const CString& text)
{
    CString value = CString(text).Trim();
    value.Remove(' ');
    value.Replace(',', '.');
    return value;
}

double CellNumber(const CCellwork& grid, long col, long row)
{
    // atof yields 0 for an empty or non-numeric cell, so a blank cell reads as zero.
    return atof(CellDecimal(grid.GetCellValue(col, row)));
}

// An id is one to nine ASCII digits, which always fits a 32-bit signed integer; signs, blanks and
// other digit scripts are rejected.
bool IsIdText(const CString& text)
{
    const QString& chars = text.ToQString();
    if (chars.isEmpty() || chars.size() > 9)
        return false;
    return std::all_of(chars.begin(), chars.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

CString CellId(const CString& text)
{
    const CString trimmed = CString(text).Trim();
    return IsIdText(trimmed) ? trimmed : CString();
}

// Blank text is a valid empty list. Any empty or non-digit part, as in "1,,2" or "1,", fails and
// leaves `ids` empty. Parts are trimmed and re-joined, so "1, 2 ,3" gives "1,2,3".
bool IdListText(const CString& text, CString& ids)
{
    ids.Empty();
    const CString all = CString(text).Trim();
    if (all.IsEmpty())
        return true;
    CString list;
    for (const QString& part : all.ToQString().split(QLatin1Char(','))) {
        const CString id = CString(part).Trim();
        if (!IsIdText(id))
            return false;
        list += (list.IsEmpty() ? "" : ",") + id;
    }
    ids = list;
    return true;
}

} // namespace nledmark
