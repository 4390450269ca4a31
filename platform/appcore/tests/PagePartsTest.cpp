// A page with a long table in the report window: its first sheets show at
// once and the rest comes in while the window answers; the table cut into
// parts looks as the one table did, on screen and on paper; a window closed
// meanwhile and a PDF save cancelled meanwhile leave nothing behind.
#include "InkCompare.h"
#include "InteractionScript.h"
#include "LongWork.h"
#include "PageParts.h"
#include "PaperCheck.h"
#include "PdfSaveProgress.h"
#include "ReportPage.h"
#include "SheetLayout.h"
#include "afx.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace {

const char* const kBorder = "border-top:1pt solid;border-bottom:1pt solid;border-left:1pt solid;border-right:1pt solid";

QString Cell(const QString& text, const QString& attributes = QString())
{
    return QStringLiteral("<td %1 style=\"%2\">%3</td>").arg(attributes, QLatin1String(kBorder), text);
}

// Rows of a journal: a date, a document, a name, an account and an amount;
// one name and one amount far down are the widest of their columns.
QString JournalRows(int rows)
{
    QString html;
    for (int r = 0; r < rows; ++r)
        html += QStringLiteral("<tr>") + Cell(QStringLiteral("05.06.2024"), QStringLiteral("nowrap"))
                + Cell(QStringLiteral("%1, Приходный кассовый ордер").arg(r + 1))
                + Cell(r == rows - 7 ? QStringLiteral("Константинопольская Анастасия Владимировна")
                                     : QStringLiteral("Петров П. П."))
                + Cell(QStringLiteral("<b>1 201 04 510</b>"), QStringLiteral("nowrap"))
                + Cell(QStringLiteral("%1.00").arg(r == rows - 3 ? 123456789 : 1000 + r),
                       QStringLiteral("align=right nowrap"))
                + QStringLiteral("</tr>");
    return html;
}

QString JournalTable(int rows)
{
    QString head;
    for (const char* caption : {"Дата", "Документ", "Наименование показателя", "Счет", "Сумма"})
        head += QStringLiteral("<td align=center style=\"%1\"><b>%2</b></td>").arg(QLatin1String(kBorder), QString::fromUtf8(caption));
    return QStringLiteral("<table cellpadding=2 cellspacing=0 border=0 width=100% style=\"border-collapse:collapse\">"
                          "<thead><tr>%1</tr></thead>%2</table>")
        .arg(head, JournalRows(rows));
}

// The journal as the registers make it: its table in a one-column frame with
// the title above and the signatures below.
QString FramedJournal(int rows)
{
    return QStringLiteral("<html><body><table cellpadding=0 cellspacing=0 border=0 width=100% valign=top>"
                          "<tr><td align=center><h3>Журнал операций</h3></td></tr>"
                          "<tr><td>Дата(месяц): <b>июнь 2024г.</b></td></tr>"
                          "<tr><td>%1</td></tr>"
                          "<tr><td height=35 valign=bottom>Приложение на: ____ листах</td></tr>"
                          "<tr><td>Главный бухгалтер: ________ (Ф.И.О.)</td></tr></table></body></html>")
        .arg(JournalTable(rows));
}

// Every cell's text and every line outside tables, in the page's order.
QStringList Texts(const QTextDocument& doc)
{
    QStringList texts;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (!block.text().trimmed().isEmpty())
            texts << block.text().trimmed();
    return texts;
}

QList<QTextTable*> TablesOf(const QTextDocument& doc)
{
    QList<QTextTable*> tables;
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables << table;
    return tables;
}

// Where the text of each cell of a row begins.
std::vector<int> ColumnsOf(const QTextDocument& doc, QTextTable* table, int row)
{
    std::vector<int> lefts;
    for (int c = 0; c < table->columns(); ++c)
        lefts.push_back(qRound(doc.documentLayout()->blockBoundingRect(table->cellAt(row, c).firstCursorPosition().block()).left()));
    return lefts;
}

