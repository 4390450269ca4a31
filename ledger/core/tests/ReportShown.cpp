/*
 * Reads report pages back for the ledger's tests. Regular expressions turn a page's HTML into rows
 * of cell texts, a single matching row, or each table row's width in columns. These parsers keep
 * no state beyond their compiled static expressions. Two further helpers act on the CReportView in
 * front of an MdiProgram: one takes its plain text and closes it, and the other saves it as PDF
 * through a scripted "savefile" chooser, inspects the file, and grabs a picture of the window,
 * which stays open.
 */
#include "ReportShown.h"

#include "CReportView.h"
#include "GuiDriver.h"
#include "InteractionScript.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace ledgertest {

// A lazy match takes each "<tr" to the nearest "</tr>", and the next search resumes after it, so
// each row is read once. Only td cells count, and inner blanks are kept; only the ends are
// trimmed.
std::vector<QStringList> PageRows(const CString& html)
{
    std::vector<QStringList> rows;
    // The expressions are static, so they are compiled once and shared by every call.
    // DotMatchesEverything lets a row or a cell span line ends.
    static const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    // These patterns are case-sensitive, so an uppercase "<TR>" or "<TD>" is not read.
    for (auto r = row.globalMatch(html.ToQString()); r.hasNext();) {
        QStringList cells;
        for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();)
            cells << c.next().captured(1).remove(tag).remove(QStringLiteral("&nbsp;")).trimmed();
        rows.push_back(cells);
    }
    return rows;
}

