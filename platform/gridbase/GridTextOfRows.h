// The text GetGridInOneString makes of a grid, made of its rows already read
// (each cell as the grid keeps it): a form that reads its lines once for a
// save stores the same text without reading the grid again.
#pragma once
#include "GridText.h"

#include <QString>

// Rows separated by GetDelimiter(), the cells of a row by GetDelimiter0();
// every row and every cell of `rows` written, as the grid holds them.
template <class Rows>
CString GridTextOfRows(const Rows& rows)
{
    const QString rowEnd = GetDelimiter().ToQString();
    const QString cellEnd = GetDelimiter0().ToQString();
    // Its length is known before it is written: one allocation.
    qsizetype length = 0;
    for (const auto& row : rows) {
        length += 1;
        for (const CString& cell : row)
            length += cell.ToQString().size() + 1;
    }
    QString text;
    text.reserve(length);
    bool firstRow = true;
    for (const auto& row : rows) {
        if (!firstRow)
            text += rowEnd;
        firstRow = false;
        bool firstCell = true;
        for (const CString& cell : row) {
            if (!firstCell)
                text += cellEnd;
            firstCell = false;
            text += cell.ToQString();
        }
    }
    return CString(text);
}
