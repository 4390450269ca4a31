// The cash book's insert sheet and the journal of cash documents: the sheet
// of a day read row by row (opening balance, lines, totals, closing by
// group, salary, closing total, documents received), the grouping of
// sources, KBK and branch lists, a date outside the working year, a failing
// query marking the page; the balances read beside the page and a broken
// connection there; the sheet counts across months and a year end;
// the document kinds that post and their tables; the form's own path to the
// report window; the journal's call text; and a picture of a demo day.
#include "CPrnKassaBookView.h"
#include "CPrnKassaKO_3View.h"
#include "CSelectIFView.h"
#include "CashBookSheet.h"
#include "InteractionScript.h"
#include "ReportShown.h"
#include "ScriptCallFailure.h"
#include "SettlementsProgram.h"
#include "res/resource.h"

#include <FreshDatabase.h>
#include <SelectsHeard.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>


namespace {

using namespace nledmark;
using settlementstest::SettlementsProgram;

// A posting of the cash account: the cash side, the other side, the amount
// and the KBKs of both sides.
struct CashLine {
    // The cash-side account as nine characters; Order cuts it by position into the four account
    // parts of a posting, so a shorter string would leave the later parts empty.
    const char* cash;
    const char* other;
    // The line's amount; Order adds these up into the document's total, so a document's s always
    // equals the sum of its lines.
    double s;
    // Left null when the line has no KBK, and then written as SQL null; a given KBK is inserted
    // unquoted, as a number, so it must be digits only.
    const char* kbkCash = nullptr;
    const char* kbkOther = nullptr;
};

// Fixture whose tests each start from empty posting and cash-order tables and build their
// documents with Order.
class CashBook : public SettlementsProgram {
protected:
    void SetUp() override
    {
        SettlementsProgram::SetUp();
        // Every posting is deleted, not only those of cash orders, so the balances a test reads
        // come only from what that test inserts.
        Run("delete from ledmark_provodki\ndelete from ledmark_pko\ndelete from ledmark_rko");
    }
    // A receipt (ledmark_pko, kind 3) or an expense order (ledmark_rko, kind
    // 2) of document `id` with one posting per line.
    void Order(bool receipt, long id, const char* number, const CString& date, const char* fio,
               std::initializer_list<CashLine> lines, int branch = 1)
    {
        // Totals the lines first because the document row, written before its postings, carries
        // the sum; lines of 10, 20 and 30 give s = 60.
        double sum = 0;
        for (const CashLine& l : lines)
            sum += l.s;
        Run(FormatText("insert into %s (id, number, d, fio, s, fil_id) values (%d, '%s', %s, '%s', %s, %d)",
                       receipt ? "ledmark_pko" : "ledmark_rko", id, number, ChangeDateUS0(date), fio, ftoa(sum),
                       branch));
        // Numbers the postings 1, 2, 3 in the order the lines are given, under the same document
        // id.
        int npp = 0;
        for (const CashLine& l : lines) {
            // A receipt debits the cash account and credits the other side; an expense order does
            // the reverse. For example, receipt {"120104510", "120111610"} debits 120104510.
            const CString debit = receipt ? l.cash : l.other, credit = receipt ? l.other : l.cash;
            // The KBKs are swapped in the same way as the accounts, so kbkCash always lands in the
            // column of the cash side: kbk_deb for a receipt, kbk_kred for an expense.
            const char* kbkDebit = receipt ? l.kbkCash : l.kbkOther;
            const char* kbkCredit = receipt ? l.kbkOther : l.kbkCash;
            // The account text is cut by position, for example "120104510" into deb0 "1", deb1
            // "201", deb2 "04" and deb3 "510"; a missing KBK is written as the literal null.
            Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, kred0, kred1, kred2, kred3, "
                           "kbk_deb, kbk_kred, s, fil_id) values (%d, %d, %s, '%s', '%s', '%s', '%s', '%s', '%s', '%s', "
                           "'%s', %s, %s, %s, %d)",
                           id, ++npp, ChangeDateUS0(date), debit.Left(1), debit.Mid(1, 3), debit.Mid(4, 2),
                           debit.Mid(6, 3), credit.Left(1), credit.Mid(1, 3), credit.Mid(4, 2), credit.Mid(6, 3),
                           kbkDebit ? kbkDebit : "null", kbkCredit ? kbkCredit : "null", ftoa(l.s), branch));
        }
    }
    // Builds a sheet of sheet number 1 for the date, storing the branch and KBK lists unchecked;
    // the row-by-row test fills the filter through CheckedIdList instead.
    static CCashBookSheet Sheet(const CString& date, const char* branches = "", const char* kbks = "")
    {
        CCashBookSheet sheet;
        sheet.date = qwDMG(date, 1);
        sheet.filter.branches = branches;
        sheet.filter.kbks = kbks;
        sheet.number = 1;
        return sheet;
    }
    // The rows of the page, each from a "<tr" to the next "</tr>" (so a row
    // holding a table shows its first cells and those of the inner one):
    // the cells' texts joined by "|".
    static QStringList Rows(const CString& html) { return ledgertest::JoinedRows(ledgertest::TableRows(html.ToQString())); }
    // Returns the first row with the given prefix, or an empty string; the tests use isEmpty() on
    // this to show that a row is absent from the page.
    static QString RowStarting(const QStringList& rows, const char* start)
    {
        for (const QString& row : rows)
            if (row.startsWith(QString::fromUtf8(start)))
                return row;
        return QString();
    }
};

