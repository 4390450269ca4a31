#include "ReportPage.h"

#include "LongWork.h"
#include "PageParts.h"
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
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace appcore {

namespace {

// The workers of windows closed while their page was still read.
std::vector<QThread*>& Dropped()
{
    static std::vector<QThread*> workers;
    return workers;
}

void ForgetDropped(QThread* worker)
{
    auto& workers = Dropped();
    workers.erase(std::remove(workers.begin(), workers.end(), worker), workers.end());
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

// The rest of a long page, read into a document of its own on a worker
// thread; the document goes to the window once the worker is done.
struct Rest {
    QThread* worker = nullptr;
    QTextDocument* doc = nullptr; // written by the worker, read once it has ended
};

// What a report window does with a page of a long table: the first sheets
// shown, the rest read on a worker, then laid out in the event loop with the
// window saying how far it is. A child of the window's page.
class PageFeed : public QObject {
public:
    explicit PageFeed(ReportPage& page) : QObject(&page), m_page(&page), m_browser(page.Browser())
    {
        m_browser->viewport()->installEventFilter(this);
        if (auto* bar = page.findChild<QToolBar*>()) {
            m_progress = new QProgressBar(bar);
            m_progress->setObjectName(QStringLiteral("layout_progress"));
            m_progress->setMaximumWidth(260);
            m_progressShown = bar->addWidget(m_progress);
            m_progressShown->setVisible(false);
        }
        m_watch.setInterval(100);
        connect(&m_watch, &QTimer::timeout, this, [this] { Watch(); });
        connect(&m_step, &QTimer::timeout, this, [this] { Step(); });
    }
    ~PageFeed() override { Drop(); }

    static PageFeed* Of(const ReportPage& page)
    {
        for (QObject* child : page.children())
            if (auto* feed = dynamic_cast<PageFeed*>(child))
                return feed;
        return nullptr;
    }

    // Shows the first sheets of `cut` and reads the rest meanwhile.
    void Show(const CutPage& cut, const QFont& font, const QString& title);
    void Drop();
    bool Whole() const { return !m_rest; }
    bool LaidOut() const
    {
        if (m_rest || !m_browser)
            return false;
        const QTextDocument& doc = *m_browser->document();
        return LaidOutUpTo(doc) >= doc.characterCount();
    }
    bool Wait();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_browser && watched == m_browser->viewport() && event->type() == QEvent::Resize && m_evenAt >= 0)
            QTimer::singleShot(0, this, [this] { Even(); });
        // Qt's own steps of the layout, which grow to a fifth of such a page
        // each and hold the window a second, give way to the window's slices.
        if (watched == m_held && m_laying && event->type() == QEvent::Timer)
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    void Take();
    void Watch();
    void Even();
    void Lay();
    void Step();
    void Laid();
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
    QPointer<QProgressBar> m_progress;
    QPointer<QAction> m_progressShown;
    QTimer m_watch;
    QTimer m_step;                // the slices of the layout
    int m_chars = 20000;          // laid out in a slice, fitted to the time it takes
    QPointer<QAbstractTextDocumentLayout> m_held; // whose own steps wait
    QString m_title;
    std::shared_ptr<Rest> m_rest; // the rest of a long page while it is read
    bool m_laying = false;        // the whole page in, its layout going on
    int m_evenAt = -1;            // the width its cut tables' columns were measured at
};

void PageFeed::Drop()
{
    if (m_rest) {
        // The worker cannot be stopped inside Qt's reading of the page: it
        // goes on alone, and its document goes when it is done.
        if (!m_rest->worker->isFinished()) {
            Dropped().push_back(m_rest->worker);
            static const QMetaObject::Connection atEnd = QObject::connect(
                QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { WaitForDroppedPages(); });
            (void)atEnd;
        }
        m_rest.reset();
    }
    m_watch.stop();
    m_step.stop();
    if (m_held)
        m_held->removeEventFilter(this);
    Hush();
    m_laying = false;
    m_evenAt = -1;
    if (m_browser)
        m_browser->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void PageFeed::Show(const CutPage& cut, const QFont& font, const QString& title)
{
    Drop();
    m_title = title;
    // The first sheets at once, at the width the window shows them at: a
    // page this long scrolls, and its scroll bar shows from the first, so
    // that the width is not taken again once the page is in.
    m_browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QTextOption option = m_browser->document()->defaultTextOption();
    const double margin = m_browser->document()->documentMargin();
    const int width = std::max(1, m_browser->viewport()->width());
    QTextDocument* first = NewPage(this, font, option, margin);
    first->setHtml(cut.first);
    if (MarkCutTables(*first, cut, true) && EvenCutTables(*first, width))
        m_evenAt = width;
    // The browser's own document goes with the browser's change; one of ours, here.
    QTextDocument* before = m_browser->document();
    const bool ours = before && before->parent() == this;
    m_browser->setDocument(first);
    if (ours)
        before->deleteLater();
    // The whole page read meanwhile into a document of its own.
    m_rest = std::make_shared<Rest>();
    std::shared_ptr<Rest> rest = m_rest;
    QThread* gui = QThread::currentThread();
    rest->worker = QThread::create([rest, cut, font, option, margin, width, gui] {
        QTextDocument* whole = NewPage(nullptr, font, option, margin);
        whole->setHtml(cut.html);
        if (MarkCutTables(*whole, cut))
            EvenCutTables(*whole, width);
        whole->moveToThread(gui);
        rest->doc = whole;
    });
    QThread* worker = rest->worker;
    QPointer<PageFeed> self(this);
    QObject::connect(worker, &QThread::finished, QCoreApplication::instance(), [worker, rest, self] {
        if (self && self->m_rest == rest) {
            self->Take();
        } else {
            // A window closed (or given another page) meanwhile: its page goes.
            delete rest->doc;
            rest->doc = nullptr;
            ForgetDropped(worker);
        }
        worker->deleteLater();
    });
    worker->start();
    m_watch.start();
    Watch();
}

bool PageFeed::Wait()
{
    if (!m_rest)
        return true;
    // While the progress answers, the rest's end may be delivered: it takes
    // the page in (Take) and lets go of m_rest and then of its worker. So the
    // wait holds the rest itself and asks the worker only while it is still
    // the page's.
    const std::shared_ptr<Rest> rest = m_rest;
    if (!rest->worker->isFinished()) {
        LongWork work(m_title, QStringLiteral("Подготовка страницы"));
        for (bool done = false; !done; done = m_rest != rest || rest->worker->wait(20))
            if (!work.Step())
                return false;
    }
    Take();
    return true;
}

void PageFeed::Take()
{
    if (!m_rest || !m_rest->worker->isFinished() || !m_browser)
        return;
    QTextDocument* whole = m_rest->doc;
    m_rest->doc = nullptr;
    m_rest.reset();
    if (!whole)
        return;
    whole->setParent(this);
    QScrollBar* down = m_browser->verticalScrollBar();
    const int scrolled = down->value();
    QTextDocument* first = m_browser->document();
    const bool ours = first && first->parent() == this;
    m_browser->setDocument(whole);
    if (ours)
        first->deleteLater();
    down->setValue(scrolled);
    m_watch.stop();
    Lay();
    // A window resized while the rest was read measures its columns anew.
    Even();
}

void PageFeed::Lay()
{
    m_laying = true;
    if (m_held)
        m_held->removeEventFilter(this);
    m_held = m_browser->document()->documentLayout();
    m_held->installEventFilter(this);
    m_step.start(0);
}

void PageFeed::Step()
{
    if (!m_browser || !m_laying) {
        m_step.stop();
        return;
    }
    QTextDocument* doc = m_browser->document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    const int count = doc->characterCount();
    int laid = LaidOutUpTo(*doc);
    if (laid < count) {
        QElapsedTimer clock;
        clock.start();
        const QRectF reached = layout->blockBoundingRect(doc->findBlock(std::min(count - 1, laid + m_chars)));
        // About a twentieth of a second a slice, whatever the machine's load.
        const qint64 spent = std::max<qint64>(1, clock.elapsed());
        m_chars = int(std::clamp<qint64>(m_chars * 50 / spent, 2000, 200000));
        // The scroll bar follows the page laid out so far.
        emit layout->documentSizeChanged(QSizeF(m_browser->viewport()->width(), reached.bottom()));
        laid = LaidOutUpTo(*doc);
    }
    if (laid >= count) {
        Laid();
        return;
    }
    Say(QStringLiteral("Разметка листов: %p%"), int(100.0 * laid / std::max(1, count)));
}

void PageFeed::Laid()
{
    m_laying = false;
    m_step.stop();
    if (m_held) {
        m_held->removeEventFilter(this);
        emit m_held->documentSizeChanged(m_held->documentSize());
    }
    Hush();
}

void PageFeed::Watch()
{
    if (!m_rest) {
        m_watch.stop();
        return;
    }
    if (m_rest->worker->isFinished())
        Take();
    else
        Say(QStringLiteral("Чтение страницы"), -1);
}

void PageFeed::Even()
{
    // The parts of a long table keep one set of column widths at the width
    // the window shows them at.
    if (m_rest || !m_browser)
        return;
    const int width = m_browser->viewport()->width();
    if (width == m_evenAt || width <= 0)
        return;
    QTextDocument* doc = m_browser->document();
    if (!EvenCutTables(*doc, width))
        return;
    m_evenAt = width;
    doc->setPageSize(QSizeF(width, -1));
    Lay();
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
    return PrintDocument(*m_browser->document(), m_title, m_look.landscape, direct);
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
        WritePdfShowingProgress(*m_browser->document(), request.answer.ToQString(), m_look.landscape, m_title);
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

bool WaitForWholePage(ReportPage& page)
{
    PageFeed* feed = PageFeed::Of(page);
    return !feed || feed->Wait();
}

void WaitForDroppedPages()
{
    while (!Dropped().empty()) {
        QThread* worker = Dropped().front();
        worker->wait();
        // Its end was posted before the wait ended: delivered here, it frees
        // the page and forgets the worker.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (!Dropped().empty() && Dropped().front() == worker)
            break;
    }
}

} // namespace appcore
