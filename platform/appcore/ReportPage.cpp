#include "ReportPage.h"

#include "LongWork.h"
#include "PageGrids.h"
#include "PageParts.h"
#include "PageStack.h"
#include "PdfSaveProgress.h"
#include "SheetLayout.h"
#include "afx.h"
#include "dlg/AfxFileDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <utility>

namespace appcore {

namespace {

// The threads the pieces of long pages are laid out on, and their whole
// pages read. Kept to the program's end (WaitForDroppedPages waits for it).
QThreadPool& PagePool()
{
    static QThreadPool* const pool = [] {
        auto* threads = new QThreadPool;
        threads->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
        return threads;
    }();
    return *pool;
}

// How far a page in a window is laid out: the position of its first block not
// yet laid out (the layout goes on from the top, block by block).
int LaidOutUpTo(const QTextDocument& doc)
{
    auto laid = [&doc](int position) {
        const QTextBlock block = doc.findBlock(position);
        return block.isValid() && block.layout() && block.layout()->lineCount() > 0;
    };
    int from = 0, to = std::max(0, doc.characterCount() - 1);
    if (laid(to))
        return doc.characterCount();
    while (from < to) {
        const int middle = from + (to - from) / 2;
        if (laid(middle))
            from = middle + 1;
        else
            to = middle;
    }
    return from;
}

QTextDocument* NewPage(QObject* owner, const QFont& font, const QTextOption& option, double margin)
{
    auto* doc = new QTextDocument(owner);
    doc->setDefaultFont(font);
    doc->setDefaultTextOption(option);
    doc->setDocumentMargin(margin);
    return doc;
}

// Lays a piece of a long page out at `width`, the lines of its tables left
// to the view that shows it (a table whose borders collapse asks each cell's
// neighbours for the line they share whenever it wants the cell's padding:
// on a register of thousands of rows that is much of its layout). Every
// cell and row stands where the layout with its lines puts it.
std::shared_ptr<const PageGrids> LayPieceOut(QTextDocument& doc, int width)
{
    const std::shared_ptr<PageGrids> grids = std::const_pointer_cast<PageGrids>(TakeGridsOff(doc));
    doc.setTextWidth(width);
    if (grids)
        MeasureGrids(doc, *grids);
    return grids;
}

class PageFeed;

// What the workers of one page share with its window. The workers only read
// it, but for `generation`, `dropped` and the whole page they hand over.
struct Feeding {
    QPointer<PageFeed> feed;          // the window's, read on its thread only
    std::atomic<int> generation{0};   // the pieces the window waits for; older ones go
    std::atomic<bool> dropped{false}; // the window let go of the page
    bool reading = false;             // the whole page asked of a worker (the window's thread)
    QTextDocument* whole = nullptr;   // set by its worker before `read`
    QTextDocument* paper = nullptr;   // its copy for printing, never laid out: same
    std::atomic<bool> read{false};
};

// What a report window does with a page of a long table: the first sheets
// shown at once, the rest laid out in pieces on worker threads and shown one
// under the other as they come, with the window saying how far it is; the
// whole page read meanwhile for printing. A child of the window's page.
class PageFeed : public QObject {
public:
    explicit PageFeed(ReportPage& page)
        : QObject(&page), m_page(&page), m_browser(page.Browser()), m_stack(new PageStack(&page))
    {
        m_stack->setObjectName(QStringLiteral("page_pieces"));
        m_stack->hide();
        if (auto* box = qobject_cast<QVBoxLayout*>(page.layout()))
            box->addWidget(m_stack);
        m_stack->viewport()->installEventFilter(this);
        if (auto* bar = page.findChild<QToolBar*>()) {
            m_progress = new QProgressBar(bar);
            m_progress->setObjectName(QStringLiteral("layout_progress"));
            m_progress->setMaximumWidth(260);
            m_progressShown = bar->addWidget(m_progress);
            m_progressShown->setVisible(false);
        }
        m_relay.setSingleShot(true);
        m_relay.setInterval(120);
        connect(&m_relay, &QTimer::timeout, this, [this] { Relay(); });
    }
    ~PageFeed() override { Drop(); }

    static PageFeed* Of(const ReportPage& page)
    {
        for (QObject* child : page.children())
            if (auto* feed = dynamic_cast<PageFeed*>(child))
                return feed;
        return nullptr;
    }

