// A line of text shaped once for a font: its glyphs placed from the left and
// its advance. A grid measures the texts it shows for its column widths and
// then paints the same texts in its cells; dates, accounts and names repeat on
// many rows and on every screen. Both take the shape kept here, so a text is
// shaped once whatever the column width or alignment it is shown in.
#pragma once
#include <QGlyphRun>
#include <QList>
#include <QRectF>
#include <QString>

#include <memory>

class QFont;

namespace gridbase {

struct ShapedLine {
    QList<QGlyphRun> glyphs; // placed from x 0, the line's top at y 0
    qreal advance = 0;       // the pen's advance over the whole text, trailing spaces included
    qreal width = 0;         // the width its glyphs cover (trailing spaces left out)
    int height = 0;          // the line's height, as a laid out text's bounding box gives it
    QRectF ink;              // what its glyphs cover, as their font gives it, from the line's top left
};

// The text shaped left to right on one line of `font`, or null when it is not
// one line (a line separator in it). The shapes of a few screens of every
// open grid are kept, then they start over; each thread keeps its own.
std::shared_ptr<const ShapedLine> ShapeLine(const QString& text, const QFont& font);

// The text shortened as an item view's style shortens a line too wide for
// its cell of one line's height: the elision mark of `mode` in place of what
// does not fit in `width` pixels of `font`, shaped; null when the text is not
// one line. A cell that wraps its text shows the first line the text breaks
// into, marked as cut when more follows. The shortened texts of a few
// screens are kept, as the shapes are.
std::shared_ptr<const ShapedLine> ElidedLine(const QString& text, const QFont& font, int width,
                                             Qt::TextElideMode mode, bool wrapped);

// The text's width in `font` in whole pixels, as QFontMetrics::horizontalAdvance
// gives it, from the kept shape when the text is one line.
int TextAdvance(const QString& text, const QFont& font);

} // namespace gridbase