TEST_F(CashBook, TheSheetOfADayRowByRow)
{
    // One sheet per case: the documents to insert, the day, the raw filter lists and the rows the
    // page must show, in this order.
    struct Case {
        const char* what;
        // Runs after the tables have been emptied, so each case's balances come only from its own
        // documents.
        std::function<void()> arrange;
        const char* date;  // of this year unless it has a year
        const char* branches;
        const char* kbks;
        std::vector<const char*> rows;  // rows expected on the page, in order
    };
    // Two days of this year: postings of 10.03 make up the opening balance of 12.03, and those of
    // 12.03 are the day's lines.
    const CString mar10 = ThisYear("10.03"), mar12 = ThisYear("12.03");
    const Case cases[] = {
        {"a day without cash postings closes at its opening",
         [&] {
             // Accounts starting with 1 fill the first balance column and those starting with 2
             // the third: 1000 and 500 open and close the day, and the closing total is 1000 + 500
             // = 1500.00.
             Order(true, 101, "1", mar10, "Петрова", {{"120104510", "120111610", 1000}, {"220104510", "220111610", 500}});
         },
         "12.03", "", "",
         {"Остаток на начало дня|1000|x|500|x", "Итого за день|0|0|0|0", "Остаток на конец дня|1000|0|500|0",
          "в том числе на зарплату|0|0|0|0", "Общий остаток денежных средств в кассе на конец дня:|1500.00",
          "в количестве ноль приходных", "и ноль расходных"}},
        {"a negative closing balance stands in its group's payments",
         [&] {
             // An opening balance of 100 less a payment of 300 closes at −200; the page shows 200
             // in the payments column, and the closing total is −200.00.
             Order(true, 101, "1", mar10, "Петрова", {{"120104510", "120111610", 100}});
             Order(false, 102, "1", mar12, "Иванова", {{"120104610", "130201830", 300}});
         },
         "12.03", "", "",
         {"Остаток на начало дня|100|x|0|x", "Расх.орд, № 1|Иванова|1 302 01 830|0|300|0|0",
          "Итого за день|0|300|0|0", "Остаток на конец дня|0|200|0|0", "в том числе на зарплату|0|300|0|0",
          "Общий остаток денежных средств в кассе на конец дня:|-200.00"}},
        {"source 3 is off-budget in the opening balance and in the lines",
         [&] {
             // The source 3 receipts go to the third column: 700 opening plus the day's 50 close
             // at 750.
             Order(true, 101, "1", mar10, "Петрова", {{"320104510", "340101130", 700}});
             Order(true, 102, "2", mar12, "Петрова", {{"320104510", "340101130", 50}});
         },
         "12.03", "", "",
         {"Остаток на начало дня|0|x|700|x", "Прих.орд., № 2|Петрова|3 401 01 130|0|0|50|0",
          "Остаток на конец дня|0|0|750|0"}},
        {"an order of three lines is one document received, its rows marked by line",
         [&] {
             // The three lines give one receipt document with rows stр. 1 to 3 and a day total of
             // 10 + 20 + 30 = 60 received, beside the 5 paid by the one expense order.
             Order(true, 101, "7", mar12, "Соколов",
                   {{"220104510", "240101130", 10}, {"220104510", "240101130", 20}, {"220104510", "220531660", 30}});
             Order(false, 102, "3", mar12, "Иванова", {{"220104610", "220826560", 5}});
         },
         "12.03", "", "",
         {"Расх.орд, № 3|Иванова|2 208 26 560|0|0|0|5", "Прих.орд., № 7, стр. 1|Соколов|2 401 01 130|0|0|10|0",
          "Прих.орд., № 7, стр. 2|Соколов|2 401 01 130|0|0|20|0",
          "Прих.орд., № 7, стр. 3|Соколов|2 205 31 660|0|0|30|0",
          "Итого за день|0|0|60|5", "в количестве один приходных", "и один расходных"}},
        {"a KBK list takes the debit KBK of receipts and the credit KBK of payments",
         [&] {
             // With the list "3", only receipts whose cash-side (debit) KBK is 3 count: an opening
             // balance of 100 (the 40 is dropped), plus document 102's 10, less document 104's 5
             // paid, which closes at 105; documents 103 and 105 are left out.
             Order(true, 101, "1", mar10, "А", {{"220104510", "240101130", 100, "3"}, {"220104510", "240101130", 40, "4"}});
             Order(true, 102, "2", mar12, "Б", {{"220104510", "240101130", 10, "3", "4"}});
             Order(true, 103, "3", mar12, "В", {{"220104510", "240101130", 20, "4", "3"}});
             Order(false, 104, "1", mar12, "Г", {{"220104610", "220826560", 5, "3", "4"}});
             Order(false, 105, "2", mar12, "Д", {{"220104610", "220826560", 7, "4", "3"}});
         },
         "12.03", "", "3",
         {"Остаток на начало дня|0|x|100|x", "Расх.орд, № 1|Г|07507010100000590244 2 208 26 560|0|0|0|5",
          "Прих.орд., № 2|Б|07507010100000590244 2 401 01 130|0|0|10|0", "Итого за день|0|0|10|5",
          "Остаток на конец дня|0|0|105|0"}},
        {"a branch list of one id",
         [&] {
             // Only the branch 2 document appears on the page, so the day's total is its 20.
             Order(true, 101, "1", mar12, "Первый", {{"120104510", "120111610", 10}}, 1);
             Order(true, 102, "2", mar12, "Второй", {{"120104510", "120111610", 20}}, 2);
         },
         "12.03", "2", "", {"Прих.орд., № 2|Второй|1 201 11 610|20|0|0|0", "Итого за день|20|0|0|0"}},
        {"a branch list takes the opening balance of its branches only, of every source",
         [&] {
             // Branch 2's opening balance is 20 in the first group and 4 − 1 = 3 in the third;
             // branch 1's 10 and 3 are excluded.
             Order(true, 101, "1", mar10, "Первый", {{"120104510", "120111610", 10}, {"220104510", "220111610", 3}}, 1);
             Order(true, 102, "2", mar10, "Второй", {{"120104510", "120111610", 20}, {"220104510", "220111610", 4}}, 2);
             Order(false, 103, "3", mar10, "Второй", {{"220104610", "220826560", 1}}, 2);
         },
         "12.03", "2", "", {"Остаток на начало дня|20|x|3|x", "Остаток на конец дня|20|0|3|0"}},
        {"a branch list of two ids",
         [&] {
             // CheckedIdList turns "1, 2" into "1,2", so both documents count: 10 + 20 = 30.
             Order(true, 101, "1", mar12, "Первый", {{"120104510", "120111610", 10}}, 1);
             Order(true, 102, "2", mar12, "Второй", {{"120104510", "120111610", 20}}, 2);
         },
         "12.03", "1, 2", "", {"Итого за день|30|0|0|0"}},
        {"the opening balance counts every source and KOSGU of the cash account, none too, up to the day",
         [&] {
             // On 11.03 the third group opens at 200 − 50 + 30 = 180: the receipt on KOSGU 560,
             // the expense order, and posting 104, which has only the middle parts of its cash
             // account; the 7 received on 12.03 falls after the day.
             Order(true, 101, "1", mar10, "А", {{"120104510", "120111610", 1000}, {"220104560", "220111610", 200}});
             Order(false, 102, "1", mar10, "Б", {{"220104610", "220826560", 50}});
             Order(true, 103, "2", mar12, "В", {{"120104510", "120111610", 7}});
             Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, kred0, kred1, kred2, "
                            "kred3, s, fil_id) values (104, 1, %s, null, '201', '04', null, '2', '401', '01', '130', "
                            "30, 1)",
                            ChangeDateUS0(mar10)));
         },
         "11.03", "", "", {"Остаток на начало дня|1000|x|180|x", "Остаток на конец дня|1000|0|180|0"}},
        {"a posting on the cash account on both sides moves money between the groups' opening balances",
         [&] {
             // The posting of 300 debits a group 2 cash account and credits a group 1 one, turning
             // the opening balances of 1000 and 0 into 700 and 300.
             Order(true, 101, "1", mar10, "А", {{"120104510", "120111610", 1000}});
             Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, kred0, kred1, kred2, "
                            "kred3, s, fil_id) values (105, 1, %s, '2', '201', '04', '510', '1', '201', '04', '610', "
                            "300, 1)",
                            ChangeDateUS0(mar10)));
         },
         "12.03", "", "", {"Остаток на начало дня|700|x|300|x", "Остаток на конец дня|700|0|300|0"}},
        {"a posting of an earlier year counts in the opening balance, one of the day itself does not",
         [&] {
             // The 50 from last December counts in the opening balance; the 7 of 12.03 is the
             // day's total and makes a closing balance of 57.
             Order(true, 101, "1", FormatText("20.12.%d", QDate::currentDate().year() - 1), "А",
                   {{"220104510", "220111610", 50}});
             Order(true, 102, "2", mar12, "Б", {{"220104510", "220111610", 7}});
         },
         "12.03", "", "", {"Остаток на начало дня|0|x|50|x", "Итого за день|0|0|7|0", "Остаток на конец дня|0|0|57|0"}},
        {"a KBK list takes the credit KBK of the payments before the day",
         [&] {
             // By credit KBK 3, document 102's 30 is subtracted but document 103's 20 is not: 100
             // − 30 = 70.
             Order(true, 101, "1", mar10, "А", {{"220104510", "240101130", 100, "3"}});
             Order(false, 102, "1", mar10, "Б", {{"220104610", "220826560", 30, "3", "4"}});
             Order(false, 103, "2", mar10, "В", {{"220104610", "220826560", 20, "4", "3"}});
         },
         "12.03", "", "3", {"Остаток на начало дня|0|x|70|x", "Остаток на конец дня|0|0|70|0"}},
        {"a salary payment", [&] { Order(false, 101, "1", mar12, "Смирнова", {{"120104610", "130201830", 12000}}); },
         "12.03", "", "", {"в том числе на зарплату|0|12000|0|0"}},
    };
    // Each case empties the three tables again, since the fixture's SetUp runs only once for the
    // whole test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run("delete from ledmark_provodki\ndelete from ledmark_pko\ndelete from ledmark_rko");
        c.arrange();
        CCashBookSheet sheet = Sheet(ThisYear(c.date));
        // A refused list stops the case before the page is built; an accepted one is written into
        // the filter in its normalised form.
        ASSERT_TRUE(CheckedIdList(c.branches, sheet.filter.branches));
        ASSERT_TRUE(CheckedIdList(c.kbks, sheet.filter.kbks));
        const CCashBookPage page = BuildCashBookPage(sheet);
        // Every case expects a complete page: no case makes a query fail.
        EXPECT_TRUE(page.complete);
        const QStringList rows = Rows(page.html);
        // The expected rows are searched in order, each at or after the row matched before, so the
        // test also checks the order of the rows on the page.
        int from = 0;
        for (const char* expected : c.rows) {
            const QString want = QString::fromUtf8(expected);
            int found = -1;
            // The rows that count received and paid documents carry more text around their words,
            // so they match when they contain the expected text; every other row must match
            // exactly.
            for (int i = from; i < rows.size() && found < 0; ++i)
                if (rows[i] == want || (want.startsWith(QStringLiteral("в количестве")) && rows[i].contains(want))
                    || (want.startsWith(QStringLiteral("и ")) && rows[i].contains(want)))
                    found = i;
            // On a miss, the whole page is printed, one row per line.
            EXPECT_GE(found, 0) << expected << "\n" << rows.join('\n').toStdString();
            // After a miss the search keeps its position, so the rows after it are still checked
            // from the last row matched.
            from = found >= 0 ? found : from;
        }
    }
}

