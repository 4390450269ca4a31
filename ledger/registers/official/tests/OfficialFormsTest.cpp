// The official reporting forms over a small year checked by hand: where each
// form's print route sends its call (stand-in report files record what they
// get), what the forms refuse and remember, the figures the balance and the
// financial results are made of, and the pages of the reports.
#include "OfficialFormsFixture.h"

namespace {

using namespace officialtest;

// Returns nine figures for one period, source list and branch text, joined by spaces: the
// balance's 350 and 900 totals at the start, the same two at the end, the results' 010, 150 and
// 300, then source 1's own end total of 350 (0 when that column is absent) and 020 at the end. A
// refused choice returns "refused: " and its reason instead. The results come from a second
// reading of the figures, with 401 as the synthetic account and closing on.
const char* const kFigures = R"(
function test_figures(from, to, list, fils)
    local c, why = Ledger.form_choice(from, to, list, fils)
    if not c then return "refused: " .. why end
    local rows = Ledger.form_figures(c)
    local cols = Ledger.form_columns(c, rows, "source")
    local _, b = Ledger.balance_figures(rows, cols)
    local _, r = Ledger.results_figures(Ledger.form_figures(c, {synthetic = {"401"}, closing = true}), cols)
    local function v(x) return Ledger.money(x) end
    return table.concat({v(b["350"].values[1].total), v(b["900"].values[1].total), v(b["350"].values[2].total),
        v(b["900"].values[2].total), v(r["010"].values[1].total), v(r["150"].values[1].total),
        v(r["300"].values[1].total), v(b["350"].values[2].s1 or 0), v(b["020"].values[2].total)}, " ")
end
)";

