// The two statements the scripts print: the food products received or issued
// (the posting filter of the form's choice, its refusals and the calls of
// both routes, the statement over a few postings) and the collation sheet
// (the call with every branch, the dialog's unused source list hidden, the
// sheet's book figures, surplus and shortage), each printed on the demo year.
#include "CHelpers.h"
#include "CPrnPPPrixView.h"
#include "CPrnSlichVedView.h"
#include "CReportView.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "LedgerProgram.h"
#include "MakeParam.h"
#include "RegisterFormControls.h"
#include "ReportShown.h"
#include "ScriptHooks.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <QCoreApplication>
#include <QDate>

namespace {

using nledmark::CPrnPPPrixView;
using nledmark::CPrnSlichVedView;

// The branch of the fixture's postings, apart from the demo's.
constexpr int kBranch = 77;

class ScriptStatements : public ledgertest::LedgerProgram {
protected:
    void SetUp() override
    {
        LedgerProgram::SetUp();
        // The scripts' pages go to the report window, as in the program.
        appcore::GetScriptHooks().showReport = [](const std::string& html, const std::string& title) {
            CHelpers::DisplayMessage(html.c_str(), title.c_str(), 0, 9, "#f5f5FF", -1, -1);
        };
        Run("delete from spr_fil where id=77");
        Run("delete from spr_stovan_mat where id in (88001, 88002)");
        Run("delete from ledmark_provodki where id between 88001 and 88008");
        Run("insert into spr_fil (id, name) values (77, 'Пищеблок (проба)')");
        Run("insert into spr_stovan_mat (id, name) values (88001, 'Гречка (проба)'), (88002, 'Сахар (проба)')");
        // Buckwheat of person 4: 10 and 5 received on the 2nd on source 1 (KBK
        // 11), 4 on the 5th on source 2, 3 issued on the 6th; a surplus of 1
        // on the 7th, a shortage of 0.5 on the 8th. Sugar of person 5: 2
        // received on the 2nd. Last year: 6 of buckwheat received.
        const int y = QDate::currentDate().year();
        const struct {
            int id;
            QDate d;
            const char *debit, *dsb1, *dsb2, *credit, *ksb1, *ksb2;
            int kbk;
            double kol, s;
        } lines[] = {
            {88001, QDate(y, 3, 2), "110532340", "88001", "4", "130234730", "1", "", 11, 10, 100},
            {88002, QDate(y, 3, 2), "110532340", "88001", "4", "130234730", "1", "", 11, 5, 50},
            {88003, QDate(y, 3, 5), "210532340", "88001", "4", "230234730", "1", "", 12, 4, 40},
            {88004, QDate(y, 3, 6), "140102272", "", "", "110532440", "88001", "4", 11, 3, 30},
            {88005, QDate(y, 3, 7), "110532340", "88001", "4", "140101180", "", "", 11, 1, 10},
            {88006, QDate(y, 3, 8), "120974560", "4", "", "110532440", "88001", "4", 11, 0.5, 5},
            {88007, QDate(y, 3, 2), "110532340", "88002", "5", "130234730", "1", "", 11, 2, 60},
            {88008, QDate(y - 1, 12, 2), "110532340", "88001", "4", "130234730", "1", "", 11, 6, 60},
        };
        for (const auto& l : lines) {
            auto parts = [](const char* code) {
                return FormatText("'%s','%s','%s','%s'", CString(code).Left(1), CString(code).Mid(1, 3),
                                  CString(code).Mid(4, 2), CString(code).Mid(6, 3));
            };
            auto text = [](const char* value) { return *value ? FormatText("'%s'", value) : CString("null"); };
            Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, deb_sb1, deb_sb2, "
                           "kbk_deb, kred0, kred1, kred2, kred3, kred_sb1, kred_sb2, kbk_kred, kol, s, fil_id) "
                           "values (%d, 1, '%s', %s, %s, %s, %d, %s, %s, %s, %d, %.3f, %.2f, %d)",
                           l.id, qPrintable(l.d.toString("yyyy-MM-dd")), parts(l.debit), text(l.dsb1), text(l.dsb2),
                           l.kbk, parts(l.credit), text(l.ksb1), text(l.ksb2), l.kbk, l.kol, l.s, kBranch));
        }
        AfxGetApp()->WriteProfileString("constants", "select_if", "");
        AfxGetApp()->WriteProfileInt("constants", "select_fil_prn", -2);
        scripts.Define("function test_food(...) return Ledger.food_statement(...) end\n"
                       "function test_sheet(...) return Ledger.collation_sheet(...) end\n");
    }

    QString LastCall(const char* name) const
    {
        for (auto it = scripts.calls.rbegin(); it != scripts.calls.rend(); ++it)
            if (it->call.rfind(name, 0) == 0)
                return QString::fromStdString(it->call);
        return QString();
    }

    template <class View>
    View* Open(const char* document, int route)
    {
        EXPECT_EQ(CHelpers::FN_OpenDocument0(document, route, nullptr), 1) << document;
        return Active<View>();
    }

    static void SetSources(CPrnPPPrixView* view, const std::vector<std::vector<QString>>& rows)
    {
        view->m_grid.SetNRows(long(rows.size()));
        for (size_t r = 0; r < rows.size(); ++r) {
            view->m_grid.SetCellValue(0, long(r), CString(rows[r][0]));
            view->m_grid.SetCellValue(2, long(r), CString(rows[r][1]));
            view->m_grid.SetBCheck(long(r), rows[r][2] == "x" ? 1 : 0);
        }
    }

    // The rows of a page a script function answers, each with its cells.
    std::vector<QStringList> Page(const CString& call)
    {
        CString html;
        EXPECT_TRUE(CHelpers::EXEC_GetFunctionValue(call, html, "")) << call;
        return ledgertest::PageRows(html);
    }

    QString Person4()
    {
        return QString(Text("select concat_ws(' ', f, nullif(i, ''), nullif(o, '')) as str from tn where tn=4"));
    }

    // The demo's month of the storekeeper's food: this month.
    static std::pair<COleDateTime, COleDateTime> DemoMonth()
    {
        const QDate today = QDate::currentDate();
        return {COleDateTime(today.year(), today.month(), 1, 0, 0, 0),
                COleDateTime(today.year(), today.month(), today.daysInMonth(), 0, 0, 0)};
    }

    static QString Period(int from, int to)
    {
        const int y = QDate::currentDate().year();
        return QString("\"%1.03.%2\",\"%3.03.%2\"").arg(from, 2, 10, QChar('0')).arg(y).arg(to, 2, 10, QChar('0'));
    }
};