TEST_F(CashBook, TheTitleShowsTheSheetDatesYearAndAFailingQueryMarksThePage)
{
    // A day of last year: the title must carry that year, and that day is the only cash day of its
    // year, so it is sheet 1.
    const CString lastYear = FormatText("30.12.%d", QDate::currentDate().year() - 1);
    Order(true, 101, "1", lastYear, "Петрова", {{"120104510", "120111610", 100}});
    CCashBookPage page = BuildCashBookPage(Sheet(lastYear));
    EXPECT_TRUE(page.html.Find(FormatText("КАССА за 30 декабря %dг.", QDate::currentDate().year() - 1)) >= 0);
    EXPECT_EQ(CountCashSheets(qwDMG(lastYear, 1), {}).sheet, 1);

    // A document table of a kind that posts is missing: the lines cannot be
    // read, and the page says it is not complete instead of closing the day.
    Run("rename table ledmark_budg_zayavka to ledmark_budg_zayavka_away");
    // Built while the document table is renamed away, so reading the day's lines fails.
    page = BuildCashBookPage(Sheet(lastYear));
    // The table is restored before any check, so a failing expectation cannot leave it missing for
    // the tests that follow.
    Run("rename table ledmark_budg_zayavka_away to ledmark_budg_zayavka");
    EXPECT_FALSE(page.complete);
    // The failed query is reported exactly once; the report is then cleared so it does not carry
    // over.
    EXPECT_EQ(dbReports.reports().size(), 1u);
    dbReports.clear(1);
    const QStringList rows = Rows(page.html);
    // The incomplete-page row names the day's postings as what could not be read.
    EXPECT_TRUE(RowStarting(rows, "Лист сформирован не полностью").contains(QStringLiteral("проводки дня")));
    EXPECT_TRUE(RowStarting(rows, "Итого за день").isEmpty());
    EXPECT_TRUE(RowStarting(rows, "Остаток на конец дня").isEmpty());
    EXPECT_FALSE(RowStarting(rows, "Кассир").isEmpty()) << "the signatures stay";
}

