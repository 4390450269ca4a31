// A page with a long table (a register of thousands of postings) laid out in
// parts: Qt lays a table out whole, every cell measured and laid out again
// for each width pass, so one table of thousands of rows holds the window
// for many seconds before its first sheet shows, and again for the PDF. Cut
// into tables of a few sheets' rows each, standing one under the other at the
// page's top level, the page is laid out part by part: the window shows its
// first sheet at once and lays the rest out in slices of its event loop.
//
// The parts look as the one table did: every part takes the same column
// widths, measured on the table's head, its first rows and the rows with the
// longest text of each column, at the width the page is laid out at (the
// window's, the sheet's); the parts join without a gap, and on paper the
// head of the table comes again on every sheet as it did.
#pragma once

#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextLength>

#include <map>
#include <vector>

class QTextDocument;
class QTextTable;
class QTextTableFormat;
class QWidget;

namespace appcore {

// A table of at least this many rows is cut, into parts of kRowsOfAPart.
inline constexpr int kRowsToCut = 400;
inline constexpr int kRowsOfAPart = 40;

struct CutPage {
    struct Table {
        int firstTable = 0;  // among the tables at the page's top level
        int parts = 0;
        QString measure;     // a table of the head and the widest rows
        QString seam;        // two parts of one row each, and the same row twice in one
        QString whole;
    };
    // Where a part after the first of a cut table begins in `html` (its
    // table's tag), and its table among the tables at the page's top level.
    struct Seam {
        qsizetype at = 0;
        int table = 0;
    };
    QString html;            // the whole page, its long tables cut
    QString first;           // the page up to its first parts only (the first sheets)
    QString opening;         // the page's head and the opening of its body, if any
    int tables = 0;          // tables at the top level of `html`
    int firstTables = 0;     // and of `first`
    std::vector<Table> cut;
    std::vector<Seam> seams; // in the page's order
    bool Cut() const { return !cut.empty(); }
};

// Cuts each long table at the page's top level into parts (a table with rows
// spanning several, or with bodies of its own, stays whole).
CutPage CutLongTables(const QString& html, int rowsToCut = kRowsToCut, int rowsOfAPart = kRowsOfAPart);

// Marks the parts in a document made of `cut.html` (`first`: of `cut.first`)
// so that they keep one look however the document is copied; false when the
// document's tables are not those of the page (it stays as it is).
bool MarkCutTables(QTextDocument& doc, const CutPage& cut, bool first = false);

// Sets `html` into `doc` with its long tables cut and marked.
void SetPageCut(QTextDocument& doc, const QString& html);

// Gives the parts of every cut table the column widths the whole table takes
// at `width` (document units), and leaves the page with no width, to be laid
// out once at the width the caller sets; false (nothing done) on a page with
// no cut table.
bool EvenCutTables(QTextDocument& doc, double width);

// A cut page in pieces laid out apart, each a page of its own (the report
// window lays them out on several threads at once and shows them one under
// the other): the first sheets (`CutPage::first`), then pieces that each
// begin at a seam between two parts of a cut table, the last one running to
// the page's end.
struct PagePiece {
    QString html;
    int firstTable = 0;      // its first table among the whole page's top-level tables
    int tables = 0;          // and how many it holds
    int cut = -1;            // the cut table its first table is a part of (none for the first piece)
};
// At most `pieces` pieces, of about as many parts each.
std::vector<PagePiece> CutPagePieces(const CutPage& cut, int pieces);
// Marks the parts in a document made of a piece's page as MarkCutTables does,
// except that its first table, which the piece before it ends above, keeps
// its place; false when the document's tables are not those of the piece.
bool MarkPiece(QTextDocument& doc, const CutPage& cut, const PagePiece& piece);

// The column widths of the parts of each cut table (by its number, from 1)
// at `width`, measured once on its head and widest rows as EvenCutTables
// does, laid out as `like` lays its page out.
using CutWidths = std::map<int, QList<QTextLength>>;
CutWidths MeasureCutTables(const CutPage& cut, const QTextDocument& like, double width);
// Gives the parts in `doc` those widths and leaves the page with no width;
// false when it has no part.
bool SetCutWidths(QTextDocument& doc, const CutWidths& widths);

// Where a laid-out piece begins and ends: the top of the text of its first
// table's first row and the bottom of the text of its last table's last row.
struct PieceEdges {
    double firstText = 0;
    double lastBottom = 0;
    double height = 0;
};
PieceEdges MeasurePiece(const QTextDocument& doc);
// How far below the text of a part's last row the text of the next part's
// first row stands on the whole page laid out as `like`: a piece that begins
// with a part is put so far below the piece before it, as if they were one
// page.
double PartLead(const QTextDocument& like, const CutPage::Table& table);

// The cut table a table of the page is a part of (numbered from 1), 0 when
// the table is whole.
int CutTableOf(const QTextTable& table);

// The room the outer lines of a table whose lines the sheets draw take left
// of its first column and right of its last. The text layout lays such lines
// outside the columns; the sheets keep their room inside the outer cells'
// padding, so a column of a set width must be set that much wider to keep
// its text where the layout put it. Kept in the table's format, so that the
// widths set later (the parts of a cut table) take it too.
void SetLinesRoom(QTextTableFormat& format, double left, double right);
// The room of the table's outer lines within its column `column` (0 for a
// column inside the table or a table whose lines the layout draws).
double LinesRoom(const QTextTableFormat& format, int column, int columns);

// The cells of a table told apart by where each begins in the document:
// QTextTableCell::row() and column() look a cell up among all the table's
// cells by its position each time they are asked, and a cell's
// firstCursorPosition() measures where a cursor would stand on its line;
// the walks of every cell of a page of a thousand rows after its layout
// (the widths, the rows' tops) spent their time there. A cell spanning
// several rows or columns stands at each of them with the one position it
// begins at.
class TableCells {
public:
    explicit TableCells(const QTextTable& table);
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    // Where the cell at (r, c) begins in the document (its first position).
    int At(int r, int c) const { return m_first[size_t(r) * size_t(m_columns) + size_t(c)]; }
    // Whether the cell at (r, c) begins there (not spanned from above or the left).
    bool BeginsAt(int r, int c) const
    {
        const int at = At(r, c);
        return (c == 0 || At(r, c - 1) != at) && (r == 0 || At(r - 1, c) != at);
    }
    int RowSpan(int r, int c) const;
    int ColumnSpan(int r, int c) const;
    // The first block of the cell at (r, c).
    QTextBlock FirstBlock(int r, int c) const;

private:
    const QTextDocument* m_doc;
    int m_rows;
    int m_columns;
    std::vector<int> m_first;
};

class ReportPage;

// A report window given a page with a long table (ReportPage::SetPage) shows
// its first sheets at once: the page up to the end of the table's second
// part. The rest is laid out meanwhile in pieces (CutPagePieces), several at
// once on worker threads, each shown under the one before it as soon as that
// one is shown, the window's tool bar saying "Разметка листов: N %"; the
// whole page is read into the browser's document on a worker too, for
// printing, the PDF and the page's text, but never laid out at the window's
// width (Qt lays one document out on one thread: several seconds for a busy
// month's journal).
// Whether the whole page is in the window (read), and laid out whole (every
// piece shown).
bool WholePageIn(const ReportPage& page);
bool LaidOutWhole(const ReportPage& page);
// The pieces the window shows of a page with a long table, each laid out
// apart, and where each stands on the page it shows (none for a page the
// browser shows whole).
struct ShownPiece {
    const QTextDocument* doc = nullptr;
    double top = 0;
};
std::vector<ShownPiece> ShownPieces(const ReportPage& page);
// The widget the page is painted on (the browser's viewport, or that of the
// pieces of a long page).
QWidget* PageViewport(const ReportPage& page);
// Waits until the whole page is in the window (printing and saving it do),
// showing the long-work window "Подготовка страницы" after a second; false
// when the user cancelled.
bool WaitForWholePage(ReportPage& page);
// Waits for the workers still reading the pages of windows closed meanwhile
// (the program's end, tests): a closed window's page goes when its worker ends.
void WaitForDroppedPages();

} // namespace appcore