TEST_F(ScriptStatements, FoodStatementFilterOfTheChoice)
{
    const QString withKbk = " and ((deb0=1 and (kbk_deb=11 or kbk_deb=12)) or (deb0=2))";
    const struct {
        const char* what;
        std::vector<std::vector<QString>> sources;
        QString person;
        QString filter;  // "" refused
        QString refusal;
    } cases[] = {
        {"source 1 on two codes, source 2 whole", {{"1", "11,12", "x"}, {"2", "", "x"}}, "", withKbk, ""},
        {"the person compared as text", {{"1", "11, 12", "x"}, {"2", "", "x"}}, "4", withKbk + " and deb_sb2='4'", ""},
        {"an unchecked source left out", {{"1", "", "x"}, {"2", "", ""}}, "", " and ((deb0=1))", ""},
        {"no source", {{"1", "", ""}, {"2", "", ""}}, "", "", "Выберите источники финансирования"},
        {"a hostile KBK text", {{"1", "11,1 or 1=1", "x"}}, "", "",
         "Неверный список КБК источника 1: \"11,1 or 1=1\""},
        {"a person that is no number", {{"1", "", "x"}}, "4' or '1'='1", "", "Неверный табельный номер МОЛ"},
    };
    for (int route : {0, 1}) {
        CPrnPPPrixView* view = Open<CPrnPPPrixView>("prn_pp_prix", route);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(DMGtoStr(view->m_date1), GetDPV1()) << "the working period";
        EXPECT_EQ(DMGtoStr(view->m_date2), GetDPV2());
        view->m_editFil.SetWindowText(FormatText("%d", kBranch));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            scripts.calls.clear();
            SetSources(view, c.sources);
            view->m_editTn.SetWindowText(CString(c.person));
            afxtest::InteractionScript script;
            if (!c.refusal.isEmpty())
                script.message(c.refusal, IDOK);
            afxtest::click(view, IDOK);
            script.verify();
            if (c.filter.isEmpty()) {
                EXPECT_EQ(LastCall("ledmark_products"), QString());
                continue;
            }
            EXPECT_EQ(LastCall("ledmark_products"),
                      QString("%1(\"%2\",\"%3\",\"77\",\"%4\")")
                          .arg(route == 0 ? "ledmark_products_prixod" : "ledmark_products_rasxod",
                               QString(GetDPV1()), QString(GetDPV2()), c.filter));
            ledgertest::ShownReportText(*this);
        }
        afxtest::typeInto(view, IDC_PP_TN, "4");
        EXPECT_EQ(afxtest::text(view, IDC_PP_TN_NAME), QString(GetFio("4"))) << "the person's name beside";
        view->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
    }
}

