/*
 * Assembles a stock report as HTML text and shows it. The constructor starts the page with the
 * header and head row. AddRows and AddRow append rows in alternating colours, and Read turns any
 * read failure into a lasting incomplete mark. Html closes the tables, adding the footer and, when
 * incomplete, a warning. The free functions build a material report's head and first cells and
 * show the finished page.
 */
#include "StockReportPage.h"

#include "CheckList.h"
#include "appcore.h"
#include "ndbcore.h"
#include "ReportRows.h"

namespace nstovan {

// Returns the text itself when it holds none of <, >, & or ", and an escaped copy otherwise.
CString HtmlText(const CString& text)
{
    // Most names hold nothing to escape: they are kept as they are, not copied.
    for (const QChar c : text.ToQString())
        if (c == u'<' || c == u'>' || c == u'&' || c == u'"')
            return CString(text.ToQString().toHtmlEscaped());
    return text;
}

StockReportPage::StockReportPage(const CString& header, const CString& head) : m_html(header + head) {}

// done stays false when ReadReportRows fails or part returns false. m_incomplete is never reset,
// so once set, every later Read returns FALSE even when it succeeds.
BOOL StockReportPage::Read(const std::function<bool()>& part)
{
    bool done = false;
    if (!ReadReportRows(kStockReportHandler, [&] { done = part(); }) || !done)
        m_incomplete = true;
    return done && !m_incomplete;
}

BOOL StockReportPage::AddRows(const CString& sql, const std::function<CString(_RecordsetPtr& row)>& cells)
{
    return Read([&] {
        // A negative count from ForEachRow is a failed read, which makes the part return false.
        return ForEachRow(sql, [&](_RecordsetPtr& row) {
                   const CString text = cells(row);
                   if (!text.IsEmpty())  // else a record the report leaves out
                       AddRow(text);
               }) >= 0;
    });
}

void StockReportPage::AddRow(const CString& cells)
{
    // The row's markup made text once; the row goes on the end of the page.
    static const CString light("<tr bgcolor=#eeeeee>"), dark("<tr bgcolor=#dddddd>"), close("</tr>");
    // The colour flips before the row is written, so the first row is light and the second dark.
    m_light = !m_light;
    m_html += m_light ? light : dark;
    m_html += cells;
    m_html += close;
}

CString StockReportPage::Html() const
{
    // Closes the data table, adds the footer and any warning, then closes the outer cell and table
    // opened by the header.
    CString html = m_html + "</table>" + m_footer;
    if (m_incomplete)
        html += "<p><font color=red><b>Отчет неполный: строки прочитаны не все (см. сообщение об ошибке).</b>"
                "</font></p>";
    return html + "</td></tr></table>";
}

CString MaterialHead(const CString& cells)
{
    return "<table width=100% border=1 cellpadding=0 cellspacing=0><tr bgcolor=#CCCCFF><td width=60 align=center>"
           "<b>н/п</b></td><td align=center><b>Наименование</b></td><td align=center width=70><b>Ед.изм.</b></td>" +
        cells + "</tr>";
}

void AppendFigureCell(CString& cells, const CString& text)
{
    static const CString open("<td align=right>"), close("&nbsp;</td>");
    cells += open;
    cells += text;
    cells += close;
}

CString MaterialCells(RowFields& fields, _RecordsetPtr& row)
{
    static const CString nameOpen("<td>&nbsp;"), nameClose("</td>");
    CString cells;
    AppendFigureCell(cells, fields.Text(row, "id"));
    cells += nameOpen;
    cells += HtmlText(fields.Text(row, "name"));
    cells += nameClose;
    AppendFigureCell(cells, HtmlText(fields.Text(row, "iei")));
    return cells;
}

void ShowStockReport(const CString& html, const char* title, int landscape, int fontSize)
{
    CHelpers::DisplayMessage(html, title, landscape, fontSize, "#f5f5FF", -1, -1);
}

} // namespace nstovan
