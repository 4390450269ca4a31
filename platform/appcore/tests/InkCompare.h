// Two drawings of one page compared ink for ink: a line drawn once where the
// text layout drew it twice (each of two cells draws the line they share) is
// lighter only where it covers part of a pixel, and the layout's own corners
// differ by a pixel at a table's edge; a line missing, doubled or moved is
// ink with none of the other's near it.
#pragma once

#include <QImage>
#include <QPoint>

namespace appcoretest {

inline bool Ink(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 240; }

inline bool InkNear(const QImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && y + dy >= 0 && x + dx < image.width() && y + dy < image.height()
                && Ink(image, x + dx, y + dy))
                return true;
    return false;
}

// The pixels where one drawing has ink and the other none near it; the first
// of them in `firstAt`.
inline int InkDiffers(const QImage& a, const QImage& b, QPoint* firstAt = nullptr)
{
    int differ = 0;
    for (int y = 0; y < a.height() && y < b.height(); ++y)
        for (int x = 0; x < a.width() && x < b.width(); ++x)
            if (Ink(a, x, y) != Ink(b, x, y) && !(Ink(a, x, y) ? InkNear(b, x, y) : InkNear(a, x, y))
                && differ++ == 0 && firstAt)
                *firstAt = QPoint(x, y);
    return differ;
}

} // namespace appcoretest