TEST_F(ScriptStatements, FoodStatementPerProductAndDayWithRunningTotals)
{
    // Received by person 4 from source 1: the 2nd's two postings summed, the
    // surplus of the 7th; the 5th's receipt is of source 2.
    const auto received = Page(
        "test_food(false," + CString(Period(1, 31)) + ",\"77\",\" and ((deb0=1)) and deb_sb2='4'\")");
    const QStringList day2 = {"88001 Гречка (проба)", QDate(QDate::currentDate().year(), 3, 2).toString("dd.MM.yyyy"),
                              "15", "150.00", "15", "150.00"};
    EXPECT_NE(std::find(received.begin(), received.end(), day2), received.end());
    const QStringList total = {"Итого по продукту:", "16", "160.00", "", ""};
    EXPECT_NE(std::find(received.begin(), received.end(), total), received.end());
    const QStringList all = {"Всего:", "160.00", "", ""};
    EXPECT_NE(std::find(received.begin(), received.end(), all), received.end()) << "no sugar of person 5";
    // Issued: the filter turned to the credit side; the shortage is issued too.
    const auto issued =
        Page("test_food(true," + CString(Period(1, 31)) + ",\"77\",\" and ((deb0=1 and (kbk_deb=11))) and deb_sb2='4'\")");
    const QStringList issuedAll = {"Всего:", "35.00", "", ""};
    EXPECT_NE(std::find(issued.begin(), issued.end(), issuedAll), issued.end());
    // A filter that is not the form's is refused before it reaches a query.
    CString answer;
    EXPECT_TRUE(CHelpers::EXEC_GetFunctionValue(
        "test_food(false," + CString(Period(1, 31)) + ",\"77\",\" and (1=1) union select 1\")", answer, ""));
    EXPECT_EQ(answer, CString()) << "no page";
}

