// The contribution returns by income band, "Перечислить СТР,НАК" and "Расчет
// строк 0300-0400", opened from their month lists and read back from the
// report window over small fixtures checked by hand: the bands printed or
// left out, the totals (which add what the rows show), the years before 2005
// with their one row text, the head counts of a person in two bands, and a
// band whose reads fail while the others stay whole.
#include "CPrn03000400View.h"
#include "CPrnStrNakView.h"
#include "PayrollProgram.h"
#include "ReportFormKit.h"
#include "ndbcore.h"

#include <initializer_list>
#include <vector>

namespace {

using namespace npaymar;
using paytest::ShownReport;

// One row of paymar_per: month, person, code, s1, s2, age group, band.
struct PerRow {
    int ms;
    int tn;
    int npp;
    // s1 and s2 are pasted into the SQL unquoted, so each must be a numeric literal.
    const char* s1;
    const char* s2;
    int tp;
    // Stored as sov_tp; the forms group their rows by this value.
    int band;
};

// Each test calls Store, then Page, then CloseReports. Page expects exactly one report window, so
// the reports of one run must be closed before the next Page.
class ContributionBands : public paytest::PayrollProgram {
protected:
    // Replaces the whole year: rows left from an earlier Store of the same year are deleted first.
    // The two paymar_m rows give the months 1 and 2 that Page expects in the form's list.
    void Store(long year, const std::vector<PerRow>& rows)
    {
        // Sets the year the forms read.
        g_lYear = year;
        Run(FormatText("delete from paymar_per where g=%ld\n"
                       "delete from paymar_m where g=%ld\n"
                       "insert into paymar_m (g,ms,tn) values (%ld,1,101),(%ld,2,101)",
                       year, year, year, year));
        // Every row goes in as sheet nv 1.
        for (const PerRow& r : rows)
            Run(FormatText("insert into paymar_per (g,ms,tn,nv,npp,s1,s2,tp,sov_tp) values (%ld,%d,%d,1,%d,%s,%s,%d,%d)",
                           year, r.ms, r.tn, r.npp, r.s1, r.s2, r.tp, r.band));
    }

    // Opens the form of `name`, ticks both months and builds its page.
    template <class View>
    ShownReport Page(const char* name)
    {
        CHelpers::FN_OpenDocument0(name, 0, nullptr);
        Settle();
        auto* view = Active<View>();
        // On failure an empty ShownReport comes back, so the test's row lookups return empty lists
        // and fail without crashing.
        if (!view) {
            ADD_FAILURE() << name << " did not open";
            return {};
        }
        EXPECT_EQ(paytest::Column(view->m_grid, 0), QStringList({"1", "2"}));
        // Both months are ticked, so the heading names January and February.
        view->m_grid.SetBCheckAll(1);
        afxtest::command(view, IDOK);
        Settle();
        EXPECT_TRUE(Open<View>().empty()) << "the form closes after the run";
        const std::vector<ShownReport> shown = paytest::ShownReports(Open<CReportView>());
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? ShownReport{} : shown.front();
    }

