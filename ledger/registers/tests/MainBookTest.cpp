// The main book over a small year of postings checked by hand: the pages of
// one account, of every account, the form's messages and a page cut short.
#include "CHelpers.h"
#include "CReportView.h"
#include "CPrnGlavnKnigaView.h"
#include "CSelectIFView.h"
#include "InteractionScript.h"
#include "LongWork.h"
#include "PdfSaveProgress.h"
#include "ReportPage.h"
#include "GuiDriver.h"
#include "LedgerProgram.h"
#include "ReportShown.h"
#include "MainBookControls.h"
#include "MainBookPage.h"
#include "PaperCheck.h"
#include "RegisterPage.h"
#include "SheetLayout.h"
#include "gridbase.h"
#include "ScriptBridges.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTextBrowser>

namespace {

using nledmark::CMainBookRequest;
using nledmark::LimitPage;

int Year()
{
    return QDate::currentDate().year();
}

COleDateTime Day(int day, int month, int year = Year())
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

COleDateTime EndOfFebruary()
{
    return Day(QDate(Year(), 2, 1).daysInMonth(), 2);
}

// A row that begins with what the book's parts all begin with: the head,
// a month, the totals.
bool Labelled(const QStringList& row)
{
    const QString first = row.value(0);
    return first == QStringLiteral("Период") || first == QStringLiteral("Итого") || first.endsWith(QStringLiteral("г."));
}

// The page's rows with a book in parts joined back into the table whole: a
// later part's row continues the first part's row of the same head, month or
// totals (less its first cell), and the rows under it (the sub-accounts) the
// rows under that one.
std::vector<QStringList> Rows(const CString& html)
{
    std::vector<QStringList> rows = ledgertest::PageRows(html);
    std::vector<size_t> starts;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].value(0) == QStringLiteral("Период"))
            starts.push_back(i);
    if (starts.size() < 2)
        return rows;
    std::vector<QStringList> joined(rows.begin(), rows.begin() + long(starts[1]));
    for (size_t p = 1; p < starts.size(); ++p) {
        const size_t end = p + 1 < starts.size() ? starts[p + 1] : rows.size();
        size_t at = joined.size(); // the row continued
        // The signatures under the last part are no rows of it.
        for (size_t i = starts[p]; i < end && !rows[i].value(0).contains(QStringLiteral("Главный бухгалтер")); ++i) {
            if (Labelled(rows[i])) {
                at = joined.size();
                for (size_t j = starts[0]; j < joined.size(); ++j)
                    if (Labelled(joined[j]) && joined[j].value(0) == rows[i].value(0)) {
                        at = j;
                        break;
                    }
                if (at < joined.size())
                    joined[at] += rows[i].mid(1);
            } else if (at + 1 < joined.size() && !Labelled(joined[at + 1])) {
                joined[++at] += rows[i];
            }
        }
    }
    return joined;
}

std::pair<QStringList, QStringList> RowPair(const CString& html, const QString& first)
{
    const std::vector<QStringList> rows = Rows(html);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].value(0) == first)
            return {rows[i], i + 1 < rows.size() ? rows[i + 1] : QStringList()};
    return {};
}

QString MonthRow(int month, int year = Year())
{
    return QString("%1 %2г.").arg(GetMonthName(month).ToQString()).arg(year);
}

class MainBook : public ledgertest::LedgerProgram {
protected:
    void SetUp() override
    {
        LedgerProgram::SetUp();
        const int y = Year(), p = Year() - 1;
        // Cash 1 201 04: an opening of 100 in December, January's receipt of 50
        // and payments of 200 (an advance on KBK 2, a supplier on KBK 1), February
        // even; a second source's cash without KBK, the bank, March's only
        // posting on 101 01, and 105 01 settled to zero in December.
        struct Line {
            QDate d;
            const char *debit, *credit;
            double s;
            const char* kbk;
        } lines[] = {
            {QDate(p, 12, 15), "120104510", "130405000", 100, "1"}, {QDate(y, 1, 10), "120104510", "130405000", 50, "1"},
            {QDate(y, 1, 20), "120821560", "120104610", 120, "2"},  {QDate(y, 1, 21), "130211830", "120104610", 80, "1"},
            {QDate(y, 2, 5), "130211730", "120104610", 10, "1"},    {QDate(y, 2, 6), "130211560", "120104610", 5, "1"},
            {QDate(y, 2, 7), "120104510", "130211830", 65, "1"},    {QDate(y, 1, 12), "220104510", "220531000", 7, "null"},
            {QDate(y, 1, 25), "120111510", "130405000", 1000, "1"}, {QDate(y, 3, 10), "110101310", "130405000", 500, "1"},
            {QDate(p, 12, 1), "110501340", "130234730", 30, "1"},   {QDate(p, 12, 2), "130234830", "110501340", 30, "1"},
        };
        int id = 900;
        for (const Line& l : lines) {
            const QString d(l.debit), k(l.credit);
            Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, kbk_deb, kred0, kred1, "
                           "kred2, kred3, kbk_kred, s, fil_id) values (%d, 1, '%s', '%s', '%s', '%s', '%s', %s, '%s', "
                           "'%s', '%s', '%s', %s, %.2f, 1)",
                           ++id, qPrintable(l.d.toString("yyyy-MM-dd")), qPrintable(d.left(1)),
                           qPrintable(d.mid(1, 3)), qPrintable(d.mid(4, 2)), qPrintable(d.mid(6, 3)), l.kbk,
                           qPrintable(k.left(1)), qPrintable(k.mid(1, 3)), qPrintable(k.mid(4, 2)),
                           qPrintable(k.mid(6, 3)), l.kbk, l.s));
        }
    }

    static CMainBookRequest Request(const char* account, const COleDateTime& from, const COleDateTime& to,
                                    const char* kbk = "")
    {
        CMainBookRequest r;
        r.account = account;
        r.from = from;
        r.to = to;
        r.kbkList = kbk;
        return r;
    }
};