    // Shows the first sheets of `cut` and lays the rest out meanwhile.
    void Show(const CutPage& cut, const QFont& font, const QString& title);
    void Drop();
    bool Whole() const { return !m_state || m_wholeIn; }
    bool LaidOut() const
    {
        if (!m_browser)
            return false;
        if (!m_state) {
            const QTextDocument& doc = *m_browser->document();
            return LaidOutUpTo(doc) >= doc.characterCount();
        }
        return m_shown == m_pieces.size();
    }
    bool Wait();
    std::vector<ShownPiece> Shown() const
    {
        std::vector<ShownPiece> shown;
        if (m_state && m_stack)
            for (const PageStack::Piece& piece : m_stack->Pieces())
                shown.push_back({piece.doc, piece.top});
        return shown;
    }
    QWidget* Viewport() const
    {
        return m_state && m_stack ? m_stack->viewport() : m_browser ? m_browser->viewport() : nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_stack && watched == m_stack->viewport() && event->type() == QEvent::Resize && m_state)
            m_relay.start();
        // The page in the hidden browser is for printing and its text: Qt's
        // own steps of its layout at the window's width wait.
        if (watched == m_held && event->type() == QEvent::Timer)
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    void LayPieces(int width);
    void Arrive(int generation, size_t piece, QTextDocument* doc, const PieceEdges& edges,
                std::shared_ptr<const PageGrids> grids);
    void Place(size_t piece, QTextDocument* doc, std::shared_ptr<const PageGrids> grids);
    void ReadWhole();
    void TakeWhole(const std::shared_ptr<Feeding>& state);
    void Relay();
    void SetBrowserDocument(QTextDocument* doc)
    {
        // The browser's own document goes with the browser's change; one of ours, here.
        QTextDocument* before = m_browser->document();
        const bool ours = before && before->parent() == this;
        m_browser->setDocument(doc);
        if (ours && before != doc)
            before->deleteLater();
    }
    // A page of ours into the hidden browser, not laid out there: the
    // browser gives it its width, which is taken back at once. A page with a
    // width would be laid out whole, on this thread, by whatever asks where
    // its end is (a copy of it made for printing or the PDF does).
    void HoldInBrowser(QTextDocument* doc)
    {
        if (m_held)
            m_held->removeEventFilter(this);
        m_held = doc->documentLayout();
        m_held->installEventFilter(this);
        SetBrowserDocument(doc);
        doc->setPageSize(QSizeF());
    }
    void Say(const QString& what, int percent)
    {
        if (!m_progress)
            return;
        m_progress->setRange(0, percent < 0 ? 0 : 100);
        if (percent >= 0)
            m_progress->setValue(percent);
        m_progress->setFormat(what);
        m_progressShown->setVisible(true);
    }
    void Hush()
    {
        if (m_progressShown)
            m_progressShown->setVisible(false);
    }

