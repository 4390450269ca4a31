// The tariffication list: the figures of one assignment in both arithmetics
// (rows checked by hand), the eight column sets, and the list of the demo
// statement built, totalled and shown in the report window.
#include "CPrnVenzolView.h"
#include "CReportView.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "PrintedWords.h"
#include "ReportPage.h"
#include "StaffProgram.h"
#include "TariffFigures.h"
#include "TariffList.h"
#include "TariffListColumns.h"
#include "ndbcore.h"

#include <QCoreApplication>
#include <QDate>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

using namespace nvenzol;

// A date `years` years and `days` days before the list's end date.
CString Before(const QDate& end, int years, int days = 0)
{
    // Both shifts count back from the end date, years first and then days, and the result is
    // written as dd.MM.yyyy: Before(end, 4, 10) from 10.12.2026 gives 30.11.2022.
    return CString(end.addYears(-years).addDays(-days).toString("dd.MM.yyyy"));
}

// Builds the settings every figure test uses: 10.12.2026 as both the from and the to date, the
// base salary 4330, and `digits` decimals for rounding.
TariffContext List(int digits)
{
    TariffContext list;
    list.d1 = list.d2 = "10.12.2026";
    list.digits = digits;
    list.scale.okl1 = 4330;
    list.scale.kof = {{1, 1.0}, {12, 2.423}};
    // The grade lookup gives 2.423 for grade 12 and 1.0 for any other grade, and refuses only
    // grade 40.
    list.gradeKof = [](int grade, double& kof) {
        kof = grade == 12 ? 2.423 : 1.0;
        return grade != 40;
    };
    return list;
}