TEST(PageParts, ALongTableIsCutIntoPartsOnlyWhereNothingIsLost)
{
    const QString rowspan = QStringLiteral("<table border=1><tr><td rowspan=2>Счет</td><td>1</td></tr><tr><td>2</td></tr>")
                            + JournalRows(500) + QStringLiteral("</table>");
    const QString twoColumns =
        QStringLiteral("<table cellpadding=0 border=0><tr><td>%1</td><td>справа</td></tr></table>").arg(JournalTable(500));
    const QString besideText =
        QStringLiteral("<table cellpadding=0 border=0><tr><td>Строки: %1</td></tr></table>").arg(JournalTable(500));
    const QString tableAfter = QStringLiteral("<table cellpadding=0 border=0><tr><td>%1<table border=1><tr><td>Итого</td></tr></table>"
                                              "</td></tr></table>").arg(JournalTable(500));
    const struct {
        const char* name;
        QString html;
        int cutTables; // 0: the page stays as it is
        int parts;
    } pages[] = {
        {"a long table on the page", QStringLiteral("<p>Журнал</p>") + JournalTable(500) + QStringLiteral("<p>Подписи</p>"), 1, 13},
        {"a long table alone in its frame's cell", FramedJournal(500), 1, 13},
        {"a table just long enough", JournalTable(appcore::kRowsToCut), 1, 10},
        {"a table a row short", JournalTable(appcore::kRowsToCut - 1), 0, 0},
        {"a cell spanning two rows", rowspan, 0, 0},
        {"a frame of two columns", twoColumns, 0, 0},
        {"a table with text beside it in its cell", besideText, 0, 0},
        {"a table with another after it in its cell", tableAfter, 0, 0},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        const appcore::CutPage cut = appcore::CutLongTables(p.html);
        ASSERT_EQ(int(cut.cut.size()), p.cutTables);
        if (!p.cutTables) {
            EXPECT_EQ(cut.html, p.html);
            continue;
        }
        EXPECT_EQ(cut.cut[0].parts, p.parts);
        // Every text of the page, once and in its order, and the tables the cut counted.
        QTextDocument whole, parts, first;
        whole.setHtml(p.html);
        parts.setHtml(cut.html);
        first.setHtml(cut.first);
        EXPECT_EQ(Texts(parts), Texts(whole));
        EXPECT_TRUE(appcore::MarkCutTables(parts, cut));
        EXPECT_TRUE(appcore::MarkCutTables(first, cut, true));
        // The first sheets: the rows of the first two parts, the head first.
        const QStringList firstTexts = Texts(first);
        EXPECT_TRUE(firstTexts.contains(QStringLiteral("Наименование показателя")));
        EXPECT_TRUE(firstTexts.contains(QStringLiteral("%1, Приходный кассовый ордер").arg(2 * appcore::kRowsOfAPart)));
        EXPECT_FALSE(firstTexts.contains(QStringLiteral("%1, Приходный кассовый ордер").arg(2 * appcore::kRowsOfAPart + 1)));
        // Laid out apart in pieces, the first of them the first sheets: every
        // text of the page once and in its order, each piece's parts found.
        for (const int wanted : {2, 5, 100}) {
            const std::vector<appcore::PagePiece> pieces = appcore::CutPagePieces(cut, wanted);
            EXPECT_EQ(int(pieces.size()), std::min(wanted, p.parts - 1)) << wanted;
            QStringList pieced;
            for (const appcore::PagePiece& piece : pieces) {
                QTextDocument doc;
                doc.setHtml(piece.html);
                EXPECT_TRUE(appcore::MarkPiece(doc, cut, piece)) << wanted;
                pieced << Texts(doc);
            }
            EXPECT_EQ(pieced, Texts(whole)) << wanted;
        }
    }
}

