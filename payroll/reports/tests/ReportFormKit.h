// What the tests of the payroll's report forms share: ticking a list's row as
// the user does, a list's column, and the report windows the forms show.
#pragma once
#include "CReportView.h"
#include "GuiDriver.h"
#include "gridbase.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <initializer_list>
#include <vector>

namespace paytest {

// Ticks or unticks the row of a key as the user does (the space key), so the
// list raises its event.
inline void Tick(CCellwork& list, const char* key)
{
    for (long r = 0; r < list.GetNRows(); ++r) {
        if (list.GetCellValue(0, r) != CString(key))
            continue;
        list.SetFocus0();
        list.SetCurCell(1, r);
        afxtest::pressKey(list.GetQWidget(), Qt::Key_Space);
    }
}

inline void Tick(CCellwork& list, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        Tick(list, key);
}

inline QStringList Column(const CCellwork& list, long col)
{
    QStringList cells;
    for (long r = 0; r < list.GetNRows(); ++r)
        cells << list.GetCellValue(col, r).ToQString();
    return cells;
}

// A shown report: its window's title, its page's HTML as the window holds
// it, its text with every run of blanks (the fixed ones too) and line ends as
// one blank, and the rows of its tables, each cell's text trimmed.
struct ShownReport {
    QString title;
    QString html;
    QString text;
    QList<QStringList> rows;

    // The cells of the first table row whose first cell is `first`; empty
    // when there is none.
    QStringList Row(const QString& first) const
    {
        for (const QStringList& row : rows)
            if (!row.isEmpty() && row.front() == first)
                return row;
        return {};
    }
};

inline QString Simplified(QString text)
{
    return text.replace(QChar(0xa0), ' ').replace(QChar(0x2029), ' ').simplified();
}

// The rows of every table of the frame and its frames within.
inline void TableRows(QTextFrame* frame, QList<QStringList>& rows)
{
    if (auto* table = qobject_cast<QTextTable*>(frame)) {
        for (int r = 0; r < table->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.column() != c || cell.row() != r)
                    continue; // a cell spanning from another place
                QTextCursor cursor = cell.firstCursorPosition();
                cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                cells << Simplified(cursor.selectedText());
            }
            rows << cells;
        }
    }
    for (QTextFrame* child : frame->childFrames())
        TableRows(child, rows);
}

// The report windows open, oldest first.
inline std::vector<ShownReport> ShownReports(const std::vector<CReportView*>& views)
{
    std::vector<ShownReport> shown;
    for (CReportView* view : views)
    {
        QTextDocument* document = view->GetPage()->Browser()->document();
        ShownReport report{view->GetPage()->Title(), view->GetPage()->Html(), Simplified(document->toPlainText()), {}};
        TableRows(document->rootFrame(), report.rows);
        shown.push_back(report);
    }
    return shown;
}

// The window saved as a picture beside the test binary.
inline bool SavePicture(CWnd* window, const QString& name)
{
    QCoreApplication::processEvents();
    return afxtest::grab(window).save(QCoreApplication::applicationDirPath() + "/" + name + ".png");
}

} // namespace paytest
