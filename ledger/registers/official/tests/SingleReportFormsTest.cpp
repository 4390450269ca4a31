// The forms that print one report each: the account card 0504051 (its kinds
// of subconto, refusals, remembered choice and card), the statutory main book
// through its file and the bank regulation report 0503126 with its table.
#include "CPrn0504051View.h"
#include "CPrnGlKnigaView.h"
#include "CReglMesBankView.h"
#include "OfficialFormsFixture.h"
#include "TurnoverControls.h"

namespace {

using namespace officialtest;

const char* const kCard = R"(
function test_card(from, to, account, kbk, code, dimension, fils)
    local c, why = Ledger.card_choice(from, to, account, kbk, code, dimension, fils)
    if not c then return "refused: " .. why end
    local card = Ledger.card_figures(c)
    local v = Ledger.money
    return table.concat({v(card.opening), v(card.debit), v(card.credit), v(card.closing), card.count}, " ")
end
function test_card_page(...)
    return Ledger.card_report(...)
end
)";

class SingleReportForms : public OfficialForms {
protected:
    void SetUp() override
    {
        OfficialForms::SetUp();
        // Accounts of the card's kinds: one book on three dimensions, two
        // books whose names begin alike ("Подразделения склада" and
        // "Подразделения"), no book at all.
        Run("delete from spr_plan_sch where col0=0 and col1 in ('901', '902', '903')");
        Run("insert into spr_plan_sch (col0, col1, col2, col3, name, sb1, sb2, sb3) values "
            "(0, '901', '00', '000', 'Одна книга', 4, 4, 4), (0, '902', '00', '000', 'Две книги', 160, 8, 0), "
            "(0, '903', '00', '000', 'Без книг', 0, 0, 0)");
        for (const char* key : {"sch", "sb_type", "sb"})
            AfxGetApp()->WriteProfileString(CPrn0504051View::kSection, key, nullptr);
        AfxGetApp()->WriteProfileString("constants", CReglMesBankView::kTableKey, nullptr);
    }

    template <class View>
    View* OpenForm(const char* document)
    {
        EXPECT_EQ(CHelpers::FN_OpenDocument0(document, 0, nullptr), 1) << document;
        return Active<View>();
    }

    // Postings of the accountable persons' account 208 34 of the fixture's
    // year: person 7 takes 1000 last December and 500 in February on KBK 5,
    // 50 in March on KBK 6, reports 300 in February and 200 in April in
    // branch 2; person 8 takes 999.
    void AddCardPostings()
    {
        const int y = Year(), p = Year() - 1;
        const struct {
            QDate d;
            bool taken; // 208 34 on the debit side
            const char* code;
            double s;
            int kbk, fil;
        } lines[] = {
            {QDate(p, 12, 15), true, "7", 1000, 5, 1}, {QDate(y, 2, 1), true, "7", 500, 5, 1},
            {QDate(y, 2, 10), false, "7", 300, 5, 1},  {QDate(y, 3, 5), true, "8", 999, 5, 1},
            {QDate(y, 3, 6), true, "7", 50, 6, 1},     {QDate(y, 4, 1), false, "7", 200, 5, 2},
        };
        int id = 950;
        for (const auto& l : lines) {
            const CString person = FormatText("'1','208','34','%s','%s',%d", l.taken ? "560" : "660", l.code, l.kbk);
            const CString cash = FormatText("'1','201','04','%s',null,%d", l.taken ? "610" : "510", l.kbk);
            Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, deb_sb1, kbk_deb, "
                           "kred0, kred1, kred2, kred3, kred_sb1, kbk_kred, s, prim, fil_id) values (%d, 1, '%s', "
                           "%s, %s, %.2f, 'Подотчетная сумма', %d)",
                           id++, qPrintable(l.d.toString("yyyy-MM-dd")),
                           (l.taken ? person : cash).GetString(), (l.taken ? cash : person).GetString(), l.s, l.fil));
        }
    }

    static QStringList Kinds(CPrn0504051View* view)
    {
        QStringList kinds;
        for (int i = 0; i < view->m_kinds.GetCount(); ++i) {
            CString text;
            view->m_kinds.GetLBText(i, text);
            kinds << QString("%1:%2").arg(text.ToQString()).arg(view->m_kinds.GetItemData(i));
        }
        return kinds;
    }
};