TEST_F(ScriptStatements, CollationSheetOfABranch)
{
    CPrnSlichVedView* view = Open<CPrnSlichVedView>("ПечатьСличВедом", 0);
    ASSERT_NE(view, nullptr);
    for (UINT id : {IDC_PRN_SOURCE, IDC_PRN_SOURCE_NAME, IDC_PRN_SOURCE_LABEL})
        EXPECT_FALSE(view->GetDlgItem(id)->IsWindowVisible()) << id;
    EXPECT_EQ(view->m_comboFil.GetItemData(view->m_comboFil.GetCurSel()), DWORD_PTR(-2)) << "Все";
    afxtest::click(view, IDOK);
    EXPECT_EQ(LastCall("PrnSlichVed("),
              QString("PrnSlichVed(\"%1\",\"%2\",-2)").arg(QString(GetDPV1()), QString(GetDPV2())));
    ledgertest::ShownReportText(*this);
    // March of branch 77: buckwheat of person 4 at the month's end 6 + 10 +
    // 5 + 4 - 3 + 1 - 0.5 = 22.5 for 225.00, the surplus 1 for 10.00, the
    // shortage 0.5 for 5.00; sugar of person 5 2 for 60.00.
    const auto rows = Page("test_sheet(" + CString(Period(1, 31)) + ",77)");
    const QStringList buckwheat = {"1", "88001 Гречка (проба)", "4 " + Person4(),
                                   "22.5", "225.00", "1", "10.00", "0.5", "5.00"};
    EXPECT_NE(std::find(rows.begin(), rows.end(), buckwheat), rows.end());
    const QStringList totals = {"Итого:", "", "285.00", "", "10.00", "", "5.00"};
    EXPECT_NE(std::find(rows.begin(), rows.end(), totals), rows.end());
    // Before the inventory's days nothing is surplus or short.
    const auto early = Page("test_sheet(" + CString(Period(1, 6)) + ",77)");
    const QStringList before = {"1", "88001 Гречка (проба)", "4 " + Person4(),
                                "22", "220.00", "0", "0.00", "0", "0.00"};
    EXPECT_NE(std::find(early.begin(), early.end(), before), early.end());
}

// The statements as the bookkeeper prints them on the demo year: the
// storekeeper's food of the working month and the collation sheet of branch 1.
TEST_F(ScriptStatements, PrintedOnTheDemoYear)
{
    // The demo's food documents again in this month (the template's may be
    // of the month it was made in): its postings went with the fixture's,
    // its documents go here, so that each stands once.
    Run("delete from ledmark_oper_by_hand where number like 'ПБ-%'");
    LoadDemoFiles({"976-ledger-food-statements-demo.sql"});
    for (int route : {0, 1}) {
        CPrnPPPrixView* view = Open<CPrnPPPrixView>("prn_pp_prix", route);
        ASSERT_NE(view, nullptr);
        view->m_date1 = DemoMonth().first;
        view->m_date2 = DemoMonth().second;
        view->UpdateData(FALSE);
        view->FillIfGrid();
        view->m_editFil.SetWindowText("");
        afxtest::typeInto(view, IDC_PP_TN, "4");
        Settle();
        EXPECT_TRUE(afxtest::grab(view->GetParentFrame())
                        .save(QString("%1/food_form_%2.png").arg(QCoreApplication::applicationDirPath()).arg(route)));
        afxtest::click(view, IDOK);
        ASSERT_EQ(ChildCount(), 2) << route;
        const ledgertest::SavedReport page =
            ledgertest::SaveShownReport(*this, QString("food_statement_%1.png").arg(route));
        EXPECT_TRUE(page.saved);
        EXPECT_TRUE(page.text.contains(route == 0 ? "Картофель" : "Молоко"));
        ledgertest::ShownReportText(*this);
        view->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
    }
    CPrnSlichVedView* sheet = Open<CPrnSlichVedView>("ПечатьСличВедом", 0);
    ASSERT_NE(sheet, nullptr);
    sheet->m_dateFrom = DemoMonth().first;
    sheet->m_dateTo = DemoMonth().second;
    sheet->UpdateData(FALSE);
    Settle();
    EXPECT_TRUE(afxtest::grab(sheet->GetParentFrame()).save(QCoreApplication::applicationDirPath() + "/collation_form.png"));
    afxtest::click(sheet, IDOK);
    const ledgertest::SavedReport page = ledgertest::SaveShownReport(*this, "collation_sheet.png");
    EXPECT_TRUE(page.saved);
    EXPECT_TRUE(page.text.contains("Сличительная ведомость"));
    EXPECT_TRUE(page.text.contains("350.00")) << "the butter short";
    EXPECT_TRUE(page.text.contains("100.00")) << "the potato surplus";
}

} // namespace