    ReportPage* m_page;
    QPointer<QTextBrowser> m_browser;
    QPointer<PageStack> m_stack;             // a child of the page, gone with it
    QPointer<QProgressBar> m_progress;
    QPointer<QAction> m_progressShown;
    QTimer m_relay;                          // a resized window lays its pieces out anew
    QPointer<QAbstractTextDocumentLayout> m_held; // the hidden browser page's, whose own steps wait
    QString m_title;
    QFont m_font;
    QTextOption m_option;
    double m_margin = 0;
    std::shared_ptr<const CutPage> m_cut;
    std::shared_ptr<Feeding> m_state;        // none: the browser shows the page whole
    std::vector<PagePiece> m_pieces;
    std::vector<double> m_leads;             // PartLead of each cut table
    CutWidths m_widths;                      // at m_width
    int m_width = 0;                         // the pieces are laid out at
    // A piece laid out with its table lines taken off, waiting for the pieces above it.
    struct Waiting {
        QTextDocument* doc = nullptr;
        std::shared_ptr<const PageGrids> grids;
    };
    std::vector<Waiting> m_waiting;
    std::vector<PieceEdges> m_edges;
    std::vector<double> m_tops;
    size_t m_shown = 0;                      // the pieces shown, from the first
    double m_keepAt = -1;                    // where the window was scrolled to before a new layout
    bool m_wholeIn = false;
    QPointer<QTextDocument> m_paper;         // the whole page for printing and the PDF

public:
    // The page printing and the PDF copy (none: the browser's).
    QTextDocument* Paper() const { return m_state && m_wholeIn ? m_paper.data() : nullptr; }
};

void PageFeed::Drop()
{
    if (m_state) {
        // A worker cannot be stopped inside Qt's reading or layout of its
        // piece: it goes on alone, and what it made goes when it is done.
        m_state->dropped = true;
        ++m_state->generation;
        m_state->feed = nullptr;
        m_state.reset();
        static const QMetaObject::Connection atEnd = QObject::connect(
            QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { WaitForDroppedPages(); });
        (void)atEnd;
    }
    m_relay.stop();
    if (m_held)
        m_held->removeEventFilter(this);
    m_held = nullptr;
    for (const Waiting& waiting : m_waiting)
        delete waiting.doc;
    m_waiting.clear();
    delete m_paper;
    m_pieces.clear();
    m_shown = 0;
    m_wholeIn = false;
    m_keepAt = -1;
    Hush();
    if (m_stack) {
        m_stack->Clear();
        m_stack->hide();
    }
    if (m_browser && m_browser->isHidden())
        m_browser->show();
    if (m_browser)
        m_browser->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void PageFeed::Show(const CutPage& cut, const QFont& font, const QString& title)
{
    Drop();
    m_title = title;
    m_font = font;
    m_option = m_browser->document()->defaultTextOption();
    m_margin = m_browser->document()->documentMargin();
    m_cut = std::make_shared<const CutPage>(cut);
    m_leads.clear();
    m_state = std::make_shared<Feeding>();
    m_state->feed = this;
    // The pieces at the width the window shows them at: a page this long
    // scrolls, and its scroll bar shows from the first.
    m_browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int width = std::max(1, m_browser->viewport()->width());
    m_stack->setPalette(m_browser->palette());
    m_stack->setFrameStyle(m_browser->frameStyle());
    m_stack->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_stack->setGeometry(m_browser->geometry());
    m_browser->hide();
    m_stack->show();
    // Pieces of about as many parts each, twice as many as the threads, so
    // that a thread held up elsewhere on a loaded machine delays little.
    m_pieces = CutPagePieces(*m_cut, 1 + 2 * PagePool().maxThreadCount());
    LayPieces(width);
    // The browser, hidden, holds the first sheets and then the whole page,
    // for printing and the page's text; the pieces show in its place. The
    // first sheets go in once the window has shown its own.
    const std::shared_ptr<Feeding> state = m_state;
    QTimer::singleShot(0, this, [this, state] {
        if (state != m_state || m_wholeIn || !m_browser)
            return;
        QTextDocument* firstSheets = NewPage(this, m_font, m_option, m_margin);
        firstSheets->setHtml(m_cut->first);
        MarkCutTables(*firstSheets, *m_cut, true);
        HoldInBrowser(firstSheets);
    });
}

void PageFeed::LayPieces(int width)
{
    const int generation = ++m_state->generation;
    m_width = width;
    for (const Waiting& waiting : m_waiting)
        delete waiting.doc;
    m_stack->Clear();
    m_waiting.assign(m_pieces.size(), Waiting{});
    m_edges.assign(m_pieces.size(), PieceEdges{});
    m_tops.assign(m_pieces.size(), 0);
    m_shown = 0;
    // The first sheets here, at once; the column widths measured on them.
    QTextDocument* first = NewPage(nullptr, m_font, m_option, m_margin);
    first->setHtml(m_cut->first);
    MarkCutTables(*first, *m_cut, true);
    m_widths = MeasureCutTables(*m_cut, *first, width);
    SetCutWidths(*first, m_widths);
    std::shared_ptr<const PageGrids> firstGrids = LayPieceOut(*first, width);
    // The rest on the workers, each piece a page of its own.
    const std::shared_ptr<Feeding> state = m_state;
    const std::shared_ptr<const CutPage> cut = m_cut;
    QThread* gui = QThread::currentThread();
    for (size_t i = 1; i < m_pieces.size(); ++i) {
        PagePool().start(
            [state, cut, piece = m_pieces[i], i, generation, widths = m_widths, font = m_font, option = m_option,
             margin = m_margin, width, gui] {
                if (state->generation != generation)
                    return;
                QTextDocument* doc = NewPage(nullptr, font, option, margin);
                doc->setHtml(piece.html);
                MarkPiece(*doc, *cut, piece);
                SetCutWidths(*doc, widths);
                std::shared_ptr<const PageGrids> grids = LayPieceOut(*doc, width);
                const PieceEdges edges = MeasurePiece(*doc);
                doc->moveToThread(gui);
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [state, generation, i, doc, edges, grids = std::move(grids)] {
                        if (PageFeed* feed = state->feed)
                            feed->Arrive(generation, i, doc, edges, grids);
                        else
                            delete doc;
                    },
                    Qt::QueuedConnection);
            },
            1);
    }
    if (m_leads.size() != m_cut->cut.size()) {
        m_leads.clear();
        for (const CutPage::Table& table : m_cut->cut)
            m_leads.push_back(PartLead(*first, table));
    }
    Arrive(generation, 0, first, MeasurePiece(*first), std::move(firstGrids));
}

void PageFeed::Arrive(int generation, size_t piece, QTextDocument* doc, const PieceEdges& edges,
                      std::shared_ptr<const PageGrids> grids)
{
    if (!m_state || generation != m_state->generation || piece >= m_waiting.size()) {
        delete doc;
        return;
    }
    m_waiting[piece] = Waiting{doc, std::move(grids)};
    m_edges[piece] = edges;
    // Each piece under the one before it, once that one is shown.
    while (m_shown < m_waiting.size() && m_waiting[m_shown].doc) {
        Waiting shown = std::exchange(m_waiting[m_shown], Waiting{});
        Place(m_shown, shown.doc, std::move(shown.grids));
        ++m_shown;
    }
    if (m_shown < m_pieces.size()) {
        Say(QStringLiteral("Разметка листов: %p%"), int(100.0 * double(m_shown) / double(m_pieces.size())));
        return;
    }
    Hush();
    ReadWhole();
}

void PageFeed::Place(size_t piece, QTextDocument* doc, std::shared_ptr<const PageGrids> grids)
{
    // The first table of a piece is a part whose first row's text stands
    // below the bottom of the part before it as on the whole page.
    double top = 0;
    if (piece > 0) {
        const int cut = m_pieces[piece].cut;
        const double lead = cut >= 0 && size_t(cut) < m_leads.size() ? m_leads[size_t(cut)] : 0;
        top = m_tops[piece - 1] + m_edges[piece - 1].lastBottom + lead - m_edges[piece].firstText;
    }
    m_tops[piece] = top;
    m_stack->Add(doc, top, std::move(grids));
    // A window laid out anew at another width comes back where it was.
    if (m_keepAt >= 0 && m_stack->verticalScrollBar()->maximum() >= m_keepAt) {
        m_stack->verticalScrollBar()->setValue(int(m_keepAt));
        m_keepAt = -1;
    }
}

void PageFeed::ReadWhole()
{
    // Once the pieces are shown, or when printing asks for it before: the
    // window shows them first, with every thread on them.
    if (!m_state || m_state->reading)
        return;
    m_state->reading = true;
    const std::shared_ptr<Feeding> state = m_state;
    PagePool().start(
        [state, cut = m_cut, widths = m_widths, font = m_font, option = m_option, margin = m_margin,
         gui = QThread::currentThread()] {
            if (!state->dropped) {
                QTextDocument* whole = NewPage(nullptr, font, option, margin);
                whole->setHtml(cut->html);
                if (MarkCutTables(*whole, *cut))
                    SetCutWidths(*whole, widths);
                // A copy is taken from a page with no layout of its own: a
                // page in a browser is laid out whole, on the window's thread,
                // by the copy's look for its end.
                QTextDocument* paper = whole->clone();
                whole->moveToThread(gui);
                paper->moveToThread(gui);
                state->whole = whole;
                state->paper = paper;
            }
            state->read = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [state] {
                    if (PageFeed* feed = state->feed)
                        feed->TakeWhole(state);
                    // Not taken: the window let go of the page meanwhile.
                    delete std::exchange(state->whole, nullptr);
                    delete std::exchange(state->paper, nullptr);
                },
                Qt::QueuedConnection);
        },
        0);
}

void PageFeed::TakeWhole(const std::shared_ptr<Feeding>& state)
{
    if (state != m_state || !state->read || m_wholeIn || !m_browser)
        return;
    QTextDocument* whole = std::exchange(state->whole, nullptr);
    if (!whole)
        return;
    whole->setParent(this);
    delete m_paper;
    m_paper = std::exchange(state->paper, nullptr);
    if (m_paper)
        m_paper->setParent(this);
    HoldInBrowser(whole);
    m_wholeIn = true;
}

bool PageFeed::Wait()
{
    if (Whole())
        return true;
    // While the progress answers, the whole page's arrival may be delivered
    // and taken in; the wait holds the page's state itself.
    ReadWhole();
    const std::shared_ptr<Feeding> state = m_state;
    if (!state->read) {
        LongWork work(m_title, QStringLiteral("Подготовка страницы"));
        while (!state->read && m_state == state) {
            if (!work.Step())
                return false;
            QThread::msleep(10);
        }
    }
    if (m_state != state)
        return false;
    TakeWhole(state);
    return m_wholeIn;
}

void PageFeed::Relay()
{
    // The pieces keep one set of column widths at the width the window shows them at.
    if (!m_state || !m_stack || !m_stack->isVisible())
        return;
    const int width = m_stack->viewport()->width();
    if (width == m_width || width <= 0)
        return;
    const QScrollBar* down = m_stack->verticalScrollBar();
    m_keepAt = down->value() > 0 ? down->value() : -1;
    LayPieces(width);
}

// The page printing and the PDF copy: of a long page, its copy that no
// browser lays out.
QTextDocument& PaperOf(const ReportPage& page)
{
    const PageFeed* feed = PageFeed::Of(page);
    QTextDocument* paper = feed ? feed->Paper() : nullptr;
    return paper ? *paper : *page.Browser()->document();
}

} // namespace