TEST(PageParts, ThePartsLookAsTheOneTableDid)
{
    // Laid out at a window's and at a sheet's width: the same height, and the
    // columns of every part where the one table has them, though the widest
    // name and amount stand in the last part only.
    const QString html = FramedJournal(600);
    const appcore::CutPage cut = appcore::CutLongTables(html);
    ASSERT_TRUE(cut.Cut());
    for (const double width : {1400.0, 718.0}) {
        SCOPED_TRACE(width);
        QTextDocument whole, parts;
        whole.setHtml(html);
        parts.setHtml(cut.html);
        ASSERT_TRUE(appcore::MarkCutTables(parts, cut));
        ASSERT_TRUE(appcore::EvenCutTables(parts, width));
        whole.setTextWidth(width);
        parts.setTextWidth(width);
        EXPECT_NEAR(parts.documentLayout()->documentSize().height(), whole.documentLayout()->documentSize().height(), 1);
        EXPECT_LE(parts.documentLayout()->documentSize().width(), width + 0.5);
        // The one table, nested in its frame.
        QTextTable* one = nullptr;
        for (QTextFrame* frame : TablesOf(whole).front()->childFrames())
            if (auto* table = qobject_cast<QTextTable*>(frame))
                one = table;
        ASSERT_NE(one, nullptr);
        const std::vector<int> expected = ColumnsOf(whole, one, 1);
        std::set<std::vector<int>> seen;
        int partCount = 0;
        for (QTextTable* table : TablesOf(parts)) {
            if (!appcore::CutTableOf(*table))
                continue;
            ++partCount;
            for (int row : {0, table->rows() - 1})
                seen.insert(ColumnsOf(parts, table, row));
        }
        EXPECT_EQ(partCount, cut.cut[0].parts);
        ASSERT_EQ(seen.size(), 1u);
        for (size_t c = 0; c < expected.size(); ++c)
            EXPECT_NEAR(seen.begin()->at(c), expected[c], 1) << "column " << c;
    }
}

// Turns of the window's event loop while `until` is false (at most `ms`).
int TurnsWhile(const std::function<bool()>& until, int ms)
{
    int turns = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&turns] { ++turns; });
    tick.start(5);
    QElapsedTimer clock;
    clock.start();
    while (!until() && clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return turns;
}

// The text of every piece the window shows, in the page's order.
QStringList ShownTexts(const appcore::ReportPage& page)
{
    QStringList texts;
    for (const appcore::ShownPiece& piece : appcore::ShownPieces(page))
        texts << Texts(*piece.doc);
    return texts;
}

// Where the text of each journal row stands on a page ("N, Приходный
// кассовый ордер" and its top), `top` the page's place in the window.
void RowTops(const QTextDocument& doc, double top, std::map<QString, double>& rows)
{
    static const QRegularExpression row(QStringLiteral("^\\d+, Приходный кассовый ордер$"));
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (row.match(block.text()).hasMatch())
            rows[block.text()] = top + doc.documentLayout()->blockBoundingRect(block).top();
}

