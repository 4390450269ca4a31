// The printed journal of operations over a small set of postings of the
// accountable persons' account 208, checked by hand (this year, the journal of
// February; employees 1 Петрова, 2 Иванова, 3 Смирнова, printed by their
// whole names):
//
//   date   debit (code, KBK)     credit (code, KBK)      sum  qty
//   10.01  208 12 (1, 1)         201 04                  300
//   15.01  208 12 (3, 2)         201 04                  500
//   16.01  208 12 (1, none)      201 04                   60
//   20.01  401 20                208 12 (1, 1)           100
//   05.02  208 12 (2, 1)         201 04                  150   5   p4
//   12.02  401 20                208 12 (1, 1)           200       p5
//   14.02  208 12 (2, 2)         208 26 (1, 2)            40       p6
//   20.02  208 12 (1, 2)         201 04                   60       p7
//   25.02  201 04                208 12 (2, 1)           150       p8
//
// Incoming on 01.02: 1: 260 (200 on KBK 1, 60 without), 3: 500 (KBK 2); 760.
// February: debit 250 (2: 190, 1: 60), credit 390 (1: 240, 2: 150).
// Outgoing: 1: 80, 2: 40, 3: 500; 620.
#include "CHelpers.h"
#include "CPrnJrnKassaView.h"
#include "CReportView.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "JournalOpsPage.h"
#include "LedgerProgram.h"
#include "ReportShown.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <QDate>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

using namespace nledmark;

// Builds journal-of-operations pages with BuildJournalHtml over nine postings that SetUp stores,
// and checks them against the balances and turnovers worked out in the header. JournalRows
// flattens the page's journal table into lists of cell texts; Labelled picks rows by their first
// cell and Posting picks posting rows by their note, so each test compares whole rows or single
// cells. Tests that need more postings add them with Post before building, and those rows stay for
// the rest of the test. The form tests open the print view, press OK and read the report it shows.
int Year()
{
    return QDate::currentDate().year();
}

// A midnight date in the current year: Day(1, 2) is 1 February, so the fixture and the period move
// with the year the tests run in.
COleDateTime Day(int day, int month)
{
    return COleDateTime(Year(), month, day, 0, 0, 0);
}