// Opens the card form and checks the defaults of a first opening, the kind list for an account
// with one book, one with two books and one with none, and each refusal. It then prints one
// choice, checks how the print call carries it, and reopens the form to find that choice again.
TEST_F(SingleReportForms, TheCardOffersEachBookOnceAndRefusesWhatItCannotPrint)
{
    StandInReports files;
    // OpenForm only expects the opening to succeed, so this ASSERT is what stops the test when no
    // card view is active.
    auto* view = OpenForm<CPrn0504051View>("prn_0504051");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument()->GetTitle(), CString("Карточка учета 0504051"));
    // First opening: the accountable persons' account on its first dimension.
    CString account;
    view->m_editAccount.GetWindowText(account);
    // The account is shown as nine digits with a leading 0 as its source digit.
    EXPECT_EQ(account, CString("020800000"));
    EXPECT_EQ(view->ChosenDimension(), 1);
    EXPECT_EQ(Kinds(view), QStringList({"Сотрудники:1", "ЭКР:2"}));

    const struct {
        const char* account;
        QStringList kinds;
    } accounts[] = {
        {"090100000", {"Контрагенты:1"}},
        {"090200000", {"Подразделения склада:1", "Подразделения:2"}},
        {"090300000", {}},
    };
    // Setting the account text alone is enough to rebuild the kind list. When the account has no
    // book, nothing is left to choose and ChosenDimension falls to 0.
    for (const auto& a : accounts) {
        SCOPED_TRACE(a.account);
        view->m_editAccount.SetWindowText(a.account);
        EXPECT_EQ(Kinds(view), a.kinds);
        EXPECT_EQ(view->ChosenDimension(), a.kinds.isEmpty() ? 0 : 1);
    }

    // Each refusal names what is missing, puts the focus there and prints nothing.
    const struct {
        const char* account;
        int kind; // the entry chosen, -1 none
        const char* code;
        const char* message;
        UINT focus;
    } refusals[] = {
        {"", -1, "7", "Укажите номер счета", IDC_CARD_ACCOUNT},
        {"090300000", -1, "7", "Укажите вид субконто", IDC_CARD_SB_KIND},
        {"020800000", 0, "", "Укажите код субконто", IDC_CARD_SB},
        {"020800000", 0, "7) or (1=1", "Укажите код субконто", IDC_CARD_SB},
        {"020800000", 0, "-7", "Укажите код субконто", IDC_CARD_SB},
    };
    // Each case sets the account, picks an entry only when kind >= 0, sets the code and presses
    // OK. The script answers the expected message box with OK, and verify fails if the text
    // differs or no box comes. A code with extra text and a negative code are refused just like an
    // empty one.
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.message + std::string(" ") + r.code);
        view->m_editAccount.SetWindowText(r.account);
        if (r.kind >= 0)
            view->m_kinds.SetCurSel(r.kind);
        view->m_editSb.SetWindowText(r.code);
        afxtest::InteractionScript script;
        script.message(QString::fromUtf8(r.message), IDOK);
        afxtest::click(view, IDOK);
        script.verify();
        // Each refusal must leave the focus on the control that lacks a value.
        EXPECT_EQ(CWnd::GetFocus(), view->GetDlgItem(r.focus));
    }
    // None of the five refusals may reach the report, so no print call is recorded.
    EXPECT_EQ(TakeCall().first, QString()) << "nothing printed";

    // Code 15 of dimension 2: the code bare, the texts quoted and escaped.
    view->m_editAccount.SetWindowText("020800000");
    view->m_kinds.SetCurSel(1);
    // Spaces around the code are dropped: the call gets 15 as a bare number, and the reopened form
    // shows "15".
    view->m_editSb.SetWindowText(" 15 ");
    // The KBK holds a double quote. The call escapes it as \" inside its quoted argument, while
    // the message below carries it raw.
    view->m_editKbk.SetWindowText("5\"6");
    view->m_editFils.SetWindowText("1,2");
    afxtest::click(view, IDOK);
    Settle();
    const auto [call, context] = TakeCall();
    // The call's arguments come in this order: from, to, account, KBK, code, dimension, branches.
    // Only the code and the dimension are unquoted.
    EXPECT_EQ(call, QString("PrepareTheReport(\"%1\",\"%2\",\"020800000\",\"5\\\"6\",15,2,\"1,2\")")
                        .arg(DMGtoStr(view->m_dateFrom).ToQString(), DMGtoStr(view->m_dateTo).ToQString()));
    EXPECT_EQ(context, "Ext." + files.Path("0504051.extr"));
    // The message repeats the same seven values joined by |, with no quotes or escapes.
    EXPECT_EQ(LastMessage(), QString("%1|%2|020800000|5\"6|15|2|1,2")
                                 .arg(DMGtoStr(view->m_dateFrom).ToQString(), DMGtoStr(view->m_dateTo).ToQString()));
    // The reports and the form's frame are closed, so the next OpenForm builds a new view that
    // must read the choice back from the profile.
    CloseReports(*this);
    view->GetParentFrame()->DestroyWindow();
    Settle();

    // The choice comes back at the next opening.
    view = OpenForm<CPrn0504051View>("prn_0504051");
    ASSERT_NE(view, nullptr);
    view->m_editAccount.GetWindowText(account);
    CString code, branches;
    view->m_editSb.GetWindowText(code);
    view->m_editFils.GetWindowText(branches);
    EXPECT_EQ(account, CString("020800000"));
    // The reopened form shows dimension 2, because entry 1 of the list was chosen before printing.
    EXPECT_EQ(view->ChosenDimension(), 2);
    EXPECT_EQ(code, CString("15"));
    EXPECT_EQ(branches, CString("1,2"));
    EXPECT_EQ(RememberedPrintBranches(), CString("1,2"));
}