TEST_F(OfficialForms, EachRouteSendsItsCommandToItsReport)
{
    StandInReports files;
    // Every call starts with the current year's first and last day, the default source list with
    // both sources checked and no KBK, and an empty branch text.
    const QString period = QString("\"%1\",\"%2\",\"1::;2::\",\"\"").arg(Day("01.01"), Day("31.12"));
    const QString form = "form";
    const struct {
        const char* document;
        int route;
        const char* file; // nullptr: the form's own report
        QString more;     // the arguments after the branch text
        // The title follows the edition, so prn_0503127 on routes 2 and 4 is titled 0503137.
        const char* title;
    } cases[] = {
        {"prn_0503121", 0, nullptr, "", "Форма 0503121"},
        {"prn_0503121", 1, "72n/0503121.extr", "", "Форма 0503121, 72n"},
        {"prn_0503121", 2, "128n/0503121.extr", "", "Форма 0503121, 128n"},
        {"prn_0503125", 0, "0503125.extr", "", "Форма 0503125"},
        {"prn_0503125", 1, "72n/0503125.extr", "", "Форма 0503125, 72n"},
        {"prn_0503125_08", 0, "72n/0503125.extr", ",\"030404000\"", "Форма 0503125 по счетам, 72n"},
        {"prn_0503125_08", 1, "128n/0503125.extr", ",\"030404000\"", "Форма 0503125 по счетам, 128n"},
        {"prn_0503127", 0, nullptr, ",1,0,1,1,1,1", "Форма 0503127"},
        {"prn_0503127", 1, "72n/0503127.extr", ",1,0,1,1,1,1", "Форма 0503127, 72n"},
        {"prn_0503127", 2, "72n/0503137.extr", ",1,0,1,1,1,1", "Форма 0503137, 72n"},
        {"prn_0503127", 3, "128n/0503127.extr", ",1,0,1,1,1,1", "Форма 0503127, 128n"},
        {"prn_0503127", 4, "128n/0503137.extr", ",1,0,1,1,1,1", "Форма 0503137, 128n"},
        {"prn_0503129", 0, "0503129.extr", "", "Форма 0503129"},
        {"prn_0503129", 3, "0503129.extr", "", "Форма 0503129"},
        {"prn_0503130_sb", 0, nullptr, ",0", "Форма 0503110"},
        {"prn_0503130_sb", 1, "72n/0503110.extr", ",0", "Форма 0503110, 72n"},
        {"prn_0503130_sb", 2, "128n/0503110.extr", ",0", "Форма 0503110, 128n"},
        {"prn_0503130", 0, nullptr, "", "Форма 0503130"},
        {"prn_0503130", 1, "72n/0503130.extr", "", "Форма 0503130, 72n"},
        {"prn_0503130", 2, "72n/0503130_.extr", "", "Форма 0503130, 72n"},
        {"prn_0503130", 3, "72n/0503230.extr", "", "Форма 0503230, 72n"},
        {"prn_0503130", 4, "72n/0503230_.extr", "", "Форма 0503230, 72n"},
        {"prn_0503130", 5, "128n/0503130_.extr", "", "Форма 0503130, 128n"},
        {"prn_0503130", 6, "128n/0503130.extr", "", "Форма 0503130, 128n"},
        {"prn_0503160", 0, nullptr, "", "Форма 0503160"},
        {"prn_0503168", 0, "0503160/0503168.extr", ",0", "Форма 0503168, 0503160"},
        {"prn_0503168", 1, "72n/0503168_.extr", ",0", "Форма 0503168, 72n"},
        {"prn_0503168", 2, "128n/0503168.extr", ",0", "Форма 0503168, 128n"},
        {"prn_0503169", 0, "0503160/0503169.extr", "", "Форма 0503169, 0503160"},
        {"prn_0503169", 1, "72n/0503169.extr", "", "Форма 0503169, 72n"},
        {"prn_0503169", 2, "128n/0503169.extr", "", "Форма 0503169, 128n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 route %2").arg(c.document).arg(c.route).toStdString());
        CPrnOfficialView* view = Open(c.document, c.route);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetDocument()->GetTitle(), CString(c.title));
        // This form refuses to print until an account is checked. Its first row, 0 304 04 000, is
        // what adds ,"030404000" to the expected call.
        if (auto* accounts = dynamic_cast<CPrn0503125_08View*>(view))
            accounts->m_accounts.SetBCheck(0, 1);
        scripts.calls.clear();
        afxtest::click(view, IDOK);
        Settle();
        // Takes the last call starting with PrepareTheReport( and clears the list for the next
        // case.
        const auto [call, context] = TakeCall();
        EXPECT_EQ(call, "PrepareTheReport(" + period + c.more + ")");
        EXPECT_EQ(context, c.file ? "Ext." + files.Path(c.file) : QString("Form.") + c.document);
        // Closes any report window this print opened, so windows do not pile up across cases.
        CloseReports(*this);
        view->GetParentFrame()->DestroyWindow();
        Settle();
    }
    // The stand-in got the call's texts as the form sent them.
    EXPECT_EQ(LastMessage(), QString("%1|%2|1::;2::|").arg(Day("01.01"), Day("31.12")));

    // A route the form has no report for says so and sends nothing.
    CPrnOfficialView* view = Open("prn_0503130", 9);
    // Route 9 lies past the routes 0 to 6 listed for prn_0503130. The view still opens, and the
    // refusal comes only when OK is pressed.
    ASSERT_NE(view, nullptr);
    {
        // Expects exactly this message box and answers it with OK. verify fails if it never
        // appeared.
        afxtest::InteractionScript script;
        script.message(QStringLiteral("Для формы 0503130 нет отчета варианта печати 9"), IDOK);
        afxtest::click(view, IDOK);
        script.verify();
    }
    EXPECT_EQ(TakeCall().first, QString());
}