TEST(PageParts, TheWindowShowsTheFirstSheetsAtOnceAndTheRestWhileItAnswers)
{
    const int rows = 3000;
    const QString html = FramedJournal(rows);
    appcore::ReportPage page;
    page.resize(1200, 800);
    page.show();
    QApplication::processEvents();
    page.SetPage(html, QStringLiteral("Журнал операций"), appcore::ReportLook{true, 8, {}});
    // Before the event loop turns once: the first sheets, not the whole page.
    EXPECT_FALSE(appcore::WholePageIn(page));
    EXPECT_FALSE(appcore::LaidOutWhole(page));
    const QStringList firstShown = ShownTexts(page);
    EXPECT_TRUE(firstShown.contains(QStringLiteral("1, Приходный кассовый ордер")));
    EXPECT_FALSE(firstShown.contains(QStringLiteral("%1, Приходный кассовый ордер").arg(rows)));
    EXPECT_FALSE(firstShown.contains(QStringLiteral("Главный бухгалтер: ________ (Ф.И.О.)")));
    auto* progress = page.findChild<QProgressBar*>(QStringLiteral("layout_progress"));
    ASSERT_NE(progress, nullptr);
    QApplication::processEvents(); // the tool bar shows what it was given
    EXPECT_TRUE(progress->isVisible()) << "the window says it is still at work";
    appcore::PageViewport(page)->repaint();

    QStringList said;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (progress->isVisible() && (said.isEmpty() || said.last() != progress->format()))
            said << progress->format();
    });
    look.start(20);
    const auto whole = [&page] { return appcore::LaidOutWhole(page) && appcore::WholePageIn(page); };
    const int turns = TurnsWhile(whole, 120000);
    ASSERT_TRUE(whole());
    EXPECT_GT(turns, 3) << "the window's event loop ran while the rest came in";
    QApplication::processEvents();
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(said.isEmpty());
    for (const QString& text : said)
        EXPECT_TRUE(text.startsWith(QStringLiteral("Разметка листов"))) << text.toStdString();
    // The window shows every row once and in its order, down to the signatures.
    QTextDocument one;
    one.setHtml(appcore::CutLongTables(appcore::PageHtmlForPaper(html)).html);
    EXPECT_EQ(ShownTexts(page), Texts(one));
    EXPECT_GT(appcore::ShownPieces(page).size(), 2u) << "laid out in pieces";
    // Saving the PDF lays none of the whole page out at the window's width
    // on the window's thread (seconds for a busy month's journal, before the
    // PDF's own layout began).
    QTemporaryDir dir;
    {
        afxtest::InteractionScript script;
        script.chooser(QStringLiteral("savefile"), [&dir](afxtest::DialogStep& d) {
            d.request().answer = CString(dir.filePath(QStringLiteral("page.pdf")));
            d.request().result = 1;
        });
        ASSERT_TRUE(page.SaveAsPdf());
        script.verify();
    }
    const QTextDocument& held = *page.Browser()->document();
    EXPECT_EQ(held.findBlock(held.characterCount() / 2).layout()->lineCount(), 0) << "laid out on the window's thread";
    // The browser holds the whole page, for printing and its text.
    EXPECT_TRUE(page.Browser()->document()->find(QStringLiteral("%1, Приходный кассовый ордер").arg(rows)).hasSelection());
    EXPECT_TRUE(page.Html().contains(QStringLiteral("Константинопольская")));
    // The pieces stand one under the other as the whole page laid out at
    // their width stands: every row where it is there, the borders of two
    // parts on one line. So again after the window is made narrower, which
    // lays the pieces out anew at its width.
    const auto standsAsOnePage = [&] {
        const std::vector<appcore::ShownPiece> pieces = appcore::ShownPieces(page);
        ASSERT_FALSE(pieces.empty());
        const double width = pieces.front().doc->textWidth();
        EXPECT_EQ(width, appcore::PageViewport(page)->width());
        const appcore::CutPage cut = appcore::CutLongTables(appcore::PageHtmlForPaper(html));
        QTextDocument whole;
        const QTextDocument& like = *pieces.front().doc;
        whole.setDefaultFont(like.defaultFont());
        whole.setDefaultTextOption(like.defaultTextOption());
        whole.setDocumentMargin(like.documentMargin());
        whole.setHtml(cut.html);
        ASSERT_TRUE(appcore::MarkCutTables(whole, cut));
        ASSERT_TRUE(appcore::EvenCutTables(whole, width));
        whole.setTextWidth(width);
        std::map<QString, double> expected, shown;
        RowTops(whole, 0, expected);
        for (const appcore::ShownPiece& piece : pieces)
            RowTops(*piece.doc, piece.top, shown);
        ASSERT_EQ(shown.size(), size_t(rows));
        ASSERT_EQ(expected.size(), size_t(rows));
        int off = 0;
        for (const auto& [text, y] : expected)
            if (std::abs(shown[text] - y) > 1 && ++off <= 5)
                ADD_FAILURE() << text.toStdString() << " stands at " << shown[text] << ", on the whole page at " << y;
        EXPECT_EQ(off, 0);
        const appcore::ShownPiece& last = pieces.back();
        EXPECT_NEAR(last.top + last.doc->documentLayout()->documentSize().height(),
                    whole.documentLayout()->documentSize().height(), 1);
        // The window draws the lines of the pieces' tables itself: the top,
        // a seam between two pieces and the end look as the whole page drawn
        // by its layout with its lines.
        QWidget* viewport = appcore::PageViewport(page);
        auto* area = qobject_cast<QAbstractScrollArea*>(viewport->parentWidget());
        ASSERT_NE(area, nullptr);
        QScrollBar* down = area->verticalScrollBar();
        for (const int at : {0, int(pieces[2].top) - viewport->height() / 2, down->maximum()}) {
            down->setValue(at);
            const QImage shownImage = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QImage drawn(shownImage.size(), QImage::Format_RGB32);
            drawn.fill(Qt::white);
            QPainter painter(&drawn);
            painter.translate(0, -down->value());
            QAbstractTextDocumentLayout::PaintContext context;
            context.palette = area->palette();
            context.clip = QRectF(0, down->value(), drawn.width(), drawn.height());
            whole.documentLayout()->draw(&painter, context);
            painter.end();
            QPoint firstAt(-1, -1);
            EXPECT_EQ(appcoretest::InkDiffers(shownImage, drawn, &firstAt), 0)
                << "scrolled to " << down->value() << ", first at " << firstAt.x() << "," << firstAt.y();
        }
        down->setValue(0);
    };
    standsAsOnePage();
    const int before = appcore::PageViewport(page)->width();
    page.resize(900, 800);
    TurnsWhile([&] {
        const std::vector<appcore::ShownPiece> pieces = appcore::ShownPieces(page);
        return appcore::LaidOutWhole(page) && !pieces.empty()
               && pieces.front().doc->textWidth() == appcore::PageViewport(page)->width();
    }, 120000);
    ASSERT_LT(appcore::PageViewport(page)->width(), before);
    standsAsOnePage();
}