TEST_F(MainBook, PagesOfOneAccountAsCountedByHand)
{
    const QString jan = MonthRow(1), feb = MonthRow(2);
    struct Case {
        const char* name;
        CMainBookRequest request;
        // The heads of the correspondents and of their KOSGU sub-columns, in order.
        QStringList correspondents, subs;
        QString month;
        QStringList monthRow, subRow;
    } cases[] = {
        {"three KOSGU codes descending; opening 100, debit 50, credit 200 close on credit 50",
         Request("120104000", Day(1, 1), EndOfFebruary()),
         {"1 208 21 000", "1 302 11 000", "1 304 05 000"},
         {"1 208 21 560", "1 302 11 830", "1 302 11 730", "1 302 11 560", "1 304 05 000"},
         jan,
         {jan, "100.00", "0.00", "0.00", "120.00", "0.00", "80.00", "50.00", "0.00", "50.00", "200.00", "0.00", "50.00"},
         {"0.00", "120.00", "0.00", "80.00", "0.00", "0.00", "0.00", "0.00", "50.00", "0.00"}},
        {"equal sums close on 0 and 0", Request("120104000", Day(1, 1), EndOfFebruary()),
         {"1 208 21 000", "1 302 11 000", "1 304 05 000"},
         {"1 208 21 560", "1 302 11 830", "1 302 11 730", "1 302 11 560", "1 304 05 000"},
         feb,
         {feb, "0.00", "50.00", "0.00", "0.00", "65.00", "15.00", "0.00", "0.00", "65.00", "15.00", "0.00", "0.00"},
         {"0.00", "0.00", "65.00", "0.00", "0.00", "10.00", "0.00", "5.00", "0.00", "0.00"}},
        {"source 0: no source filter, correspondents begin with 0", Request("020104000", Day(1, 1), Day(31, 1)),
         {"205 31 000", "208 21 000", "302 11 000", "304 05 000"},
         {"205 31 000", "208 21 560", "302 11 830", "304 05 000"},
         jan,
         {jan, "100.00", "0.00", "7.00", "0.00", "0.00", "120.00", "0.00", "80.00", "50.00", "0.00", "57.00", "200.00",
          "0.00", "43.00"},
         {"7.00", "0.00", "0.00", "120.00", "0.00", "80.00", "50.00", "0.00"}},
        {"sub-account 00 and KOSGU 000 cover the whole synthetic account", Request("120100000", Day(1, 1), Day(31, 1)),
         {"1 208 21 000", "1 302 11 000", "1 304 05 000"},
         {"1 208 21 560", "1 302 11 830", "1 304 05 000"},
         jan,
         {jan, "100.00", "0.00", "0.00", "120.00", "0.00", "80.00", "1050.00", "0.00", "1050.00", "200.00", "950.00",
          "0.00"},
         {"0.00", "120.00", "0.00", "80.00", "1050.00", "0.00"}},
        {"sub-account 00 with KOSGU 510: every sub-account's 510, correspondents with their KOSGU",
         Request("120100510", Day(1, 1), EndOfFebruary()),
         {"1 302 11 830", "1 304 05 000"},
         {"1 302 11 830", "1 304 05 000"},
         feb,
         {feb, "1150.00", "0.00", "65.00", "0.00", "0.00", "0.00", "65.00", "0.00", "1215.00", "0.00"},
         {"65.00", "0.00", "0.00", "0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LimitPage page = nledmark::BuildMainBookPage(c.request, c.request.account, "", false, false);
        EXPECT_TRUE(page.complete);
        const std::vector<QStringList> rows = Rows(page.html);
        // The head: the correspondents after the three fixed heads, the sub-accounts two rows below.
        QStringList heads, subs;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].value(0) == QStringLiteral("Период")) {
                heads = rows[i].mid(3, int(c.correspondents.size()));
                subs = rows[i + 2];
                break;
            }
        EXPECT_EQ(heads, c.correspondents);
        EXPECT_EQ(subs, c.subs);
        const auto [monthRow, subRow] = RowPair(page.html, c.month);
        EXPECT_EQ(monthRow, c.monthRow);
        EXPECT_EQ(subRow, c.subRow);
    }
}