// The refusals come in order, accounts first and then sources, and each puts the focus on the grid
// at fault.
TEST_F(OfficialForms, AccountsOf0503125AreCheckedBeforeItPrints)
{
    StandInReports files;
    auto* view = Open<CPrn0503125_08View>("prn_0503125_08", 0);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->m_accounts.GetNRows(), 5);
    EXPECT_EQ(view->m_accounts.GetCellValue(0, 0), CString("0 304 04 000"));
    {
        afxtest::InteractionScript script;
        script.message(QStringLiteral("Выберите счет"), IDOK);
        afxtest::click(view, IDOK);
        script.verify();
        EXPECT_EQ(CWnd::GetFocus(), &view->m_accounts);
    }
    view->m_accounts.SetBCheck(0, 1);
    view->m_accounts.SetBCheck(2, 1);
    // Accounts are now checked but every source is unchecked, so the source check is the one that
    // refuses.
    view->m_grid.SetBCheckAll(0);
    {
        afxtest::InteractionScript script;
        script.message(QStringLiteral("Выберите источники финансирования"), IDOK);
        afxtest::click(view, IDOK);
        script.verify();
        EXPECT_EQ(CWnd::GetFocus(), &view->m_grid);
    }
    EXPECT_EQ(TakeCall().first, QString()) << "nothing printed";
    view->m_grid.SetBCheck(0, 1);
    afxtest::click(view, IDOK);
    Settle();
    // Only source 1 is checked, giving "1::". Rows 0 and 2 go out as codes without spaces joined
    // by a comma, so 0 304 04 000 becomes 030404000.
    EXPECT_EQ(TakeCall().first,
              QString("PrepareTheReport(\"%1\",\"%2\",\"1::\",\"\",\"030404000,040101180\")").arg(Day("01.01"), Day("31.12")));
}

TEST_F(OfficialForms, QuotedTextsReachTheReportExactlyAndAreRefusedAsCodes)
{
    const QString branches = QStringLiteral("1\"2\\3");
    const QString kbk = QStringLiteral("5\"\\6");
    {
        // Scoped to this block, so the program folder is restored before the form's own report is
        // tried below.
        StandInReports files;
        CPrnOfficialView* view = Open("prn_0503130", 1);
        ASSERT_NE(view, nullptr);
        view->m_editFil.SetWindowText(CString(branches));
        view->m_grid.SetCellValue(2, 0, CString(kbk));
        afxtest::click(view, IDOK);
        Settle();
        // Shows "|"-joined arguments: the two days, the source list with the KBK inside source 1's
        // entry, and the branches last.
        EXPECT_EQ(LastMessage(), QString("%1|%2|1:%3:;2::|%4").arg(Day("01.01"), Day("31.12"), kbk, branches));
        EXPECT_EQ(RememberedPrintBranches(), CString(branches));
        view->GetParentFrame()->DestroyWindow();
    }
    // The form's own report refuses them as codes, naming the text.
    CPrnOfficialView* view = Open("prn_0503130", 0);
    ASSERT_NE(view, nullptr);
    // Count before the refused prints; none of them may add a window.
    const int windows = ChildCount();
    afxtest::click(view, IDOK);
    Settle();
    // The newly opened form starts with the remembered branch text, so this print is refused on
    // branches before any KBK is looked at.
    EXPECT_EQ(LastMessage(), QString("Неверный список филиалов \"%1\"").arg(branches));
    view->m_editFil.SetWindowText("");
    // With the branches cleared, the KBK is what gets refused, named inside the whole source list.
    view->m_grid.SetCellValue(2, 0, CString(kbk));
    afxtest::click(view, IDOK);
    Settle();
    EXPECT_EQ(LastMessage(), QString("Неверный список источников финансирования \"1:%1:;2::\"").arg(kbk));
    // No source checked: no figures, no form.
    view->m_grid.SetBCheckAll(0);
    afxtest::click(view, IDOK);
    Settle();
    EXPECT_EQ(LastMessage(), QStringLiteral("Выберите источники финансирования"));
    EXPECT_EQ(ChildCount(), windows);
}

