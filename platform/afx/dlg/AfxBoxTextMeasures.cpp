#include "dlg/AfxBoxTextMeasures.h"
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>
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

// All that a label's painted text follows from: what sets it out, its size
// and the screen's pixels, its colours and its window's background.
struct PaintInputs {
    Inputs setOut;
    QSize size;
    qreal ratio = 1;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QRgb text = 0;
    QRgb background = 0;

    bool operator==(const PaintInputs& o) const
    {
        return size == o.size && ratio == o.ratio && direction == o.direction && text == o.text
            && background == o.background && setOut == o.setOut;
    }
};

struct Painted {
    PaintInputs inputs;
    QImage image;
};

// The last few texts' images. Never destroyed, as the measures.
std::array<Painted, 8>& keptImages()
{
    static auto& kept = *new std::array<Painted, 8>;
    return kept;
}

const Painted* paintedOf(const PaintInputs& inputs)
{
    for (const Painted& p : keptImages())
        if (!p.image.isNull() && p.inputs == inputs)
            return &p;
    return nullptr;
}

class KeptTextPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_painting)
            return false;
        auto* label = qobject_cast<QLabel*>(object);
        PaintInputs inputs;
        if (!label || !paintsPlainlyOverItsWindow(label, inputs))
            return false;
        if (const Painted* painted = paintedOf(inputs)) {
            QPainter painter(label);
            painter.drawImage(QPoint(0, 0), painted->image);
            return true;
        }
        // Painted by the toolkit this time; its image is made once the paint
        // is over (a label painted into an image of its own while the window
        // is being painted leaves its place in the window unpainted).
        QMetaObject::invokeMethod(
            this,
            [this, watched = QPointer<QLabel>(label), inputs] {
                PaintInputs now;
                if (watched && paintsPlainlyOverItsWindow(watched, now) && now == inputs)
                    keep(watched, inputs);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    bool m_painting = false;

    void keep(QLabel* label, const PaintInputs& inputs)
    {
        if (paintedOf(inputs))
            return;
        const QSize pixels = (QSizeF(inputs.size) * inputs.ratio).toSize();
        QImage image(pixels, QImage::Format_RGB32);
        image.setDevicePixelRatio(inputs.ratio);
        image.fill(inputs.background);
        m_painting = true;
        label->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        m_painting = false;
        keptImages()[m_next] = Painted { inputs, image };
        m_next = (m_next + 1) % keptImages().size();
    }
    size_t m_next = 0;

    // An enabled plain text label with no frame, straight on a window whose
    // background is one opaque colour.
    static bool paintsPlainlyOverItsWindow(const QLabel* label, PaintInputs& inputs)
    {
        QWidget* window = label->window();
        if (label->parentWidget() != window || !label->isEnabled() || label->autoFillBackground()
            || label->frameShape() != QFrame::NoFrame || label->text().isEmpty() || !label->pixmap().isNull() || label->findChild<QTextDocument*>()
            || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))
            || window->testAttribute(Qt::WA_NoSystemBackground) || window->testAttribute(Qt::WA_TranslucentBackground)
            || !label->styleSheet().isEmpty() || !window->styleSheet().isEmpty())
            return false;
        // The same colours whether the window is active or not: its image,
        // made once the paint is over, is the same whatever the window has
        // become by then.
        const QPalette& colours = window->palette();
        const QBrush background = colours.brush(QPalette::Active, window->backgroundRole());
        if (background.style() != Qt::SolidPattern || !background.isOpaque()
            || colours.brush(QPalette::Inactive, window->backgroundRole()) != background
            || label->palette().brush(QPalette::Active, label->foregroundRole())
                   != label->palette().brush(QPalette::Inactive, label->foregroundRole()))
            return false;
        inputs.setOut = inputsOf(label);
        inputs.size = label->size();
        inputs.ratio = label->devicePixelRatioF();
        inputs.direction = label->layoutDirection();
        inputs.text = label->palette().color(QPalette::Active, label->foregroundRole()).rgba();
        inputs.background = background.color().rgba();
        return true;
    }
};

} // namespace

void AfxKeepBoxTextPaint(QLabel* label)
{
    static QPointer<KeptTextPaint> keeper;
    if (!label)
        return;
    if (!keeper)
        keeper = new KeptTextPaint(QCoreApplication::instance());
    label->installEventFilter(keeper);
}

void AfxKeepBoxTextMeasures(QLabel* label)
{
    QWidget* window = label ? label->parentWidget() : nullptr;
    auto* grid = window ? qobject_cast<QGridLayout*>(window->layout()) : nullptr;
    const int at = grid ? grid->indexOf(label) : -1;
    if (at < 0 || dynamic_cast<KeptTextItem*>(grid->itemAt(at)))
        return;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    QLayoutItem* own = grid->takeAt(at);
    const Qt::Alignment alignment = own->alignment();
    delete own;
    grid->addItem(new KeptTextItem(label), row, column, rows, columns, alignment);
}
