// The lines of a page's tables drawn by whoever draws the page (the sheets
// of its paper, the pieces of a long page in the report window), not by the
// text layout: see PageGrids.
#pragma once

#include <QBrush>

#include <memory>
#include <vector>

class QPainter;
class QTextDocument;
class QTextTable;

namespace appcore {

// The collapsed borders of a table's cells, drawn by the text layout, ask
// for every edge of every cell the formats of its neighbours, and each
// lookup of a cell's row and column searches the table's cells by document
// position: on a register of a thousand rows that was half the drawing of its
// sheets. Such tables are laid out with no lines on their cells and their
// borders not collapsing, the room each line took kept as the cell's padding
// (half a line inside each of the two cells it parts, and outside the table's
// outer cells the half line rounded up to a whole pixel, as the layout gives
// it), so that every cell, line and row stands where it stood; the sheets then
// draw the lines themselves, one rectangle for each run of one line along a
// row or a column edge, where the layout would have drawn them.
struct PageGrids {
    struct Line {
        double width = 0; // 0: no line
        QBrush brush;
        bool operator==(const Line& other) const { return width == other.width && brush == other.brush; }
    };
    // A cell's place in its grid: where it begins and how many rows and
    // columns it spans.
    struct Cell {
        int row, column, rows, columns;
        bool top; // its text stands at the top of its row
    };
    struct Grid {
        QTextTable* table = nullptr;
        std::vector<Cell> cells; // in the order of rows, then columns
        int rows = 0;
        int columns = 0;
        std::vector<Line> vertical;   // rows x (columns + 1): the line left of column c in row r
        std::vector<Line> horizontal; // (rows + 1) x columns: the line above row r in column c
        std::vector<double> roomLeft, roomTop; // each cell's padding and half line, one a cell
        double outer[4] = {0, 0, 0, 0};        // left, top, right, bottom
        std::vector<double> xs, ys;            // the column and row edges once laid out
        const Line& V(int r, int c) const { return vertical[size_t(r) * size_t(columns + 1) + size_t(c)]; }
        const Line& H(int r, int c) const { return horizontal[size_t(r) * size_t(columns) + size_t(c)]; }
    };
    std::vector<Grid> grids;
};

// Takes the collapsed borders of the page's tables off their cells, their
// room kept as padding; the page is not laid out yet. None: the page has no
// such table.
std::shared_ptr<const PageGrids> TakeGridsOff(QTextDocument& doc);
// Where the column and row edges of each grid lie once the page is laid out.
void MeasureGrids(const QTextDocument& doc, PageGrids& page);
// Draws the lines of the grids that reach into [top, bottom) of the page, in
// the page's own units.
void DrawGrids(QPainter& painter, const PageGrids& page, double top, double bottom);

} // namespace appcore