// The opening balances are read on a second connection while the lines are
// read on the page's own; that connection is kept for the next page. One that
// broke meanwhile (the server ended it) leaves the balances to the page's own
// connection without a report, and the page after opens a new one.
TEST_F(CashBook, ABrokenConnectionBesideLeavesTheBalancesToThePagesOwn)
{
    const CString mar10 = ThisYear("10.03"), mar12 = ThisYear("12.03");
    Order(true, 101, "1", mar10, "Петрова", {{"120104510", "120111610", 1000}, {"220104510", "220111610", 500}});
    Order(false, 102, "1", mar12, "Иванова", {{"120104610", "130201830", 300}});
    // Builds the 12.03 page and checks the closing balance (1000 − 300 = 700 in the first group,
    // 500 unchanged), then returns the opening row for the caller to compare.
    const auto opening = [&] {
        const CCashBookPage page = BuildCashBookPage(Sheet(mar12));
        EXPECT_TRUE(page.complete);
        const QStringList rows = Rows(page.html);
        EXPECT_EQ(RowStarting(rows, "Остаток на конец"), QStringLiteral("Остаток на конец дня|700|0|500|0"));
        return RowStarting(rows, "Остаток на начало");
    };
    const QString expected = QStringLiteral("Остаток на начало дня|1000|x|500|x");
    EXPECT_EQ(opening(), expected);
    // The SQL text comes from the test helper; the tests read it as giving the id of an idle
    // session beside the page's own, or no positive id when there is none.
    const CString beside(vornal::testing::IdleSessionBesideSql());
    // The server marks a connection idle a moment after its client has the
    // answer to the commit that ends its read: on a loaded machine the page
    // may be done before the connection beside shows as idle.
    const auto idleBeside = [&] {
        // Polls up to 250 times at 20 ms, about five seconds, and returns the first positive id,
        // or the last value read if none appears.
        long long id = 0;
        for (int tries = 0; tries < 250 && (id = ExecuteCount(beside)) <= 0; ++tries)
            QThread::msleep(20);
        return id;
    };
    // The first page must have left its connection beside open and idle.
    const long long kept = idleBeside();
    ASSERT_GT(kept, 0) << "the connection beside is kept";
    // Ends that session on the server while the program still holds it.
    ASSERT_TRUE(vornal::testing::DropSession(long(kept)));
    // The page after the drop still shows the same opening balance and writes no database report.
    EXPECT_EQ(opening(), expected);
    EXPECT_TRUE(dbReports.reports().empty());
    // Checked right after that page, with no polling: the dropped connection was not replaced
    // during it, and the balances came from the page's own connection.
    EXPECT_EQ(ExecuteCount(beside), 0) << "the broken one is not kept";
    // The next page opens a fresh connection beside, whose id must differ from the dropped one.
    EXPECT_EQ(opening(), expected);
    const long long fresh = idleBeside();
    EXPECT_GT(fresh, 0);
    EXPECT_NE(fresh, kept);
}