// The heading names the account's own name, and an account picked with its
// KOSGU code says that the page holds that code alone.
TEST_F(MainBook, TheHeadingSaysWhenAKosguCodeNarrowsTheAccount)
{
    const struct {
        const char* account;
        const char* heading;
    } cases[] = {
        {"120104000", "Обороты по счету 1 201 04 000: Касса учреждения"},
        {"120100000", "Обороты по счету 1 201 00 000: Денежные средства учреждения"},
        {"120104510", "Обороты по счету 1 201 04 510: Касса учреждения (только КОСГУ 510 \"Поступление денежных средств\")"},
    };
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        const LimitPage page =
            nledmark::BuildMainBookPage(Request(c.account, Day(1, 1), Day(31, 1)), c.account, "", false, false);
        const QString text = QString(page.html.ToQString()).remove(tag).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.heading))) << text.left(600).toStdString();
    }
}

TEST_F(MainBook, PeriodMonthsInTheirOwnYearsAndTotals)
{
    // November of last year to February: four months, each in its own year;
    // the totals hold the opening at the period's start and the last closing.
    const CMainBookRequest r = Request("120104000", Day(1, 11, Year() - 1), EndOfFebruary());
    const LimitPage page = nledmark::BuildMainBookPage(r, r.account, "", false, false);
    ASSERT_TRUE(page.complete);
    QStringList months;
    for (const QStringList& row : Rows(page.html))
        if (row.value(0).endsWith(QStringLiteral("г.")) && row.size() > 3)
            months << row[0];
    EXPECT_EQ(months, QStringList({MonthRow(11, Year() - 1), MonthRow(12, Year() - 1), MonthRow(1), MonthRow(2)}));
    EXPECT_EQ(RowPair(page.html, MonthRow(12, Year() - 1)).first.mid(1, 2), QStringList({"0.00", "0.00"}));
    const auto [totals, subTotals] = RowPair(page.html, QStringLiteral("Итого"));
    EXPECT_EQ(totals, QStringList({"Итого", "0.00", "0.00", "0.00", "120.00", "65.00", "95.00", "150.00", "0.00",
                                   "215.00", "215.00", "0.00", "0.00"}));
    EXPECT_EQ(subTotals, QStringList({"0.00", "120.00", "65.00", "80.00", "0.00", "10.00", "0.00", "5.00", "150.00",
                                      "0.00"}));
    // A period cut inside months reads the months' parts only.
    const CMainBookRequest part = Request("120104000", Day(15, 1), Day(6, 2));
    const LimitPage cut = nledmark::BuildMainBookPage(part, part.account, "", false, false);
    EXPECT_EQ(RowPair(cut.html, MonthRow(1)).first.mid(1, 2), QStringList({"150.00", "0.00"}));
    EXPECT_EQ(RowPair(cut.html, QStringLiteral("Итого")).first.value(1), QStringLiteral("150.00"));
    EXPECT_EQ(RowPair(cut.html, MonthRow(2)).first.value(0), MonthRow(2));
    EXPECT_TRUE(cut.html.ToQString().contains(QStringLiteral("с 15.01.%1 по 06.02.%1").arg(Year())));
}

TEST_F(MainBook, KbkListsGiveAPagePerCode)
{
    const struct {
        const char* list;
        bool ok;
        QStringList pages;
    } lists[] = {
        {"1,,2", true, {"1", "2"}},
        {"", true, {""}},
        {" , ", true, {""}},
        {"1;delete from ledmark_provodki", false, {}},
        {"1 or 1=1", false, {}},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        std::vector<CString> pages;
        EXPECT_EQ(nledmark::MainBookKbkPages(l.list, pages), l.ok);
        QStringList got;
        for (const CString& p : pages)
            got << p.ToQString();
        EXPECT_EQ(got, l.pages);
    }
    // "1,,2": the page of KBK 1 has no advance, that of KBK 2 nothing else.
    const LimitPage book = nledmark::BuildMainBook(Request("120104000", Day(1, 1), Day(31, 1), "1,,2"));
    const QStringList pages = book.html.ToQString().split(QStringLiteral("<h3>Главная книга</h3>"));
    ASSERT_EQ(pages.size(), 3);
    EXPECT_FALSE(pages[1].contains(QStringLiteral("1 208 21 000")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("1 304 05 000")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("1 208 21 000")));
    EXPECT_FALSE(pages[2].contains(QStringLiteral("1 304 05 000")));
    // The second page starts a printed page, the first not.
    EXPECT_EQ(book.html.ToQString().count(QString::fromLatin1(nledmark::kPageBreakBefore)), 1);
    EXPECT_FALSE(pages[0].contains(QString::fromLatin1(nledmark::kPageBreakBefore)));
}