    // With a picture name, each report window is saved before its frame is closed. Settle lets the
    // closes finish before the next Page counts report windows.
    void CloseReports(const char* picture = nullptr)
    {
        for (CReportView* report : Open<CReportView>()) {
            if (picture)
                EXPECT_TRUE(paytest::SavePicture(report->GetParentFrame(), picture));
            report->GetParentFrame()->SendMessage(WM_CLOSE);
        }
        Settle();
    }
};

// Band 0: 101 in group 1 both months, 102 in group 2 and 103 in group 3 in
// January; band 1: 104 in group 2 in January and 102 again in February (his
// earnings crossed into it); band 2 holds only group 3.
const std::initializer_list<PerRow> kTwoBands = {
    {1, 101, 16, "1000", "140", 1, 0},   {2, 101, 16, "1000", "140", 1, 0},   {1, 102, 16, "2000", "160", 2, 0},
    {1, 102, 17, "2000", "120", 2, 0},   {1, 103, 16, "500", "55", 3, 0},     {1, 103, 17, "500", "15", 3, 0},
    {1, 104, 123, "3000", "93", 2, 1},   {1, 104, 124, "3000", "72", 2, 1},   {2, 102, 16, "4000", "124", 2, 1},
    {2, 102, 17, "4000", "96", 2, 1},    {1, 105, 16, "700", "21", 3, 2},
};

TEST_F(ContributionBands, InsurancePartsPrintTheBandsWithTotalsOfWhatTheRowsShow)
{
    Store(2009, kTwoBands);
    const ShownReport page = Page<CPrnStrNakView>("PrnStrNakView");
    EXPECT_EQ(page.title, QStringLiteral("Перечислить СТР,НАК"));
    EXPECT_TRUE(page.text.contains(QStringLiteral("Перечислить СТР,НАК за январь, февраль 2009г.")))
        << page.text.toStdString();
    EXPECT_TRUE(page.text.contains(QStringLiteral("Начислено стр.взносов"))) << "the head is spelt right";
    // Group 1 is 101's two months (1000 + 1000, 140 + 140). Group 2 is 102's codes 16 and 17
    // (2000, 160 and 120). The last cells, 4500, 630 and 3 heads, also add 103's group 3 (500, 55
    // + 15), although 2009 gives that group no columns.
    EXPECT_EQ(page.Row("До 280 000 руб"),
              QStringList({"До 280 000 руб", "100", "2000.00", "14%", "280.00", "1", "2000.00", "8%", "160.00", "6%",
                           "120.00", "1", "4500.00", "630.00", "3"}));
    // 104's January and 102's February: 3000 + 4000 = 7000, then 93 + 124 = 217 at 3.1% and 72 +
    // 96 = 168 at 2.4%. Group 1 is empty here, so its cells are blank and its head count is 0.
    EXPECT_EQ(page.Row("от 280 001 до 600 000 руб"),
              QStringList({"от 280 001 до 600 000 руб", "200", "", "5.5%", "", "0", "7000.00", "3.1%", "217.00",
                           "2.4%", "168.00", "2", "7000.00", "385.00", "2"}));
    EXPECT_TRUE(page.Row("Более 600 000 руб").isEmpty()) << "group 3 alone does not make a row";
    // Bases 4500 + 7000 and amounts 630 + 385, group 3 included; 102 is
    // counted in both bands.
    EXPECT_EQ(page.Row("Итого"), QStringList({"Итого", "", "2000.00", "", "280.00", "1", "9000.00", "", "377.00", "",
                                              "288.00", "3", "11500.00", "1015.00", "5"}));
    // The incompleteness notice appears only when a read fails.
    EXPECT_FALSE(page.text.contains(QStringLiteral("Отчет неполный")));
    CloseReports("paymar_PrnStrNakView");
}

TEST_F(ContributionBands, InsurancePartsOfOneBandAndOfTheYearsBefore2005)
{
    Store(2009, {{1, 101, 16, "1000", "140", 1, 0}});
    ShownReport page = Page<CPrnStrNakView>("PrnStrNakView");
    // The single band still prints all 15 cells.
    EXPECT_EQ(page.Row("До 280 000 руб").size(), 15);
    EXPECT_TRUE(page.Row("Итого").isEmpty()) << "one row has no totals";
    CloseReports();

    // 106 adds a group 1 row to band 2 with a zero amount.
    std::vector<PerRow> rows(kTwoBands);
    rows.push_back({1, 106, 16, "800", "0", 1, 2});
    Store(2004, rows);
    page = Page<CPrnStrNakView>("PrnStrNakView");
    // Before 2005 every band row carries the same text, so Row would find only the first one. The
    // rows are therefore gathered by their first cell.
    QList<QStringList> bandRows;
    for (const QStringList& row : page.rows)
        if (!row.isEmpty() && row.front() == QStringLiteral("До 100 000 руб"))
            bandRows << row;
    ASSERT_EQ(bandRows.size(), 3) << page.text.toStdString();
    // Before 2005 group 3 has its own columns: 103's 500 at 11% gives 55 and at 3% gives 15. That
    // makes 21 cells per row.
    EXPECT_EQ(bandRows[0], QStringList({"До 100 000 руб", "100", "2000.00", "14%", "280.00", "1", "2000.00", "12%",
                                        "160.00", "2%", "120.00", "1", "500.00", "11%", "55.00", "3%", "15.00", "1",
                                        "4500.00", "630.00", "3"}));
    // Band 2 prints because 106 puts group 1 in it: 800 at 14%, amount 0.00, 1 head.
    EXPECT_EQ(bandRows[2].mid(2, 4), QStringList({"800.00", "14%", "0.00", "1"}));
    // Before 2005 there are no totals, even with three band rows.
    EXPECT_TRUE(page.Row("Итого").isEmpty());
    EXPECT_TRUE(page.text.contains(QStringLiteral("Для лиц 1967 года и моложе")));
    CloseReports();
}

TEST_F(ContributionBands, BandLinesLeaveOutABandWithoutAFederalBase)
{
    // Band 0 whole; band 1 only social insurance (no federal base); band 2
    // over the last threshold at no rate.
    Store(2009, {{1, 201, 5, "600", "10000", 1, 0},  {1, 201, 3, "290", "10000", 1, 0},
                 {1, 201, 1, "110", "0", 1, 0},      {1, 201, 7, "200", "10000", 1, 0},
                 {1, 202, 128, "50", "5000", 1, 1},  {1, 204, 122, "0", "1000", 1, 2},
                 {1, 204, 127, "0", "1000", 1, 2}});
    const ShownReport page = Page<CPrn03000400View>("Prn03000400View");
    EXPECT_EQ(page.title, QStringLiteral("Расчет строк 0300-0400"));
    EXPECT_TRUE(page.text.contains(QStringLiteral("Расчет строк 0300-0400 за январь, февраль 2009г.")));
    // Builds the expected column-number row: cells 1 to 16.
    QStringList numbers;
    for (int column = 1; column <= 16; ++column)
        numbers << QString::number(column);
    EXPECT_EQ(page.Row("1"), numbers);
    // In this report the base columns come from s2 and the rate columns from s1. 201's codes 5, 3,
    // 1 and 7 give 600, 290, 110 and 200.
    EXPECT_EQ(page.Row("До 280 000руб"),
              QStringList({"До 280 000руб", "100", "10000.00", "10000.00", "10000.00", "6%", "600.00", "2.9%",
                           "290.00", "1.1%", "110.00", "2%", "200.00", "1", "1", "1"}));
    EXPECT_TRUE(page.Row("От 280 001руб до 600 000руб").isEmpty());
    // 204's codes 122 and 127 each carry base 1000 and amount 0.
    EXPECT_EQ(page.Row("Более 600 000"), QStringList({"Более 600 000", "300", "1000.00", "", "1000.00", "0%", "0.00",
                                                      "0%", "", "0%", "", "0%", "0.00", "1", "0", "1"}));
    // 11000 adds band 0's 10000 and band 2's 1000. The left-out band 1 adds nothing to the totals.
    EXPECT_EQ(page.Row("Итого"), QStringList({"Итого", "", "11000.00", "10000.00", "11000.00", "", "600.00", "",
                                              "290.00", "", "110.00", "", "200.00", "2", "1", "2"}));
    CloseReports("paymar_Prn03000400View");
}

TEST_F(ContributionBands, BandLinesOfOneBandRepeatItInTheTotalsAndBefore2005HaveNone)
{
    // For each year: the band row's text, the four rates that row shows, and whether a totals row
    // is expected.
    const struct {
        long year;
        const char* text;
        QStringList rates;
        bool totals;
    } cases[] = {
        {2009, "До 280 000руб", {"6%", "2.9%", "1.1%", "2%"}, true},
        {2004, "До 100 000 руб", {"14%", "4%", "0.2%", "3.4%"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        // Code 5 in both months gives a base of 10000 + 10000 = 20000 and an amount of 600 + 600 =
        // 1200.
        Store(c.year, {{1, 201, 5, "600", "10000", 1, 0}, {2, 201, 5, "600", "10000", 1, 0}});
        const ShownReport page = Page<CPrn03000400View>("Prn03000400View");
        const QStringList row = page.Row(c.text);
        ASSERT_EQ(row.size(), 16) << page.text.toStdString();
        EXPECT_EQ(row[1], "100");
        EXPECT_EQ(row[2], "20000.00");
        // The rates sit in the odd columns 5 to 11, each before its amount.
        EXPECT_EQ((QStringList{row[5], row[7], row[9], row[11]}), c.rates);
        const QStringList totals = page.Row("Итого");
        if (c.totals)
            EXPECT_EQ((QStringList{totals.value(2), totals.value(6), totals.value(13)}),
                      (QStringList{"20000.00", "1200.00", "1"}));
        else
            EXPECT_TRUE(totals.isEmpty());
        // Closed inside the loop, so the next year's Page finds a single report.
        CloseReports();
    }
}

TEST_F(ContributionBands, ABandThatCannotBeReadIsNamedAndTheOthersStayWhole)
{
    // 106 gives band 2 a group 1 row, so band 2 prints beside 105's group 3.
    std::vector<PerRow> rows(kTwoBands);
    rows.push_back({1, 106, 16, "800", "0", 1, 2});
    Store(2009, rows);
    // Every base of band 1 fails to read: the server refuses a subquery of
    // two rows where one value is wanted.
    Run("rename table paymar_per to paymar_per_whole\n"
        "create view paymar_per as select g,ms,tn,nv,npp,case when sov_tp=1 then (select seq from seq_1_to_2) else s1 "
        "end as s1,s2,tp,sov_tp from paymar_per_whole");
    // The page is built while the view stands in for the table.
    const ShownReport page = Page<CPrnStrNakView>("PrnStrNakView");
    // The table is restored before the checks, so a failing ASSERT cannot leave the view in place.
    Run("drop view paymar_per\n"
        "rename table paymar_per_whole to paymar_per");
    dbReports.clear(1);
    EXPECT_EQ(page.Row("До 280 000 руб").value(12), "4500.00");
    EXPECT_TRUE(page.Row("от 280 001 до 600 000 руб").isEmpty());
    // 106's 800 is the group 1 base of band 2.
    EXPECT_EQ(page.Row("Более 600 000 руб").value(2), "800.00");
    // 6000 = band 0's 4500 + 106's 800 + 105's 700. The failed band 1 adds nothing.
    EXPECT_EQ(page.Row("Итого").value(12), "6000.00") << "the totals of the bands read";
    // The notice names the failed band by its text and its number.
    EXPECT_TRUE(page.text.contains(
        QStringLiteral("Отчет неполный: не прочитаны данные по доходу «от 280 001 до 600 000 руб» (шкала 1).")))
        << page.text.toStdString();
    CloseReports();
}

} // namespace