// Runs test_card for person 7 on 020834000 over the whole year. The opening is 1000 from December,
// debit 500 + 50 = 550 and credit 300 + 200 = 500, so the closing is 1000 + 550 - 500 = 1050 over
// four postings. KBK 5 drops the 50 posted on KBK 6. Branch 1 drops the 200 of branch 2, giving
// 1000 + 550 - 300 = 1250.
TEST_F(SingleReportForms, TheCardClosesOnItsOpeningPlusTurnovers)
{
    AddCardPostings();
    ASSERT_TRUE(scripts.Define(kCard));
    const QString from = Day("01.01"), to = Day("31.12");
    const struct {
        const char* name;
        const char* kbk;
        const char* fils;
        const char* code;
        const char* figures; // opening, debit, credit, closing, postings
    } cases[] = {
        {"every KBK and branch", "", "", "7", "1000.00 550.00 500.00 1050.00 4"},
        {"KBK 5", "5", "", "7", "1000.00 500.00 500.00 1000.00 3"},
        {"branch 1", "", "1", "7", "1000.00 550.00 300.00 1250.00 3"},
        {"another person", "", "", "8", "0.00 999.00 0.00 999.00 1"},
        {"nobody's code", "", "", "9", "0.00 0.00 0.00 0.00 0"},
        {"a KBK that is no number", "5 or 1=1", "", "7", "refused: Неверный КБК \"5 or 1=1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString result;
        // The KBK and the branch list go in as quoted texts, the code bare and the dimension
        // always 1. So code 9, which no posting carries, must give zeros and a count of 0.
        CHelpers::EXEC_GetFunctionValue(FormatText("test_card(\"%s\",\"%s\",\"020834000\",\"%s\",%s,1,\"%s\")",
                                                   qPrintable(from), qPrintable(to), MakeParam(c.kbk), c.code,
                                                   MakeParam(c.fils)),
                                        result, "");
        EXPECT_EQ(result, CString(c.figures));
    }
    // The page: its form code, the balances and the month's turnovers.
    CString page;
    // The page for person 7 over the whole year, with every KBK and branch, is the case whose
    // closing is 1050.
    CHelpers::EXEC_GetFunctionValue(
        FormatText("test_card_page(\"%s\",\"%s\",\"020834000\",\"\",7,1,\"\")", qPrintable(from), qPrintable(to)),
        page, "");
    for (const char* part : {"0504051", "КАРТОЧКА УЧЕТА", "1000.00", "1050.00", "Обороты за февраль", "Главный бухгалтер"})
        EXPECT_TRUE(page.ToQString().contains(QString::fromUtf8(part))) << part;
    // The account of every source is printed without a source digit: there is no source 0.
    EXPECT_TRUE(page.ToQString().contains(QStringLiteral("Счет:</td><td><b>208 34 000</b>")));
    // The account appears only with its source digit dropped; no form with a leading 0 is printed.
    EXPECT_FALSE(page.ToQString().contains(QStringLiteral("0 208 34 000")));
    // Taken and reported amounts stand in the order of their dates, the two
    // sides of the account interleaved.
    qsizetype last = -1;
    for (const char* day : {"01.02", "10.02", "06.03", "01.04"}) {
        const qsizetype at = page.ToQString().indexOf(QString("<td nowrap>%1.%2</td>").arg(day).arg(Year()));
        EXPECT_GT(at, last) << day;
        last = at;
    }
    EXPECT_EQ(HtmlFault(page.ToQString()), QString());
}

// Checks that one day's postings are ordered by document and then by line, whatever order they
// were inserted in. A line with 208 34 on both sides is listed twice, debit first.
TEST_F(SingleReportForms, TheCardListsADaysPostingsByDocumentAndLineEachOnItsSide)
{
    // One day of person 7's account, entered out of order: a report of
    // document 961, an advance and a report of document 960 (line 2 before
    // line 1), and document 962 moving the advance to another KBK, 208 34 on
    // both sides of one line; document 963 takes and gives back through the
    // same cash account.
    const struct {
        int id, npp;
        const char* debit;
        const char* credit;
        double s;
    } lines[] = {
        {961, 1, "'1','201','04','510',null", "'1','208','34','660','7'", 11},
        {960, 2, "'1','208','34','560','7'", "'1','201','04','610',null", 22},
        {960, 1, "'1','201','04','510',null", "'1','208','34','660','7'", 33},
        {962, 1, "'1','208','34','560','7'", "'1','208','34','660','7'", 44},
        {963, 1, "'1','208','34','560','7'", "'1','201','04','510',null", 55},
        {963, 2, "'1','201','04','510',null", "'1','208','34','660','7'", 66},
    };
    // Every line is dated 20 May of the fixture's year, in branch 1, with no KBK columns filled.
    for (const auto& l : lines)
        Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, deb_sb1, kred0, kred1, "
                       "kred2, kred3, kred_sb1, s, prim, fil_id) values (%d, %d, '%d-05-20', %s, %s, %.2f, "
                       "'Подотчетная сумма', 1)",
                       l.id, l.npp, Year(), l.debit, l.credit, l.s));
    ASSERT_TRUE(scripts.Define(kCard));
    const QString day = Day("20.05");
    CString page;
    CHelpers::EXEC_GetFunctionValue(
        FormatText("test_card_page(\"%s\",\"%s\",\"020834000\",\"\",7,1,\"\")", qPrintable(day), qPrintable(day)),
        page, "");
    // Row templates: a debit row has its amount in the first column and a dash in the second; a
    // credit row is the reverse.
    const QString debit = "<td align=\"right\" nowrap>%1</td><td align=\"right\" nowrap>-</td></tr>";
    const QString credit = "<td align=\"right\" nowrap>-</td><td align=\"right\" nowrap>%1</td></tr>";
    // Document 960 line 1, its line 2, document 961, 962's debit before its
    // credit, then 963's two lines, each on its side.
    const QString rows[] = {credit.arg("33.00"), debit.arg("22.00"), credit.arg("11.00"), debit.arg("44.00"),
                            credit.arg("44.00"), debit.arg("55.00"), credit.arg("66.00")};
    const QString text = page.ToQString();
    qsizetype last = -1;
    // Each row is searched only after the previous match, so the rows must appear in exactly this
    // order. A missing row gives -1 and fails EXPECT_GT.
    for (const QString& row : rows) {
        const qsizetype at = text.indexOf(row, last + 1);
        EXPECT_GT(at, last) << qPrintable(row);
        last = at;
    }
    // The month's turnovers: 22 + 44 + 55 taken, 33 + 11 + 44 + 66 reported.
    EXPECT_TRUE(text.contains(QString("<i>Обороты за май %1</i></td><td align=\"right\" nowrap>121.00</td>"
                                      "<td align=\"right\" nowrap>154.00</td>")
                                  .arg(Year())));
}