TEST_F(OfficialForms, FormsRememberTheLastBranchesAndTheEconomicCodesPerRoute)
{
    StandInReports files;
    CPrnOfficialView* view = Open("prn_0503169", 1);
    ASSERT_NE(view, nullptr);
    // Prints twice; only the second branch text, "2,3", is remembered.
    for (const char* branches : {"1", "2,3"}) {
        view->m_editFil.SetWindowText(branches);
        afxtest::click(view, IDOK);
        Settle();
    }
    EXPECT_EQ(RememberedPrintBranches(), CString("2,3"));
    view->GetParentFrame()->DestroyWindow();

    // "Раскрывать ЭКР" is kept per route (and project type); the second KBK
    // shows for the two 0503127 files only.
    const struct {
        int route;
        bool secondKbk;
    } routes[] = {{0, false}, {1, true}, {2, false}, {3, true}, {4, false}};
    for (const auto& r : routes) {
        SCOPED_TRACE(r.route);
        auto* form = Open<CPrn0503127View>("prn_0503127", r.route);
        ASSERT_NE(form, nullptr);
        // There are always four columns. Column 3 holds the second KBK and is hidden on routes 0,
        // 2 and 4.
        EXPECT_EQ(form->m_grid.GetNCols(), 4);
        EXPECT_EQ(form->m_grid.GetColHidden(3) == 0, r.secondKbk);
        EXPECT_EQ(form->m_bEkr, 1);
        form->GetParentFrame()->DestroyWindow();
        Settle();
    }
    auto* form = Open<CPrn0503127View>("prn_0503127", 1);
    ASSERT_NE(form, nullptr);
    afxtest::setChecked(form, IDC_OF_EXPAND, false);
    afxtest::setChecked(form, IDC_OF_304_05, true);
    afxtest::click(form, IDOK);
    Settle();
    // The first two of the six flags follow EXPAND and 304 05, so the default ",1,0,1,1,1,1" seen
    // in the route test becomes ",0,1,1,1,1,1".
    EXPECT_TRUE(TakeCall().first.endsWith(",0,1,1,1,1,1)"));
    form->GetParentFrame()->DestroyWindow();
    Settle();
    // Route 1 reopens with the 0 its print stored, while route 3 keeps 1.
    EXPECT_EQ(Open<CPrn0503127View>("prn_0503127", 1)->m_bEkr, 0);
    EXPECT_EQ(Open<CPrn0503127View>("prn_0503127", 3)->m_bEkr, 1);
    // Stored in the section "forma127", the project type, "_" and the route, under the key "ekr".
    EXPECT_EQ(AfxGetApp()->GetProfileInt(FormatText("forma127%ld_1", g_lProjectType), "ekr", -1), 0);
}

TEST_F(OfficialForms, FiguresOfTheBalanceAndTheResultsAgreeWithThePostings)
{
    ASSERT_TRUE(scripts.Define(kFigures));
    const struct {
        const char* name;
        const char* list;
        const char* figures;
    } cases[] = {
        // Start: 1000 of fixed assets and 500 on the account against 304 05.
        // End: source 1 has 900 net of depreciation, 300 on the account and
        // 50 in the cash desk, source 2 a debtor of 400; income 50 + 400,
        // expenses 300 + 100 + 150. Assets equal liabilities at both dates.
        {"both sources", "1::;2::", "1500.00 1500.00 1650.00 1650.00 450.00 550.00 -100.00 1250.00 100.00"},
        {"source 2 unchecked", "1::", "1500.00 1500.00 1250.00 1250.00 50.00 400.00 -350.00 1250.00 100.00"},
        {"source 1 on KBK 5 only, source 2 whole", "1:5:;2::",
         "1500.00 1500.00 1600.00 1600.00 400.00 550.00 -150.00 1200.00 100.00"},
        {"source 1 on KBK 6 only", "1:6:", "0.00 0.00 50.00 50.00 50.00 0.00 50.00 50.00 0.00"},
        {"a branch without postings", "1::;2::", nullptr},
        {"nothing checked", "", "refused: Выберите источники финансирования"},
        {"a code that is no number", "1:5 or 1=1:", "refused: Неверный список источников финансирования \"1:5 or 1=1:\""},
    };
    // Traces: "1::" drops source 2, so the end is source 1's 1250, with income 50 against 300 +
    // 100 of expenses, a result of -350. "1:5:" leaves out the 50 on KBK 6, giving 1600, income
    // 400 and -150. "1:6:" keeps only the cash desk's 50, with no opening.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every fixture posting is on branch 1, so branch "2" yields nine zeros.
        if (!c.figures)
            EXPECT_EQ(Figures(c.list, "2"), CString("0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"));
        else
            EXPECT_EQ(Figures(c.list), CString(c.figures));
    }
}