TEST(PageParts, ALongPageOnPaperKeepsItsHeadOnEverySheetAndEveryFigureWhole)
{
    appcore::ReportPage page;
    page.resize(1200, 800);
    page.SetPage(FramedJournal(700), QStringLiteral("Журнал операций"), appcore::ReportLook{true, 8, {}});
    const afxtest::PaperReading paper = afxtest::SaveAndReadPaper(&page);
    EXPECT_TRUE(paper.faults.isEmpty()) << paper.faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(paper.across);
    const QStringList sheets = paper.text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(sheets.size(), 10);
    for (const QString& sheet : sheets)
        EXPECT_TRUE(sheet.contains(QStringLiteral("Наименование показателя"))) << sheet.left(300).toStdString();
    EXPECT_TRUE(sheets.last().contains(QStringLiteral("Главный бухгалтер")));
}

TEST(PageParts, AWindowClosedOrASaveCancelledWhileTheRestIsReadLeavesNothing)
{
    // Closed at once: the worker reading the rest ends alone and its page goes.
    for (int round = 0; round < 3; ++round) {
        auto* page = new appcore::ReportPage;
        page->SetPage(FramedJournal(3000), QStringLiteral("Журнал операций"), appcore::ReportLook{true, 8, {}});
        delete page;
    }
    appcore::WaitForDroppedPages();

    // "Сохранить в PDF" at once, "Отмена" at the first look of the long-work
    // window: no file, whole or part.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Журнал операций.pdf"));
    appcore::ReportPage page;
    page.SetPage(FramedJournal(3000), QStringLiteral("Журнал операций"), appcore::ReportLook{true, 8, {}});
    QStringList texts;
    appcore::SetLongWorkTiming(0, 0);
    appcore::SetLongWorkWatcher([&texts](QProgressDialog& window) {
        texts << window.labelText();
        if (auto* cancel = window.findChild<QPushButton*>())
            cancel->click();
    });
    // The file chosen for each of the two saves below.
    afxtest::InteractionScript script;
    for (int save = 0; save < 2; ++save)
        script.chooser(QStringLiteral("savefile"), [&path](afxtest::DialogStep& d) {
            d.request().answer = CString(path);
            d.request().result = 1;
        });
    const bool saved = page.SaveAsPdf();
    appcore::SetLongWorkWatcher({});
    appcore::SetLongWorkTiming(-1, -1);
    appcore::WaitForCancelledPdfSaves();
    EXPECT_FALSE(saved);
    ASSERT_EQ(texts.size(), 1) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.first() == QStringLiteral("Подготовка страницы")
                || texts.first().startsWith(QStringLiteral("Сохранение в PDF: Журнал операций.pdf")))
        << texts.first().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "no file, whole or part";

    // The page itself is whole afterwards, and saves, saying what it does:
    // the layout on the sheets, then each sheet drawn, "лист N из M" with M
    // the sheets the file gets.
    texts.clear();
    appcore::SetLongWorkTiming(0, 0);
    appcore::SetLongWorkWatcher([&texts](QProgressDialog& window) {
        if (texts.isEmpty() || texts.back() != window.labelText())
            texts << window.labelText();
    });
    const bool savedWhole = page.SaveAsPdf();
    appcore::SetLongWorkWatcher({});
    appcore::SetLongWorkTiming(-1, -1);
    ASSERT_TRUE(savedWhole);
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const int sheets = int(QString::fromLatin1(pdf.readAll()).count(QStringLiteral("/Type /Page\n")));
    ASSERT_GT(sheets, 5);
    static const QRegularExpression sheetSaid(QStringLiteral("\\nЗапись: лист (\\d+) из (\\d+)$"));
    int laying = -1, lastSheet = 0, said = 0;
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(texts[i] == QStringLiteral("Подготовка страницы")
                    || texts[i].startsWith(QStringLiteral("Сохранение в PDF: Журнал операций.pdf")))
            << texts[i].toStdString();
        if (texts[i].endsWith(QStringLiteral("\nРазметка листов")) && laying < 0)
            laying = i;
        const QRegularExpressionMatch match = sheetSaid.match(texts[i]);
        if (!match.hasMatch())
            continue;
        ++said;
        EXPECT_EQ(match.captured(2).toInt(), sheets) << texts[i].toStdString();
        EXPECT_GT(match.captured(1).toInt(), lastSheet) << texts[i].toStdString();
        EXPECT_LE(match.captured(1).toInt(), sheets) << texts[i].toStdString();
        EXPECT_GE(laying, 0) << "the layout said before the sheets";
        lastSheet = match.captured(1).toInt();
    }
    EXPECT_GT(said, 0) << texts.join('|').toStdString();
    script.verify();
}