TEST_F(MainBook, EveryAccountWithDataGetsItsPages)
{
    // Forms of strict accountability received, on the off-balance account 03.
    Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, s, fil_id) values "
                   "(990, 1, '%d-01-15', '1', '003', '00', '000', 700, 1)",
                   Year()));
    CMainBookRequest r = Request("", Day(1, 1), EndOfFebruary());
    r.allAccounts = true;
    const LimitPage book = nledmark::BuildMainBook(r);
    ASSERT_TRUE(book.complete);
    QStringList titles;
    static const QRegularExpression title(QStringLiteral("Обороты по счету <b>([^<]*)</b>"));
    for (auto m = title.globalMatch(book.html.ToQString()); m.hasNext();)
        titles << m.next().captured(1);
    const QString kbk1 = QStringLiteral("07507010100000590111 "), kbk2 = QStringLiteral("07507010100000590244 ");
    // 101 01 is posted only after the period, 105 01 and 302 34 are settled
    // before it: no page. The second source's postings without KBK get their own.
    EXPECT_EQ(titles, QStringList({"1 003 00 000", kbk1 + "1 201 04 000", kbk2 + "1 201 04 000", kbk1 + "1 201 11 000",
                                   "2 201 04 000 (без КБК)", "2 205 31 000 (без КБК)", kbk2 + "1 208 21 000",
                                   kbk1 + "1 302 11 000", kbk1 + "1 304 05 000"}))
        << "the off-balance account by its code, with no KBK to go without";
    // Each page from a new sheet; the parts of a page's table too.
    EXPECT_EQ(book.html.ToQString().count(QString::fromLatin1(nledmark::kPageBreakBefore))
                  - book.html.ToQString().count(QStringLiteral("продолжение таблицы")),
              int(titles.size()) - 1);
    // The page without KBK reads only the postings without one.
    const QString noKbk = book.html.ToQString().section(QStringLiteral("2 201 04 000 (без КБК)"), 1).section(
        QStringLiteral("Обороты по счету"), 0, 0);
    EXPECT_TRUE(noKbk.contains(QStringLiteral("2 205 31 000")));
    EXPECT_EQ(RowPair(CString(noKbk), MonthRow(1)).first.value(3), QStringLiteral("7.00"));
    // The off-balance page has no column the book does not give; its
    // postings without a second side stand in its turnover and closing.
    const QString offBalance = book.html.ToQString()
                                   .section(QStringLiteral("Обороты по счету <b>1 003 00 000"), 1)
                                   .section(QStringLiteral("Обороты по счету"), 0, 0);
    EXPECT_FALSE(offBalance.contains(QStringLiteral("без корреспонденции")));
    const QStringList january = RowPair(CString(offBalance), MonthRow(1)).first;
    EXPECT_EQ(january.mid(1), QStringList({"0.00", "0.00", "700.00", "0.00", "700.00", "0.00"}))
        << january.join('|').toStdString();
}

// An account with many correspondents: its table goes in parts one under the
// other, each from a new sheet and with the months again (the opening with
// the first correspondents, the turnover and the closing with the last), so
// that on a landscape sheet it is read at nine tenths of its size or more,
// where the table whole was drawn in to about half.
TEST_F(MainBook, ManyCorrespondentsGoInPartsReadableOnPaper)
{
    // Cash 1 201 35 received in January from eight sub-accounts of 1 302, a
    // correspondent each with its one KOSGU code.
    QStringList correspondents;
    QStringList partOne{MonthRow(1), "0.00", "0.00"}, partTwo{MonthRow(1)};
    double received = 0;
    for (int i = 0; i < 8; ++i) {
        const double s = 2000000 + 10000 * (i + 1);
        Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, kbk_deb, kred0, kred1, "
                       "kred2, kred3, kbk_kred, s, fil_id) values (%d, 1, '%d-01-%02d', '1', '201', '35', '510', 1, "
                       "'1', '302', '%d', '830', 1, %.2f, 1)",
                       950 + i, Year(), 10 + i, 11 + i, s));
        correspondents << QStringLiteral("1 302 %1 000").arg(11 + i);
        (i < 5 ? partOne : partTwo) << QString::number(s, 'f', 2) << "0.00";
        received += s;
    }
    partTwo << QString::number(received, 'f', 2) << "0.00" << QString::number(received, 'f', 2) << "0.00";
    const CMainBookRequest r = Request("120135000", Day(1, 1), Day(31, 1));
    const LimitPage page = nledmark::BuildMainBookPage(r, r.account, "", false, false);
    ASSERT_TRUE(page.complete);
    QStringList heads, months;
    std::vector<QStringList> januaries;
    const std::vector<QStringList> rows = ledgertest::PageRows(page.html);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].value(0) == QStringLiteral("Период"))
            heads << QStringLiteral("|") << rows[i].mid(1);
        if (rows[i].value(0) == MonthRow(1))
            januaries.push_back(rows[i]);
    }
    EXPECT_EQ(heads, QStringList({"|", "Нач.ост.дебет", "Нач.ост.кредит"}) + correspondents.mid(0, 5)
                         + QStringList({"|"}) + correspondents.mid(5)
                         + QStringList({"Оборот", "Кон.ост.дебет", "Кон.ост.кредит"}))
        << heads.join('|').toStdString();
    ASSERT_EQ(januaries.size(), 2u) << "the month's line in each part";
    EXPECT_EQ(januaries[0], partOne);
    EXPECT_EQ(januaries[1], partTwo);
    EXPECT_EQ(RowPair(page.html, QStringLiteral("Итого")).first.mid(1, 2), QStringList({"0.00", "0.00"}));
    EXPECT_TRUE(page.html.ToQString().contains(QStringLiteral("продолжение таблицы, часть 2 из 2")));

    // On paper across the sheet in the report window's type, as the form shows it.
    appcore::ReportPage shown;
    shown.resize(1200, 800);
    shown.SetPage(page.html.ToQString(), QStringLiteral("Главная книга"), appcore::ReportLook{true, 8, "#f5f5FF"});
    const afxtest::PaperReading paper = afxtest::SaveAndReadPaper(&shown);
    EXPECT_TRUE(paper.faults.isEmpty()) << paper.faults.join('\n').toStdString();
    EXPECT_TRUE(paper.across);
    EXPECT_EQ(paper.sheets, 2) << "the second part from a sheet of its own";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const appcore::SheetLayout laid = appcore::LayOutOnSheet(*shown.Browser()->document(), printer, true);
    EXPECT_GE(laid.scale, 0.85);
}