// For each case sets the source entry, the check box, the KBK and branch "1", then presses OK. The
// Prn call must carry the dates, the branches, the KBK quoted with its inner quote escaped, the
// source entry number, and 1 or 0 for the check box.
TEST_F(SingleReportForms, TheMainBookFileGetsTheFormsChoice)
{
    StandInReports files;
    auto* view = OpenForm<CPrnGlKnigaView>("prn_gl_kniga");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument()->GetTitle(), CString("Главная книга (отчетная форма)"));
    const struct {
        int source;
        bool kosgu;
        const char* kbk;
        const char* more;
    } cases[] = {
        {0, false, "", "\"\",0,0"},
        {2, true, "3,4", "\"3,4\",2,1"},
        {4, false, "1\"2", "\"1\\\"2\",4,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.more);
        static_cast<CComboBox*>(view->GetDlgItem(IDC_OSV_SOURCE))->SetCurSel(c.source);
        afxtest::setChecked(view, IDC_OSV_EXPAND, c.kosgu);
        view->m_editKbk.SetWindowText(c.kbk);
        view->m_editFils.SetWindowText("1");
        afxtest::click(view, IDOK);
        Settle();
        const auto [call, context] = TakeCall("Prn(");
        EXPECT_EQ(call, QString("Prn(\"%1\",\"%2\",\"1\",%3)")
                            .arg(DMGtoStr(view->m_dateFrom).ToQString(), DMGtoStr(view->m_dateTo).ToQString(), c.more));
        EXPECT_EQ(context, "Ext." + files.Path("gl_kniga.extr"));
        // The reports are closed after each case, so the next case's call is the one taken.
        CloseReports(*this);
    }
}