// Nothing changed between the two reads: the balances read beside are taken
// (on MariaDB both sides' prints of the day agree, on PostgreSQL both read
// one snapshot), and the page's own connection does not sum them again.
TEST_F(CashBook, TheBalancesReadBesideAreTakenWhenBothSidesSawTheSameDay)
{
    const CString mar10 = ThisYear("10.03"), mar12 = ThisYear("12.03");
    Order(true, 101, "1", mar10, "Петрова", {{"120104510", "120111610", 1000}, {"220104510", "220111610", 500}});
    // The day's payments of 300 and 20 leave the opening row at 1000 and 500.
    Order(false, 102, "1", mar12, "Иванова", {{"120104610", "130201830", 300}, {"220104610", "220111610", 20}});
    for (int page = 1; page <= 2; ++page) {
        // Collects the statement texts sent while it lives, one collection per page.
        vornal::testing::StatementsHeard heard;
        const CCashBookPage built = BuildCashBookPage(Sheet(mar12));
        EXPECT_TRUE(built.complete);
        EXPECT_EQ(RowStarting(Rows(built.html), "Остаток на начало"), QStringLiteral("Остаток на начало дня|1000|x|500|x"));
        // Exactly one balance sum per page, both for the first page, which opens the connection
        // beside, and for the second, which reuses it.
        EXPECT_EQ(heard.texts().filter(QStringLiteral("sum(case when k='1'")).size(), 1)
            << "page " << page << ": the balances summed once, beside the page\n"
            << heard.texts().join('\n').toStdString();
    }
}