TEST_F(MainBook, AFailedTurnoverOrQueryCutsThePageShort)
{
    const CMainBookRequest r = Request("120104000", Day(1, 1), Day(31, 1));
    {
        ASSERT_TRUE(scripts.Define("function GL_GetOborot() error('оборот не посчитан') end"));
        const LimitPage page = nledmark::BuildMainBookPage(r, r.account, "", false, false);
        EXPECT_FALSE(page.complete);
        EXPECT_TRUE(page.html.ToQString().contains(QStringLiteral("Отчет неполный")));
        EXPECT_FALSE(page.html.ToQString().contains(QStringLiteral("Итого")));
        EXPECT_FALSE(page.html.ToQString().contains(QStringLiteral("Главный бухгалтер")));
        scripts.errors.clear();
    }
    {
        ASSERT_TRUE(scripts.Define("function GetFilsSql() return ' and no_such_column=1' end"));
        const LimitPage page = nledmark::BuildMainBookPage(r, r.account, "", false, false);
        EXPECT_FALSE(page.complete);
        EXPECT_TRUE(page.html.ToQString().contains(QStringLiteral("Отчет неполный")));
        EXPECT_FALSE(dbReports.reports().empty()) << "the database error is shown";
        dbReports.clear(1);
        scripts.errors.clear();
        // The book's grouped figures fail as its calls do: nothing but the refusal.
        const LimitPage book = nledmark::BuildMainBook(r);
        EXPECT_FALSE(book.complete);
        EXPECT_TRUE(book.html.ToQString().contains(QStringLiteral("Отчет неполный")));
        EXPECT_FALSE(book.html.ToQString().contains(QStringLiteral("Итого")));
        EXPECT_FALSE(dbReports.reports().empty() && scripts.errors.empty()) << "the failure is shown";
        dbReports.clear(dbReports.reports().size());
        scripts.errors.clear();
    }
}

class MainBookForm : public MainBook {
protected:
    nledmark::CPrnGlavnKnigaView* OpenForm()
    {
        EXPECT_EQ(CHelpers::FN_OpenDocument0("PrnGlavnKnigaView", 0, nullptr), 1);
        return Active<nledmark::CPrnGlavnKnigaView>();
    }
};