// Prints the bank report once with an edited table, then reopens the form and expects the same
// table back, quote included.
TEST_F(SingleReportForms, TheBankTableIsKeptFromOnePrintToTheNext)
{
    StandInReports files;
    auto* view = OpenForm<CReglMesBankView>("regl_mes_bank");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument()->GetTitle(), CString("Отчет 0503126"));
    // An empty profile: the treasury account alone, nine empty rows.
    ASSERT_EQ(view->m_grid.GetNRows(), 10);
    EXPECT_EQ(view->m_grid.GetCellValue(0, 0), CString("220101000"));
    for (long row = 1; row < 10; ++row)
        EXPECT_EQ(view->m_grid.GetCellValue(0, row) + view->m_grid.GetCellValue(1, row), CString()) << row;

    // SetCellValue takes the column first and then the row, as GetCellValue does above: here
    // column 1 of row 0 gets "3".
    view->m_grid.SetCellValue(1, 0, "3");
    view->m_grid.SetCellValue(0, 1, "120111000");
    view->m_grid.SetCellValue(1, 1, "1\"2");
    view->m_editFils.SetWindowText("1");
    // The whole grid is read as one string before printing. The call must carry it as a quoted
    // parameter, and the message must contain it unchanged.
    const CString table = GetGridInOneString(view->m_grid, 0);
    afxtest::click(view, IDOK);
    Settle();
    const auto [call, context] = TakeCall();
    EXPECT_EQ(call, QString("PrepareTheReport(\"%1\",\"%2\",\"%3\",\"1\")")
                        .arg(DMGtoStr(view->m_dateFrom).ToQString(), DMGtoStr(view->m_dateTo).ToQString(),
                             MakeParam(table).ToQString()));
    EXPECT_EQ(context, "Ext." + files.Path("0503126.extr"));
    EXPECT_TRUE(LastMessage().contains(table.ToQString()));
    CloseReports(*this);
    view->GetParentFrame()->DestroyWindow();
    Settle();

    // The new view after the frame is destroyed can only have the table from the profile. So equal
    // cells, and an equal one-string form, show that the table was kept.
    view = OpenForm<CReglMesBankView>("regl_mes_bank");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->m_grid.GetNRows(), 10);
    EXPECT_EQ(view->m_grid.GetCellValue(0, 0), CString("220101000"));
    EXPECT_EQ(view->m_grid.GetCellValue(1, 0), CString("3"));
    EXPECT_EQ(view->m_grid.GetCellValue(0, 1), CString("120111000"));
    EXPECT_EQ(view->m_grid.GetCellValue(1, 1), CString("1\"2"));
    EXPECT_EQ(GetGridInOneString(view->m_grid, 0), table);
}