// A counterpart's name is printed whole whatever its length, a note of a
// received invoice (a long text) too: up to the width the lines query bounds
// names to, past it by a character, and far past it.
TEST_F(CashBook, ACounterpartsNameStandsWholeWhateverItsLength)
{
    const CString mar12 = ThisYear("12.03");
    // Lengths on both sides of a boundary and one far past it.
    const int lengths[] = {1, 500, 501, 3000};
    for (const int length : lengths) {
        SCOPED_TRACE(length);
        // Both tables are emptied because every length reuses document id 301.
        Run("delete from ledmark_provodki\ndelete from ledmark_sch_fak_poluch");
        // Letters of two bytes in UTF-8 and a digit every tenth: a cut name
        // differs from the whole one in its length and its end.
        QString name;
        // For example, a length of 20 gives nine Ж then 0, then nine Ж then 1, since character i =
        // 9 writes (9/10)%10 = 0 and i = 19 writes 1.
        for (int i = 0; i < length; ++i)
            name += i % 10 == 9 ? QChar(u'0' + (i / 10) % 10) : QChar(u'Ж');
        // The name goes into icn of a received invoice whose posting of 40 debits cash, so the
        // sheet prints it as that line's counterpart.
        Run(FormatText("insert into ledmark_sch_fak_poluch (id, d, number, icn, fil_id) values (301, %s, '15', '%s', 1)",
                       ChangeDateUS0(mar12), CString(name)));
        Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, kred0, kred1, kred2, kred3, "
                       "s, fil_id) values (301, 1, %s, '2', '201', '04', '510', '2', '205', '31', '660', 40, 1)",
                       ChangeDateUS0(mar12)));
        const CCashBookPage page = BuildCashBookPage(Sheet(mar12));
        EXPECT_TRUE(page.complete);
        // Compared as std::string so that a mismatch prints both whole texts.
        EXPECT_EQ(RowStarting(Rows(page.html), "сч.фак.получ., № 15|").toStdString(),
                  (QStringLiteral("сч.фак.получ., № 15|") + name + QStringLiteral("|2 205 31 660|0|0|40|0")).toStdString());
    }
}

// A failure that is not the database's while the day's lines are read (here
// thrown when the second line's account is put in print form): the lines read
// so far stay, the day is not closed, and the message names the sheet's form.
TEST_F(CashBook, AFailureOtherThanTheDatabasesInTheLinesKeepsTheLinesReadSoFar)
{
    const CString lastYear = FormatText("30.12.%d", QDate::currentDate().year() - 1);
    Order(true, 101, "1", lastYear, "Петрова", {{"120104510", "120111610", 100}});
    Order(true, 102, "2", lastYear, "Сидорова", {{"120104510", "120121610", 200}});
    CCashBookPage page;
    {
        // Makes the second call of GL_Printable0 throw with the given text, which the test expects
        // to reach the message box.
        const ledgertest::ThrowAtScriptCall failure("GL_Printable0", 2, "сбой строки");
        afxtest::InteractionScript script;
        script.message(QStringLiteral("*** Unhandled Exception from CPrnKassaBookView ***\nсбой строки"), IDOK);
        page = BuildCashBookPage(Sheet(lastYear));
        script.verify();
    }
    // A failure outside the database also leaves the page incomplete.
    EXPECT_FALSE(page.complete);
    const QStringList rows = Rows(page.html);
    // The first line's row stays and the second's is absent: the lines read before the throw are
    // kept.
    EXPECT_FALSE(RowStarting(rows, "1|").isEmpty()) << rows.join('\n').toStdString();
    EXPECT_TRUE(RowStarting(rows, "2|").isEmpty());
    EXPECT_FALSE(RowStarting(rows, "Лист сформирован не полностью").isEmpty());
    EXPECT_TRUE(RowStarting(rows, "Итого за день").isEmpty());
    EXPECT_FALSE(RowStarting(rows, "Кассир").isEmpty()) << "the signatures stay";
}

TEST_F(CashBook, SheetCountsAcrossMonthsAndAYearEnd)
{
    const int year = QDate::currentDate().year();
    // Formats dd.mm.yyyy with zero padding, for example 3, 2 and the year giving 03.02 of that
    // year.
    auto day = [&](int d, int m, int y) { return FormatText("%02d.%02d.%d", d, m, y); };
    // Cash days: 30 and 31 December of last year, 10 and 31 January, 1 and 3 February;
    // 1 February only on branch 2, 3 February only with KBK 4.
    Order(true, 1, "1", day(30, 12, year - 1), "А", {{"120104510", "120111610", 1}});
    Order(true, 2, "2", day(31, 12, year - 1), "А", {{"120104510", "120111610", 1}});
    Order(true, 3, "3", day(10, 1, year), "А", {{"120104510", "120111610", 1}});
    Order(false, 4, "1", day(31, 1, year), "А", {{"120104610", "130201830", 1}});
    Order(true, 5, "4", day(1, 2, year), "А", {{"120104510", "120111610", 1}}, 2);
    // The only document with a KBK: as an expense order, its cash-side KBK 4 is the credit KBK,
    // and its 3 is the debit one.
    Order(false, 6, "2", day(3, 2, year), "А", {{"120104610", "130201830", 1, "4", "3"}});
    const struct {
        CString date;
        const char* branches;
        const char* kbks;
        long sheet, month, year;
    } cases[] = {
        {day(31, 12, year - 1), "", "", 2, 2, 2},  {day(1, 1, year), "", "", 0, 2, 4},
        {day(10, 1, year), "", "", 1, 2, 4},       {day(31, 1, year), "", "", 2, 2, 4},
        {day(2, 2, year), "", "", 3, 2, 4},        {day(3, 2, year), "", "", 4, 2, 4},
        {day(3, 2, year), "1", "", 3, 1, 3},       {day(3, 2, year), "", "4", 1, 1, 1},
        {day(3, 2, year), "", "3", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date + " " + c.branches + " " + c.kbks);
        const CCashBookCounts counts = CountCashSheets(qwDMG(c.date, 1), {c.branches, c.kbks});
        EXPECT_EQ(counts.sheet, c.sheet);
        EXPECT_EQ(counts.month, c.month);
        EXPECT_EQ(counts.year, c.year);
    }
    // An invalid date yields no sheet number.
    COleDateTime none;
    none.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(CountCashSheets(none, {}).sheet, 0);
}