TEST_F(MainBookForm, BadInputIsToldAndPrintsNothing)
{
    AfxGetApp()->WriteProfileString("constants", "glavn_book", "120104000");
    auto* view = OpenForm();
    ASSERT_NE(view, nullptr);
    CString account;
    view->GetDlgItemText(IDC_GK_ACCOUNT, account);
    EXPECT_EQ(account, CString("120104000")) << "the last account";
    const struct {
        UINT field;
        const char* input;
        const char* message;
        UINT focus;
    } cases[] = {
        {IDC_GK_ACCOUNT, "", "Укажите номер счета", IDC_GK_ACCOUNT},
        {IDC_GK_ACCOUNT, "999999999", "Нет такого счета", IDC_GK_ACCOUNT},
        {IDC_GK_KBK, "1' or '1'='1", "Неверный список КБК", IDC_GK_KBK},
        {IDC_FILS, "1); drop table spr_fil; --", "Неверный список филиалов", IDC_FILS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        view->SetDlgItemText(IDC_GK_ACCOUNT, "120104000");
        view->SetDlgItemText(IDC_GK_KBK, "");
        view->SetDlgItemText(IDC_FILS, "");
        view->SetDlgItemText(c.field, c.input);
        afxtest::InteractionScript script;
        script.message(QString::fromUtf8(c.message), IDOK);
        afxtest::click(view, IDOK);
        script.verify();
        EXPECT_EQ(Active<nledmark::CPrnGlavnKnigaView>(), view) << "nothing shown";
        CWnd* focused = CWnd::GetFocus();
        ASSERT_TRUE(focused);
        EXPECT_EQ(focused->GetDlgCtrlID(), int(c.focus));
        if (c.field == IDC_GK_ACCOUNT && *c.input) {
            int start = 0, end = 0;
            static_cast<CEdit*>(focused)->GetSel(start, end);
            EXPECT_EQ(end - start, int(strlen(c.input))) << "the text selected";
        }
    }
}

TEST_F(MainBookForm, OkShowsTheBookAcrossTheSheetAndKeepsTheChoices)
{
    auto* view = OpenForm();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetDlgItem(IDC_GK_ACCOUNT)->IsWindowEnabled());
    afxtest::click(view, IDC_GK_ALL);
    EXPECT_FALSE(view->GetDlgItem(IDC_GK_ACCOUNT)->IsWindowEnabled());
    EXPECT_FALSE(view->GetDlgItem(IDC_GK_ACCOUNT_PICK)->IsWindowEnabled());
    afxtest::click(view, IDC_GK_ALL);
    EXPECT_TRUE(view->GetDlgItem(IDC_GK_ACCOUNT_PICK)->IsWindowEnabled());

    view->SetDlgItemText(IDC_GK_ACCOUNT, "1 201 04 000");
    view->SetDlgItemText(IDC_FILS, "1");
    view->m_dateFrom = Day(1, 1);
    view->m_dateTo = Day(31, 3);
    view->UpdateData(FALSE);
    view->GetDlgItem(IDC_FILS)->SetFocus();
    afxtest::click(view, IDOK);
    ASSERT_EQ(ChildCount(), 2) << "the report window beside the form";
    ASSERT_NE(Active<CReportView>(), nullptr);
    const ledgertest::SavedReport report = ledgertest::SaveShownReport(*this, QStringLiteral("main_book_cash.png"));
    EXPECT_TRUE(report.text.contains(QStringLiteral("Главная книга")));
    EXPECT_TRUE(report.text.contains(QStringLiteral("Главный бухгалтер")));
    EXPECT_TRUE(report.saved);
    EXPECT_TRUE(report.across);
    EXPECT_GE(report.pages, 1);
    EXPECT_GT(report.colours, 2);
    EXPECT_EQ(AfxGetApp()->GetProfileString("constants", "glavn_book", ""), CString("120104000"));
    EXPECT_EQ(AfxGetApp()->GetProfileString(nledmark::CSelectIFView::BranchSection(), "select_fil_prn0", ""),
              CString("1"));
    ledgertest::ShownReportText(*this);
    // Back on the form, the cursor is in the account field.
    ASSERT_EQ(Active<nledmark::CPrnGlavnKnigaView>(), view);
    ASSERT_TRUE(CWnd::GetFocus());
    EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDC_GK_ACCOUNT);

    // Every account: a printed page per account page.
    view = Active<nledmark::CPrnGlavnKnigaView>();
    ASSERT_NE(view, nullptr);
    view->m_dateTo = EndOfFebruary();
    view->UpdateData(FALSE);
    afxtest::setChecked(view, IDC_GK_ALL, true);
    afxtest::click(view, IDOK);
    const ledgertest::SavedReport all = ledgertest::SaveShownReport(*this, QStringLiteral("main_book_all.png"));
    EXPECT_TRUE(all.across);
    EXPECT_GE(all.pages, 8);
}

} // namespace

namespace {

// The long-work window as a test sees it: shown at once and at every tick
// (the second's wait left out), its title and texts noted at every tick, "Отмена" pressed at
// the tick `cancelAt` (none when negative).
struct WatchedWork {
    explicit WatchedWork(int cancelAt = -1, const QString& picture = QStringLiteral("long_work.png"))
    {
        appcore::SetLongWorkTiming(0, 0);
        appcore::SetLongWorkWatcher([this, cancelAt, picture](QProgressDialog& window) {
            // Its first look kept beside the test, to be looked at.
            if (titles.isEmpty())
                window.grab().save(QCoreApplication::applicationDirPath() + "/" + picture);
            titles << window.windowTitle();
            texts << window.labelText();
            modal = modal && window.windowModality() == Qt::ApplicationModal;
            if (int(texts.size()) - 1 == cancelAt)
                if (auto* cancel = window.findChild<QPushButton*>())
                    cancel->click();
        });
    }
    ~WatchedWork()
    {
        appcore::SetLongWorkWatcher({});
        appcore::SetLongWorkTiming(-1, -1);
    }
    QStringList titles, texts;
    bool modal = true;
};

QString MainTitle()
{
    CString title;
    AfxGetMainWnd()->GetWindowText(title);
    return title.ToQString();
}

// Every title the main window takes while it lives.
class TitlesTaken : public QObject {
public:
    TitlesTaken() { AfxGetMainWnd()->GetQWidget()->installEventFilter(this); }
    ~TitlesTaken() override
    {
        if (CWnd* main = AfxGetMainWnd())
            main->GetQWidget()->removeEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange)
            titles << static_cast<QWidget*>(watched)->windowTitle();
        return false;
    }
    QStringList titles;
};

} // namespace

