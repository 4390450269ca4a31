// How a report page goes onto paper: one layout for the printer and the PDF,
// built on the same prepared page the report window shows.
//
// A page is laid out once, unpaged, on the sheet's printable width, and cut
// into sheets by its own lines and rows. Where its tables need
// more (a fixed width wider than the sheet, or columns that cannot be narrower
// than their widest number, date, code or word), the whole page is laid out at
// the width it needs and scaled down to the sheet; a page that would need less
// than kLandscapeBelow of its size on a portrait sheet, or whose letters would
// come out smaller than kReadablePoints there, goes across the sheet, unless
// its form asked for one orientation. Nothing breaks inside a word or a
// number: lines break only between words, and figures grouped by blanks are
// held together. Heads marked <thead> repeat on every sheet; a table whose
// style says "page-break-inside:avoid" goes whole onto a sheet where it fits on
// one (an employee's pay slip), as a small table always does. A short tail (the
// signatures, the date line) that would fall alone on a last sheet, or split
// over two, is drawn in a little smaller so that it stays with what it closes;
// empty sheets at the end (a page break after the last block) are not printed.
// The lines of a table with collapsed borders are drawn by the sheets
// themselves, where the text layout would have drawn them (PageGrids).
#pragma once

#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QTextDocument;

namespace appcore {

// A page smaller than this on portrait paper goes across the sheet, as does
// a page whose smallest letters would be drawn smaller than kReadablePoints.
inline constexpr double kLandscapeBelow = 0.6;
// The most a page is drawn in smaller to keep its tail on the sheet before.
inline constexpr double kTailShrinkAtMost = 0.88;

// A page as the report window shows and prints it: blanks between figures,
// after "№" and before a year's "г." made unbreakable, and no line end after
// the slash of what a user typed as a closing tag ("&lt;/b&gt;") (text between
// tags only; the head and styles stay as they are); a cell's `nowrap` made its
// style, and a table asked to be kept whole marked so for the layout.
QString PageHtmlForPaper(const QString& html);

// The part of the laid-out page one sheet shows, and the heads of the tables
// running on over it, drawn above that part in their order; document units.
struct PageSheet {
    struct Head {
        double top;
        double bottom;
    };
    double top = 0;
    double bottom = 0;
    std::vector<Head> heads;
};

// The grid lines of a page's tables that the sheets draw themselves (see
// LayOutOnSheet); defined where they are drawn.
struct PageGrids;

struct SheetLayout {
    std::unique_ptr<QTextDocument> doc; // laid out unpaged, in the screen's pixels
    std::shared_ptr<const PageGrids> grids; // none: every border drawn by the text layout
    bool landscape = false;
    double scale = 1;                   // the page's size on paper, 1 = as made
    int sheets = 0;
    QSizeF sheet;                       // the printable part of a sheet, screen pixels
    std::vector<PageSheet> parts;       // one a sheet
    QSizeF pageOfDoc() const { return {sheet.width() / scale, sheet.height() / scale}; }
    // The sheet that shows the point `y` of the laid-out page.
    int SheetAt(double y) const;
};

// Lays `page` out for `printer` (A4, margins set here); `asksLandscape` is the
// form's own wish, which no width overrides.
SheetLayout LayOutOnSheet(const QTextDocument& page, QPrinter& printer, bool asksLandscape);
// The same for a page of the caller's own, laid out in place.
SheetLayout LayOutOnSheet(std::unique_ptr<QTextDocument> page, QPrinter& printer, bool asksLandscape);
// Called before each sheet is drawn with its number from 0 and the count of
// sheets; false stops the drawing (a save cancelled).
using SheetProgress = std::function<bool(int sheet, int sheets)>;
// Draws the sheet `sheet` of the laid-out page (its heads, then its part) on
// `painter`, `toDevice` device units to the layout's unit; the printer and the
// PDF draw every sheet through it.
void DrawSheet(QPainter& painter, const SheetLayout& layout, int sheet, double toDevice);
// Draws the laid-out sheets on the printer (page numbers at the foot); false
// when `progress` stopped it.
bool PrintSheets(const SheetLayout& layout, QPrinter& printer, const SheetProgress& progress = {});
// Lays a copy of the page of the caller's own out on its sheets and writes
// them into a PDF file; false when the file is not whole (`progress` stopped
// it, or nothing could be written).
bool WriteSheetsAsPdf(std::unique_ptr<QTextDocument> page, const QString& path, bool landscape,
                      const SheetProgress& progress = {});

} // namespace appcore