// Searching with indexOf lets a row start inside another row. For
// "<tr><td>A<table><tr><td>5</td></tr></table></td></tr>" the rows come out as ["A5"] and then
// ["5"], because the outer row ends at the inner "</tr>".
std::vector<QStringList> TableRows(const QString& html, const QString& lineBreak)
{
    std::vector<QStringList> rows;
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression br(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    // Each row from its "<tr" to the first "</tr>" after it: a row holding a
    // table reads into that table's first row (a boxed total beside its
    // caption reads as the caption's row), and that first row is read again
    // on its own.
    for (qsizetype at = html.indexOf(QLatin1String("<tr")); at >= 0; at = html.indexOf(QLatin1String("<tr"), at + 3)) {
        // A "<tr" with no "</tr>" after it ends the scan, and the rows already read are kept.
        const qsizetype end = html.indexOf(QLatin1String("</tr>"), at);
        if (end < 0)
            break;
        const QString row = html.mid(at, end - at);
        QStringList cells;
        for (auto c = cell.globalMatch(row); c.hasNext();) {
            // The cell is split at each "<br>" before the tags are removed, so line breaks
            // survive. For example, "a<br/> b" reads as "a\nb" with lineBreak "\n" and as "ab"
            // with the default.
            QStringList lines = c.next().captured(1).split(br);
            for (QString& line : lines)
                line = line.remove(tag).simplified().replace(QLatin1String("&nbsp;"), QLatin1String(" ")).trimmed();
            cells << lines.join(lineBreak);
        }
        rows.push_back(cells);
    }
    return rows;
}

QStringList JoinedRows(const std::vector<QStringList>& rows)
{
    QStringList joined;
    for (const QStringList& cells : rows)
        joined << cells.join(QLatin1Char('|'));
    return joined;
}

// TableRows is called with an empty lineBreak here, so the lines of a cell are joined with
// nothing. The first matching row in document order wins.
QStringList TableRowOf(const QString& html, const QString& first)
{
    for (const QStringList& cells : TableRows(html))
        if (!cells.isEmpty() && cells[0] == first)
            return cells;
    return {};
}

// Example: "<tr><td rowspan=2>a</td><td>b</td></tr><tr><td>c</td></tr>". The rowspan puts 1 into
// carried[1], so row 0 counts 1+1 and row 1 starts at 1 and adds c, giving widths [2, 2].
std::vector<std::vector<int>> TableRowWidths(const QString& html)
{
    static const QRegularExpression table(QStringLiteral("<table[^>]*>(.*?)</table>"),
                                          QRegularExpression::DotMatchesEverythingOption
                                              | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption
                                            | QRegularExpression::CaseInsensitiveOption);
    // This pattern matches only the opening tags of td and th and captures their attributes for
    // the span search; the quotes around a span value are optional.
    static const QRegularExpression cell(QStringLiteral("<t[dh]([^>]*)>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression span(QStringLiteral("(col|row)span\\s*=\\s*['\"]?(\\d+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    std::vector<std::vector<int>> widths;
    for (auto t = table.globalMatch(html); t.hasNext();) {
        std::vector<int> rows;
        std::vector<int> carried;  // per row below: the columns rowspans take in it
        for (auto r = row.globalMatch(t.next().captured(1)); r.hasNext();) {
            const size_t at = rows.size();
            // The row starts from the columns that rowspans above carry into it, or from 0 when no
            // span reaches this far down.
            int width = at < carried.size() ? carried[at] : 0;
            for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();) {
                int cols = 1, down = 1;
                for (auto a = span.globalMatch(c.next().captured(1)); a.hasNext();) {
                    const auto m = a.next();
                    (m.captured(1).toLower() == QLatin1String("col") ? cols : down) = m.captured(2).toInt();
                }
                width += cols;
                // carried grows to cover the last row that this cell's rowspan reaches, and new
                // entries start at 0.
                if (carried.size() < at + down)
                    carried.resize(at + down, 0);
                for (int below = 1; below < down; ++below)
                    carried[at + below] += cols;
            }
            rows.push_back(width);
        }
        widths.push_back(rows);
    }
    return widths;
}

// The second row is empty when the match is the last row; both rows are empty when no first cell
// matches.
std::pair<QStringList, QStringList> PageRowPair(const CString& html, const QString& first)
{
    const std::vector<QStringList> rows = PageRows(html);
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].isEmpty() && rows[i][0] == first)
            return {rows[i], i + 1 < rows.size() ? rows[i + 1] : QStringList()};
    return {};
}

// The text is read before WM_CLOSE, and Settle lets the close finish. With no report in front,
// nothing is closed and the result is empty.
QString ShownReportText(afxtest::MdiProgram& program)
{
    auto* report = program.Active<CReportView>();
    if (!report)
        return QString();
    const QString text = report->GetPage()->Browser()->toPlainText();
    report->GetParentFrame()->SendMessage(WM_CLOSE);
    program.Settle();
    return text;
}

SavedReport SaveShownReport(afxtest::MdiProgram& program, const QString& picture)
{
    SavedReport saved;
    auto* report = program.Active<CReportView>();
    if (!report)
        return saved;
    saved.text = report->GetPage()->Browser()->toPlainText();
    // The temporary directory, and the PDF inside it, are removed when the function returns, so
    // only the figures read here outlive the call.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("страница.pdf"));
    afxtest::InteractionScript script;
    // The step answers the "savefile" request with the temporary path and result 1. It must be
    // registered before the action fires, because the request comes up inside trigger().
    script.chooser(QStringLiteral("savefile"), [&](afxtest::DialogStep& d) {
        d.request().answer = CString(path);
        d.request().result = 1;
    });
    // Without a "pdf" action no file is written, the open below fails, and saved, pages and across
    // keep their defaults.
    if (QAction* pdf = report->GetPage()->findChild<QAction*>(QStringLiteral("pdf")))
        pdf->trigger();
    script.verify();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // Reading as Latin-1 maps each byte to one character, so the binary PDF can be searched as
        // text.
        const QString body = QString::fromLatin1(file.readAll());
        saved.saved = body.startsWith(QLatin1String("%PDF-"));
        // The negative lookahead counts "/Type /Page" objects but not "/Type /Pages".
        saved.pages = int(body.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
        const QRegularExpressionMatch box =
            QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(body);
        // Only the first MediaBox is read. For example, "[0 0 842 595]" gives 842 > 595, so across
        // is true.
        saved.across = box.hasMatch() && box.captured(1).toDouble() > box.captured(2).toDouble();
    }
    program.Settle();
    // The picture is taken after Settle so that pending events are handled before the window is
    // grabbed.
    const QImage image = afxtest::grab(report->GetParentFrame());
    saved.colours = afxtest::distinctColours(image);
    // The PNG goes beside the test executable; an empty name saves nothing.
    if (!picture.isEmpty())
        image.save(QCoreApplication::applicationDirPath() + "/" + picture);
    return saved;
}

} // namespace ledgertest