TEST_F(MainBookForm, ALongBuildShowsWhatItDoesAndACancelShowsNothing)
{
    // The program's main window names the window in front after its own name.
    frame->ModifyStyle(0, FWS_ADDTOTITLE);
    frame->SetTitle("Бухгалтерия");
    auto* view = OpenForm();
    ASSERT_NE(view, nullptr);
    const QString formTitle = view->GetDocument()->GetTitle().ToQString();
    EXPECT_EQ(MainTitle(), QStringLiteral("Бухгалтерия - ") + formTitle);
    view->m_dateFrom = Day(1, 1);
    view->m_dateTo = EndOfFebruary();
    view->UpdateData(FALSE);
    afxtest::setChecked(view, IDC_GK_ALL, true);
    {
        WatchedWork watched(0);
        afxtest::click(view, IDOK);
        ASSERT_FALSE(watched.texts.isEmpty()) << "the window shows";
        EXPECT_EQ(watched.titles.first(), formTitle) << "it names the report";
        EXPECT_TRUE(watched.modal);
        EXPECT_EQ(watched.texts.size(), 1) << "nothing goes on after the cancel";
    }
    EXPECT_EQ(ChildCount(), 1) << "a cancelled build shows no page";
    EXPECT_EQ(Active<nledmark::CPrnGlavnKnigaView>(), view);

    WatchedWork watched(-1, QStringLiteral("long_work_build.png"));
    TitlesTaken taken;
    afxtest::click(view, IDOK);
    EXPECT_EQ(taken.titles.filter(QStringLiteral("Бухгалтерия - ") + formTitle).size(), taken.titles.size())
        << "the report named from its first moment: " << taken.titles.join('|').toStdString();
    ASSERT_GE(watched.texts.size(), 2);
    EXPECT_TRUE(watched.texts.filter(QStringLiteral("Счет 1 201 04")).size() >= 1) << watched.texts.join('|').toStdString();
    ASSERT_EQ(ChildCount(), 2);
    auto* report = Active<CReportView>();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetPage()->Title(), formTitle);
    EXPECT_EQ(MainTitle(), QStringLiteral("Бухгалтерия - ") + formTitle) << "the report by its name";
}

TEST_F(MainBookForm, ASavedPdfShowsItsProgressAndACancelledSaveLeavesNoFile)
{
    auto* view = OpenForm();
    ASSERT_NE(view, nullptr);
    view->m_dateFrom = Day(1, 1);
    view->m_dateTo = EndOfFebruary();
    view->UpdateData(FALSE);
    afxtest::setChecked(view, IDC_GK_ALL, true);
    afxtest::click(view, IDOK);
    auto* report = Active<CReportView>();
    ASSERT_NE(report, nullptr);
    QTemporaryDir dir;
    auto save = [&](const QString& path) {
        afxtest::InteractionScript script;
        script.chooser(QStringLiteral("savefile"), [&](afxtest::DialogStep& d) {
            d.request().answer = CString(path);
            d.request().result = 1;
        });
        const bool saved = report->GetPage()->SaveAsPdf();
        script.verify();
        return saved;
    };
    const QString path = dir.filePath(QStringLiteral("Главная книга.pdf"));
    {
        WatchedWork watched(0);
        EXPECT_FALSE(save(path));
        ASSERT_FALSE(watched.texts.isEmpty());
        EXPECT_TRUE(watched.texts.first().startsWith(QStringLiteral("Сохранение в PDF: Главная книга.pdf")))
            << watched.texts.first().toStdString();
        appcore::WaitForCancelledPdfSaves();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "no file, whole or part";
    }
    // Over a file saved before, a cancelled save leaves it as it was.
    {
        QFile before(path);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write("before");
    }
    {
        WatchedWork watched(0);
        EXPECT_FALSE(save(path));
        appcore::WaitForCancelledPdfSaves();
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), QByteArray("before"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join('|').toStdString(), "Главная книга.pdf")
            << "the cancelled save's file goes, whenever its worker ended";
    }
    WatchedWork watched;
    EXPECT_TRUE(save(path));
    EXPECT_FALSE(watched.texts.isEmpty());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("%PDF-"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("Главная книга.pdf")}));
}