ReportPage::ReportPage(QWidget* parent) : QWidget(parent), m_browser(new QTextBrowser(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    QAction* print = bar->addAction(QStringLiteral("Печать"), this, [this] { Print(false); });
    print->setObjectName(QStringLiteral("print"));
    QAction* pdf = bar->addAction(QStringLiteral("Сохранить в PDF"), this, [this] { SaveAsPdf(); });
    pdf->setObjectName(QStringLiteral("pdf"));
    QAction* close = bar->addAction(QStringLiteral("Закрыть"), this, [this] { emit closeRequested(); });
    close->setObjectName(QStringLiteral("close"));
    layout->addWidget(bar);
    layout->addWidget(m_browser);
    m_browser->setOpenExternalLinks(false);
}

void ReportPage::SetPage(const QString& html, const QString& title, const ReportLook& look)
{
    m_title = title;
    m_source = html;
    m_look = look;
    // Which way the page goes on paper, for those who lay it out as printed.
    setProperty("landscape", look.landscape);
    QFont font = m_browser->font();
    if (look.fontSize >= 6 && look.fontSize <= 24)
        font.setPointSize(look.fontSize);
    m_browser->document()->setDefaultFont(font);
    QColor background(look.background.isEmpty() ? QStringLiteral("#ffffff") : look.background);
    QPalette palette = m_browser->palette();
    palette.setColor(QPalette::Base, background.isValid() ? background : QColor(Qt::white));
    m_browser->setPalette(palette);
    // Lines break between words only, never inside a figure or a word, on
    // screen as on paper: a table too wide for the window scrolls.
    m_browser->setWordWrapMode(QTextOption::WordWrap);
    const CutPage cut = CutLongTables(PageHtmlForPaper(html));
    PageFeed* feed = PageFeed::Of(*this);
    if (!cut.Cut()) {
        if (feed)
            feed->Drop();
        m_browser->setHtml(cut.html);
        return;
    }
    // A page with a long table: its first sheets at once, the rest meanwhile.
    (feed ? feed : new PageFeed(*this))->Show(cut, font, title);
}

QString ReportPage::Html() const
{
    WaitForWholePage(const_cast<ReportPage&>(*this));
    return m_browser->toHtml();
}

bool ReportPage::Print(bool direct)
{
    if (!WaitForWholePage(*this))
        return false;
    return PrintDocument(PaperOf(*this), m_title, m_look.landscape, direct);
}

namespace {

QString PdfFileName(const QString& title)
{
    // A title names a file whole: "Печать справки по б/л" would otherwise be
    // read as a folder "Печать справки по б" and a file "л.pdf".
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    QString name = QString(title).replace(unsafe, QStringLiteral("-")).trimmed();
    return (name.isEmpty() ? QStringLiteral("Отчет") : name) + QStringLiteral(".pdf");
}

} // namespace

bool ReportPage::SaveAsPdf()
{
    AfxModalRequest request;
    request.kind = AfxModalKind::Chooser;
    request.chooser = "savefile";
    request.text = "Сохранить в PDF";
    const QString proposed = PdfFileName(m_title);
    request.caption = CString(proposed);
    QWidget* owner = this;
    request.show = [owner, proposed](AfxModalRequest& r) {
        const QString path =
            AfxAskFile(AfxFileAsk::Save, owner, QStringLiteral("Сохранить в PDF"), proposed, QStringLiteral("PDF (*.pdf)"));
        r.answer = CString(path);
        return path.isEmpty() ? 0 : 1;
    };
    if (AfxRunModal(request) == 0 || request.answer.IsEmpty())
        return false;
    // The rest of a long page has been read while the file was chosen, as a rule.
    if (!WaitForWholePage(*this))
        return false;
    const PdfSaveResult saved =
        WritePdfShowingProgress(PaperOf(*this), request.answer.ToQString(), m_look.landscape, m_title);
    if (saved == PdfSaveResult::Failed)
        AfxMessageBox(CString("Не удалось записать файл ") + request.answer, MB_OK | MB_ICONSTOP);
    return saved == PdfSaveResult::Written;
}

bool PageAsksLandscape(const QString& html)
{
    static const QRegularExpression across(
        QStringLiteral("<meta\\s+name\\s*=\\s*\"orientation\"\\s+content\\s*=\\s*\"landscape\"\\s*/?>"),
        QRegularExpression::CaseInsensitiveOption);
    return across.match(html).hasMatch();
}

bool WritePdf(QTextDocument& document, const QString& path, bool landscape)
{
    return WritePdf(std::unique_ptr<QTextDocument>(document.clone()), path, landscape);
}

bool WritePdf(std::unique_ptr<QTextDocument> page, const QString& path, bool landscape)
{
    return WriteSheetsAsPdf(std::move(page), path, landscape);
}

bool PrintDocument(QTextDocument& document, const QString& title, bool landscape, bool direct)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(title);
    AfxModalRequest request;
    request.kind = AfxModalKind::Chooser;
    request.chooser = "print";
    request.text = direct ? "Печать без просмотра" : "Печать";
    request.caption = CString(title);
    request.show = [&printer, direct](AfxModalRequest&) {
        if (direct)
            return 1;
        QPrintDialog dialog(&printer);
        return dialog.exec() == QDialog::Accepted ? 1 : 0;
    };
    if (AfxRunModal(request) == 0)
        return false;
    if (!request.answer.IsEmpty())
        return WritePdf(document, request.answer.ToQString(), landscape);
    PrintSheets(LayOutOnSheet(document, printer, landscape), printer);
    return true;
}

bool WholePageIn(const ReportPage& page)
{
    const PageFeed* feed = PageFeed::Of(page);
    return !feed || feed->Whole();
}

bool LaidOutWhole(const ReportPage& page)
{
    const PageFeed* feed = PageFeed::Of(page);
    if (feed)
        return feed->LaidOut();
    const QTextDocument& doc = *page.Browser()->document();
    return LaidOutUpTo(doc) >= doc.characterCount();
}

std::vector<ShownPiece> ShownPieces(const ReportPage& page)
{
    const PageFeed* feed = PageFeed::Of(page);
    return feed ? feed->Shown() : std::vector<ShownPiece>();
}

QWidget* PageViewport(const ReportPage& page)
{
    const PageFeed* feed = PageFeed::Of(page);
    return feed ? feed->Viewport() : page.Browser()->viewport();
}

bool WaitForWholePage(ReportPage& page)
{
    PageFeed* feed = PageFeed::Of(page);
    return !feed || feed->Wait();
}

void WaitForDroppedPages()
{
    // What the workers made for windows closed meanwhile goes in their
    // handing over, delivered here.
    PagePool().waitForDone();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

} // namespace appcore