TEST(TariffFiguresTest, TheClassicArithmetic)
{
    const QDate end(2026, 12, 10);
    struct Case {
        const char* what;
        TariffInput in;
        int digits;
        double K, B, O, Spct, S, zv, T;
        const char* stext;
    };
    // Each case starts from the same assignment (kof 2, raz "10", raz1 "2.00") and differs only in
    // what its lambda changes.
    auto row = [](auto change) {
        TariffInput in;
        in.fio = "Иванова А.П.";
        in.raz = "10";
        in.raz1 = "2.00";
        in.kof = 2;
        change(in);
        return in;
    };
    // Worked figures: kof 2 times 4330 is 8660; with kof 0 the grade 12 coefficient gives 4330 ×
    // 2.423 = 10491.59, kept at two digits and rounded to 10492 at none; 20 % seniority adds 1732
    // for 10392; 30 % adds 2598 for 11258; a 10 % class allowance adds 866 for 9526.
    const Case cases[] = {
        {"kof 2 over grade 12", row([](TariffInput&) {}), 0, 2, 8660, 8660, 0, 0, 0, 8660, ""},
        {"kof 0: the grade's coefficient", row([](TariffInput& in) { in.kof = 0; }), 0, 2.423, 10492, 10492, 0, 0,
         0, 10492, ""},
        {"two decimals", row([](TariffInput& in) { in.kof = 0; }), 2, 2.423, 10491.59, 10491.59, 0, 0, 0, 10491.59,
         ""},
        {"4 years: 20 %", row([&](TariffInput& in) { in.nsr = Before(end, 4, 10); }), 0, 2, 8660, 8660, 20, 1732, 0,
         10392, "4-0-10"},
        {"5 years: 30 %", row([&](TariffInput& in) { in.nsr = Before(end, 5); }), 0, 2, 8660, 8660, 30, 2598, 0,
         11258, "5-0-0"},
        {"a district doctor", row([&](TariffInput& in) {
             // The district doctor's 60 % and the text "7-0-3" come from nsrU (7 years 3 days),
             // not from nsr; 60 % of 8660 is 5196.
             in.uch = true;
             in.nsr = Before(end, 6);
             in.nsrU = Before(end, 7, 3);
         }),
         0, 2, 8660, 8660, 60, 5196, 0, 13856, "7-0-3"},
        {"a vacancy", row([&](TariffInput& in) {
             // With uchStaj set, the vacancy still gets 15 % (1299), while the named employee of
             // the next case gets no seniority at all.
             in.fio = "Вакансия";
             in.nsr = Before(end, 6);
             in.uchStaj = true;
         }),
         0, 2, 8660, 8660, 15, 1299, 0, 9959, ""},
        {"seniority not counted", row([&](TariffInput& in) {
             in.nsr = Before(end, 6);
             in.uchStaj = true;
         }),
         0, 2, 8660, 8660, 0, 0, 0, 8660, ""},
        {"class allowance when zasVR is null", row([](TariffInput& in) { in.prZv = 10; }), 0, 2, 8660, 8660, 0, 0,
         10, 9526, ""},
        {"half a rate, harm 12 % left out of seniority", row([&](TariffInput& in) {
             // Half a rate makes O 4330, and 30 % seniority on it is 1299; the remaining 520 of
             // the 6149 total is the 12 % harm of 4330 (519.6) rounded, so the harm is not in the
             // seniority's base.
             in.st = 0.5;
             in.vr = 12;
             in.uchVred = true;
             in.nsr = Before(end, 5);
         }),
         0, 2, 8660, 4330, 30, 1299, 0, 6149, "5-0-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TariffFigures f;
        // ClassicFigures reports failure through its result, so each case must pass before its
        // figures are checked; every case is expected on grade 12.
        ASSERT_TRUE(ClassicFigures(c.in, List(c.digits), f));
        EXPECT_EQ(f.G, 12);
        EXPECT_DOUBLE_EQ(f.K, c.K);
        EXPECT_DOUBLE_EQ(f.B, c.B);
        EXPECT_DOUBLE_EQ(f.O, c.O);
        EXPECT_DOUBLE_EQ(f.Spct, c.Spct);
        EXPECT_DOUBLE_EQ(f.S, c.S);
        EXPECT_DOUBLE_EQ(f.zv, c.zv);
        EXPECT_NEAR(f.T, c.T, 1e-6);
        EXPECT_EQ(f.Stext, CString(c.stext));
    }
    // With kof 0 the coefficient must come from the grade, and for grade 38 ClassicFigures is
    // expected to return false.
    TariffInput unknown = row([](TariffInput& in) {
        in.kof = 0;
        in.raz = "38";
    });
    TariffFigures f;
    EXPECT_FALSE(ClassicFigures(unknown, List(0), f)) << "a coefficient the script cannot give stops the row";
}

TEST(TariffFiguresTest, TheNewArithmetic)
{
    struct Case {
        const char* what;
        TariffInput in;
        double B, O, Gs, KAT, IO, H, S, T;
    };
    // Each case starts from a group salary of 10000 at half a rate with a 20 % category raise.
    auto row = [](auto change) {
        TariffInput in;
        in.fio = "Иванова А.П.";
        in.raz = "1";
        in.oklGr = 10000;
        in.st = 0.5;
        in.plusKat = 20;
        change(in);
        return in;
    };
    const QDate end(2026, 12, 10);
    // Half of 10000 gives Gs 5000 and the 20 % category gives 1000; O is half of 4330, and IO = O
    // + KAT = 3165. kof 1.2 scales both salaries first (Gs 6000, B 5196); prRab 10 cuts only B, to
    // 3897 (O 1948.5, rounded to 1949). 30 % seniority of Gs is 1500 and 10 % harm is 500, for T
    // 5165; with uchVred the seniority is 30 % of 5500, 1650; zasRAB 10 adds 500 to the total.
    const Case cases[] = {
        {"the group salary for half a rate", row([](TariffInput&) {}), 4330, 2165, 5000, 1000, 3165, 0, 0, 3165},
        {"kof raises the group salary first", row([](TariffInput& in) { in.kof = 1.2; }), 5196, 2598, 6000, 1200,
         3798, 0, 0, 3798},
        {"pr_rab lowers the salary only", row([](TariffInput& in) { in.prRab = 10; }), 3897, 1949, 5000, 1000, 2949,
         0, 0, 2949},
        {"seniority of the group salary", row([&](TariffInput& in) {
             in.vr = 10;
             in.nsr = Before(end, 5);
         }),
         4330, 2165, 5000, 1000, 3165, 500, 1500, 5165},
        {"uch_vred adds the harm to its base", row([&](TariffInput& in) {
             in.vr = 10;
             in.uchVred = true;
             in.nsr = Before(end, 5);
         }),
         4330, 2165, 5000, 1000, 3165, 500, 1650, 5315},
        {"zasRAB is in the total", row([](TariffInput& in) { in.zasRAB = 10; }), 4330, 2165, 5000, 1000, 3165, 0, 0,
         3665},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // NewFigures returns the figures directly, with no failure result to check.
        const TariffFigures f = NewFigures(c.in, List(0));
        EXPECT_DOUBLE_EQ(f.B, c.B);
        EXPECT_DOUBLE_EQ(f.O, c.O);
        EXPECT_DOUBLE_EQ(f.Gs, c.Gs);
        EXPECT_DOUBLE_EQ(f.KAT, c.KAT);
        EXPECT_DOUBLE_EQ(f.IO, c.IO);
        EXPECT_DOUBLE_EQ(f.H, c.H);
        EXPECT_DOUBLE_EQ(f.S, c.S);
        EXPECT_DOUBLE_EQ(f.T, c.T);
    }
}

TEST(TariffColumnsTest, EachSetNumbersEveryColumnAndTheTotalsFill)
{
    struct Case {
        bool newVariant;
        int tp;
        int columns;
        const char* lastNumbers;
    };
    // In the new sets the last labels lie below the column count: set 1 has 30 columns whose
    // numbering ends in 23 24. So the labels themselves are compared, not positions.
    const Case cases[] = {
        {false, 1, 25, "24 25"}, {false, 2, 29, "28 29"}, {false, 3, 19, "18 19"}, {false, 4, 19, "18 19"},
        {true, 1, 30, "23 24"},  {true, 2, 31, "27 28"},  {true, 3, 22, "18 19"},  {true, 4, 27, "21 22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.newVariant ? "new " : "classic ") + std::to_string(c.tp));
        const TariffColumnSet* set = c.newVariant ? NewColumns(c.tp) : ClassicColumns(c.tp);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(ColumnCount(*set), c.columns);
        if (c.newVariant) {
            ASSERT_EQ(int(set->numbering.size()), c.columns);
            EXPECT_EQ(set->numbering[c.columns - 2] + " " + set->numbering[c.columns - 1], std::string(c.lastNumbers));
        }
        // Group sizes are summed until they reach labelSpan; the sum equals it only when the
        // total's label covers whole groups. Groups of 2 and 3 with labelSpan 4 stop at 5 and
        // fail.
        int leading = 0;
        for (const TariffGroup& group : set->groups) {
            if (leading >= set->labelSpan)
                break;
            leading += int(group.cells.size());
        }
        EXPECT_EQ(leading, set->labelSpan) << "the total's label ends between groups";
    }
    // Only types 1 to 4 exist in either arithmetic; any other type gives a null set.
    EXPECT_EQ(ClassicColumns(5), nullptr);
    EXPECT_EQ(NewColumns(0), nullptr);
}

class TariffListOnDemo : public stafftest::StaffProgram {
protected:
    // The request covers statement 1 and form vf of type tp over today's date, with the two
    // commission members "3" and "1".
    TariffListRequest Request(int vf, int tp, bool newVariant)
    {
        TariffListRequest r;
        r.nv = 1;
        r.vf = vf;
        r.tp = tp;
        r.newVariant = newVariant;
        r.d1 = r.d2 = CString(QDate::currentDate().toString("dd.MM.yyyy"));
        r.members[0] = "3";
        r.members[1] = "1";
        return r;
    }
    static int Count(const CString& html, const char* text)
    {
        // Counts the occurrences of the UTF-8 text in the page's HTML.
        return int(html.ToQString().count(QString::fromUtf8(text)));
    }
};

TEST_F(TariffListOnDemo, TheListGroupsTotalsAndSignsOrShowsNothing)
{
    TariffListPage page;
    ASSERT_TRUE(BuildTariffList(Request(4, 4, false), page));
    EXPECT_GT(page.total, 0);
    EXPECT_EQ(Count(page.html, "ВСЕГО ПО СПИСКУ"), 1);
    EXPECT_EQ(Count(page.html, "ПРОЧИЙ ПЕРСОНАЛ"), 1) << "the category head in capitals";
    EXPECT_GT(Count(page.html, "Итого Пищеблок Прочий персонал"), 0);
    EXPECT_EQ(Count(page.html, "Члены Тарификационной комиссии:"), 1);
    EXPECT_EQ(Count(page.html, "Смирнова Елена Викторовна"), 1) << "a member signs";
    EXPECT_EQ(Count(page.html, "Форма № 4"), 1);
    EXPECT_EQ(Count(page.html, "Вакансия"), 1) << "the vacancy's row";

    // A department whose rows total 0 gets no total row; a list of 0 shows nothing.
    Run("update perso_tn_nip set okl=0, kof=0.0001 where vf=4 and prd=2");
    ASSERT_TRUE(BuildTariffList(Request(4, 4, false), page));
    EXPECT_EQ(Count(page.html, "Итого Пищеблок"), 0);
    // For vf 99 the build still succeeds, and its total must be 0.
    ASSERT_TRUE(BuildTariffList(Request(99, 4, false), page));
    EXPECT_EQ(page.total, 0);

    // The script answers the expected message with OK; form type 5 makes the build fail, and
    // verify confirms that the message appeared.
    afxtest::InteractionScript script;
    script.message("Неверный тип формы", IDOK);
    EXPECT_FALSE(BuildTariffList(Request(4, 5, false), page));
    script.verify();
}

TEST_F(TariffListOnDemo, ACoefficientTheScriptCannotGiveStopsTheList)
{
    // With kof and okl cleared for employee 2's first assignment and raz set to 30 on ssv row 3,
    // the build must fail, leave no page and record the script's error.
    Run("update perso_tn_nip set kof=NULL, okl=NULL where tn=2 and npp=1\n"
        "update ssv set raz='30' where id=3");
    TariffListPage page;
    EXPECT_FALSE(BuildTariffList(Request(1, 1, false), page));
    EXPECT_TRUE(page.html.IsEmpty());
    EXPECT_FALSE(scripts.errors.empty()) << "the script's reason is shown";
    // The errors are cleared and raz is set back to 11.
    scripts.Clear();
    Run("update ssv set raz='11' where id=3");
}

TEST_F(TariffListOnDemo, EveryFormPrintsInTheReportWindow)
{
    // All eight forms, two arithmetics by four types, are opened, printed for statement 1 and
    // checked in turn.
    for (bool newVariant : {false, true})
        for (int tp = 1; tp <= 4; ++tp) {
            SCOPED_TRACE((newVariant ? "new " : "classic ") + std::to_string(tp));
            CHelpers::FN_OpenDocument0("prn_venzol", 0, nullptr);
            auto* form = Active<CPrnVenzolView>();
            ASSERT_NE(form, nullptr);
            if (newVariant)
                form->PrintListNew(1, tp, tp);
            else
                form->PrintList(1, tp, tp);
            // Settle lets the report window open before it is looked up as the active view.
            Settle();
            auto* report = Active<CReportView>();
            ASSERT_NE(report, nullptr);
            const QString html = report->GetPage()->Html();
            EXPECT_TRUE(html.contains("ВСЕГО ПО СПИСКУ"));
            // No word or figure broken inside on paper, and the list within the
            // sheet (the window's own width is the bookkeeper's to choose: it scrolls).
            const QTextDocument& shown = *report->GetPage()->Browser()->document();
            const QStringList broken = afxtest::WordsBrokenInPrint(shown, true);
            EXPECT_TRUE(broken.isEmpty()) << broken.join(", ").toStdString();
            EXPECT_TRUE(afxtest::PrintFitsSheet(shown, true));
            // The frame gets a fixed 1500×900 size and pending events are processed before the
            // grab. More than five distinct colours tells a drawn page from an empty one, and each
            // form's picture is saved beside the program.
            report->GetParentFrame()->GetQWidget()->resize(1500, 900);
            QCoreApplication::processEvents();
            const QImage picture = afxtest::grab(report->GetParentFrame());
            EXPECT_GT(afxtest::distinctColours(picture), 5);
            EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() +
                                     QString("/tariff_list_%1_%2.png").arg(newVariant ? "new" : "classic").arg(tp)));
        }
}

} // namespace
