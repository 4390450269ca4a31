// A cell of one line of text painted by the grid's own way paints the very
// pixels the style paints for it, in every state a cell is shown in, a text
// too wide for its cell shortened with the same mark on the same side; any
// other cell is left to the style. A text is shaped once for its font and
// kept: the same text in another column width or alignment is placed from
// that shape, in another font shaped anew. The width a grid measures a text
// by is the font's own.
#include "PlainCellPaint.h"
#include "ShapedText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// The table's own options of a cell, as its delegate gets them.
class Table : public QTableView {
public:
    QStyleOptionViewItem optionOf(const QModelIndex& index)
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(index);
        return option;
    }
};

class Delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::initStyleOption;
};

QImage Painted(const QStyleOptionViewItem& cell, bool plain, bool& painted)
{
    QImage image(cell.rect.size() + QSize(4, 4), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QStyleOptionViewItem option = cell;
    option.rect.moveTo(2, 2);
    QPainter painter(&image);
    painted = true;
    if (plain)
        painted = gridbase::PaintPlainCell(&painter, option);
    else
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, option.widget);
    return image;
}

TEST(PlainCellPaint, PaintsWhatTheStylePaints)
{
    QStandardItemModel model(1, 1);
    Table table;
    table.setModel(&model);
    table.setColumnWidth(0, 120);
    // A row of one line's height, as the grids' rows: a text wider than its
    // cell is shortened on that line.
    table.verticalHeader()->setMinimumSectionSize(1);
    table.setRowHeight(0, 16);
    table.resize(300, 120);
    table.show();
    Delegate delegate;
    const QModelIndex index = model.index(0, 0);
    QFont bold = table.font();
    bold.setBold(true);
    const struct {
        const char* what;
        QString text;
        Qt::Alignment align;
        QStyle::State state;
        bool bold;
        bool plain;
        int width = 120;
        QColor background = QColor();
        Qt::TextElideMode elide = Qt::ElideRight;
    } cases[] = {
        {"left", QStringLiteral("Иванов И.И."), Qt::AlignLeft | Qt::AlignVCenter, {}, false, true},
        {"right figure", QStringLiteral("1 234.50"), Qt::AlignRight | Qt::AlignVCenter, {}, false, true},
        {"centred", QStringLiteral("В"), Qt::AlignCenter, {}, false, true},
        {"bold", QStringLiteral("Итого"), Qt::AlignLeft | Qt::AlignVCenter, {}, true, true},
        {"selected", QStringLiteral("20.500"), Qt::AlignRight | Qt::AlignVCenter, QStyle::State_Selected, false, true},
        {"current", QStringLiteral("8"), Qt::AlignRight | Qt::AlignVCenter,
         QStyle::State_Selected | QStyle::State_HasFocus, false, true},
        {"inactive", QStringLiteral("Оклад"), Qt::AlignLeft | Qt::AlignVCenter, QStyle::State_Selected, false, true},
        {"empty", QString(), Qt::AlignLeft | Qt::AlignVCenter, QStyle::State_HasFocus, false, true},
        {"too wide", QStringLiteral("Заведующий хирургическим отделением"), Qt::AlignLeft | Qt::AlignVCenter, {},
         false, true},
        {"too wide, at the right, current", QStringLiteral("Оплата по договору № 12345 поставщику «Ромашка»"),
         Qt::AlignRight | Qt::AlignVCenter, QStyle::State_Selected | QStyle::State_HasFocus, false, true},
        {"too wide, bold, background", QStringLiteral("Заведующий хирургическим отделением"),
         Qt::AlignLeft | Qt::AlignVCenter, {}, true, true, 90, Qt::yellow},
        {"too wide, shortened at the left", QStringLiteral("Заведующий хирургическим отделением"),
         Qt::AlignLeft | Qt::AlignVCenter, {}, false, true, 100, QColor(), Qt::ElideLeft},
        {"too wide, shortened in the middle", QStringLiteral("Заведующий хирургическим отделением"),
         Qt::AlignHCenter | Qt::AlignVCenter, {}, false, true, 100, QColor(), Qt::ElideMiddle},
        {"too wide, not shortened", QStringLiteral("Заведующий хирургическим отделением"),
         Qt::AlignLeft | Qt::AlignVCenter, {}, false, false, 100, QColor(), Qt::ElideNone},
        {"too wide, at the top", QStringLiteral("Заведующий хирургическим отделением"), Qt::AlignLeft | Qt::AlignTop, {},
         false, false},
        {"two lines", QStringLiteral("Таб") + QChar(QChar::LineSeparator) + QStringLiteral("№"), Qt::AlignCenter, {},
         false, false},
        {"figure at the left", QStringLiteral("1 234.50"), Qt::AlignLeft | Qt::AlignVCenter, {}, false, true},
        {"bold figure", QStringLiteral("1 234.50"), Qt::AlignRight | Qt::AlignVCenter, {}, true, true},
        {"figure in a wider column", QStringLiteral("1 234.50"), Qt::AlignRight | Qt::AlignVCenter, {}, false, true,
         200},
        {"figure in a narrow column", QStringLiteral("1 234.50"), Qt::AlignRight | Qt::AlignVCenter, {}, false, true,
         30},
        {"no room even for the mark", QStringLiteral("1 234.50"), Qt::AlignRight | Qt::AlignVCenter, {}, false, true,
         6},
        {"trailing spaces at the right", QStringLiteral("Иванов  "), Qt::AlignRight | Qt::AlignVCenter, {}, false,
         true},
        {"centred in an odd width", QStringLiteral("Справка"), Qt::AlignCenter, {}, false, true, 97},
        {"centred figure, bold", QStringLiteral("31.12.2025"), Qt::AlignHCenter | Qt::AlignTop, {}, true, true, 101},
        {"background", QStringLiteral("Итого"), Qt::AlignLeft | Qt::AlignVCenter, {}, false, true, 120, Qt::yellow},
        {"background, selected", QStringLiteral("Итого"), Qt::AlignLeft | Qt::AlignVCenter, QStyle::State_Selected,
         false, true, 120, Qt::yellow},
    };
    // Twice: the second time every text is one laid out before.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases) {
            SCOPED_TRACE(pass);
            table.setColumnWidth(0, c.width);
            model.setData(index, c.text);
            model.setData(index, QVariant::fromValue(c.align), Qt::TextAlignmentRole);
            model.setData(index, c.bold ? QVariant(bold) : QVariant(), Qt::FontRole);
            model.setData(index, c.background.isValid() ? QVariant(QBrush(c.background)) : QVariant(), Qt::BackgroundRole);
            QStyleOptionViewItem option = table.optionOf(index);
            delegate.initStyleOption(&option, index);
            option.state |= c.state;
            option.textElideMode = c.elide;
            if (QString(c.what) == "inactive")
                option.state &= ~QStyle::State_Active;
            bool styled = false, plain = false;
            const QImage expected = Painted(option, false, styled);
            const QImage got = Painted(option, true, plain);
            EXPECT_EQ(plain, c.plain) << c.what;
            if (plain) {
                EXPECT_TRUE(got == expected) << c.what;
            }
        }
    }
}

