// The rows of a page's tables as the cash book's tests read them.
#pragma once
#include "afx.h"

#include <QRegularExpression>
#include <QStringList>

namespace settlementstest {

// Each table row as its cells' texts joined by "|": tags dropped, "&nbsp;"
// and runs of blanks read as one blank.
inline QStringList SheetRows(const QString& html)
{
    QStringList rows;
    static const QRegularExpression cell("<td[^>]*>(.*?)</td>", QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag("<[^>]*>");
    for (qsizetype at = html.indexOf("<tr"); at >= 0; at = html.indexOf("<tr", at + 3)) {
        const qsizetype end = html.indexOf("</tr>", at);
        if (end < 0)
            break;
        QStringList cells;
        for (auto c = cell.globalMatch(html.mid(at, end - at)); c.hasNext();)
            cells << c.next().captured(1).remove(tag).replace("&nbsp;", " ").simplified();
        rows << cells.join('|');
    }
    return rows;
}

} // namespace settlementstest