TEST_F(OfficialForms, ColumnsByKbkStandInOneOrderOnEveryServer)
{
    // An off-balance receipt of source 1 without KBK beside the one on KBK 5,
    // on the first account of the source: the column without KBK comes first
    // in its source (the columns stand in the order of the figures' rows), and
    // line 010 takes each column's own sum.
    Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, kbk_deb, s, fil_id) values "
                   "(950, 1, '%d-03-05', '1', '017', '00', '000', null, 100, 1)",
                   Year()));
    ASSERT_TRUE(scripts.Define(R"(
function test_kbk_columns(from, to, list, fils)
    local c = Ledger.form_choice(from, to, list, fils)
    local rows = Ledger.form_figures(c)
    local columns = Ledger.form_columns(c, rows, "kbk")
    local _, lines = Ledger.balance_figures(rows, columns)
    local shown = {}
    for _, column in ipairs(columns) do
        shown[#shown + 1] = column.key .. "=" .. Ledger.money(lines["010"].values[2][column.key])
    end
    return table.concat(shown, " ")
end
)"));
    CString result;
    CHelpers::EXEC_GetFunctionValue(FormatText("test_kbk_columns(\"%s\",\"%s\",\"1::;2::\",\"\")",
                                               MakeParam(ThisYear("01.01")), MakeParam(ThisYear("31.12"))),
                                    result, "");
    // Only source 1 on KBK 5 carries 010 at the end, its 1000 of fixed assets. The column without
    // KBK is still there, first within source 1.
    EXPECT_EQ(result, CString("s1k=0.00 s1k5=1000.00 s1k6=0.00 s2k7=0.00"));
}

// Prints each edition from the built report files and looks for the form code, the edition's
// heading, a figure and both signature lines.
TEST_F(OfficialForms, ReportsPrintTheirEditions)
{
    // Points the program folder at VORNAL_BIN, where the build copies the report files, for the
    // rest of the test.
    BuiltReports folder;
    const struct {
        const char* document;
        int route;
        const char* code;
        const char* heading;
        const char* figure;
    } cases[] = {
        {"prn_0503130", 0, "0503130", "БАЛАНС ГЛАВНОГО РАСПОРЯДИТЕЛЯ", "1650.00"},
        {"prn_0503130", 1, "0503130", "приказ Минфина России № 72н", "1650.00"},
        {"prn_0503130", 2, "0503130", "БАЛАНС ГЛАВНОГО РАСПОРЯДИТЕЛЯ", "1650.00"},
        {"prn_0503130", 3, "0503230", "БАЛАНС ИСПОЛНЕНИЯ СМЕТЫ", "1650.00"},
        {"prn_0503130", 4, "0503230", "БАЛАНС ИСПОЛНЕНИЯ СМЕТЫ", "1650.00"},
        {"prn_0503130", 5, "0503130", "приказ Минфина России № 128н", "1650.00"},
        {"prn_0503130", 6, "0503130", "приказ Минфина России № 128н", "1650.00"},
        {"prn_0503121", 0, "0503121", "ОТЧЕТ О ФИНАНСОВЫХ РЕЗУЛЬТАТАХ ДЕЯТЕЛЬНОСТИ", "-100.00"},
        {"prn_0503121", 1, "0503121", "приказ Минфина России № 72н", "-100.00"},
        {"prn_0503121", 2, "0503121", "приказ Минфина России № 128н", "-100.00"},
        {"prn_0503130_sb", 0, "0503110", "СПРАВКА ПО ЗАКЛЮЧЕНИЮ СЧЕТОВ", "1 401 02 000"},
        {"prn_0503130_sb", 1, "0503110", "приказ Минфина России № 72н", "2 401 01 000"},
        {"prn_0503130_sb", 2, "0503110", "приказ Минфина России № 128н", "400.00"},
        {"prn_0503160", 0, "0503160", "ПОЯСНИТЕЛЬНАЯ ЗАПИСКА", "Раздел 5. Прочие вопросы"},
    };
    // Figures come from the fixture year: 1650 is the end assets and -100 the result, as in
    // kFigures' "both sources" case.
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 route %2").arg(c.document).arg(c.route).toStdString());
        CPrnOfficialView* view = Open(c.document, c.route);
        ASSERT_NE(view, nullptr);
        afxtest::click(view, IDOK);
        Settle();
        ASSERT_NE(Active<CReportView>(), nullptr);
        const QString text = ledgertest::ShownReportText(*this);
        for (const char* part : {c.code, c.heading, c.figure, "Главный бухгалтер", "Руководитель"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
        view->GetParentFrame()->DestroyWindow();
        Settle();
    }
    // The balance saved as the user saves it: across the sheet.
    CPrnOfficialView* view = Open("prn_0503130", 0);
    ASSERT_NE(view, nullptr);
    afxtest::click(view, IDOK);
    Settle();
    // Reports whether the file was saved, its page count, whether it lies across the sheet, and
    // how many colours it uses.
    const ledgertest::SavedReport report = ledgertest::SaveShownReport(*this, QStringLiteral("official_0503130.png"));
    EXPECT_TRUE(report.saved);
    EXPECT_GE(report.pages, 1);
    EXPECT_TRUE(report.across);
    EXPECT_GT(report.colours, 2);
}

// Replaces the fixture's postings with the demo year, checks that the year balances, then prints
// five reports, each holding its own figure.
TEST_F(OfficialForms, TheDemoYearBalancesAndPrints)
{
    Run("delete from ledmark_provodki");
    LoadDemoYear();
    ASSERT_TRUE(scripts.Define(kFigures));
    const QStringList figures = Figures("1::;2::").ToQString().split(' ');
    // All nine figures must be present before indexing; a refusal would come back as one text.
    ASSERT_EQ(figures.size(), 9) << figures.join(' ').toStdString();
    EXPECT_EQ(figures[0], figures[1]) << "assets and liabilities at the start";
    EXPECT_EQ(figures[2], figures[3]) << "assets and liabilities at the end";
    EXPECT_NE(figures[2], "0.00");
    EXPECT_NE(figures[4], "0.00") << "income";
    EXPECT_NE(figures[5], "0.00") << "expenses";
    BuiltReports folder;
    const struct {
        const char* document;
        int route;
        const char* picture;
        const char* figure;
    } cases[] = {
        {"prn_0503130", 0, "demo_0503130.png", nullptr},
        {"prn_0503130", 2, "demo_0503130_kbk.png", nullptr},
        {"prn_0503121", 0, "demo_0503121.png", nullptr},
        {"prn_0503130_sb", 1, "demo_0503110.png", "1 401 02 000"},
        {"prn_0503160", 0, "demo_0503160.png", "Раздел 1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        CPrnOfficialView* view = Open(c.document, c.route);
        ASSERT_NE(view, nullptr);
        afxtest::click(view, IDOK);
        Settle();
        // The report's window is named as the form, whichever edition's file printed it.
        auto* shown = Active<CReportView>();
        ASSERT_NE(shown, nullptr);
        CString caption;
        shown->GetParentFrame()->GetWindowText(caption);
        EXPECT_EQ(caption, view->Title());
        const ledgertest::SavedReport report = ledgertest::SaveShownReport(*this, QString::fromUtf8(c.picture));
        EXPECT_TRUE(report.saved);
        EXPECT_GE(report.pages, 1);
        // Without a given figure, 0503121 must show the result at index 6 and the balances must
        // show the end assets at index 2.
        const QString expected = c.figure ? QString::fromUtf8(c.figure) : figures[c.document == QString("prn_0503121") ? 6 : 2];
        EXPECT_TRUE(report.text.contains(expected)) << expected.toStdString() << "\n" << report.text.toStdString();
        CloseReports(*this);
        view->GetParentFrame()->DestroyWindow();
        Settle();
    }
}

// Opens route 1 of five forms and saves a grab of each beside the program; nothing is compared.
TEST_F(OfficialForms, PictureOfEachParameterForm)
{
    for (const char* document : {"prn_0503130", "prn_0503125_08", "prn_0503127", "prn_0503130_sb", "prn_0503168"}) {
        SCOPED_TRACE(document);
        CPrnOfficialView* view = Open(document, 1);
        ASSERT_NE(view, nullptr);
        Settle();
        const QImage picture = afxtest::grab(view->GetParentFrame());
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/official_" + document + ".png"));
    }
}

} // namespace
