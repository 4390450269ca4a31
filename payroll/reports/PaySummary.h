// What the month's pay summary sheets ("Сводная ведомость") share: a page per
// ticked pair of two lists (departments outer, sheets or categories inner,
// both in row order), each through a temporary file into the report window;
// the common head of a page (the heading with the month and year, the
// institution, the department's line, the budget lines, the form code on
// the right); the cells; the rounding of amounts.
//
// A page whose figures or rows could not all be read says so ("Отчет
// неполный") and prints no totals row; the other pages still come. The keys
// of the lists reach SQL only as whole numbers.
#pragma once
#include "afx.h"
#include "ado.h"
#include "gridbase.h"
#include "ndbcore.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace npaymar {

class PayrollPage;

// A ticked row of a list: its key (a whole number) and its name.
struct SummaryKey {
    CString key;
    CString name;
};

// The ticked rows of a list in row order; a row whose key is no whole number
// is left out.
std::vector<SummaryKey> TickedKeys(const CCellwork& list);

// What the pages of one printing share, read once for all of them: the
// institution's name in every page's head, read at the first page that
// asks for it.
class SummaryWalk {
public:
    const CString& Institution();

private:
    bool m_read = false;
    CString m_institution;
};

// Writes one page of a pair into `page`, which it starts itself (a page it
// does not start is skipped without a word). FALSE gives the page up
// unshown (a write failed).
using SummaryPageWriter =
    std::function<BOOL(SummaryWalk& walk, PayrollPage& page, const SummaryKey& outer, const SummaryKey& inner)>;

// The pages of every ticked pair, each titled by `titleFormat` with the two
// names and shown (`direct`: printed at once). An error escaping a page is
// told under `where` ("*** Unhandled Exception from <where>***" with its
// cause); what the page holds is shown, marked incomplete.
void ShowSummaryPages(const CCellwork& outer, const CCellwork& inner, const char* titleFormat, int direct,
                      const char* where, const SummaryPageWriter& write);

// The head of a page: the heading's "%s %dг." filled with the working month
// and year, the columns the head's rows span (`spans`: the block's row, its
// left cell, the form code's cell), the department's line text and the
// sheet's own lines after the budget lines. Ends opening the data table;
// made as the page's UTF-8.
struct SummaryHead {
    const char* heading;
    int spans[3];
    CString unit;               // "Столовая, Основная"
    std::vector<CString> lines; // HTML, one a line
};
std::string SummaryHeadHtml(const SummaryHead& head, const CString& institution);
// A piece that is the same on every page (a sheet's captions), kept in a
// static by its sheet: given back with its UTF-8 made, which each page's
// copy then shares.
CString SummaryConstant(CString text);
// Closes the data table and the page's table.
const char* SummaryTail();

// Cells of the data rows: right-aligned numbers, left-aligned names, centred
// texts, none broken over two lines (a word or number split misreads);
// database texts are escaped.
CString NumberCell(const CString& text);
CString NameCell(const CString& text);
CString CentredCell(const CString& text);
// A caption cell ("colspan=2", "rowspan=2" as `attributes`).
CString CaptionCell(const char* text, const char* attributes = "");
// The first four captions of a two-row head ("Таб №", "Ф.И.О.",
// "Должность", "Ра зр."), each over both rows.
CString PersonCaptions();

// A data row appended to the page's rows, its cells in order as the cell
// functions above make them: a page has a dozen cells a row. The rows are
// the page's UTF-8 as it goes to the file: a cell's markup is copied in as it
// stands, and a figure's digits without a text between. A row not ended (its
// read failed) is taken back off the rows.
class SummaryRow {
public:
    explicit SummaryRow(std::string& rows);
    ~SummaryRow();
    SummaryRow(const SummaryRow&) = delete;
    SummaryRow& operator=(const SummaryRow&) = delete;
    SummaryRow& Number(const CString& text);
    // A figure as written (digits, a point, a sign, commas between the
    // thousands): right-aligned as Number, with nothing in it to escape.
    SummaryRow& Figure(std::string_view figure);
    SummaryRow& Name(const CString& text);
    SummaryRow& Centred(const CString& text);
    // The first four cells of a person's row: the key, the name (fio), the
    // position (idol), the grade (raz).
    SummaryRow& Person(RowFields& fields, _RecordsetPtr& row, const CString& key);
    // Closes the row.
    void End();

private:
    std::string& m_html;
    size_t m_start;
    bool m_ended = false;
};

// The text of a column's figure, written again only when the figure differs
// from the row above: the rates, salaries and days of a page repeat from row
// to row (the positions of a department share them).
class RepeatedFigure {
public:
    using Writer = CString (*)(double value);
    // A writer of the figure's bytes at once (the figures of the page's
    // rows): a text between cost a third of each figure written.
    using BytesWriter = std::string (*)(double value);
    explicit RepeatedFigure(Writer write) : m_write(write) {}
    explicit RepeatedFigure(BytesWriter write) : m_bytes(write) {}
    std::string_view Text(double value);

private:
    Writer m_write = nullptr;
    BytesWriter m_bytes = nullptr;
    bool m_written = false;
    double m_value = 0;
    std::string m_text;
};

// The totals row: `caption` over `span` columns, then the cells.
CString TotalsRow(const char* caption, int span, const CString& cells);

// An amount rounded to kopecks as the sheets print it (FormatNumber with two
// decimals, read back).
double Rounded(double value);
// An amount with two decimals ("7500.00").
CString Amount(double value);
// An amount rounded to kopecks with its text, from one rounding: `value` is
// Rounded's number, `text` Amount's text of it.
struct RoundedAmount {
    double value = 0;
    std::string text;
    // The shortest text of the value, as ftoa writes it ("7500", "62.5").
    std::string_view Shortest() const;
};
RoundedAmount RoundAmount(double value);
// Days worked as counted: whole days without decimals ("21"), others as
// they are ("20.5").
CString DaysText(double days);
// The bytes of the figures' texts, for a RepeatedFigure: ftoa's shortest
// text (DaysText's too), Amount, and a rate with three decimals
// (FormatNumber(rate, "-", 3)).
std::string ShortestBytes(double value);
std::string AmountBytes(double value);
std::string RateBytes(double rate);

// A page as read: its head and captions, the data rows, the totals row and
// a note under the table. `unread` names what could not be read (a header
// figure, or the rows when the walk was cut short): the page then says it is
// incomplete and has no totals row.
struct SummaryPage {
    SummaryHead head;
    CString captions;
    std::string rows; // one after another, as SummaryRow makes them
    CString totals;
    CString note;
    CString unread;
};
// Starts `page` and writes it whole; FALSE when a write failed.
BOOL WriteSummaryPage(SummaryWalk& walk, PayrollPage& page, const SummaryPage& parts);

// Reads the rows of a statement, each by `read`; false when the walk was cut
// short (reported), the rows read before kept. `read` reads the fields of
// its row through `fields`, which knows the statement's columns by name
// after its first row.
bool ReadSummaryRows(const CString& sql,
                     const std::function<void(RowFields& fields, _RecordsetPtr& row)>& read);

// The figure of an ExecuteMony statement or "" and ok false; a failure is
// reported by the layer.
double ReadFigure(const CString& sql, bool& ok);

} // namespace npaymar
