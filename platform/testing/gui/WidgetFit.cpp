/*
 * Lists what a grid cuts at its present size: for every shown column it measures the caption in
 * the header's font and each cell text in the grid's font, line by line, against the column's
 * width.
 */
#include "WidgetFit.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace afxtest {

namespace {

// The width of a text's widest line.
int Widest(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

} // namespace

QStringList CutColumns(const QTableView* view)
{
    QStringList cut;
    // With no view or no model the list holds the single entry "no grid", so the result is never
    // empty then.
    if (!view || !view->model())
        return {QStringLiteral("no grid")};
    const QAbstractItemModel* model = view->model();
    const QFontMetrics heads(view->horizontalHeader()->font()), cells(view->font());
    for (int col = 0; col < model->columnCount(); ++col) {
        if (view->isColumnHidden(col))
            continue;
        const int width = view->columnWidth(col);
        const QString caption = model->headerData(col, Qt::Horizontal).toString();
        // A text exactly as wide as the column counts as cut, since the test is ">=" and not ">".
        if (Widest(heads, caption) >= width)
            cut << caption;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->index(row, col).data().toString();
            if (Widest(cells, text) >= width)
                cut << caption + QStringLiteral(": ") + text;
        }
    }
    return cut;
}

} // namespace afxtest
