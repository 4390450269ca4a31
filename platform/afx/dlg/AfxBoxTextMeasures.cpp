#include "dlg/AfxBoxTextMeasures.h"
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QTextDocument>
#include <QWidgetItem>
#include <array>
#include <utility>
#include <vector>

namespace {

// All that a label's sizes follow from in a box: its text and how it is set
// out, its font and the screen's resolution, its own limits and the style.
struct Inputs {
    QString text;
    QFont font;
    int dpi = 0;
    Qt::Alignment alignment;
    bool wraps = false;
    Qt::TextFormat format = Qt::AutoText;
    int indent = 0;
    int margin = 0;
    QMargins contents;
    QSize least;
    QSize most;
    QSizePolicy policy;
    const QStyle* style = nullptr;

    bool operator==(const Inputs& o) const
    {
        return text == o.text && dpi == o.dpi && alignment == o.alignment && wraps == o.wraps && format == o.format
            && indent == o.indent && margin == o.margin && contents == o.contents && least == o.least
            && most == o.most && policy == o.policy && style == o.style && font == o.font;
    }
};

Inputs inputsOf(const QLabel* label)
{
    Inputs in;
    in.text = label->text();
    in.font = label->font();
    in.dpi = label->logicalDpiY();
    in.alignment = label->alignment();
    in.wraps = label->wordWrap();
    in.format = label->textFormat();
    in.indent = label->indent();
    in.margin = label->margin();
    in.contents = label->contentsMargins();
    in.least = label->minimumSize();
    in.most = label->maximumSize();
    in.policy = label->sizePolicy();
    in.style = label->style();
    return in;
}

// What the layout asked of one label, as the toolkit's own item answered it.
struct Measures {
    Inputs inputs;
    QSize hint { -1, -1 };
    QSize least { -1, -1 };
    QSize most { -1, -1 };
    std::vector<std::pair<int, int>> heightForWidth;
};

// The last few texts' measures. Never destroyed: a font outliving the
// application at exit is not freed.
Measures& measuresOf(const Inputs& inputs)
{
    static auto& kept = *new std::array<Measures, 8>;
    static size_t next = 0;
    for (Measures& m : kept)
        if (m.inputs.style && m.inputs == inputs)
            return m;
    Measures& slot = kept[next];
    next = (next + 1) % kept.size();
    slot = Measures { inputs, { -1, -1 }, { -1, -1 }, { -1, -1 }, {} };
    return slot;
}

class KeptTextItem : public QWidgetItem {
public:
    explicit KeptTextItem(QLabel* label) : QWidgetItem(label), m_label(label) { }

    QSize sizeHint() const override
    {
        return kept(&Measures::hint, [this] { return QWidgetItem::sizeHint(); });
    }
    QSize minimumSize() const override
    {
        return kept(&Measures::least, [this] { return QWidgetItem::minimumSize(); });
    }
    QSize maximumSize() const override
    {
        return kept(&Measures::most, [this] { return QWidgetItem::maximumSize(); });
    }

    int heightForWidth(int width) const override
    {
        Measures* m = measures();
        if (!m)
            return QWidgetItem::heightForWidth(width);
        for (const auto& [w, h] : m->heightForWidth)
            if (w == width)
                return h;
        const int h = QWidgetItem::heightForWidth(width);
        if (m->heightForWidth.size() < 8)
            m->heightForWidth.emplace_back(width, h);
        return h;
    }

private:
    QLabel* m_label;

    // The size kept in `slot` for the label as it is now, asked of the
    // toolkit's own item (`ask`) the first time.
    template <class Ask>
    QSize kept(QSize Measures::*slot, Ask ask) const
    {
        Measures* m = measures();
        if (!m)
            return ask();
        if (!(m->*slot).isValid())
            m->*slot = ask();
        return m->*slot;
    }

    // The measures kept for the label as it is now; none while it is hidden
    // (its item is empty) or sets its text out through a document, whose
    // options the label does not show.
    Measures* measures() const
    {
        if (isEmpty() || m_label->findChild<QTextDocument*>())
            return nullptr;
        return &measuresOf(inputsOf(m_label));
    }
};

} // namespace

void AfxKeepBoxTextMeasures(QLabel* label)
{
    QWidget* window = label ? label->parentWidget() : nullptr;
    auto* grid = window ? qobject_cast<QGridLayout*>(window->layout()) : nullptr;
    const int at = grid ? grid->indexOf(label) : -1;
    if (at < 0)
        return;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    QLayoutItem* own = grid->takeAt(at);
    const Qt::Alignment alignment = own->alignment();
    delete own;
    grid->addItem(new KeptTextItem(label), row, column, rows, columns, alignment);
}
