// Pages laid on A4 as the report window saves them to PDF, read back with
// poppler: a table wider than the sheet is drawn in smaller or across the
// sheet and nothing is cut; a long code in a narrow column stays whole; the
// head of a table comes again on the next sheet; the signatures stay on the
// sheet of the rows they close; no empty sheet at the end.
#include "GuiDriver.h"
#include "InkCompare.h"
#include "PageGrids.h"
#include "PageParts.h"
#include "PaperCheck.h"
#include "ReportPage.h"
#include "SheetFaults.h"
#include "SheetLayout.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// The page saved through the window's own action and read back.
afxtest::PaperReading SaveAndRead(const QString& html, bool asksLandscape = false)
{
    appcore::ReportPage page;
    page.resize(900, 700);
    page.SetPage(html, QStringLiteral("Страница"), appcore::ReportLook{asksLandscape, 0, {}});
    return afxtest::SaveAndReadPaper(&page);
}

QString AmountsTable(int columns, int rows, int width)
{
    QString html = QStringLiteral("<html><body><table border=1 cellspacing=0%1><tr>")
                       .arg(width ? QStringLiteral(" width=%1").arg(width) : QString());
    for (int c = 0; c < columns; ++c)
        html += QStringLiteral("<td>Колонка %1</td>").arg(c + 1);
    html += QStringLiteral("</tr>");
    for (int r = 0; r < rows; ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < columns; ++c)
            html += QStringLiteral("<td align=right>%1.%2</td>").arg(16209356 + r * 7 + c).arg(10 + c);
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table></body></html>");
}

TEST(SheetLayout, AWideTableIsDrawnInSmallerOrAcrossTheSheetAndNothingIsCut)
{
    const struct {
        const char* name;
        QString html;
        bool asksLandscape;
        bool across;
    } pages[] = {
        {"a little wider than the sheet", AmountsTable(7, 5, 740), false, false},
        {"columns of amounts that need 150 % of the sheet", AmountsTable(12, 5, 0), false, false},
        // Letters of 8 pt are drawn at 11 px, 8.25 pt: twelve columns of them
        // come out at 6 pt on a portrait sheet, thirteen under it (at more
        // than 60 % of their size), and go across.
        {"twelve columns in letters of 8 pt, just readable on a portrait sheet",
         AmountsTable(12, 5, 0).replace(QStringLiteral("<body>"), QStringLiteral("<body style=\"font-size:8pt\">")), false,
         false},
        {"thirteen columns in letters of 8 pt, which would come out at 5.5 pt on a portrait sheet",
         AmountsTable(13, 5, 0).replace(QStringLiteral("<body>"), QStringLiteral("<body style=\"font-size:8pt\">")), false,
         true},
        {"columns of amounts that need twice the sheet", AmountsTable(16, 5, 0), false, true},
        {"the form asks for a landscape sheet", AmountsTable(3, 5, 300), true, true},
        {"a narrow page stays portrait", AmountsTable(3, 5, 300), false, false},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        const afxtest::PaperReading paper = SaveAndRead(p.html, p.asksLandscape);
        EXPECT_TRUE(paper.faults.isEmpty()) << paper.faults.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(paper.across, p.across);
        EXPECT_EQ(paper.sheets, 1);
    }
}

// The paper check reads the letters' own size, not the height of a word's
// box, which stands higher (6.98 pt over letters of 6 pt): letters of 5.5 pt
// are too small to read, letters of 6 pt are not.
TEST(PaperCheck, LettersUnderSixPointsAreTooSmallToRead)
{
    const struct {
        double points;
        bool tooSmall;
    } sizes[] = {{5.5, true}, {5.9, true}, {6, false}, {8, false}};
    const QString line = QStringLiteral("Кредиторская задолженность 1 250.00");
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.points);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("лист.pdf"));
        {
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&writer);
            QFont font = painter.font();
            font.setPointSizeF(size.points);
            painter.setFont(font);
            painter.drawText(QPointF(writer.resolution(), writer.resolution()), line);
        }
        const afxtest::PaperReading paper = afxtest::ReadPaper(path, QStringLiteral("<p>%1</p>").arg(line));
        const QStringList small = paper.faults.filter(QStringLiteral("too small to read"));
        EXPECT_EQ(!small.isEmpty(), size.tooSmall) << paper.faults.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(paper.faults.size(), small.size()) << paper.faults.join(QLatin1Char('\n')).toStdString();
    }
}

