#include "PaySummary.h"

#include "CheckLists.h"
#include "FormPieces.h"
#include "PayrollPage.h"
#include "appcore.h"
#include "ndbcore.h"

#include <charconv>
#include <cstring>
#include <string>

namespace npaymar {

std::vector<SummaryKey> TickedKeys(const CCellwork& list)
{
    std::vector<SummaryKey> keys;
    for (long r = 0; r < list.GetNRows(); ++r) {
        if (!list.GetBCheck(r))
            continue;
        const CString key = naddviews::WholeNumber(list.GetCellValue(0, r));
        if (!key.IsEmpty())
            keys.push_back({key, list.GetCellValue(1, r)});
    }
    return keys;
}

void ShowSummaryPages(const CCellwork& outer, const CCellwork& inner, const char* titleFormat, int direct,
                      const char* where, const SummaryPageWriter& write)
{
    CWaitCursor wait;
    const std::vector<SummaryKey> outerKeys = TickedKeys(outer);
    const std::vector<SummaryKey> innerKeys = TickedKeys(inner);
    SummaryWalk walk;
    for (const SummaryKey& o : outerKeys) {
        for (const SummaryKey& i : innerKeys) {
            const CString title = FormatText(titleFormat, o.name, i.name);
            PayrollPage page(11, title);
            BOOL written = FALSE;
            try {
                written = write(walk, page, o, i);
            } catch (...) {
                AfxReportCurrentException(where);
                page.MarkCut();
                written = page.IsStarted();
            }
            if (written)
                page.Show(title, direct ? -2 : -1);
        }
    }
}

const CString& SummaryWalk::Institution()
{
    if (!m_read) {
        m_institution = GetConstant("ORG_NAME", 0);
        m_read = true;
    }
    return m_institution;
}

std::string SummaryHeadHtml(const SummaryHead& head, const CString& institution)
{
    // Made as the page's UTF-8 at once, its fixed words copied in as they
    // stand: built as a text and turned into the file's bytes afterwards,
    // the head of each page cost some 90,000 instructions.
    const std::string span0 = std::to_string(head.spans[0]);
    std::string html;
    html.reserve(2048);
    html += "<table width=740 cellpadding=0 cellspacing=0 border=0>";
    // Every row of the page's table spans the same columns, so the heading
    // and the data table take the page's whole width.
    html += "<tr><td align=center colspan=" + span0 + "><b><font size=4>";
    html += FormatText(head.heading, HtmlText(GetMonthName(g_lMonth)), int(g_lYear)).ToStdString();
    html += "</font></b></td></tr>";
    html += "<tr><td align=center colspan=" + span0 +
            "><br><table width=100% cellpadding=0 cellspacing=0 border=0>"
            "<tr><td width=50% colspan=" +
            std::to_string(head.spans[1]) + " valign=top style=\"white-space:nowrap\">";
    html += "Учреждение (централизованная бухгалтерия): ";
    html += HtmlText(institution).ToStdString();
    html += "<br>Структурное подразделение: ";
    html += HtmlText(head.unit).ToStdString();
    html += "<br>Раздел (подраздел): 301<br>Целевая статья<br>Вид расходов СМЕТА БК РФ 110110"
            "<br>Единица измерения: рубли";
    for (const CString& line : head.lines) {
        html += "<br>";
        html += line.ToStdString();
    }
    html += "</td><td width=50% colspan=" + std::to_string(head.spans[2]) + " align=right valign=top>";
    html += GetOKUD("", nullptr, nullptr).ToStdString();
    html += "</td></tr></table></td></tr>";
    html += "<tr><td colspan=" + span0 + "><br><table width=100% cellpadding=0 cellspacing=0 border=1>";
    return html;
}

CString SummaryConstant(CString text)
{
    text.GetString();
    return text;
}

const char* SummaryTail()
{
    return "</table></td></tr></table>";
}

namespace {

const QLatin1String kNumberOpen("<td align=right style=\"white-space:nowrap\">");
const QLatin1String kNumberClose("&nbsp;</td>");
const QLatin1String kNameOpen("<td style=\"white-space:nowrap\">&nbsp;");
const QLatin1String kCentredOpen("<td align=center style=\"white-space:nowrap\">&nbsp;");
const QLatin1String kClose("</td>");

void AppendCell(QString& html, QLatin1String open, const CString& text, QLatin1String close)
{
    html += open;
    html += HtmlText(text).ToQString();
    html += close;
}

void AppendBytes(std::string& html, QLatin1String bytes)
{
    html.append(bytes.data(), size_t(bytes.size()));
}

// A text of the database or the user in the page's UTF-8, escaped as
// HtmlText escapes it, written straight into the page's bytes: a name's
// UTF-8 made apart first (and freed) cost as much as the rest of its cell.
// A text with a lone surrogate goes the long way, as toUtf8 writes it.
void AppendText(std::string& html, const QString& text)
{
    const size_t start = html.size();
    const char16_t* c = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* const end = c + text.size();
    for (; c != end; ++c) {
        const char32_t u = *c;
        if (u < 0x80) {
            switch (u) {
            case u'<': html += "&lt;"; break;
            case u'>': html += "&gt;"; break;
            case u'&': html += "&amp;"; break;
            case u'"': html += "&quot;"; break;
            default: html.push_back(char(u));
            }
        } else if (u < 0x800) {
            html.push_back(char(0xC0 | (u >> 6)));
            html.push_back(char(0x80 | (u & 0x3F)));
        } else if (u < 0xD800 || u > 0xDFFF) {
            html.push_back(char(0xE0 | (u >> 12)));
            html.push_back(char(0x80 | ((u >> 6) & 0x3F)));
            html.push_back(char(0x80 | (u & 0x3F)));
        } else if (u < 0xDC00 && c + 1 != end && c[1] >= 0xDC00 && c[1] <= 0xDFFF) {
            const char32_t p = 0x10000 + ((u - 0xD800) << 10) + (char32_t(c[1]) - 0xDC00);
            ++c;
            html.push_back(char(0xF0 | (p >> 18)));
            html.push_back(char(0x80 | ((p >> 12) & 0x3F)));
            html.push_back(char(0x80 | ((p >> 6) & 0x3F)));
            html.push_back(char(0x80 | (p & 0x3F)));
        } else {
            html.resize(start);
            const QByteArray utf8 = text.toHtmlEscaped().toUtf8();
            html.append(utf8.constData(), size_t(utf8.size()));
            return;
        }
    }
}

void AppendCell(std::string& html, QLatin1String open, const CString& text, QLatin1String close)
{
    AppendBytes(html, open);
    AppendText(html, text.ToQString());
    AppendBytes(html, close);
}

CString Cell(QLatin1String open, const CString& text, QLatin1String close)
{
    QString cell;
    AppendCell(cell, open, text, close);
    return CString(cell);
}

} // namespace

CString NumberCell(const CString& text)
{
    return Cell(kNumberOpen, text, kNumberClose);
}

CString NameCell(const CString& text)
{
    return Cell(kNameOpen, text, kClose);
}

CString CentredCell(const CString& text)
{
    return Cell(kCentredOpen, text, kClose);
}

CString CaptionCell(const char* text, const char* attributes)
{
    return CString("<td align=center style=\"white-space:nowrap\"") + (attributes && *attributes ? " " : "") +
           attributes + ">" + text + "</td>";
}

CString PersonCaptions()
{
    return CaptionCell("Таб<br>№", "rowspan=2") + CaptionCell("Ф.И.О.", "rowspan=2") +
           CaptionCell("Должность", "rowspan=2") + CaptionCell("Ра<br>зр.", "rowspan=2");
}

SummaryRow::SummaryRow(std::string& rows) : m_html(rows), m_start(rows.size())
{
    m_html += "<tr>";
}

SummaryRow::~SummaryRow()
{
    if (!m_ended)
        m_html.resize(m_start);
}

SummaryRow& SummaryRow::Number(const CString& text)
{
    AppendCell(m_html, kNumberOpen, text, kNumberClose);
    return *this;
}

SummaryRow& SummaryRow::Figure(std::string_view figure)
{
    AppendBytes(m_html, kNumberOpen);
    m_html.append(figure);
    AppendBytes(m_html, kNumberClose);
    return *this;
}

SummaryRow& SummaryRow::Name(const CString& text)
{
    AppendCell(m_html, kNameOpen, text, kClose);
    return *this;
}

SummaryRow& SummaryRow::Centred(const CString& text)
{
    AppendCell(m_html, kCentredOpen, text, kClose);
    return *this;
}

SummaryRow& SummaryRow::Person(RowFields& fields, _RecordsetPtr& row, const CString& key)
{
    return Number(key).Name(fields.Text(row, "fio")).Name(fields.Text(row, "idol")).Centred(fields.Text(row, "raz"));
}

void SummaryRow::End()
{
    m_html += "</tr>";
    m_ended = true;
}

std::string_view RepeatedFigure::Text(double value)
{
    // The same bits, not the same number: 0 and -0 may be written apart.
    if (!m_written || std::memcmp(&value, &m_value, sizeof value) != 0) {
        m_text = m_bytes ? m_bytes(value) : m_write(value).ToStdString();
        m_value = value;
        m_written = true;
    }
    return m_text;
}

CString TotalsRow(const char* caption, int span, const CString& cells)
{
    return FormatText("<tr><td colspan=%d align=right><b>%s</b>&nbsp;</td>", span, caption) + cells + "</tr>";
}

double Rounded(double value)
{
    // The number FormatNumber(value, "", 2) reads back as, without its text.
    return RoundKopecks(value);
}

CString Amount(double value)
{
    return FormatNumber(value, "", 2);
}

RoundedAmount RoundAmount(double value)
{
    // The bytes RoundKopecks reads its number from are Amount's text of
    // that number: the amount is rounded once for both.
    RoundedAmount amount;
    amount.text = RoundedNumberBytes(value, 2);
    std::from_chars(amount.text.data(), amount.text.data() + amount.text.size(), amount.value);
    return amount;
}

std::string_view RoundedAmount::Shortest() const
{
    // The text has two decimals: without its trailing zeros, and its point
    // when none is left, it is the value's shortest text.
    std::string_view shortest = text;
    while (shortest.ends_with('0'))
        shortest.remove_suffix(1);
    if (shortest.ends_with('.'))
        shortest.remove_suffix(1);
    return shortest;
}

CString DaysText(double days)
{
    // The shortest text has no trailing zeros: whole days come without a point.
    return ftoa(days);
}

std::string ShortestBytes(double value)
{
    return ShortestNumberBytes(value);
}

std::string AmountBytes(double value)
{
    return RoundedNumberBytes(value, 2);
}

std::string RateBytes(double rate)
{
    return RoundedNumberBytes(rate, 3);
}

BOOL WriteSummaryPage(SummaryWalk& walk, PayrollPage& page, const SummaryPage& parts)
{
    if (!page.Start())
        return FALSE;
    // The head, the captions, the rows, the table's end and the note go to
    // the file in one write, each piece in the file's UTF-8 as it is.
    const std::string head = SummaryHeadHtml(parts.head, walk.Institution());
    const CString note = parts.note.IsEmpty() ? CString() : "<p>" + parts.note + "</p>";
    const QByteArrayView totals = parts.unread.IsEmpty() ? QByteArrayView(parts.totals.GetString()) : QByteArrayView();
    if (!page.WriteUtf8({QByteArrayView(head.data(), qsizetype(head.size())), parts.captions.GetString(),
                         QByteArrayView(parts.rows.data(), qsizetype(parts.rows.size())), totals, SummaryTail(),
                         note.GetString()}))
        return FALSE;
    if (!parts.unread.IsEmpty())
        page.MarkCut(parts.unread);
    return TRUE;
}

bool ReadSummaryRows(const CString& sql, const std::function<void(RowFields& fields, _RecordsetPtr& row)>& read)
{
    RowFields fields;
    return ForEachRow(sql, [&](_RecordsetPtr& row) { read(fields, row); }) >= 0;
}

double ReadFigure(const CString& sql, bool& ok)
{
    bool read = true;
    const CString text = ExecuteMony(sql, read);
    if (!read)
        ok = false;
    return atof(text);
}

} // namespace npaymar
