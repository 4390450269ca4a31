// The text documents store their table parts in, joined once for a grid
// (GetGridInOneString) and for the rows a form has already read for its
// checks: a save stores the same text without reading the grid again.
#pragma once
#include "GridText.h"

#include <QString>

#include <cstddef>
#include <iterator>

// `rows` rows of `cols` cells, the rows separated by GetDelimiter(), the
// cells of a row by GetDelimiter0(); `cell(row, col)` gives a cell's text as
// a QString (best a reference: the texts are measured first, so that the
// whole is written in one allocation).
template <class CellText>
QString JoinGridRows(qsizetype rows, qsizetype cols, const CellText& cell)
{
    if (rows <= 0)
        return QString();
    const QString rowEnd = GetDelimiter().ToQString();
    const QString cellEnd = GetDelimiter0().ToQString();
    qsizetype length = (rows - 1) * rowEnd.size() + rows * (cols > 0 ? cols - 1 : 0) * cellEnd.size();
    for (qsizetype r = 0; r < rows; ++r)
        for (qsizetype c = 0; c < cols; ++c)
            length += cell(r, c).size();
    QString text;
    text.reserve(length);
    for (qsizetype r = 0; r < rows; ++r) {
        if (r > 0)
            text += rowEnd;
        for (qsizetype c = 0; c < cols; ++c) {
            if (c > 0)
                text += cellEnd;
            text += cell(r, c);
        }
    }
    return text;
}

// The first `count` of `rows` (rows of a fixed number of CString cells, each
// as the grid holds it), joined as GetGridInOneString joins a grid's rows: a
// form that leaves empty rows at the end out stops before them.
template <class Rows>
CString GridTextOfRows(const Rows& rows, std::size_t count)
{
    const qsizetype cols = count > 0 ? qsizetype(std::size(rows[0])) : 0;
    return CString(JoinGridRows(qsizetype(count), cols, [&rows](qsizetype r, qsizetype c) -> const QString& {
        return rows[std::size_t(r)][std::size_t(c)].ToQString();
    }));
}

template <class Rows>
CString GridTextOfRows(const Rows& rows)
{
    return GridTextOfRows(rows, std::size(rows));
}
