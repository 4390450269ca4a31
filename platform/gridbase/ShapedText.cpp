#include "ShapedText.h"

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>
#include <unordered_map>
#include <vector>

namespace gridbase {

namespace {

struct ShapeKey {
    QString text;
    int font; // an index into the fonts met

    bool operator==(const ShapeKey& other) const { return font == other.font && text == other.text; }
};

struct ShapeKeyHash {
    size_t operator()(const ShapeKey& key) const { return qHash(key.text, size_t(key.font) * 1000003u); }
};

constexpr size_t kKeptShapes = 4096;

int FontIndex(const QFont& font)
{
    thread_local std::vector<QFont> fonts;
    // A grid's cells and its measuring share the view's font: a copy of a
    // font met is that font, without comparing its every setting.
    for (size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i].isCopyOf(font) && fonts[i].resolveMask() == font.resolveMask())
            return int(i);
    for (size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i] == font && fonts[i].resolveMask() == font.resolveMask())
            return int(i);
    fonts.push_back(font);
    return int(fonts.size() - 1);
}

struct ElideKey {
    QString text;
    int font;
    int width;
    int mode;

    bool operator==(const ElideKey& other) const
    {
        return font == other.font && width == other.width && mode == other.mode && text == other.text;
    }
};

struct ElideKeyHash {
    size_t operator()(const ElideKey& key) const
    {
        return qHash(key.text, (size_t(key.font) * 1000003u) ^ (size_t(key.width) * 131u) ^ size_t(key.mode));
    }
};

// Lays `text` out in `layout` left to right from the left, its lines `width`
// pixels wide and broken as `wrap` says; its first line (invalid when there
// is none) at the top, and in `more` whether another line follows it.
QTextLine LayOutFirstLine(QTextLayout& layout, QTextOption::WrapMode wrap, qreal width, bool& more)
{
    QTextOption option;
    option.setWrapMode(wrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
    }
    more = layout.createLine().isValid();
    layout.endLayout();
    return line;
}

// The box the glyphs of `runs` cover, each glyph's as its font gives it.
QRectF InkOf(const QList<QGlyphRun>& runs)
{
    QRectF ink;
    for (const QGlyphRun& run : runs) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            ink |= font.boundingRect(glyphs[i]).translated(positions[i]);
    }
    return ink;
}

} // namespace

std::shared_ptr<const ShapedLine> ShapeLine(const QString& text, const QFont& font)
{
    ShapeKey key{text, FontIndex(font)};
    thread_local std::unordered_map<ShapeKey, std::shared_ptr<const ShapedLine>, ShapeKeyHash> kept;
    if (auto found = kept.find(key); found != kept.end())
        return found->second;

    QTextLayout layout(text, font);
    bool more = false;
    // Wide enough for any text: a line of manual wrapping breaks only at a separator.
    const QTextLine line = LayOutFirstLine(layout, QTextOption::ManualWrap, 1e6, more);
    std::shared_ptr<const ShapedLine> shaped;
    if (line.isValid() && !more) {
        const QList<QGlyphRun> runs = layout.glyphRuns();
        shaped = std::make_shared<const ShapedLine>(ShapedLine{runs, line.horizontalAdvance(), line.naturalTextWidth(),
                                                               layout.boundingRect().size().toSize().height(),
                                                               InkOf(runs)});
    }
    if (kept.size() >= kKeptShapes)
        kept.clear();
    kept.emplace(std::move(key), shaped);
    return shaped;
}

std::shared_ptr<const ShapedLine> ElidedLine(const QString& text, const QFont& font, int width,
                                             Qt::TextElideMode mode, bool wrapped)
{
    ElideKey key{text, FontIndex(font), width, int(mode) | (wrapped ? 0x100 : 0)};
    thread_local std::unordered_map<ElideKey, QString, ElideKeyHash> kept;
    auto found = kept.find(key);
    if (found == kept.end()) {
        QString line = text;
        if (wrapped) {
            // The first line the text breaks into at this width; when the
            // rest goes on below, out of the cell, the line ends with the mark.
            QTextLayout layout(text, font);
            bool more = false;
            const QTextLine first = LayOutFirstLine(layout, QTextOption::WordWrap, width, more);
            if (more) {
                line = text.mid(first.textStart(), first.textLength());
                if (first.naturalTextWidth() <= width) {
                    if (line.endsWith(QChar::LineSeparator))
                        line.chop(1);
                    line += QChar(0x2026);
                }
            }
        }
        if (kept.size() >= kKeptShapes)
            kept.clear();
        // The style shortens a line by the font's own elision, with no flags.
        found = kept.emplace(std::move(key), QFontMetrics(font).elidedText(line, mode, width)).first;
    }
    return ShapeLine(found->second, font);
}

int TextAdvance(const QString& text, const QFont& font)
{
    if (const auto shaped = ShapeLine(text, font))
        return qRound(shaped->advance);
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace gridbase