TEST_F(CashBook, ListsAreIdsOnly)
{
    const struct {
        const char* typed;
        bool ok;
        const char* ids;
    } cases[] = {{"", true, ""}, {"1", true, "1"}, {" 1, 3,", true, "1,3"}, {"1 or 1=1", false, ""},
                 {"1;drop", false, ""}, {"-2", false, ""}, {"12345678901", false, ""}};
    for (const auto& c : cases) {
        CString ids;
        EXPECT_EQ(CheckedIdList(c.typed, ids) != FALSE, c.ok) << c.typed;
        if (c.ok)
            EXPECT_EQ(ids, CString(c.ids)) << c.typed;
    }
    // Each id becomes an equality joined by or; an empty KBK list adds no condition at all.
    EXPECT_EQ(BranchFilter("1"), CString(" and (fil_id=1)"));
    EXPECT_EQ(BranchFilter("1,3"), CString(" and (fil_id=1 or fil_id=3)"));
    EXPECT_EQ(KbkFilter("2,5", "kred"), CString(" and (kbk_kred=2 or kbk_kred=5)"));
    EXPECT_EQ(KbkFilter("", "deb"), CString());
}

// Every kind of the configuration that writes postings names a table of this
// database with the columns the sheet reads.
TEST_F(CashBook, EveryPostingKindHasItsTable)
{
    const CString kinds = I_GetDocumentsList();
    int posting = 0;
    // The kinds list is split by GetDelimiter, and each kind's fields by GetDelimiter0; parts are
    // counted from 1.
    for (int i = 1; i <= Length(kinds, GetDelimiter()); ++i) {
        const CString kind = GetPart(kinds, GetDelimiter(), i);
        // Field 5 marks the kinds that write postings; field 3 names their table.
        if (GetPart(kind, GetDelimiter0(), 5) != "postings")
            continue;
        ++posting;
        const CString table = GetPart(kind, GetDelimiter0(), 3);
        // All four columns the sheet reads must exist, so the count must be exactly 4.
        EXPECT_EQ(Count(FormatText("select count(*) as cnt from information_schema.columns where table_schema=database() "
                                   "and lower(table_name)='%s' and column_name in ('id','number','d','fil_id')",
                                   table)),
                  4)
            << table;
    }
    // A guard that the list was really read: at least ten posting kinds, including the manual
    // operations.
    EXPECT_GE(posting, 10);
    EXPECT_TRUE(kinds.Find("ledmark_oper_by_hand") >= 0);
}