TEST_F(MainBook, EveryAccountsFiguresAgreeWithTheBalanceAndTurnoverCalls)
{
    // A posting before the period on KOSGU-less codes, a second branch and a
    // posting with no second side join the year, so that the book of every
    // account, summed from its two aggregates, meets each case the calls read.
    Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, kred0, kred1, kred2, kred3, "
                   "kbk_deb, kbk_kred, s, fil_id) values "
                   "(991, 1, '%d-11-03', '1', '201', '04', '510', '1', '304', '05', null, 1, 1, 12.34, 2), "
                   "(992, 1, '%d-02-11', '1', '201', '04', '510', '1', '302', '11', '730', 2, 1, 0.10, 2), "
                   "(993, 1, '%d-01-16', '1', '003', '00', '000', null, null, null, null, null, null, 3.5, 2)",
                   Year() - 1, Year(), Year()));
    for (const char* branches : {"", "2", "1,2"}) {
        SCOPED_TRACE(branches);
        // The book of every account: its accounts, KBK and order as the
        // accounts' query lists them, each page as asked of the scripts
        // month by month.
        for (const char* kbkList : {"", "1", "2,1"}) {
            SCOPED_TRACE(std::string("every account, KBK ") + kbkList);
            CMainBookRequest r = Request("", Day(1, 1), EndOfFebruary(), kbkList);
            r.allAccounts = true;
            r.branches = branches;
            CString expected;
            ForEachRow(nledmark::MainBookAccountsSql(r, GetFilsSql(r.branches)), [&](_RecordsetPtr& rs) {
                const _variant_t kbk = rs->GetCollect("kbk");
                const CString code = SafeArayToString(rs->GetCollect("sch"));
                const CString page = kbk.vt == VT_NULL ? CString(nledmark::kNoKbk) : SafeArayToString(kbk);
                expected += nledmark::BuildMainBookPage(r, code, page, true, !expected.IsEmpty()).html;
            });
            const LimitPage book = nledmark::BuildMainBook(r);
            ASSERT_TRUE(book.complete);
            ASSERT_FALSE(expected.IsEmpty());
            EXPECT_EQ(book.html.ToQString(), expected.ToQString());
        }
        // The book of one account reads the same two aggregates of its own
        // synthetic account: the account whole, of one source, of every
        // sub-account, picked with a KOSGU code, off-balance; a page per KBK.
        for (const char* account : {"120104000", "020104000", "120100000", "120104510", "120104610", "130211000",
                                    "100300000"})
            for (const char* kbkList : {"", "1", "2,1"}) {
                SCOPED_TRACE(std::string(account) + " KBK " + kbkList);
                CMainBookRequest one = Request(account, Day(1, 1), EndOfFebruary(), kbkList);
                one.branches = branches;
                std::vector<CString> kbks;
                ASSERT_TRUE(nledmark::MainBookKbkPages(one.kbkList, kbks));
                CString calls;
                for (const CString& kbk : kbks)
                    calls += nledmark::BuildMainBookPage(one, one.account, kbk, false, !calls.IsEmpty()).html;
                const LimitPage summed = nledmark::BuildMainBook(one);
                ASSERT_TRUE(summed.complete);
                EXPECT_EQ(summed.html.ToQString(), calls.ToQString());
            }
    }
}

TEST_F(MainBook, ARuleTheConfigurationChangesChangesTheBookAsItsCalls)
{
    // An institution that keeps the postings of 80.00 out of its figures
    // changes the rule of what a side of a posting gives its account: the
    // book of one account and of every account follow it as the balance and
    // turnover calls do.
    const CMainBookRequest one = Request("120104000", Day(1, 1), EndOfFebruary());
    const QString before = nledmark::BuildMainBook(one).html.ToQString();
    ASSERT_TRUE(scripts.Define("local side = Ledger.figure_side\n"
                               "function Ledger.figure_side(s, columns, where, ...)\n"
                               "  return side(s, columns, where .. ' and s<>80', ...)\nend\n"));
    const LimitPage book = nledmark::BuildMainBook(one);
    ASSERT_TRUE(book.complete);
    EXPECT_NE(book.html.ToQString(), before) << "January's payment of 80.00 to 302 11 is left out";
    EXPECT_EQ(book.html.ToQString(), nledmark::BuildMainBookPage(one, one.account, "", false, false).html.ToQString());

    CMainBookRequest all = Request("", Day(1, 1), EndOfFebruary());
    all.allAccounts = true;
    CString calls;
    ForEachRow(nledmark::MainBookAccountsSql(all, GetFilsSql(all.branches)), [&](_RecordsetPtr& rs) {
        const _variant_t kbk = rs->GetCollect("kbk");
        const CString page = kbk.vt == VT_NULL ? CString(nledmark::kNoKbk) : SafeArayToString(kbk);
        calls += nledmark::BuildMainBookPage(all, SafeArayToString(rs->GetCollect("sch")), page, true,
                                             !calls.IsEmpty()).html;
    });
    const LimitPage every = nledmark::BuildMainBook(all);
    ASSERT_TRUE(every.complete);
    EXPECT_EQ(every.html.ToQString(), calls.ToQString());
}