// Each report of these forms on the demo year as the bookkeeper gets it: its
// window saved as PDF and pictured, its heading and one of its figures on it.
TEST_F(SingleReportForms, TheDemoYearPrintsEachReport)
{
    // All postings are replaced by the demo year, so the figures checked are the demo's own.
    Run("delete from ledmark_provodki");
    LoadDemoYear();
    BuiltReports folder;
    const struct {
        const char* document;
        int route;
        const char* picture;
        const char* heading;
        const char* figure;
    } cases[] = {
        {"prn_0503127", 0, "demo_0503127.png", "ОТЧЕТ ОБ ИСПОЛНЕНИИ БЮДЖЕТА", "360000.00"},
        {"prn_0503127", 1, "demo_0503127_72n.png", "приказ Минфина России № 72н", "360000.00"},
        {"prn_0503127", 2, "demo_0503137_72n.png", "ПРИНОСЯЩЕЙ ДОХОД", "360000.00"},
        {"prn_0503127", 3, "demo_0503127_128n.png", "приказ Минфина России № 128н", "360000.00"},
        {"prn_0503127", 4, "demo_0503137_128n.png", "приказ Минфина России № 128н", "360000.00"},
        {"prn_0503125", 0, "demo_0503125.png", "СПРАВКА ПО КОНСОЛИДИРУЕМЫМ РАСЧЕТАМ", "401 01 180"},
        {"prn_0503125", 1, "demo_0503125_72n.png", "приказ Минфина России № 72н", "401 01 180"},
        {"prn_0503129", 0, "demo_0503129.png", "ИСТОЧНИКОВ ФИНАНСИРОВАНИЯ ДЕФИЦИТА", "-770400.00"},
        {"prn_0503168", 0, "demo_0503168.png", "СВЕДЕНИЯ О ДВИЖЕНИИ НЕФИНАНСОВЫХ АКТИВОВ", "Основные средства"},
        {"prn_0503168", 1, "demo_0503168_72n.png", "приказ Минфина России № 72н", "Основные средства"},
        {"prn_0503168", 2, "demo_0503168_128n.png", "приказ Минфина России № 128н", "Основные средства"},
        {"prn_0503169", 0, "demo_0503169.png", "ДЕБИТОРСКОЙ И КРЕДИТОРСКОЙ", "24000.00"},
        {"prn_0503169", 1, "demo_0503169_72n.png", "приказ Минфина России № 72н", "24000.00"},
        {"prn_0503169", 2, "demo_0503169_128n.png", "приказ Минфина России № 128н", "24000.00"},
        // The card of the accountable persons' account for the demo's first employee.
        {"prn_0504051", 0, "demo_0504051.png", "КАРТОЧКА УЧЕТА", "3000.00"},
        {"prn_gl_kniga", 0, "demo_gl_kniga.png", "ГЛАВНАЯ КНИГА", "495000.00"},
        {"regl_mes_bank", 0, "demo_0503126.png", "0503126", "244500.00"},
    };
    // For each case: open the document on its route, fill what the form needs before it will
    // print, press OK, save the shown report under the picture's name, and look for its heading,
    // its figure and the chief accountant's line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        ASSERT_EQ(CHelpers::FN_OpenDocument0(c.document, c.route, nullptr), 1);
        auto* form = Active<CderivedFormview>();
        ASSERT_NE(form, nullptr);
        // The card refuses to print without an account, a kind and a code, so it gets 020800000,
        // its first kind and code 1.
        if (auto* card = dynamic_cast<CPrn0504051View*>(form)) {
            card->m_editAccount.SetWindowText("020800000");
            card->m_kinds.SetCurSel(0);
            card->m_editSb.SetWindowText("1");
        } else if (auto* bank = dynamic_cast<CReglMesBankView*>(form)) {
            // The demo's money: the personal account of both sources and the cash desk.
            const char* rows[] = {"120111000", "220111000", "120104000"};
            // Writes column 0 of rows 0 to 2, which replaces the treasury account of row 0.
            for (int row = 0; row < 3; ++row)
                bank->m_grid.SetCellValue(0, row, rows[row]);
        }
        afxtest::click(form, IDOK);
        Settle();
        // ASSERT, because saving needs a shown report window.
        ASSERT_NE(Active<CReportView>(), nullptr);
        const ledgertest::SavedReport report = ledgertest::SaveShownReport(*this, QString::fromUtf8(c.picture));
        EXPECT_TRUE(report.saved);
        EXPECT_GE(report.pages, 1);
        for (const char* part : {c.heading, c.figure, "Главный бухгалтер"})
            EXPECT_TRUE(report.text.contains(QString::fromUtf8(part))) << part << "\n" << report.text.toStdString();
        CloseReports(*this);
        // Destroying the frame makes the next case open a new form rather than reuse this one.
        form->GetParentFrame()->DestroyWindow();
        Settle();
    }
}

// The three forms at the size they open with, pictured beside the test program.
TEST_F(SingleReportForms, PictureOfEachForm)
{
    for (const char* document : {"prn_0504051", "prn_gl_kniga", "regl_mes_bank"}) {
        SCOPED_TRACE(document);
        ASSERT_EQ(CHelpers::FN_OpenDocument0(document, 0, nullptr), 1);
        auto* form = Active<CderivedFormview>();
        ASSERT_NE(form, nullptr);
        Settle();
        const QImage picture = afxtest::grab(form->GetParentFrame());
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/official_" + document + ".png"));
        form->GetParentFrame()->DestroyWindow();
        Settle();
    }
}

} // namespace