TEST_F(CashBook, TheFormCountsItsSheetAndShowsThePage)
{
    Order(true, 101, "1", ThisYear("10.03"), "Петрова", {{"120104510", "120111610", 1000}});
    Order(false, 102, "1", ThisYear("12.03"), "Иванова", {{"120104610", "130201830", 300}});
    Run("delete from system_const where name='ORG_KASSIR'\n"
        "insert into system_const (name, val) values ('ORG_KASSIR', 'Иванова Мария Петровна')");
    auto* view = Open<CPrnKassaBookView>("PrnKassaBookView");
    ASSERT_NE(view, nullptr);
    // The form opens on the last cash day, 12.03, which is sheet 2 after 10.03.
    EXPECT_EQ(DMGtoStr(view->m_date), ThisYear("12.03")) << "the last cash day of the working period";
    EXPECT_EQ(afxtest::text(view, IDC_KB_SHEET), QStringLiteral("2"));
    EXPECT_FALSE(view->GetDlgItem(IDC_KB_MONTH_COUNT)->IsWindowVisible());
    afxtest::pickDate(view, IDC_DATE, QDate(QDate::currentDate().year(), 3, 11));
    // On 11.03 only 10.03 has passed, so it is sheet 1.
    EXPECT_EQ(afxtest::text(view, IDC_KB_SHEET), QStringLiteral("1"));
    afxtest::setChecked(view, IDC_KB_LAST_DAY, true);
    EXPECT_TRUE(view->GetDlgItem(IDC_KB_MONTH_COUNT)->IsWindowVisible());
    // March has two cash days; the month count shows only with the last-day box ticked.
    EXPECT_EQ(afxtest::text(view, IDC_KB_MONTH_COUNT), QStringLiteral("2"));

    view->SetDlgItemText(IDC_KB_SHEET, "0");
    // Sheet number 0 is refused with the message on that field.
    Refused(view, "Укажите № листа", IDC_KB_SHEET);
    view->SetDlgItemText(IDC_FILS, "1 or 1=1");
    Refused(view, "Укажите филиалы их кодами через запятую", IDC_FILS);
    view->SetDlgItemText(IDC_FILS, "1");
    // Accepting the branch list recounts the sheet, overwriting the refused 0.
    EXPECT_EQ(afxtest::text(view, IDC_KB_SHEET), QStringLiteral("1")) << "counted again with the list";
    afxtest::pickDate(view, IDC_DATE, QDate(QDate::currentDate().year(), 3, 12));
    afxtest::click(view, IDOK);
    const QString page = ReportPage();
    // The cashier set in system_const is printed as surname with initials.
    for (const char* part : {"КАССА за 12 марта", "Иванова М.П.", "Петрова А. С.", "в количестве ноль приходных",
                             "и один расходных", "Количество листов кассовой книги за март"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(part))) << part << "\n" << page.toStdString();
    // The accepted branch list is stored in the profile under the branch section.
    EXPECT_EQ(AfxGetApp()->GetProfileString(CSelectIFView::BranchSection(), "select_fil_prn0", ""), CString("1"));
}

TEST_F(CashBook, TheJournalHandsItsPeriodAndBranchesToItsReport)
{
    Order(true, 101, "5", ThisYear("10.03"), "Петрова Анна Сергеевна", {{"120104510", "120111610", 1000}});
    Order(false, 102, "6", ThisYear("12.03"), "Иванова Мария Петровна", {{"120104610", "130201830", 300}}, 2);
    auto* view = Open<CPrnKassaKO_3View>("PrnKassaKO_3View");
    ASSERT_NE(view, nullptr);
    const struct {
        const char* branches;
        const char* call;
    } cases[] = {
        {"", "prn(\"%s\",\"%s\",\"\")"},
        {"1,2", "prn(\"%s\",\"%s\",\"1,2\")"},
        {"1\")error(\"x", "prn(\"%s\",\"%s\",\"1\\\")error(\\\"x\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.branches);
        view->SetDlgItemText(IDC_FILS, c.branches);
        scripts.calls.clear();
        afxtest::click(view, IDOK);
        bool called = false;
        for (const auto& call : scripts.calls)
            called = called
                || (call.call == FormatText(c.call, ThisYear("01.01"), ThisYear("31.12")).ToStdString()
                    && call.context == "Form.PrnKassaKO_3View");
        EXPECT_TRUE(called);
        const QString page = ReportPage();
        // Only the "1,2" case checks the report contents, for documents of both branches.
        if (c.branches[0] == '1' && c.branches[1] == ',')
            for (const char* part : {"ЖУРНАЛ", "Петрова Анна Сергеевна", "1000.00", "Иванова Мария Петровна", "300.00"})
                EXPECT_TRUE(page.contains(QString::fromUtf8(part))) << part << "\n" << page.toStdString();
    }
    // The third case's text is refused by the script, which records an error; the errors are
    // cleared afterwards.
    EXPECT_FALSE(scripts.errors.empty()) << "a list that is no ids is refused by the script";
    scripts.Clear();
}

TEST_F(CashBook, PictureOfTheSheetOfADemoDay)
{
    Order(true, 101, "1", ThisYear("10.03"), "Петрова Анна Сергеевна", {{"120104510", "120111610", 40000}});
    Order(true, 102, "2", ThisYear("12.03"), "Соколов Игорь Николаевич",
          {{"220104510", "220531660", 1200}, {"220104510", "240101130", 1300}});
    Order(false, 103, "1", ThisYear("12.03"), "Иванова Мария Петровна", {{"120104610", "130201830", 25000}});
    CCashBookSheet sheet = Sheet(ThisYear("12.03"));
    // Sheet number 2, as the second cash day of the year after 10.03.
    sheet.number = 2;
    CHelpers::DisplayMessage(BuildCashBookPage(sheet).html, "Кассовая книга", 0, 9, "#f5f5FF", -1, -1);
    auto* report = Active<CReportView>();
    ASSERT_NE(report, nullptr);
    Settle();
    QCoreApplication::processEvents();
    const QImage picture = afxtest::grab(report->GetParentFrame());
    ASSERT_FALSE(picture.isNull());
    // More than 8 distinct colours is taken as a sign that the page was drawn.
    EXPECT_GT(afxtest::distinctColours(picture), 8);
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/cash_book_sheet.png"));
}

} // namespace