TEST(PageParts, ASaveCancelledAfterItsWorkerEndedLeavesNoFile)
{
    // A short page may be written whole, and the worker's end taken in by the
    // window's own events, before "Отмена" at the window's first look is
    // pressed (a loaded machine lets the main thread fall behind so): the
    // file written beside the chosen one goes all the same, and a file that
    // stood under the name before stays as it was.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Книга.pdf"));
    const QString part = dir.filePath(QStringLiteral(".Книга.pdf.part"));
    QTextDocument page;
    page.setHtml(QStringLiteral("<p>Одна строка</p>"));
    const auto written = [&part] {
        QFile file(part);
        return file.open(QIODevice::ReadOnly) && file.readAll().trimmed().endsWith("%%EOF");
    };
    for (const bool before : {false, true}) {
        if (before) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("before");
        }
        bool whole = false;
        appcore::SetLongWorkTiming(0, 0);
        appcore::SetLongWorkWatcher([&](QProgressDialog& window) {
            QElapsedTimer clock;
            clock.start();
            while (!(whole = written()) && clock.elapsed() < 20000)
                QThread::msleep(5);
            // The worker's end, posted once its file is closed, taken in here.
            for (int i = 0; i < 40; ++i) {
                QThread::msleep(5);
                QCoreApplication::processEvents();
            }
            if (auto* cancel = window.findChild<QPushButton*>())
                cancel->click();
        });
        const appcore::PdfSaveResult result = appcore::WritePdfShowingProgress(page, path, false, QStringLiteral("Книга"));
        appcore::SetLongWorkWatcher({});
        appcore::SetLongWorkTiming(-1, -1);
        appcore::WaitForCancelledPdfSaves();
        EXPECT_TRUE(whole) << "the worker wrote its file before the cancel";
        EXPECT_EQ(result, appcore::PdfSaveResult::Cancelled);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join('|').toStdString(),
                  before ? "Книга.pdf" : "")
            << "a file stood there before: " << before;
        if (before) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray("before"));
        }
    }
}

} // namespace