// The rows of the journal table (the page's second table level), each cell's
// text without tags; the halves of a split cell joined by "|".
std::vector<QStringList> JournalRows(const CString& html)
{
    // Three alternatives: a table, tr or td tag, with its slash in group 1 and its name in group
    // 2; any other tag, which matches and is ignored; and a run of text in group 3.
    // Case-insensitive, so upper-case tags count too.
    static const QRegularExpression token(QStringLiteral("<(/?)(table|tr|td)\\b[^>]*>|<[^>]*>|([^<]+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    std::vector<QStringList> rows;
    QStringList row;
    QString cell;
    // Counts open tables: the outer table is level 1, the journal table level 2, and a split
    // cell's own table level 3.
    int depth = 0;
    for (auto m = token.globalMatch(html.ToQString()); m.hasNext();) {
        const QRegularExpressionMatch t = m.next();
        const bool closing = !t.captured(1).isEmpty();
        const QString tag = t.captured(2).toLower();
        if (!t.captured(3).isEmpty()) {
            QString text = t.captured(3);
            // Only &nbsp; and &amp; are unescaped. Non-breaking padding becomes plain spaces,
            // which trimmed() then drops.
            cell += text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).replace(QStringLiteral("&amp;"), "&");
        } else if (tag == QLatin1String("table")) {
            depth += closing ? -1 : 1;
        } else if (tag == QLatin1String("tr") && depth == 2) {
            // A row is stored at its closing tag; both tags clear the buffer, so nothing outside a
            // row leaks into the next one.
            if (closing)
                rows.push_back(row);
            row.clear();
        } else if (tag == QLatin1String("td") && depth == 2) {
            // A cell is kept at its closing tag. Text from a nested table goes into this same
            // buffer, so a split cell arrives as one string.
            if (closing)
                row << cell.trimmed();
            cell.clear();
        } else if (tag == QLatin1String("td") && depth == 3 && closing) {
            // Each nested cell ends in a bar. A split cell with an empty quantity and 260.00
            // becomes "|", then "|260.00", then "|260.00|"; a quantity of 10 gives "10|600.00|".
            cell = cell.trimmed() + "|";
        }
    }
    // Drop the bar left by each last nested cell, so "|260.00|" reads "|260.00" and the halves are
    // only joined, not ended.
    for (QStringList& r : rows)
        for (QString& c : r)
            if (c.endsWith('|'))
                c.chop(1);
    return rows;
}

// The rows whose first cell is `label`.
std::vector<QStringList> Labelled(const CString& html, const QString& label)
{
    std::vector<QStringList> found;
    // The page is parsed again on each call. Rows keep page order, which the tests rely on when
    // they index rows by employee.
    for (const QStringList& r : JournalRows(html))
        if (!r.isEmpty() && r[0] == label)
            found.push_back(r);
    return found;
}

// The posting rows, by their content (column 5).
QStringList Posting(const CString& html, const QString& content)
{
    // Posting rows have exactly nine cells, and column 5 holds the note, such as "p6". Returns the
    // first match, or an empty list when there is none, which lets tests assert that a posting is
    // left out.
    for (const QStringList& r : JournalRows(html))
        if (r.size() == 9 && r[4] == content)
            return r;
    return {};
}

// Stores the fixture postings on top of LedgerProgram's setup, so each test builds journal pages
// over the same nine rows.
class JournalPrint : public ledgertest::LedgerProgram {
protected:
    void SetUp() override
    {
        LedgerProgram::SetUp();
        const int y = Year();
        // One posting: each side's nine-digit code, followed by the values for deb_sb1/kbk_deb or
        // kred_sb1/kbk_kred; an empty string stores null.
        struct Line {
            QDate d;
            const char *debit, *dsb, *dkbk, *credit, *ksb, *kkbk;
            double s, kol;
            const char* prim;
        } lines[] = {
            {QDate(y, 1, 10), "120812560", "1", "1", "120104610", "", "", 300, 0, "p0"},
            {QDate(y, 1, 15), "120812560", "3", "2", "120104610", "", "", 500, 0, "p1"},
            {QDate(y, 1, 16), "120812560", "1", "", "120104610", "", "", 60, 0, "p2"},
            {QDate(y, 1, 20), "140120226", "", "", "120812660", "1", "1", 100, 0, "p3"},
            {QDate(y, 2, 5), "120812560", "2", "1", "120104610", "", "", 150, 5, "p4"},
            {QDate(y, 2, 12), "140120226", "", "", "120812660", "1", "1", 200, 0, "p5"},
            {QDate(y, 2, 14), "120812560", "2", "2", "120826660", "1", "2", 40, 0, "p6"},
            {QDate(y, 2, 20), "120812560", "1", "2", "120104610", "", "", 60, 0, "p7"},
            {QDate(y, 2, 25), "120104510", "", "", "120812660", "2", "1", 150, 0, "p8"},
        };
        // The January rows only feed the incoming balances, because Choice asks for February,
        // where p4 to p8 fall.
        for (const Line& l : lines)
            Post(l.d, l.debit, l.dsb, l.dkbk, l.credit, l.ksb, l.kkbk, l.s, l.kol, l.prim);
    }

    void Post(const QDate& d, const QString& debit, const char* dsb, const char* dkbk, const QString& credit,
              const char* ksb, const char* kkbk, double s, double kol, const char* prim)
    {
        // Splits a code into the four stored parts: "120812560" gives '1', '208', '12', '560'. An
        // empty code stores null in every part, while a short one such as "120104" stores '' as
        // its last part.
        auto part = [](const QString& code, int from, int length) {
            return code.isEmpty() ? QStringLiteral("null") : "'" + code.mid(from, length) + "'";
        };
        // Text fields are quoted; an empty C string becomes SQL null.
        auto text = [](const char* value) { return *value ? QStringLiteral("'%1'").arg(value) : QStringLiteral("null"); };
        // KBK goes in unquoted, as a number.
        auto number = [](const char* value) { return *value ? QString::fromLatin1(value) : QStringLiteral("null"); };
        // The multi-argument arg fills the lowest markers left: the second call fills %2 to %9,
        // the third %10 to %17. A quantity of 0 is stored as null, and the sum always with two
        // decimals.
        const QString sql =
            QStringLiteral("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, deb_sb1, kbk_deb, kred0, "
                           "kred1, kred2, kred3, kred_sb1, kbk_kred, kol, s, prim, fil_id) values (%1, 1, '%2', %3, %4, "
                           "%5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, '%17', 1)")
                .arg(++m_id)
                .arg(d.toString("yyyy-MM-dd"), part(debit, 0, 1), part(debit, 1, 3), part(debit, 4, 2),
                     part(debit, 6, 3), text(dsb), number(dkbk), part(credit, 0, 1))
                .arg(part(credit, 1, 3), part(credit, 4, 2), part(credit, 6, 3), text(ksb), number(kkbk),
                     kol ? QString::number(kol) : QStringLiteral("null"), QString::number(s, 'f', 2),
                     QString::fromLatin1(prim));
        Run(qPrintable(sql));
    }

    // A journal of the given accounts over all of February of the current year, broken down by
    // book 11 on dimension 1 unless other values are passed.
    static JournalChoice Choice(std::initializer_list<AccountRow> accounts, int book = 11, int dimension = 1)
    {
        JournalChoice c;
        c.name = "Журнал операций расчетов с подотчетными лицами";
        c.number = "3";
        c.from = Day(1, 2);
        // daysInMonth makes the last day follow the year, so a leap year's 29 February is
        // included.
        c.to = Day(QDate(Year(), 2, 1).daysInMonth(), 2);
        c.accounts = accounts;
        c.breakdown = {book, dimension, "Сотрудники"};
        c.title = "Журнал операций";
        return c;
    }
    static JournalChoice Accountable() { return Choice({{0, "208", "", ""}}); }

    // Incremented before each insert, so the first stored posting gets 900001.
    long m_id = 900000;  // ids of no stored document
};

TEST_F(JournalPrint, ByEmployeeBalancesPostingsAndTurnovers)
{
    const LimitPage page = BuildJournalHtml(Accountable());
    ASSERT_TRUE(page.complete);
    const CString& html = page.html;
    // An empty quantity half followed by a zero sum, as JournalRows joins a split cell.
    const QString kZero = QStringLiteral("|0.00");

    // A code with postings in the period and none before (2) has no incoming row.
    const auto incoming = Labelled(html, "Входящий остаток");
    ASSERT_EQ(incoming.size(), 2u);
    // Employee 1's incoming balance is 300 + 60 debited less 100 credited in January, in the debit
    // column; the credit column is zero.
    EXPECT_EQ(incoming[0], QStringList({"Входящий остаток", "1", "Петрова Анна Сергеевна", "|260.00", kZero, "", ""}));
    EXPECT_EQ(incoming[1], QStringList({"Входящий остаток", "3", "Смирнова Елена Викторовна", "|500.00", kZero, "", ""}));
    EXPECT_EQ(Labelled(html, "Входящий остаток всего").at(0),
              QStringList({"Входящий остаток всего", "|760.00", kZero, "", ""}));

    // Every posting of February on 208, once; the one on two journal accounts
    // shows its credit side's employee.
    for (const char* prim : {"p4", "p5", "p6", "p7", "p8"})
        EXPECT_FALSE(Posting(html, prim).isEmpty()) << prim;
    // p3 is dated in January, outside the period.
    EXPECT_TRUE(Posting(html, "p3").isEmpty());
    const QStringList p6 = Posting(html, "p6");
    // The p6 row is on 208 on both sides: a debit for employee 2 and a credit for employee 1.
    // Columns 3 and 4 show employee 1.
    EXPECT_EQ(p6.mid(2, 2), QStringList({"1", "Петрова Анна Сергеевна"}));
    // Columns 7 and 8 hold the debit and credit accounts as GL_Printable0 prints them, both with
    // KBK 2.
    EXPECT_EQ(p6[5], GL_Printable0("120812560", "2", 1).ToQString());
    EXPECT_EQ(p6[6], GL_Printable0("120826660", "2", 1).ToQString());
    EXPECT_EQ(p6[8], QStringLiteral("40.00"));
    // Column 8 is the quantity column; p4 was stored with 5.
    EXPECT_EQ(Posting(html, "p4")[7], QStringLiteral("5")) << "the posting's own quantity";

    const auto turnovers = Labelled(html, "обороты");
    // Employee 1: debit 60 (p7), credit 200 (p5) + 40 (p6) = 240. Employee 2: debit 150 + 40 =
    // 190, credit 150 (p8). Employee 3 has no February postings and gets no row.
    ASSERT_EQ(turnovers.size(), 2u);
    EXPECT_EQ(turnovers[0], QStringList({"обороты", "1", "Петрова Анна Сергеевна", "|60.00", "|240.00", "", ""}));
    EXPECT_EQ(turnovers[1], QStringList({"обороты", "2", "Иванова Мария Петровна", "|190.00", "|150.00", "", ""}));
    // 208 keeps no quantities: the totals' quantities stay empty.
    EXPECT_EQ(Labelled(html, "ИТОГО обороты").at(0), QStringList({"ИТОГО обороты", "|250.00", "|390.00", "", ""}));

    // A code with a balance and no postings (3) shows its balance again.
    const auto outgoing = Labelled(html, "остаток");
    // Incoming plus debit less credit: employee 1 260 + 60 − 240 = 80; employee 2 0 + 190 − 150 =
    // 40; employee 3 keeps 500.
    ASSERT_EQ(outgoing.size(), 3u);
    EXPECT_EQ(outgoing[0].mid(1, 4), QStringList({"1", "Петрова Анна Сергеевна", "|80.00", kZero}));
    EXPECT_EQ(outgoing[1].mid(1, 4), QStringList({"2", "Иванова Мария Петровна", "|40.00", kZero}));
    EXPECT_EQ(outgoing[2].mid(1, 4), QStringList({"3", "Смирнова Елена Викторовна", "|500.00", kZero}));
    EXPECT_EQ(Labelled(html, "Исходящий остаток").at(0), QStringList({"Исходящий остаток", "|620.00", kZero, "", ""}));

    const QString text = html.ToQString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ф. И. О."))) << "a journal of 208";
    EXPECT_TRUE(text.contains(QStringLiteral("Главный бухгалтер")));
    EXPECT_TRUE(text.contains(QStringLiteral("Приложение на:")));
    EXPECT_TRUE(text.contains(QStringLiteral("с 01.02.%1 по").arg(Year()))) << "a period other than the working one";

    // The journal's lines as thin as asked: Qt reads a border's width in
    // pixels only (one given in points reads as none, and a solid line of
    // none is drawn 3 px wide, 2.25 pt on paper).
    QTextDocument laid;
    // Lays the page out as Qt reads it, to check the border widths it actually draws.
    laid.setHtml(text);
    int ruled = 0;
    // Only tables one frame below the root's child frames are walked, which is the journal's
    // level.
    for (QTextFrame* frame : laid.rootFrame()->childFrames())
        for (QTextFrame* inner : frame->childFrames())
            if (auto* table = qobject_cast<QTextTable*>(inner))
                for (int r = 0; r < table->rows(); ++r)
                    for (int c = 0; c < table->columns(); ++c) {
                        const QTextTableCellFormat cell = table->cellAt(r, c).format().toTableCellFormat();
                        // Cells without a solid top border are skipped. Counting the others keeps
                        // the check from passing when no table was found at all.
                        if (cell.topBorderStyle() != QTextFrameFormat::BorderStyle_Solid)
                            continue;
                        ++ruled;
                        EXPECT_EQ(cell.topBorder(), 1) << "row " << r << ", column " << c;
                    }
    EXPECT_GT(ruled, 0) << "the journal's ruled cells";
}

TEST_F(JournalPrint, FiltersRestrictBalancesAsThePostings)
{
    // Incoming plus turnovers is the outgoing balance, with and without a
    // breakdown, with and without the filter of employees 1 and 2.
    const struct {
        const char* name;
        bool breakdown;
        const char* filter;
        const char* in;
        const char* debit;
        const char* credit;
        const char* out;
    } cases[] = {
        {"whole", false, "", "|760.00", "|250.00", "|390.00", "|620.00"},
        {"by employee", true, "", "|760.00", "|250.00", "|390.00", "|620.00"},
        {"whole, employees 1 and 2", false, "1,2", "|260.00", "|250.00", "|390.00", "|120.00"},
        {"by employee, employees 1 and 2", true, "1,2", "|260.00", "|250.00", "|390.00", "|120.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JournalChoice choice = Accountable();
        if (!c.breakdown)
            choice.breakdown = {};
        // The filter is a comma list of employee codes in the first filter slot; "" means no
        // filter.
        choice.filters[0] = c.filter;
        const LimitPage page = BuildJournalHtml(choice);
        ASSERT_TRUE(page.complete);
        EXPECT_EQ(Labelled(page.html, "Входящий остаток всего").at(0).value(1), QString(c.in));
        const QStringList totals = Labelled(page.html, "ИТОГО обороты").at(0);
        EXPECT_EQ(totals.mid(1, 2), QStringList({c.debit, c.credit}));
        EXPECT_EQ(Labelled(page.html, "Исходящий остаток").at(0).value(1), QString(c.out));
        EXPECT_EQ(Labelled(page.html, "обороты").empty(), !c.breakdown);
    }
}

TEST_F(JournalPrint, QuantitiesOffBalanceAndHead)
{
    const int y = Year();
    // Food on 105 32 with quantities; the off-balance 17 by economic code,
    // once posted with a KOSGU code its chart row does not carry.
    Post(QDate(y, 1, 5), "110532340", "1", "1", "130234730", "", "", 600, 10, "m0");
    Post(QDate(y, 2, 6), "140120272", "", "", "110532440", "1", "1", 120, 2, "m1");
    // Debit only, with no credit code; 130000 goes into deb_sb1, and the second posting's last
    // part is "000".
    Post(QDate(y, 1, 5), "101700130", "130000", "", "", "", "", 90, 0, "z0");
    Post(QDate(y, 2, 5), "101700000", "130000", "", "", "", "", 10, 0, "z1");

    JournalChoice food = Choice({{0, "105", "32", ""}});
    food.breakdown = {};
    const LimitPage stock = BuildJournalHtml(food);
    ASSERT_TRUE(stock.complete);
    // Quantity and sum share one split cell: "10|600.00".
    EXPECT_EQ(Labelled(stock.html, "Входящий остаток всего").at(0).value(1), QStringLiteral("10|600.00"));
    EXPECT_EQ(Labelled(stock.html, "ИТОГО обороты").at(0).value(2), QStringLiteral("2|120.00"));
    EXPECT_EQ(Labelled(stock.html, "Исходящий остаток").at(0).value(1), QStringLiteral("8|480.00"));
    EXPECT_FALSE(stock.html.ToQString().contains(QStringLiteral("Ф. И. О.")));
    EXPECT_TRUE(stock.html.ToQString().contains(QStringLiteral("Наименование<br>показателя")));

    // Book 3 on dimension 1 breaks the off-balance account down by the code stored in deb_sb1.
    const LimitPage offBalance = BuildJournalHtml(Choice({{0, "017", "", ""}}, 3, 1));
    ASSERT_TRUE(offBalance.complete);
    const auto incoming = Labelled(offBalance.html, "Входящий остаток");
    ASSERT_EQ(incoming.size(), 1u);
    // Only the January 90 is incoming; February's 10 brings the outgoing total to 100.
    EXPECT_EQ(incoming[0].mid(1, 1), QStringList({"130000"}));
    EXPECT_EQ(incoming[0].value(3), QStringLiteral("|90.00"));
    EXPECT_EQ(Labelled(offBalance.html, "Исходящий остаток").at(0).value(1), QStringLiteral("|100.00"));
}

// Accounts typed without a journal: the page names a journal of the chosen
// accounts, with no blank number, and an account of every source is named
// without a source digit.
TEST_F(JournalPrint, AJournalOfChosenAccountsIsNamedAndItsAccountsHaveNoSourceZero)
{
    JournalChoice chosen = Accountable();
    // With no name and no number, the title falls back to the generic one checked below.
    chosen.name.Empty();
    chosen.number.Empty();
    const QString chosenPage = BuildJournalHtml(chosen).html.ToQString();
    EXPECT_TRUE(chosenPage.contains(QStringLiteral("<h3>Журнал операций по выбранным счетам</h3>")));
    // The account prints as 208 00 000, without the source digit the choice's row carries.
    EXPECT_TRUE(chosenPage.contains(QStringLiteral("№ счета:<br><b>208 00 000&nbsp;&nbsp;")))
        << chosenPage.left(1500).toStdString();
    EXPECT_FALSE(chosenPage.contains(QStringLiteral("0 208 00 000")));
    const QString named = BuildJournalHtml(Accountable()).html.ToQString();
    EXPECT_TRUE(named.contains(QStringLiteral("Журнал операций расчетов с подотчетными лицами")));
    // A set number prints after a padded "№", inside an underline.
    EXPECT_TRUE(named.contains(QStringLiteral("№&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<u>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;3")));
}

TEST_F(JournalPrint, KbkLayoutHoldsBalancesPerKbkAndCode)
{
    JournalChoice choice = Accountable();
    choice.kbkLayout = true;
    // The full account built from the choice's one row, printed below with each KBK for
    // comparison.
    const CString account = CAccountPartsGrid::FullAccount(0, choice.accounts[0]);
    const QString onKbk1 = GL_Printable0(account, "1", 1).ToQString(),
                  onKbk2 = GL_Printable0(account, "2", 1).ToQString();
    // A KBK label as printed: the code in brackets, then the rasx field from spr_kbk.
    const QString kbk1 = "(1) " + GetFromSPR("spr_kbk", "1", "rasx").ToQString(),
                  kbk2 = "(2) " + GetFromSPR("spr_kbk", "2", "rasx").ToQString();
    {
        const LimitPage page = BuildJournalHtml(choice);
        ASSERT_TRUE(page.complete);
        // Employee 1's postings without KBK are a balance of their own, not
        // every KBK again; code first, then KBK; a debit balance names the
        // account with its KBK in the debit column only.
        const auto incoming = Labelled(page.html, "Входящий остаток");
        // Employee 1 splits into 60 without KBK (p2) and 300 − 100 = 200 on KBK 1; employee 3 has
        // 500 on KBK 2. The no-KBK row comes first, as ",5" sorts before "1,5".
        ASSERT_EQ(incoming.size(), 3u);
        EXPECT_EQ(incoming[0].mid(1, 6),
                  QStringList({"1", "Петрова Анна Сергеевна", GL_Printable0(account, "", 1).ToQString(), "", "", "60.00"}));
        EXPECT_EQ(incoming[1].mid(1, 6), QStringList({"1", "Петрова Анна Сергеевна", onKbk1, "", "", "200.00"}));
        EXPECT_EQ(incoming[2].mid(1, 6), QStringList({"3", "Смирнова Елена Викторовна", onKbk2, "", "", "500.00"}));

        const auto turnovers = Labelled(page.html, "обороты");
        ASSERT_EQ(turnovers.size(), 4u);
        // Employee 1: KBK 1 credit 200 (p5); KBK 2 debit 60 (p7), credit 40 (p6's credit side).
        // Employee 2: KBK 1 debit 150 (p4), credit 150 (p8); KBK 2 debit 40 (p6).
        EXPECT_EQ(turnovers[0].mid(1, 5), QStringList({"1", "Петрова Анна Сергеевна", kbk1, "|0.00", "|200.00"}));
        EXPECT_EQ(turnovers[1].mid(1, 5), QStringList({"1", "Петрова Анна Сергеевна", kbk2, "|60.00", "|40.00"}));
        EXPECT_EQ(turnovers[2].mid(1, 5), QStringList({"2", "Иванова Мария Петровна", kbk1, "|150.00", "|150.00"}));
        EXPECT_EQ(turnovers[3].mid(1, 5), QStringList({"2", "Иванова Мария Петровна", kbk2, "|40.00", "|0.00"}));

        // Employee 1 on KBK 1 and employee 2 on KBK 1 are settled: no row.
        const auto outgoing = Labelled(page.html, "остаток");
        // Employee 1: 60 without KBK, KBK 1 200 − 200 = 0, KBK 2 60 − 40 = 20. Employee 2: KBK 1
        // 150 − 150 = 0, KBK 2 40. Employee 3: 500. The total is 620.
        ASSERT_EQ(outgoing.size(), 4u);
        EXPECT_EQ(outgoing[0].mid(1, 6), QStringList({"1", "Петрова Анна Сергеевна", "", "", "", "60.00"}));
        EXPECT_EQ(outgoing[1].mid(1, 6), QStringList({"1", "Петрова Анна Сергеевна", kbk2, "", "", "20.00"}));
        EXPECT_EQ(outgoing[2].mid(1, 6), QStringList({"2", "Иванова Мария Петровна", kbk2, "", "", "40.00"}));
        EXPECT_EQ(outgoing[3].mid(1, 6), QStringList({"3", "Смирнова Елена Викторовна", kbk2, "", "", "500.00"}));
        EXPECT_EQ(Labelled(page.html, "Остаток всего").at(0).mid(1),
                  QStringList({GL_Printable0(account, "", 1).ToQString(), "", "", "620.00"}));
        EXPECT_EQ(Labelled(page.html, "Исходящий остаток").at(0).value(1), QStringLiteral("|620.00"));
    }
    {
        // KBK 1 and 2: one whole row per account and KBK; KBK 1 is zero after
        // the period and prints no closing row.
        choice.kbks = "1,2";
        choice.breakdown = {};
        const LimitPage page = BuildJournalHtml(choice);
        ASSERT_TRUE(page.complete);
        const auto incoming = Labelled(page.html, "Входящий остаток всего");
        ASSERT_EQ(incoming.size(), 2u);
        EXPECT_EQ(incoming[0].mid(1), QStringList({onKbk1, "", "", "200.00"}));
        EXPECT_EQ(incoming[1].mid(1), QStringList({onKbk2, "", "", "500.00"}));
        const auto closing = Labelled(page.html, "Остаток всего");
        ASSERT_EQ(closing.size(), 1u);
        EXPECT_EQ(closing[0].mid(1), QStringList({onKbk2, "", "", "560.00"}));
        EXPECT_EQ(Labelled(page.html, "Исходящий остаток").at(0).value(1), QStringLiteral("|560.00"));
    }
}

// The cash account's journal reads its sides under each combination of
// source and KOSGU they are posted with, and sums its balance over those full
// codes; a side posted with an empty KOSGU or the whole level's "000" is
// summed as the account as before. The fixture's cash postings: credit 860 in
// January, in February credit 150 and 60, debit 150; each case adds one more
// January debit to those before it.
TEST_F(JournalPrint, CashAccountOverEveryPostedSourceAndKosgu)
{
    const int y = Year();
    const struct {
        const char* name;
        const char* debit;  // one more January debit of 201 04, "" for none
        double amount;
        const char* in;
        const char* out;
    } cases[] = {
        {"the fixture's own", "", 0, "|0.00|860.00", "|0.00|920.00"},
        {"another source", "220104510", 1000, "|140.00|0.00", "|80.00|0.00"},
        {"another KOSGU", "120104560", 900, "|1040.00|0.00", "|980.00|0.00"},
        {"KOSGU of the whole level", "120104000", 30, "|1070.00|0.00", "|1010.00|0.00"},
        {"an empty KOSGU", "120104", 50, "|1120.00|0.00", "|1060.00|0.00"},
    };
    JournalChoice cash = Choice({{0, "201", "04", ""}});
    cash.breakdown = {};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Added postings stay in the database, so each case builds on the last: 140 + 900 = 1040,
        // then + 30, then + 50.
        if (*c.debit)
            Post(QDate(y, 1, 25), c.debit, "", "", "140120226", "", "", c.amount, 0, c.name);
        const LimitPage page = BuildJournalHtml(cash);
        ASSERT_TRUE(page.complete);
        const QStringList in = Labelled(page.html, "Входящий остаток всего").at(0);
        EXPECT_EQ(in.value(1) + in.value(2), QString(c.in));
        // February turnovers are the same in every case, because each added posting is dated in
        // January.
        EXPECT_EQ(Labelled(page.html, "ИТОГО обороты").at(0).mid(1, 2), QStringList({"|150.00", "|210.00"}));
        const QStringList out = Labelled(page.html, "Исходящий остаток").at(0);
        EXPECT_EQ(out.value(1) + out.value(2), QString(c.out));
        for (const char* prim : {"p4", "p7", "p8"})
            EXPECT_FALSE(Posting(page.html, prim).isEmpty()) << prim;
        // p0 is a January posting on the cash account, outside the period.
        EXPECT_TRUE(Posting(page.html, "p0").isEmpty());
    }
}

TEST_F(JournalPrint, FailuresLeaveThePageIncomplete)
{
    const struct {
        const char* name;
        const char* script;
        bool dbReport;
    } cases[] = {
        {"a balance that fails", "function GL_GetOst0() error('остаток не посчитан') end", false},
        {"no postings query", "function GL_SqlProvodki() return '' end", false},
        {"a database error among the postings",
         "function GL_SqlProvodki(a, b, c, d) return 'select p.*, (select 1 from seq_1_to_2 where p.s > 199) as boom "
         "from (' .. saved_SqlProvodki(a, b, c, d) .. ') p' end",
         true},
    };
    // Keeps the real functions under saved_ names, so each case can restore them and the database
    // case can wrap the real query.
    ASSERT_TRUE(scripts.Define("saved_GetOst0 = GL_GetOst0 saved_SqlProvodki = GL_SqlProvodki"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(scripts.Define(c.script));
        const LimitPage page = BuildJournalHtml(Accountable());
        EXPECT_FALSE(page.complete);
        const QString text = page.html.ToQString();
        EXPECT_TRUE(text.contains(QStringLiteral("Отчет неполный")));
        EXPECT_FALSE(text.contains(QStringLiteral("Исходящий остаток")));
        EXPECT_FALSE(text.contains(QStringLiteral("Главный бухгалтер")));
        // Only the database case may leave a recorded report.
        EXPECT_EQ(!dbReports.reports().empty(), c.dbReport);
        dbReports.clear(c.dbReport ? 1 : 0);
        scripts.errors.clear();
        // Each case replaces only one function, so both are restored before the next case runs.
        ASSERT_TRUE(scripts.Define("GL_GetOst0 = saved_GetOst0 GL_SqlProvodki = saved_SqlProvodki"));
    }
    // Once restored, the same choice must build a complete page again.
    EXPECT_TRUE(BuildJournalHtml(Accountable()).complete);
}

TEST_F(JournalPrint, NoScriptCallPerPosting)
{
    // Counts script calls over one plain build and one KBK-layout build.
    auto calls = [&] {
        const size_t start = scripts.calls.size();
        for (bool kbk : {false, true}) {
            JournalChoice choice = Accountable();
            choice.kbkLayout = kbk;
            EXPECT_TRUE(BuildJournalHtml(choice).complete);
        }
        return scripts.calls.size() - start;
    };
    const size_t before = calls();
    ASSERT_GT(before, 0u);
    // Twenty more February postings for employee 2 on KBK 1. An equal count shows that script
    // calls do not grow with the number of postings.
    for (int i = 0; i < 20; ++i)
        Post(QDate(Year(), 2, 10 + i % 10), "120812560", "2", "1", "120104610", "", "", 1, 0, "more");
    EXPECT_EQ(calls(), before);
}

TEST(JournalKeys, CodeThenKbkThenText)
{
    const struct {
        const char *a, *b;
        int order;
    } cases[] = {
        {"2", "10", -1},
        {"10", "9a", 1},
        {"abc", "abd", -1},           // no numbers: text order
        {"12", "12a", -1},            // the same number: text order
        {"2,5", "1,6", -1},           // code first
        {"2,5", "1,5", 1},            // then KBK
        {",5", "1,5", -1},            // no KBK first
        {"99999999999999999999,5", "99999999999999999998,5", 1},
        {"7", "7", 0},
    };
    for (const auto& c : cases) {
        // Each pair is also checked reversed, so the order must flip its sign.
        EXPECT_EQ(CompareAccountKeys(c.a, c.b), c.order) << c.a << " " << c.b;
        EXPECT_EQ(CompareAccountKeys(c.b, c.a), -c.order) << c.b << " " << c.a;
    }
}

// Opens the print view for a journal number through FN_OpenDocument0, then returns the active view
// once Settle has run.
class JournalPrintForm : public JournalPrint {
protected:
    CPrnJrnKassaView* Open(int journal)
    {
        EXPECT_EQ(CHelpers::FN_OpenDocument0("PrnJrnKassaView", journal, nullptr), 1);
        Settle();
        return Active<CPrnJrnKassaView>();
    }
};

TEST_F(JournalPrintForm, OkPrintsTheLayoutOfTheBox)
{
    CPrnJrnKassaView* view = Open(3);
    ASSERT_NE(view, nullptr);
    // February of the current year, the period the fixture's sums are worked out for.
    view->m_dateFrom = Day(1, 2);
    view->m_dateTo = Day(QDate(Year(), 2, 1).daysInMonth(), 2);
    // Pushes the member dates into the dialog's controls, so OK reads them back rather than the
    // defaults.
    view->UpdateData(FALSE);
    // Journal 3 brings the breakdown by book 11.
    ASSERT_EQ(view->Breakdown().book, 11);
    for (bool kbk : {false, true}) {
        SCOPED_TRACE(kbk ? "by KBK" : "plain");
        afxtest::setChecked(view, IDC_JO_KBK_SHOW, kbk);
        afxtest::click(view, IDOK);
        // OK stores the KBK check box in the profile, as 1 or 0.
        EXPECT_EQ(AfxGetApp()->GetProfileInt("constants", "jrn_kass_kbk_show", -1), kbk ? 1 : 0);
        ASSERT_NE(Active<CReportView>(), nullptr);
        const ledgertest::SavedReport report = ledgertest::SaveShownReport(
            *this, kbk ? QStringLiteral("journal_ops_kbk.png") : QStringLiteral("journal_ops.png"));
        EXPECT_TRUE(report.saved);
        EXPECT_TRUE(report.across);
        EXPECT_TRUE(report.text.contains(QStringLiteral("Журнал операций расчетов с подотчетными лицами")));
        EXPECT_TRUE(report.text.contains(QStringLiteral("Смирнова Елена Викторовна")));
        // "Остаток всего" rows appear only in the KBK layout.
        EXPECT_EQ(report.text.contains(QStringLiteral("Остаток всего")), kbk);
        EXPECT_TRUE(report.text.contains(QStringLiteral("Главный бухгалтер")));
        ledgertest::ShownReportText(*this);
        // The view is fetched again after the report and must still exist before the next pass.
        view = Active<CPrnJrnKassaView>();
        ASSERT_NE(view, nullptr);
    }
}

TEST_F(JournalPrintForm, AccountsThatAreNoNumbersAreTold)
{
    CPrnJrnKassaView* view = Open(0);
    ASSERT_NE(view, nullptr);
    const struct {
        const char *sint, *anal;
        const char* message;
    } cases[] = {
        {"208' or '1'='1", "", "Неверный счет в строке 1: 208' or '1'='1"},
        {"208", "1)", "Неверный счет в строке 1: 208 1)"},
        {"", "", "Укажите счета журнала"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // One grid row: column 0 takes sint, column 1 anal, and column 2 is cleared.
        view->m_grid.SetNRows(1);
        view->m_grid.SetCellValue(0, 0, c.sint);
        view->m_grid.SetCellValue(1, 0, c.anal);
        view->m_grid.SetCellValue(2, 0, "");
        afxtest::InteractionScript script;
        // Answers the expected message box with OK; verify fails if the box never appeared.
        script.message(QString::fromUtf8(c.message), IDOK);
        afxtest::click(view, IDOK);
        script.verify();
        // A refused input must show no report.
        EXPECT_EQ(Active<CReportView>(), nullptr);
    }
}

} // namespace