// No page comes out in letters under 6 pt where it need not: the caption of
// a signature in <font size=1> is drawn at 8 px, 6 pt, so a page a little
// wider than a portrait sheet goes across it; a page in letters of 6 pt keeps
// them when its signatures would fall alone onto a sheet of their own, or a
// part between its breaks runs over a sheet (a sheet more, not the page drawn
// in).
TEST(SheetLayout, NoPageIsDrawnInUnderSixPoints)
{
    const QString signature = QStringLiteral("<p>Руководитель ________ <font size=\"1\">(подпись)</font></p>");
    QString wide = AmountsTable(9, 5, 0);
    wide.replace(QStringLiteral("</table>"), QStringLiteral("</table>") + signature);
    const afxtest::PaperReading signed_ = SaveAndRead(wide);
    EXPECT_EQ(signed_.faults.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_TRUE(signed_.across);
    // Rows whose signatures just run over the first sheet, or the second.
    for (int rows : {72, 78, 144, 152}) {
        SCOPED_TRACE(rows);
        QString html = QStringLiteral("<html><body style=\"font-size:6pt\"><table border=1 width=100%>");
        for (int r = 0; r < rows; ++r)
            html += QStringLiteral("<tr><td>Строка %1</td><td>%2.00</td></tr>").arg(r + 1).arg(100 + r);
        html += QStringLiteral("</table><p>Главный бухгалтер ________</p><p>Исполнитель ________</p></body></html>");
        const afxtest::PaperReading paper = SaveAndRead(html);
        EXPECT_EQ(paper.faults.join(QLatin1Char('\n')).toStdString(), "");
    }
    // Nor when a part between the page's breaks runs a little over a sheet:
    // it is cut by the sheets, not drawn in to go whole on one.
    for (int rows : {76, 80}) {
        SCOPED_TRACE(rows);
        QString html = QStringLiteral("<html><body style=\"font-size:6pt\">");
        for (int part = 1; part <= 2; ++part) {
            if (part > 1)
                html += QStringLiteral("<p style=\"page-break-before:always\">Часть %1</p>").arg(part);
            html += QStringLiteral("<table border=1 width=100%>");
            for (int r = 0; r < rows; ++r)
                html += QStringLiteral("<tr><td>Строка %1</td><td>%2.00</td></tr>").arg(r + 1).arg(100 + r);
            html += QStringLiteral("</table>");
        }
        const afxtest::PaperReading paper = SaveAndRead(html + QStringLiteral("</body></html>"));
        EXPECT_EQ(paper.faults.join(QLatin1Char('\n')).toStdString(), "");
    }
}

TEST(SheetLayout, ACodeOfTwentyFiguresAGroupedAmountAndAColouredClassificationStayWholeInANarrowColumn)
{
    const QString html = QStringLiteral(
        "<html><body><table border=1 cellpadding=2 width=100%><tr><td>00001040000000000244</td>"
        "<td>15 937.50</td><td>январь 2023г.</td>"
        "<td><font color=green>075 0701 010000 0590244</font>&nbsp; <font color=brown>221000</font></td>"
        "<td>Расходы на оплату труда и начисления на выплаты по оплате труда работников учреждений, "
        "оказывающих услуги в сфере образования и культуры по месту жительства граждан</td></tr></table></body></html>");
    const afxtest::PaperReading paper = SaveAndRead(html);
    EXPECT_TRUE(paper.faults.isEmpty()) << paper.faults.join(QLatin1Char('\n')).toStdString();
}

TEST(SheetLayout, TheHeadOfATableComesAgainOnEverySheet)
{
    QString html = QStringLiteral("<html><body><table border=1><thead><tr><td>Счет</td><td>Сумма оборота</td></tr></thead>");
    for (int r = 0; r < 150; ++r)
        html += QStringLiteral("<tr><td>302.%1</td><td>%2.00</td></tr>").arg(r).arg(1000 + r);
    html += QStringLiteral("</table></body></html>");
    const afxtest::PaperReading paper = SaveAndRead(html);
    EXPECT_TRUE(paper.faults.isEmpty()) << paper.faults.join(QLatin1Char('\n')).toStdString();
    const QStringList sheets = paper.text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(paper.sheets, 2);
    for (const QString& sheet : sheets)
        EXPECT_TRUE(sheet.contains(QStringLiteral("Сумма оборота"))) << sheet.left(200).toStdString();
}

// The page laid on A4 as the PDF save lays it, the form asking for no landscape sheet.
appcore::SheetLayout LaidOnPaper(const QString& html)
{
    QTextDocument page;
    page.setHtml(appcore::PageHtmlForPaper(html));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    return appcore::LayOutOnSheet(page, printer, false);
}

// The sheet where `text` stands in a layout.
int SheetOfText(const appcore::SheetLayout& laid, const QString& text)
{
    const QTextCursor found = laid.doc->find(text);
    const QRectF rect = laid.doc->documentLayout()->blockBoundingRect(found.block());
    return laid.SheetAt(rect.top());
}

TEST(SheetLayout, SignaturesStayWithTheRowsTheyCloseAndNoEmptySheetFollows)
{
    // However many rows, the signature line is on the sheet of the last row,
    // and a break after the last block adds no sheet.
    for (int rows = 40; rows <= 90; rows += 2) {
        SCOPED_TRACE(rows);
        QString html = QStringLiteral("<html><body><p>Оборотная ведомость</p><table border=1>");
        for (int r = 0; r < rows; ++r)
            html += QStringLiteral("<tr><td>Строка %1</td><td>%2.00</td></tr>").arg(r + 1).arg(100 + r);
        html += QStringLiteral("</table><p>Главный бухгалтер ________ (подпись)</p>"
                               "<p style=\"page-break-after:always\">Исполнитель ________</p></body></html>");
        const appcore::SheetLayout laid = LaidOnPaper(html);
        const int lastRow = SheetOfText(laid, QStringLiteral("Строка %1").arg(rows));
        EXPECT_EQ(SheetOfText(laid, QStringLiteral("Главный бухгалтер")), lastRow);
        EXPECT_EQ(SheetOfText(laid, QStringLiteral("Исполнитель")), lastRow);
        EXPECT_EQ(laid.sheets, lastRow + 1);
    }
}

// Lines of text that fill `share` of a portrait sheet before what follows.
QString Filler(int lines)
{
    QString html;
    for (int l = 0; l < lines; ++l)
        html += QStringLiteral("<p>Строка пояснения %1</p>").arg(l + 1);
    return html;
}

// A heading goes onto the sheet of its table's first rows, wherever the
// sheet before would end: after it, or after the table's head. The heading
// stands in the page's flow or in a row of a frame around the table.
TEST(SheetLayout, AHeadingStaysOnTheSheetOfItsTablesFirstRows)
{
    const auto smallTable = [] {
        QString html = QStringLiteral("<table border=1 width=100%><tr><td>Дата</td><td>Сумма</td></tr>");
        for (int r = 0; r < 12; ++r)
            html += QStringLiteral("<tr><td>Операция %1</td><td>%2.00</td></tr>").arg(r + 1).arg(500 + r);
        return html + QStringLiteral("</table>");
    };
    const auto longTable = [] {
        QString html = QStringLiteral("<table border=1 width=100%><thead><tr><td>Счет</td><td>Сумма</td></tr>"
                                      "<tr><td>1</td><td>2</td></tr></thead>");
        for (int r = 0; r < 120; ++r)
            html += QStringLiteral("<tr><td>Операция %1</td><td>%2.00</td></tr>").arg(r + 1).arg(500 + r);
        return html + QStringLiteral("</table>");
    };
    for (int lines = 30; lines <= 56; lines += 2) {
        SCOPED_TRACE(lines);
        const struct {
            const char* name;
            QString html;
        } pages[] = {
            {"a heading and a small table", Filler(lines) + QStringLiteral("<p><b>СПРАВКА о журнале</b></p>") + smallTable()},
            {"a heading and a table that runs on", Filler(lines) + QStringLiteral("<p><b>СПРАВКА о журнале</b></p>") + longTable()},
            {"a heading in a frame's row", Filler(lines) + QStringLiteral("<table width=100%><tr><td><b>СПРАВКА о журнале</b></td></tr><tr><td>")
                                               + longTable() + QStringLiteral("</td></tr></table>")},
        };
        for (const auto& p : pages) {
            SCOPED_TRACE(p.name);
            const QString html = QStringLiteral("<html><body>") + p.html + QStringLiteral("</body></html>");
            const appcore::SheetLayout laid = LaidOnPaper(html);
            EXPECT_EQ(SheetOfText(laid, QStringLiteral("СПРАВКА о журнале")), SheetOfText(laid, QStringLiteral("Операция 1")));
            QTextDocument page;
            page.setHtml(appcore::PageHtmlForPaper(html));
            const QStringList faults = afxtest::SheetFaults(page, false);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// A register set in a frame (title rows, the table of operations in one row,
// the signatures in rows under it) whose table is shorter than a sheet but
// does not fit under the title: the table runs on from the title's sheet
// with its head, not whole onto the next sheet, and the signatures stay on
// the sheet of its last row.
TEST(SheetLayout, ATableInAFramesRowRunsOnFromTheSheetOfTheTitle)
{
    for (int rows = 45; rows <= 130; ++rows) {
        SCOPED_TRACE(rows);
        QString html = QStringLiteral("<html><body><table width=100% cellpadding=0 cellspacing=0 border=0>");
        for (int r = 0; r < 30; ++r)
            html += QStringLiteral("<tr><td>Строка заголовка %1</td></tr>").arg(r + 1);
        html += QStringLiteral("<tr><td><table border=1 width=100%><thead><tr><td>Дата</td><td>Сумма</td></tr>"
                               "</thead>");
        for (int r = 0; r < rows; ++r)
            html += QStringLiteral("<tr><td>Операция %1</td><td>%2.00</td></tr>").arg(r + 1).arg(500 + r);
        html += QStringLiteral("</table></td></tr><tr><td height=35 valign=bottom>Приложение на ___ листах</td></tr>"
                               "<tr><td height=35 valign=bottom>Главный бухгалтер ________ (Ф.И.О.)</td></tr>"
                               "<tr><td height=35 valign=bottom>Исполнитель ________ (Ф.И.О.)</td></tr>"
                               "<tr><td align=right>Дата: 16.12.2026</td></tr></table></body></html>");
        const appcore::SheetLayout laid = LaidOnPaper(html);
        ASSERT_GT(laid.sheets, 1);
        EXPECT_EQ(SheetOfText(laid, QStringLiteral("Операция 1")), 0);
        const int lastRow = SheetOfText(laid, QStringLiteral("Операция %1").arg(rows));
        for (const char* tail : {"Приложение", "Главный бухгалтер", "Дата: 16.12.2026"})
            EXPECT_EQ(SheetOfText(laid, QString::fromUtf8(tail)), lastRow) << tail;
        QTextDocument page;
        page.setHtml(appcore::PageHtmlForPaper(html));
        const QStringList faults = afxtest::SheetFaults(page, false);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// Employees' documents one after another, each a table of more than the
// share of a sheet that any small table keeps: a table the page asks to keep
// whole ("page-break-inside:avoid") goes whole onto the next sheet rather
// than be parted by a sheet's end, its first cell marked not to wrap or not;
// one longer than a sheet runs on with its heads. Not asked, the tables are
// parted (the fixture does reach a sheet's end inside one).
TEST(SheetLayout, ATableAskedToBeKeptWholeGoesWholeOntoASheet)
{
    const auto slips = [](const QString& table, const char* titleCell, int rows) {
        QString html = QStringLiteral("<html><body>");
        for (int e = 1; e <= 4; ++e) {
            html += table + QStringLiteral("<thead><tr><td %1>Расчетный лист %2</td></tr>"
                                           "<tr><th>Вид оплаты</th><th>Сумма</th></tr></thead>")
                                .arg(QString::fromUtf8(titleCell))
                                .arg(e);
            for (int r = 1; r <= rows; ++r)
                html += QStringLiteral("<tr><td>Оплата %1 работника %2</td><td>%3.00</td></tr>").arg(r).arg(e).arg(1000 + r);
            html += QStringLiteral("<tr><td>К выдаче %1</td><td>9 999.00</td></tr></table><br>").arg(e);
        }
        return html + QStringLiteral("</body></html>");
    };
    // A document of a title, a table and signatures in a frame of one cell
    // without lines, asked to be kept whole: its first text is a paragraph.
    const auto notes = [](int rows) {
        QString html = QStringLiteral("<html><body>");
        for (int e = 1; e <= 4; ++e) {
            html += QStringLiteral("<table width=100% cellpadding=0 cellspacing=0 border=0 "
                                   "style=\"page-break-inside:avoid\"><tr><td>"
                                   "<p align=center><b>Расчетный лист %1</b><br>за март</p>"
                                   "<table width=100% border=1 cellspacing=0 style=\"border-collapse:collapse\">"
                                   "<thead><tr><th>Вид оплаты</th><th>Сумма</th></tr></thead>")
                        .arg(e);
            for (int r = 1; r <= rows; ++r)
                html += QStringLiteral("<tr><td>Оплата %1 работника %2</td><td>%3.00</td></tr>").arg(r).arg(e).arg(1000 + r);
            html += QStringLiteral("</table><p>К выдаче %1 ______________</p></td></tr></table><br>").arg(e);
        }
        return html + QStringLiteral("</body></html>");
    };
    const QString kept = QStringLiteral("<table width=100% border=1 cellspacing=0 "
                                        "style=\"border-collapse:collapse; page-break-inside: avoid\">");
    const QString plain = QStringLiteral("<table width=100% border=1 cellspacing=0 style=\"border-collapse:collapse\">");
    const struct {
        const char* name;
        QString html;
        bool whole; // every document on one sheet
    } pages[] = {
        {"asked to be kept whole", slips(kept, "colspan=2", 45), true},
        {"asked, its first cell not to wrap", slips(kept, "colspan=2 nowrap", 45), true},
        {"asked, but longer than a sheet", slips(kept, "colspan=2", 100), false},
        {"not asked", slips(plain, "colspan=2", 45), false},
        {"a frame asked, its title a paragraph", notes(45), true},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        const appcore::SheetLayout laid = LaidOnPaper(p.html);
        int parted = 0;
        for (int e = 1; e <= 4; ++e)
            if (SheetOfText(laid, QStringLiteral("Расчетный лист %1").arg(e)) != SheetOfText(laid, QStringLiteral("К выдаче %1").arg(e)))
                ++parted;
        if (p.whole)
            EXPECT_EQ(parted, 0);
        else
            EXPECT_GT(parted, 0);
        QTextDocument page;
        page.setHtml(appcore::PageHtmlForPaper(p.html));
        const QStringList faults = afxtest::SheetFaults(page, false);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// The walk's check of a page's sheets tells a table that runs on without its
// heads, and a cell not to wrap that wraps.
TEST(SheetLayout, TheSheetChecksTellHeadsMissingOnALaterSheetAndACellThatWraps)
{
    const auto rows = [](const QString& head) {
        QString html = QStringLiteral("<html><body><table border=1 width=100%>") + head;
        for (int r = 0; r < 120; ++r)
            html += QStringLiteral("<tr><td>Операция %1</td><td>%2.00</td></tr>").arg(r + 1).arg(500 + r);
        return html + QStringLiteral("</table></body></html>");
    };
    QString wide = QStringLiteral("<html><body><table border=1><tr><td nowrap>январь 2023г.</td>");
    for (int c = 0; c < 14; ++c)
        wide += QStringLiteral("<td>%1 000 000.00</td>").arg(c + 11);
    wide += QStringLiteral("</tr></table></body></html>");
    const struct {
        const char* name;
        QString html;
        const char* fault;
    } pages[] = {
        {"heads marked", rows(QStringLiteral("<thead><tr><td>Счет</td><td>Сумма</td></tr></thead>")), nullptr},
        {"heads not marked", rows(QStringLiteral("<tr><td>Счет</td><td>Сумма</td></tr>")), "without its column heads"},
        {"a cell not to wrap among wide figures", wide, nullptr},
        {"a cell not to wrap with a line end of its own",
         QStringLiteral("<html><body><table border=1 width=100%><tr><td nowrap>Нач.ост.<br>дебет</td>"
                        "<td>Обороты</td></tr></table></body></html>"),
         nullptr},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        QTextDocument page;
        page.setHtml(appcore::PageHtmlForPaper(p.html));
        const QString faults = afxtest::SheetFaults(page, false).join(QLatin1Char('\n'));
        if (p.fault)
            EXPECT_TRUE(faults.contains(QString::fromUtf8(p.fault))) << faults.toStdString();
        else
            EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
    }
}

// A cell marked `nowrap` is one line however its table squeezes it: a month
// of the main book among twelve columns of amounts in a table of the page's
// width, a post signed beside a long name in a list of set width; the cell
// keeps its own style, its span and its width.
TEST(SheetLayout, ACellMarkedNotToWrapIsOneLineInATableOfSetWidth)
{
    const QString border = QStringLiteral("border-top:1pt solid;border-bottom:1pt solid;border-left:1pt solid;"
                                          "border-right:1pt solid");
    QString book = QStringLiteral("<html><body><table cellpadding=2 cellspacing=0 border=0 width=100% "
                                  "style=\"border-collapse:collapse\"><tr><td nowrap rowspan=2 style=\"%1\">&nbsp;"
                                  "январь 2023г.</td>")
                       .arg(border);
    for (int c = 0; c < 12; ++c)
        book += QStringLiteral("<td align=right style=\"%1\">&nbsp;<b>%2 345 678.90</b>&nbsp;</td>").arg(border).arg(c + 11);
    book += QStringLiteral("</tr><tr>");
    for (int c = 0; c < 12; ++c)
        book += QStringLiteral("<td align=right style=\"%1\">%2 000.00</td>").arg(border).arg(c + 1);
    book += QStringLiteral("</tr></table></body></html>");
    const QString bank = QStringLiteral(
        "<html><body><table width=100%><tr><td width=30%>&nbsp;</td><td><table width=100%>"
        "<tr><td width=45% nowrap>Главный бухгалтер предприятия</td><td width=10%>&nbsp;</td>"
        "<td align=center>&nbsp;Константинопольская-Мамонтова Александра Вячеславовна</td></tr></table></td>"
        "<td width=40%>Приложение к договору о зачислении заработной платы на счета сотрудников</td></tr>"
        "</table></body></html>");
    const struct {
        const char* name;
        QString html;
        QString cell;
    } pages[] = {
        {"a month among twelve columns of amounts", book, QStringLiteral("январь 2023г.")},
        {"a post beside a long name", bank, QStringLiteral("Главный бухгалтер предприятия")},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        const appcore::SheetLayout laid = LaidOnPaper(p.html);
        const QTextCursor found = laid.doc->find(p.cell);
        ASSERT_FALSE(found.isNull());
        EXPECT_EQ(found.block().layout()->lineCount(), 1);
        EXPECT_TRUE(found.block().blockFormat().nonBreakableLines());
        QTextDocument page;
        page.setHtml(appcore::PageHtmlForPaper(p.html));
        const QStringList faults = afxtest::SheetFaults(page, false);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
    // The attribute becomes the style the layout reads, beside the cell's own.
    const QString cell = appcore::PageHtmlForPaper(QStringLiteral("<td nowrap rowspan=2 style=\"%1\">x</td>").arg(border));
    EXPECT_EQ(cell, QStringLiteral("<td rowspan=2 style=\"white-space:nowrap; %1\">x</td>").arg(border));
    EXPECT_EQ(appcore::PageHtmlForPaper(QStringLiteral("<TD WIDTH=45% NOWRAP>x</TD><th>y</th><thead nowrap>")),
              QStringLiteral("<TD WIDTH=45% style=\"white-space:nowrap\">x</TD><th>y</th><thead nowrap>"));
}

// What a user typed is printed as typed and never parted inside what reads as
// a tag; "№" stays with the number after it, of figures or not.
TEST(SheetLayout, ATagTypedByAUserAndANumberAfterItsSignStayWhole)
{
    const QString html = QStringLiteral(
        "<html><body><table border=1 width=100%><tr>"
        "<td width=8%>Корректировка вручную, № ЧК-12</td><td width=9%>&lt;b&gt;приемки&lt;/b&gt; продуктов</td>"
        "<td>Расходы на оплату труда и начисления на выплаты по оплате труда работников учреждений, "
        "оказывающих услуги в сфере образования и культуры по месту жительства граждан</td></tr></table></body></html>");
    const afxtest::PaperReading paper = SaveAndRead(html);
    EXPECT_TRUE(paper.faults.isEmpty()) << paper.faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(paper.text.contains(QStringLiteral("<b>приемки</b>"))) << paper.text.toStdString();
}

// The page's own layout cut into sheets: no sheet ends inside a row of many
// lines, and a break the page asks for starts a sheet, however the rows fall.
TEST(SheetLayout, SheetsEndBetweenRowsAndWhereThePageAsksForABreak)
{
    const struct {
        const char* name;
        int rowsBefore; // rows of three lines before the break
        int rowsAfter;
    } pages[] = {
        {"a long table of tall rows, then a second page", 60, 3},
        {"a break after a short table", 4, 40},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        auto rows = [](int count, const QString& mark) {
            QString html = QStringLiteral("<table border=1>");
            for (int r = 0; r < count; ++r)
                html += QStringLiteral("<tr><td>%1 %2<br>вторая строка<br>третья строка</td><td>%3.00</td></tr>")
                            .arg(mark)
                            .arg(r + 1)
                            .arg(100 + r);
            return html + QStringLiteral("</table>");
        };
        const QString html = QStringLiteral("<html><body>") + rows(p.rowsBefore, QStringLiteral("Первая"))
                             + QStringLiteral("<p style=\"page-break-before:always\">Вторая часть</p>")
                             + rows(p.rowsAfter, QStringLiteral("Вторая")) + QStringLiteral("</body></html>");
        const appcore::SheetLayout laid = LaidOnPaper(html);
        ASSERT_EQ(int(laid.parts.size()), laid.sheets);
        // Every line of every row lies on the sheet of the row's first line.
        for (QTextBlock block = laid.doc->begin(); block.isValid(); block = block.next()) {
            if (block.text().trimmed().isEmpty())
                continue;
            const QRectF rect = laid.doc->documentLayout()->blockBoundingRect(block);
            const appcore::PageSheet& sheet = laid.parts[size_t(laid.SheetAt(rect.top()))];
            EXPECT_LE(rect.bottom(), sheet.bottom + 0.5) << block.text().toStdString();
        }
        for (const QString& mark : {QStringLiteral("Первая"), QStringLiteral("Вторая")}) {
            const int count = mark == QStringLiteral("Первая") ? p.rowsBefore : p.rowsAfter;
            for (int r = 1; r <= count; ++r) {
                const int first = SheetOfText(laid, QStringLiteral("%1 %2").arg(mark).arg(r));
                const QTextCursor found = laid.doc->find(QStringLiteral("%1.00").arg(100 + r - 1),
                                                         laid.doc->find(QStringLiteral("%1 %2").arg(mark).arg(r)));
                EXPECT_EQ(laid.SheetAt(laid.doc->documentLayout()->blockBoundingRect(found.block()).top()), first)
                    << (mark + QString::number(r)).toStdString();
            }
        }
        const int breakSheet = SheetOfText(laid, QStringLiteral("Вторая часть"));
        EXPECT_EQ(breakSheet, SheetOfText(laid, QStringLiteral("Первая %1").arg(p.rowsBefore)) + 1);
        EXPECT_NEAR(laid.parts[size_t(breakSheet)].top,
                    laid.doc->documentLayout()->blockBoundingRect(laid.doc->find(QStringLiteral("Вторая часть")).block()).top(),
                    0.5);
    }
}

TEST(SheetLayout, ABreakCarriedByAStripStartsTheSheetWithTheWholeStrip)
{
    // Pay strips of one department, then the next department from a new
    // sheet: the break comes with its first strip's table. However far the
    // first department runs, no sheet holds a sliver of a strip: every sheet
    // begins a strip.
    for (int first = 5; first <= 12; ++first) {
        SCOPED_TRACE(first);
        QString html = QStringLiteral("<html><body>");
        for (int s = 0; s < first + 3; ++s) {
            if (s == first)
                html += QStringLiteral("<P style=\"page-break-before: always\">");
            html += QStringLiteral("<table border=1 width=100%><tr><td colspan=2 bgcolor=#f5f0dc>Таб.№ %1</td></tr>").arg(s);
            for (int r = 0; r < 4; ++r)
                html += QStringLiteral("<tr><td>Оклад</td><td>%1.00</td></tr>").arg(14250 + r);
            html += QStringLiteral("</table>");
        }
        html += QStringLiteral("</body></html>");
        const appcore::SheetLayout laid = LaidOnPaper(html);
        std::vector<int> titles(size_t(laid.sheets), 0);
        for (QTextBlock block = laid.doc->begin(); block.isValid(); block = block.next())
            if (block.text().startsWith(QStringLiteral("Таб.№")))
                ++titles[size_t(laid.SheetAt(laid.doc->documentLayout()->blockBoundingRect(block).top()))];
        for (int i = 0; i < laid.sheets; ++i)
            EXPECT_GT(titles[size_t(i)], 0) << "sheet " << i + 1;
        EXPECT_EQ(SheetOfText(laid, QStringLiteral("Таб.№ %1").arg(first)), laid.sheets - 1);
    }
}

// Pay strips written one after another with nothing between them: Qt's empty
// block between two tables overlaps both, and must not bind them into one
// span too long for a sheet, which a sheet's end then cuts anywhere. Each
// strip, however the strips fall, goes whole onto a sheet.
TEST(SheetLayout, TablesOneAfterAnotherAreEachKeptWhole)
{
    for (const int size : {8, 10}) {
        SCOPED_TRACE(size);
        QString html = QStringLiteral("<html><head><style type=\"text/css\">td { font-size: %1pt; }</style></head><body>").arg(size);
        for (int s = 0; s < 30; ++s) {
            html += QStringLiteral("<table width=100% border=1 cellspacing=0 cellpadding=2><tr><td colspan=3>Полоса %1</td></tr>").arg(s + 1);
            for (int r = 0; r < 3 + s * 5 % 6; ++r)
                html += QStringLiteral("<tr><td>%1</td><td>Оклад</td><td>%2.00</td></tr>").arg(r + 1).arg(14250 + r);
            html += QStringLiteral("<tr><td colspan=2>К выдаче</td><td>%1.00</td></tr></table>").arg(10000 + s);
        }
        html += QStringLiteral("</body></html>");
        const appcore::SheetLayout laid = LaidOnPaper(html);
        ASSERT_GE(laid.sheets, 2);
        for (int s = 0; s < 30; ++s) {
            const QTextCursor title = laid.doc->find(QStringLiteral("Полоса %1").arg(s + 1));
            ASSERT_FALSE(title.isNull()) << s + 1;
            const QTextCursor net = laid.doc->find(QStringLiteral("%1.00").arg(10000 + s), title);
            const QTextCursor last = laid.doc->find(QStringLiteral("К выдаче"), title);
            const auto sheetOf = [&](const QTextCursor& at) {
                return laid.SheetAt(laid.doc->documentLayout()->blockBoundingRect(at.block()).top());
            };
            EXPECT_EQ(sheetOf(last), sheetOf(title)) << "strip " << s + 1;
            EXPECT_EQ(sheetOf(net), sheetOf(title)) << "strip " << s + 1;
        }
    }
}

// A register closed by a table of signatures (four rows: the names and the
// words under the lines) and the date line under it: however the rows fall,
// the date line stands on the sheet of the signatures, never alone on a sheet.
TEST(SheetLayout, TheDateLineStaysWithTheSignaturesTableAboveIt)
{
    for (int rows = 40; rows <= 70; ++rows) {
        SCOPED_TRACE(rows);
        QString html = QStringLiteral("<html><body><table border=1 width=100%>");
        for (int r = 0; r < rows; ++r)
            html += QStringLiteral("<tr><td>Строка %1</td><td>%2.00</td></tr>").arg(r + 1).arg(100 + r);
        html += QStringLiteral("</table><br><table width=100%><tr><td>Руководитель</td><td>________</td><td>Смирнова Е. В.</td></tr>"
                               "<tr><td></td><td>(подпись)</td><td>(расшифровка подписи)</td></tr>"
                               "<tr><td>Главный бухгалтер</td><td>________</td><td>Петрова А. С.</td></tr>"
                               "<tr><td></td><td>(подпись)</td><td>(расшифровка подписи)</td></tr></table>"
                               "<p>\"____\" _______________ 20___ г.</p></body></html>");
        const appcore::SheetLayout laid = LaidOnPaper(html);
        EXPECT_EQ(SheetOfText(laid, QStringLiteral("_______________ 20___")), SheetOfText(laid, QStringLiteral("Руководитель")));
        EXPECT_EQ(SheetOfText(laid, QStringLiteral("Руководитель")), SheetOfText(laid, QStringLiteral("Главный бухгалтер")));
    }
}

// A cell of more lines than a sheet holds is parted between two of its lines.
// The line above the cut ends where the next sheet's part begins: drawn again
// there, outside what the sheet shows, it is hidden on paper but stands in
// the PDF's text, over the head or the first line of the sheet. Every line is
// printed once, on its own sheet, however the cut falls.
TEST(SheetLayout, ALineOfACellPartedByASheetsEndIsPrintedOnce)
{
    const struct {
        const char* name;
        QString before; // the cells left of the tall one
        bool head;
    } pages[] = {
        {"a cell alone", QString(), false},
        {"beside a month's name, under a head", QStringLiteral("<td valign=top>январь</td>"), true},
    };
    for (const auto& p : pages) {
        for (const int lines : {90, 131, 170}) {
            SCOPED_TRACE(QStringLiteral("%1, %2 lines").arg(QString::fromUtf8(p.name)).arg(lines).toStdString());
            QString html = QStringLiteral("<html><body><table border=1 cellspacing=0 width=100%>");
            if (p.head)
                html += QStringLiteral("<thead><tr><th>Месяц</th><th>Вид оплаты</th></tr></thead>");
            html += QStringLiteral("<tr>") + p.before + QStringLiteral("<td>");
            for (int l = 1; l <= lines; ++l)
                html += QStringLiteral("%1Строка %2 оклад по должности").arg(l > 1 ? QStringLiteral("<br>") : QString()).arg(l);
            html += QStringLiteral("</td></tr></table></body></html>");
            const afxtest::PaperReading paper = SaveAndRead(html);
            EXPECT_TRUE(paper.faults.isEmpty()) << paper.faults.join(QLatin1Char('\n')).toStdString();
            ASSERT_GE(paper.sheets, 2);
            const QStringList sheets = paper.text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
            for (int l = 1; l <= lines; ++l) {
                const QRegularExpression line(QStringLiteral("\\bСтрока %1 ").arg(l), QRegularExpression::UseUnicodePropertiesOption);
                int seen = 0;
                for (const QString& sheet : sheets)
                    seen += int(sheet.count(line));
                EXPECT_EQ(seen, 1) << "Строка " << l;
            }
            if (p.head)
                for (const QString& sheet : sheets)
                    EXPECT_TRUE(sheet.contains(QStringLiteral("Вид оплаты"))) << sheet.left(200).toStdString();
        }
    }
}

} // namespace

namespace {

// Strips of the whole width with collapsed borders (such a table stands out
// past its width by a pixel or two at any width), `perGroup` a group, a
// break the page asks for before each group after the first.
QString StripsInGroups(int groups, int perGroup)
{
    QString html = QStringLiteral("<html><body>");
    for (int g = 0; g < groups; ++g) {
        if (g > 0)
            html += QStringLiteral("<p style=\"page-break-before:always\">Группа %1</p>").arg(g + 1);
        for (int s = 0; s < perGroup; ++s) {
            html += QStringLiteral("<table width=100% cellspacing=0 cellpadding=2 style=\"border-collapse:collapse\">"
                                   "<tr><td colspan=2 style=\"border:1pt solid\">Таб.№ %1-%2</td></tr>")
                        .arg(g + 1)
                        .arg(s + 1);
            for (int r = 0; r < 4; ++r)
                html += QStringLiteral("<tr><td style=\"border:1pt solid\">Оклад</td>"
                                       "<td style=\"border:1pt solid\">%1.00</td></tr>")
                            .arg(14250 + r);
            html += QStringLiteral("</table>");
        }
    }
    return html + QStringLiteral("</body></html>");
}

} // namespace

// The breaks a page asks for decide its sheets: a group of strips between two
// breaks that runs a little over a sheet is drawn that little smaller and
// stays on one sheet, as the page counted its rows; a group that needs far
// more than a sheet is cut between its strips, never inside one.
TEST(SheetLayout, TheBreaksAPageAsksForDecideItsSheets)
{
    bool overASheet = false;
    for (int perGroup = 6; perGroup <= 12; ++perGroup) {
        SCOPED_TRACE(perGroup);
        const appcore::SheetLayout laid = LaidOnPaper(StripsInGroups(3, perGroup));
        // How high a group lies, against the sheet at the size the page is made.
        const double group = laid.doc->documentLayout()
                                 ->blockBoundingRect(laid.doc->find(QStringLiteral("Группа 3")).block())
                                 .top()
                             - laid.doc->documentLayout()
                                   ->blockBoundingRect(laid.doc->find(QStringLiteral("Группа 2")).block())
                                   .top();
        const double sheet = laid.sheet.height();
        overASheet = overASheet || group > sheet;
        for (int g = 1; g <= 3; ++g)
            for (int s = 1; s <= perGroup; ++s) {
                const int title = SheetOfText(laid, QStringLiteral("Таб.№ %1-%2").arg(g).arg(s));
                const QTextCursor net = laid.doc->find(
                    QStringLiteral("14253.00"), laid.doc->find(QStringLiteral("Таб.№ %1-%2").arg(g).arg(s)));
                EXPECT_EQ(laid.SheetAt(laid.doc->documentLayout()->blockBoundingRect(net.block()).top()), title)
                    << "strip " << g << "-" << s << " is split";
            }
        if (group <= sheet / appcore::kTailShrinkAtMost * 0.99) {
            EXPECT_EQ(laid.sheets, 3) << "a group of " << group << " px on a sheet of " << sheet << " px";
            EXPECT_GE(laid.scale, appcore::kTailShrinkAtMost);
        } else {
            EXPECT_GT(laid.sheets, 3);
        }
    }
    EXPECT_TRUE(overASheet) << "some groups run over a sheet";
}

namespace {

// The lines of a collapsed table: lines of one point (the width the layout
// gives a solid line it is not told), of 1 and 4 px, a cell with none beside
// cells with lines, a line on one side only, a coloured line and a filled cell.
QString GridTable(int rows)
{
    const QString all = QStringLiteral("border-top:1pt solid;border-bottom:1pt solid;border-left:1pt solid;"
                                       "border-right:1pt solid");
    QString html = QStringLiteral("<html><body><p>Журнал</p><table cellpadding=2 cellspacing=0 border=0 width=100% "
                                  "style=\"border-collapse:collapse\"><thead><tr>");
    for (const char* head : {"Дата", "Документ", "Дебет", "Кредит", "Сумма"})
        html += QStringLiteral("<td align=center valign=top style=\"%1\"><b>%2</b></td>").arg(all, QString::fromUtf8(head));
    html += QStringLiteral("</tr></thead>");
    for (int r = 0; r < rows; ++r) {
        html += QStringLiteral("<tr><td style=\"%1\">%2.06.2024</td>").arg(all).arg(1 + r % 28, 2, 10, QLatin1Char('0'));
        html += r % 3 == 1 ? QStringLiteral("<td>без линий</td>")
                           : QStringLiteral("<td style=\"border:1px solid\">ПКО %1</td>").arg(r);
        html += QStringLiteral("<td style=\"border-left:4px solid\">201.04</td>");
        html += r % 5 == 2 ? QStringLiteral("<td bgcolor=#e0e0e0 style=\"%1\">302.11</td>").arg(all)
                           : QStringLiteral("<td style=\"border-bottom:1pt solid;border-right:1pt solid\">302.11</td>");
        html += QStringLiteral("<td align=right style=\"border:1px solid;border-color:#a00000\">%1.50</td></tr>").arg(1000 + r);
    }
    return html + QStringLiteral("</table><p>Подпись</p></body></html>");
}

// A journal's head of two rows (a head cell over two columns, cells over
// both rows) on a ruled body, with rows whose name spans two columns and a
// cell over two rows set in the middle of them. `across` gives the row under
// the first balance's name (spanning two columns) a top line of 4 px under
// one of them: the name's bottom edge then meets lines of two widths.
// `rowsOver` false: no cell over two rows, in the head or the body (a table
// long enough is then cut into parts).
QString SpannedTable(int rows, bool across = false, bool rowsOver = true)
{
    const QString ruled = QStringLiteral("style=\"border:1px solid\"");
    QString html = QStringLiteral("<html><body><p>Журнал</p><table cellpadding=2 cellspacing=0 border=0 width=100% "
                                  "style=\"border-collapse:collapse\"><thead><tr>");
    const QString over = rowsOver ? QStringLiteral("rowspan=2 ") : QString();
    const QString under = rowsOver ? QString() : QStringLiteral("<td %1></td>").arg(ruled);
    html += QStringLiteral("<td %1align=center valign=top %2><b>Дата</b></td>").arg(over, ruled);
    html += QStringLiteral("<td %1align=center valign=top %2><b>Документ</b></td>").arg(over, ruled);
    html += QStringLiteral("<td colspan=2 align=center valign=top %1><b>Корреспонденция</b></td>").arg(ruled);
    html += QStringLiteral("<td %1align=center valign=top %2><b>Сумма</b></td></tr>").arg(over, ruled);
    html += QStringLiteral("<tr>%2%2<td align=center %1><b>Дебет</b></td><td align=center %1><b>Кредит</b></td>%2</tr>"
                           "</thead>").arg(ruled, under);
    for (int r = 0; r < rows; ++r) {
        if (r % 7 == 3) {
            html += QStringLiteral("<tr><td colspan=2 %1>остаток на %2.06</td><td %1>201.04</td><td %1>&nbsp;</td>"
                                   "<td align=right %1>%3.00</td></tr>").arg(ruled).arg(r + 1).arg(5000 + r);
            continue;
        }
        if (r % 7 == 5 && rowsOver) {
            html += QStringLiteral("<tr><td %1>%2.06.2024</td><td rowspan=2 valign=middle %1>ПКО %3<br>и РКО %4</td>"
                                   "<td %1>201.04</td><td %1>302.11</td><td align=right %1>%5.50</td></tr>")
                        .arg(ruled).arg(1 + r % 28, 2, 10, QLatin1Char('0')).arg(r).arg(r + 1).arg(1000 + r);
            html += QStringLiteral("<tr><td %1>%2.06.2024</td><td %1>302.11</td><td %1>201.04</td>"
                                   "<td align=right %1>%3.50</td></tr>")
                        .arg(ruled).arg(1 + r % 28, 2, 10, QLatin1Char('0')).arg(2000 + r);
            ++r;
            continue;
        }
        html += QStringLiteral("<tr><td %1>%2.06.2024</td>").arg(ruled).arg(1 + r % 28, 2, 10, QLatin1Char('0'));
        html += QStringLiteral("<td %1>ПКО %2</td>")
                    .arg(across && r == 4 ? QStringLiteral("style=\"border:1px solid;border-top:4px solid\"") : ruled)
                    .arg(r);
        html += QStringLiteral("<td %1>201.04</td><td %1>302.11</td><td align=right %1>%2.50</td></tr>")
                    .arg(ruled).arg(1000 + r);
    }
    return html + QStringLiteral("</table><p>Подпись</p></body></html>");
}

// A journal's last rows: nine columns ruled with lines of a point, the
// totals' names over five columns, their figures in small tables of their own.
QString TotalsTable(int rows)
{
    const QString ruled = QStringLiteral("style=\"border-top:1pt solid;border-bottom:1pt solid;border-left:1pt solid;"
                                         "border-right:1pt solid\"");
    const QString figures = QStringLiteral("<table cellpadding=0 cellspacing=0 width=100% border=1 "
                                           "style='border-collapse:collapse;border:none'><tr><td align=right nowrap "
                                           "width=50%>%1</td><td align=right nowrap width=50%><b>%2</b></td></tr></table>");
    QString html = QStringLiteral("<html><body><table width=100%><tr><td><table cellpadding=2 cellspacing=0 border=0 "
                                  "width=100% style=\"border-collapse:collapse\">");
    for (int r = 0; r < rows; ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < 9; ++c)
            html += QStringLiteral("<td %1>%2</td>").arg(ruled, c == 0 ? QStringLiteral("23.06.2024") : c == 8 ? QStringLiteral("%1.06").arg(100 + r) : QString());
        html += QStringLiteral("</tr>");
    }
    for (const char* label : {"ИТОГО обороты", "Исходящий остаток"})
        html += QStringLiteral("<tr><td colspan=5 %1><b>%2</b></td><td %1>%3</td><td %1>%4</td><td %1></td><td %1></td></tr>")
                    .arg(ruled, QString::fromUtf8(label), figures.arg(QString(), QStringLiteral("245362.48")),
                         figures.arg(QString(), QStringLiteral("0.00")));
    return html + QStringLiteral("</table></td></tr><tr><td>Приложение на: листах</td></tr></table></body></html>");
}

// A sheet drawn as the printer draws it, `toDevice` device pixels to a pixel
// of the layout, with `room` above and below it for a line that runs past
// its part.
QImage DrawnSheet(const appcore::SheetLayout& layout, int sheet, double toDevice = 1, int room = 0)
{
    QImage image(qRound(layout.sheet.width() * toDevice), qRound(layout.sheet.height() * toDevice) + 2 * room,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, room);
    appcore::DrawSheet(painter, layout, sheet, toDevice);
    return image;
}

} // namespace

// The sheets draw the lines of a collapsed table themselves, spanned cells'
// included: every cell's text stands where the text layout put it with its
// lines, and every sheet, the heads repeated on the next one included, looks
// as the text layout drew it, pixel for pixel: no line missing, none doubled,
// none moved, no line across a spanned cell. A spanned cell whose edge meets
// lines of two widths is left with its table to the text layout, and so is a
// table of spanned cells whose column widths are not set.
TEST(SheetLayout, TheLinesOfACollapsedTableAreDrawnWhereTheLayoutDrewThem)
{
    const struct {
        const char* page;
        QString html;
        bool bySheets;   // the sheets draw the table's lines
        bool manySheets;
    } pages[] = {
        {"lines of every kind, one sheet", GridTable(6), true, false},
        {"lines of every kind, three sheets", GridTable(90), true, true},
        // Cut into parts of set column widths, the amounts set right in the
        // last column: the outer lines' room stays outside the set widths.
        {"lines of every kind, a long table cut into parts", GridTable(450), true, true},
        // Spanned cells in columns of no set widths: left to the text layout.
        {"a head over two columns and cells over two rows", SpannedTable(12), false, false},
        {"totals over five columns", TotalsTable(10), false, false},
        // Cut into parts, the columns of set widths.
        {"a head over two columns, a long table cut into parts", SpannedTable(450, false, false), true, true},
        // Its first part left to the text layout (a balance's name over lines
        // of two widths), the others drawn by the sheets.
        {"a head cell over lines of two widths, cut into parts", SpannedTable(450, true, false), true, true},
    };
    for (const auto& [name, html, bySheets, manySheets] : pages) {
        SCOPED_TRACE(name);
        QTextDocument page;
        appcore::SetPageCut(page, html);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const appcore::SheetLayout ours = appcore::LayOutOnSheet(page, printer, false);
        EXPECT_EQ(bool(ours.grids), bySheets) << "the sheets draw the table's lines";
        EXPECT_EQ(ours.sheets > 1, manySheets);

        // The same page laid out with its lines, drawn on the same sheets.
        appcore::SheetLayout drawn;
        drawn.doc.reset(new QTextDocument);
        appcore::SetPageCut(*drawn.doc, html);
        drawn.doc->setDefaultTextOption(ours.doc->defaultTextOption());
        drawn.doc->setDocumentMargin(0);
        drawn.doc->setUseDesignMetrics(true);
        appcore::EvenCutTables(*drawn.doc, ours.doc->textWidth());
        drawn.doc->setTextWidth(ours.doc->textWidth());
        drawn.scale = ours.scale;
        drawn.sheet = ours.sheet;
        drawn.sheets = ours.sheets;
        drawn.parts = ours.parts;

        QAbstractTextDocumentLayout* mine = ours.doc->documentLayout();
        QAbstractTextDocumentLayout* theirs = drawn.doc->documentLayout();
        ASSERT_EQ(ours.doc->blockCount(), drawn.doc->blockCount());
        for (QTextBlock a = ours.doc->begin(), b = drawn.doc->begin(); a.isValid(); a = a.next(), b = b.next())
            EXPECT_EQ(mine->blockBoundingRect(a), theirs->blockBoundingRect(b)) << a.text().toStdString();

        for (int sheet = 0; sheet < ours.sheets; ++sheet) {
            const QImage a = DrawnSheet(ours, sheet), b = DrawnSheet(drawn, sheet);
            QPoint firstAt(-1, -1);
            const int differ = appcoretest::InkDiffers(a, b, &firstAt);
            EXPECT_EQ(differ, 0) << "sheet " << sheet + 1 << ", first at " << firstAt.x() << "," << firstAt.y();
            if (differ && qEnvironmentVariableIsSet("VORNAL_GRID_KEEP")) {
                const QString keep = qEnvironmentVariable("VORNAL_GRID_KEEP");
                const QString page = QString::fromUtf8(name).replace(QLatin1Char(' '), QLatin1Char('-'));
                a.save(QStringLiteral("%1/grid-ours-%2-%3.png").arg(keep, page).arg(sheet));
                b.save(QStringLiteral("%1/grid-drawn-%2-%3.png").arg(keep, page).arg(sheet));
            }
        }
    }
}

namespace {

// The sheets at a cut drawn 4 device pixels to a pixel of the layout, with
// room for a line that runs past the part.
constexpr double kCutInk = 4;
constexpr int kCutRoom = 40;

QImage SheetInk(const appcore::SheetLayout& layout, int sheet) { return DrawnSheet(layout, sheet, kCutInk, kCutRoom); }

// Where the point `y` of the page's part on `sheet` lies in its SheetInk.
double InkY(const appcore::SheetLayout& layout, int sheet, double y)
{
    const appcore::PageSheet& part = layout.parts[size_t(sheet)];
    double at = 0;
    for (const appcore::PageSheet::Head& head : part.heads)
        at += head.bottom - head.top;
    return kCutRoom + (at + y - part.top) * layout.scale * kCutInk;
}

double InkX(const appcore::SheetLayout& layout, double x) { return x * layout.scale * kCutInk; }

// The runs of ink down the column `x` of an image from `from` to `to`: where
// each begins and how dark it is (the sum of its pixels' darkness).
struct InkRun {
    int top;
    int darkness;
};
std::vector<InkRun> InkRunsDown(const QImage& image, int x, int from, int to)
{
    std::vector<InkRun> runs;
    bool in = false;
    for (int y = std::max(0, from); y < std::min(to, image.height()); ++y) {
        const int dark = 255 - qGray(image.pixel(x, y));
        if (!appcoretest::Ink(image, x, y)) {
            in = false;
            continue;
        }
        if (!in)
            runs.push_back({y, 0});
        in = true;
        runs.back().darkness += dark;
    }
    return runs;
}

// The first row of ink in the band of rows [from, to) of an image, -1 when
// there is none.
int FirstInkRow(const QImage& image, int from, int to, int left = 0, int right = -1)
{
    if (right < 0)
        right = image.width();
    for (int y = std::max(0, from); y < std::min(to, image.height()); ++y)
        for (int x = std::max(0, left); x < std::min(right, image.width()); ++x)
            if (appcoretest::Ink(image, x, y))
                return y;
    return -1;
}

std::vector<QTextTable*> TopTables(const QTextDocument& doc)
{
    std::vector<QTextTable*> tables;
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables.push_back(table);
    return tables;
}

// Documents one under another, each a table of a title and `rows` rows of a
// pay, `table` opening each; `cell` the attributes of every cell.
QString SlipsPage(const QString& table, const QString& cell, int slips, int rows)
{
    QString html = QStringLiteral("<html><body><p>Расчетные листы за июнь 2024 г.</p>");
    for (int e = 1; e <= slips; ++e) {
        html += table + QStringLiteral("<tr><td width=50% %1>Расчетный лист %2</td><td %1>&nbsp;</td></tr>").arg(cell).arg(e);
        for (int r = 1; r <= rows; ++r)
            html += QStringLiteral("<tr><td %1>Оплата %2</td><td align=right %1>%3.00</td></tr>").arg(cell).arg(r).arg(1000 + r);
        html += QStringLiteral("</table><br>");
    }
    return html + QStringLiteral("</body></html>");
}

} // namespace

// A table that goes whole onto the next sheet (asked to be kept whole, or a
// small one a sheet's end would cut) leaves nothing of itself on the sheet
// before: no line, no bit of one, under the table that sheet ends with; and
// on its own sheet its top line is as whole as the lines under its rows,
// whether the table's own lines are drawn by the text layout or its cells'
// lines by the sheets.
TEST(SheetLayout, ATableMovedWholeToTheNextSheetTakesAllItsLinesWithIt)
{
    const QString kept = QStringLiteral("<table width=100% cellpadding=2 cellspacing=0 %1 "
                                        "style=\"border-collapse:collapse; page-break-inside:avoid\">");
    const QString small = QStringLiteral("<table width=100% cellpadding=2 cellspacing=0 %1 style=\"border-collapse:collapse\">");
    const QString ruled = QStringLiteral("style=\"border:1pt solid\"");
    const struct {
        const char* name;
        QString html;
        bool bySheets; // the sheets draw the table's lines
    } pages[] = {
        {"kept whole, the table's own lines", SlipsPage(kept.arg(QStringLiteral("border=1")), QString(), 5, 30), false},
        {"kept whole, the cells' lines", SlipsPage(kept.arg(QStringLiteral("border=0")), ruled, 5, 30), true},
        {"small tables, the table's own lines", SlipsPage(small.arg(QStringLiteral("border=1")), QString(), 12, 8), false},
        {"small tables, the cells' lines", SlipsPage(small.arg(QStringLiteral("border=0")), ruled, 12, 8), true},
    };
    for (const auto& [name, html, bySheets] : pages) {
        SCOPED_TRACE(name);
        QTextDocument page;
        appcore::SetPageCut(page, appcore::PageHtmlForPaper(html));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const appcore::SheetLayout laid = appcore::LayOutOnSheet(page, printer, false);
        EXPECT_EQ(bool(laid.grids), bySheets) << "the sheets draw the table's lines";
        ASSERT_GE(laid.sheets, 2);
        QAbstractTextDocumentLayout* layout = laid.doc->documentLayout();
        const std::vector<QTextTable*> tables = TopTables(*laid.doc);
        for (int sheet = 1; sheet < laid.sheets; ++sheet) {
            SCOPED_TRACE(QStringLiteral("sheet %1").arg(sheet + 1).toStdString());
            const double cut = laid.parts[size_t(sheet)].top;
            // The table the sheet begins with, and the one the sheet before ends with.
            QRectF moved, before;
            for (QTextTable* table : tables) {
                const QRectF rect = layout->frameBoundingRect(table);
                if (rect.top() < cut - 0.5 && rect.bottom() > cut + 0.5)
                    FAIL() << "a table is cut at " << cut;
                if (rect.bottom() <= cut + 0.5)
                    before = rect;
                else if (moved.isNull())
                    moved = rect;
            }
            ASSERT_FALSE(moved.isNull() || before.isNull());
            const QImage was = SheetInk(laid, sheet - 1), is = SheetInk(laid, sheet);
            const int probe = int(InkX(laid, moved.left() + moved.width() * 0.45));
            // Under the last table of the sheet before, a line's width on: nothing.
            const int foot = int(std::ceil(InkY(laid, sheet - 1, before.bottom() + 3)));
            const int stray = FirstInkRow(was, foot, was.height());
            EXPECT_EQ(stray, -1) << "ink at " << (stray - kCutRoom) / kCutInk << " px of the sheet before, under its last table";
            // The moved table's top line as dark as the line under its first row.
            const int top = int(InkY(laid, sheet, moved.top()));
            const std::vector<InkRun> runs = InkRunsDown(is, probe, top - 8 * int(kCutInk), top + 60 * int(kCutInk));
            ASSERT_GE(runs.size(), 2u);
            // The layout gives the table's frame from its first line of text,
            // under the top line and the cells' room.
            EXPECT_TRUE(runs[0].top < top && runs[0].top > top - 8 * kCutInk)
                << "the top line stands at " << runs[0].top << ", the first text at " << top;
            EXPECT_GE(runs[0].darkness, runs[1].darkness * 9 / 10)
                << "the top line " << runs[0].darkness << " against the next " << runs[1].darkness;
            if (qEnvironmentVariableIsSet("VORNAL_CUT_KEEP")) {
                const QString keep = qEnvironmentVariable("VORNAL_CUT_KEEP");
                const QString file = QString::fromUtf8(name).replace(QLatin1Char(' '), QLatin1Char('-'));
                was.save(QStringLiteral("%1/cut-%2-%3a.png").arg(keep, file).arg(sheet));
                is.save(QStringLiteral("%1/cut-%2-%3b.png").arg(keep, file).arg(sheet));
            }
        }
    }
}

namespace {

// A journal of operations: a head of one row, "Номер и наименование
// документа" beside a head cell over two columns, a long body of operations
// in eight columns, every other row a total whose name spans five of them;
// `titleLines` lines of title above it move where the sheets end.
QString JournalPage(int operations, int titleLines, bool head = true, bool framed = false)
{
    const QString ruled = QStringLiteral("style=\"border:1pt solid\"");
    QString html = QStringLiteral("<html><body>");
    if (framed)
        html += QStringLiteral("<table width=100%><tr><td>");
    for (int l = 1; l <= titleLines; ++l)
        html += QStringLiteral("<p>Журнал операций № 6, строка заголовка %1</p>").arg(l);
    html += QStringLiteral("<table cellpadding=2 cellspacing=0 border=0 "
                                  "width=100% style=\"border-collapse:collapse\">");
    html += head ? QStringLiteral("<thead><tr>") : QStringLiteral("<tr>");
    for (const char* head : {"Дата", "Номер<br>и наименование<br>документа"})
        html += QStringLiteral("<td align=center valign=top %1><b>%2</b></td>").arg(ruled, QString::fromUtf8(head));
    html += QStringLiteral("<td colspan=2 align=center valign=top %1><b>Ф. И. О.</b></td>").arg(ruled);
    for (const char* head : {"Содержание операции", "Дебет<br>счета", "Кредит<br>счета", "Сумма"})
        html += QStringLiteral("<td align=center valign=top %1><b>%2</b></td>").arg(ruled, QString::fromUtf8(head));
    html += head ? QStringLiteral("</tr></thead>") : QStringLiteral("</tr>");
    for (int r = 0; r < operations; ++r) {
        html += QStringLiteral("<tr><td %1>%2.06.2024</td><td %1>РКО %3</td><td %1>%3</td><td %1>Иванова А. П.</td>"
                               "<td %1>Выплата<br>заработной платы</td><td %1>302.11</td><td %1>201.34</td><td align=right %1>%4.00</td></tr>")
                    .arg(ruled).arg(1 + r % 28, 2, 10, QLatin1Char('0')).arg(r + 1).arg(1000 + r);
        html += QStringLiteral("<tr><td colspan=5 %1>итого</td><td %1>302.11</td><td %1>201.34</td>"
                               "<td align=right %1>%2.00</td></tr>").arg(ruled).arg(2000 + r);
    }
    html += QStringLiteral("</table><p>Исполнитель</p>");
    return html + (framed ? QStringLiteral("</td></tr></table></body></html>") : QStringLiteral("</body></html>"));
}

} // namespace

// The head of a journal repeated on a later sheet has its top line as the
// head on the first sheet has it, whether the sheets draw the journal's lines
// (a long journal, cut into parts of set widths) or the text layout does (a
// short one in the page's frame); and where the sheet's first row is a total
// spanning the columns under the head, no bit of a column's line from the row
// on the sheet before shows under the head.
TEST(SheetLayout, AHeadRepeatedOnALaterSheetIsWholeAndNoLineOfTheSheetBeforeShowsUnderIt)
{
    int underTotals = 0;
    const struct {
        int operations;
        bool framed;
    } journals[] = {{210, false}, {60, true}};
    for (const auto& [operations, framed] : journals)
        for (const int titleLines : {1, 2, 3}) {
            SCOPED_TRACE(QStringLiteral("%1 operations%2, %3 title lines")
                             .arg(operations).arg(framed ? QStringLiteral(" in a frame") : QString()).arg(titleLines)
                             .toStdString());
            QTextDocument page;
            appcore::SetPageCut(page, appcore::PageHtmlForPaper(JournalPage(operations, titleLines, true, framed)));
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            const appcore::SheetLayout laid = appcore::LayOutOnSheet(page, printer, false);
            ASSERT_EQ(bool(laid.grids), !framed) << "the sheets draw the journal's lines";
            ASSERT_GE(laid.sheets, 3);
            // The head's top line where the journal begins on the first sheet,
            // over the left of a head cell whose text stands in its middle.
            const QRectF caption =
                laid.doc->documentLayout()->blockBoundingRect(laid.doc->find(QStringLiteral("Содержание")).block());
            const int probe = int(InkX(laid, caption.left() + 1));
            const int captionTop = int(InkY(laid, 0, caption.top()));
            const std::vector<InkRun> firstTop =
                InkRunsDown(SheetInk(laid, 0), probe, captionTop - 10 * int(kCutInk), captionTop);
            ASSERT_EQ(firstTop.size(), 1u);
            for (int sheet = 1; sheet < laid.sheets; ++sheet) {
                SCOPED_TRACE(QStringLiteral("sheet %1").arg(sheet + 1).toStdString());
                const appcore::PageSheet& part = laid.parts[size_t(sheet)];
                ASSERT_FALSE(part.heads.empty());
                const QImage ink = SheetInk(laid, sheet);
                const std::vector<InkRun> top = InkRunsDown(ink, probe, 0, kCutRoom + 4 * int(kCutInk));
                ASSERT_FALSE(top.empty()) << "no top line over the head";
                EXPECT_GE(top.front().darkness, firstTop.front().darkness * 9 / 10)
                    << "the head's top line " << top.front().darkness << " against " << firstTop.front().darkness
                    << " on sheet 1";
                if (!laid.grids)
                    continue;
                // The row the sheet's part begins with, under the head.
                for (const appcore::PageGrids::Grid& grid : laid.grids->grids) {
                    const int r =
                        int(std::upper_bound(grid.ys.begin(), grid.ys.end(), part.top + 1) - grid.ys.begin()) - 1;
                    if (r < 1 || r >= grid.rows || grid.ys[size_t(r)] < part.top - 4)
                        continue;
                    if (grid.V(r, 2).width > 0 || grid.V(r - 1, 2).width == 0)
                        continue;
                    ++underTotals;
                    // Down a column's edge the total spans, the ink under the
                    // head ends where it ends in the total's blank middle.
                    const int from = int(InkY(laid, sheet, std::min(part.top, grid.ys[size_t(r)]))) - 4 * int(kCutInk);
                    const int to = int(InkY(laid, sheet, grid.ys[size_t(r) + 1])) - 2 * int(kCutInk);
                    const std::vector<InkRun> blank =
                        InkRunsDown(ink, int(InkX(laid, (grid.xs[3] + grid.xs[4]) / 2)), from, to);
                    ASSERT_EQ(blank.size(), 1u) << "the total's top line";
                    for (int c = 1; c <= 4; ++c) {
                        const double line = grid.V(r - 1, c).width;
                        const int x = int(InkX(laid, std::round(grid.xs[size_t(c)]) - std::ceil(line / 2) + line / 2));
                        const std::vector<InkRun> down = InkRunsDown(ink, x, from, to);
                        EXPECT_EQ(down.size(), 1u) << "column edge " << c;
                        if (!down.empty())
                            EXPECT_LE(down.front().top + down.front().darkness / 255,
                                      blank.front().top + blank.front().darkness / 255 + 1)
                                << "a line runs down under the head at column edge " << c;
                    }
                }
            }
        }
    EXPECT_GT(underTotals, 0) << "no later sheet begins with a total under its head";
}

// A table with no head cut between its rows: the first row on a later sheet
// has its top line whole, as dark as the line under that row.
TEST(SheetLayout, TheFirstRowOfASheetHasItsTopLineWhole)
{
    for (const int titleLines : {1, 2}) {
        SCOPED_TRACE(titleLines);
        QTextDocument page;
        appcore::SetPageCut(page, appcore::PageHtmlForPaper(JournalPage(210, titleLines, false)));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const appcore::SheetLayout laid = appcore::LayOutOnSheet(page, printer, false);
        ASSERT_TRUE(laid.grids) << "the sheets draw the journal's lines";
        ASSERT_GE(laid.sheets, 3);
        const appcore::PageGrids::Grid& grid = laid.grids->grids.front();
        // Inside the cells' room right of a column's line, where no text stands.
        const int probe = int(InkX(laid, grid.xs[5] + grid.V(0, 5).width / 2 + 1));
        for (int sheet = 1; sheet < laid.sheets; ++sheet) {
            SCOPED_TRACE(QStringLiteral("sheet %1").arg(sheet + 1).toStdString());
            const appcore::PageSheet& part = laid.parts[size_t(sheet)];
            ASSERT_TRUE(part.heads.empty());
            const QImage ink = SheetInk(laid, sheet);
            const std::vector<InkRun> runs = InkRunsDown(ink, probe, 0, kCutRoom + 60 * int(kCutInk));
            ASSERT_GE(runs.size(), 2u);
            EXPECT_GE(runs[0].darkness, runs[1].darkness * 9 / 10)
                << "the top line " << runs[0].darkness << " against the next " << runs[1].darkness;
        }
    }
}