TEST(ShapedText, MeasuresAsTheFontDoes)
{
    QTableView table;
    QFont bold = table.font();
    bold.setBold(true);
    const QString texts[] = {QStringLiteral("Оплата по договору № 12345 поставщику «Ромашка»"), QStringLiteral("220611000"),
                             QStringLiteral("1 234.50"), QStringLiteral("Иванов  "), QStringLiteral("  x"),
                             QStringLiteral("a\tb"), QStringLiteral("Таб") + QChar(QChar::LineSeparator) + QStringLiteral("№"),
                             QString()};
    // Twice: the second time from the kept shapes.
    for (int pass = 0; pass < 2; ++pass)
        for (const QFont& font : {table.font(), bold})
            for (const QString& text : texts)
                EXPECT_EQ(gridbase::TextAdvance(text, font), QFontMetrics(font).horizontalAdvance(text)) << text.toStdString();
    EXPECT_EQ(gridbase::ShapeLine(texts[6], table.font()), nullptr);
}

// Rows of their own colours, one after another and back: each cell in the
// colour of its row, as the style paints it.
TEST(PlainCellPaint, PaintsRowsInTheirColours)
{
    const QColor colours[] = {Qt::red, Qt::red, QColor(), Qt::blue, Qt::red};
    QStandardItemModel model(int(std::size(colours)), 1);
    Table table;
    table.setModel(&model);
    table.setColumnWidth(0, 120);
    table.resize(300, 200);
    table.show();
    gridbase::PlainCellDelegate plain;
    QStyledItemDelegate styled;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        model.setData(index, QStringLiteral("-1 234.50"));
        if (colours[row].isValid())
            model.setData(index, QBrush(colours[row]), Qt::ForegroundRole);
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        SCOPED_TRACE(row);
        const QModelIndex index = model.index(row, 0);
        QStyleOptionViewItem option = table.optionOf(index);
        option.rect.moveTo(2, 2);
        QImage expected(option.rect.size() + QSize(4, 4), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        QImage got = expected;
        {
            QPainter painter(&expected);
            styled.paint(&painter, option, index);
        }
        {
            QPainter painter(&got);
            plain.paint(&painter, option, index);
        }
        EXPECT_TRUE(got == expected);
    }
}

} // namespace
