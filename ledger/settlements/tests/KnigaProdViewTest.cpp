// The VAT books: the sales book entry (its checks, amounts and dates as the
// bookkeeper types them, the offer of a new entry, a closed period), the
// list of the period's entries, and the prints of the sales and purchase
// books with their call texts, the branch kept and the totals by rate.
#include "CFormGridView.h"
#include "CKnigaProdView.h"
#include "CPrnKnigaPokView.h"
#include "CPrnKnigaProdView.h"
#include "SettlementsProgram.h"
#include "res/resource.h"

#include <QCoreApplication>

namespace {

using namespace nledmark;
using settlementstest::SettlementsProgram;

// The sales book's table; `ThreeEntries` compares its argument with this name to choose between
// the sales book's one date column and the purchase book's two.
const char* const kTable = "ledmark_kniga_prod";
// The question asked after each successful save: Yes clears the form for a new entry, No keeps it
// on the saved one.
const QString kContinue = QStringLiteral("Документ успешно записан.\nЖелаете внести новый документ ? ");

class KnigaProdView : public SettlementsProgram {
protected:
    void SetUp() override
    {
        SettlementsProgram::SetUp();
        // Both books and the actual-date constant are emptied so that each test starts with no
        // entries and no closed period until it inserts one itself.
        Run("delete from ledmark_kniga_prod\ndelete from ledmark_kniga_pokupok\n"
            "delete from system_const where name='system_actual_date'");
        // Branch -2 is what a print form offers on opening, and the print test expects it back in
        // the call text; a print that keeps another branch would otherwise leak into later tests.
        AfxGetApp()->WriteProfileInt("constants", "select_fil_prn", -2);
    }
    CKnigaProdView* OpenNew() { return Open<CKnigaProdView>("книга продаж"); }
    // Closing the frame and then settling lets the next `Open` find the form that is opened next,
    // not the one being closed.
    void Close(CWnd* view)
    {
        view->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
    }
    // Puts a complete, savable entry into the form: today's date, number 31, the given total and
    // counterparty, and every date and rate amount left blank, so that tests only need to change
    // the field they check.
    static void Fill(CKnigaProdView* view, const char* total = "1180", const char* org = "1")
    {
        view->SetDlgItemText(IDC_KPR_DATE, DMGtoStr(COleDateTime::GetCurrentTime()));
        view->SetDlgItemText(IDC_KP_NUMBER, "31");
        view->SetDlgItemText(IDC_KP_INVOICE_DATE, "");
        view->SetDlgItemText(IDC_KP_PAID, "");
        view->SetDlgItemText(IDC_KP_TOTAL, total);
        view->SetDlgItemText(IDC_SET_ORG, org);
        for (UINT id : {IDC_KP_NOS18, IDC_KP_S18, IDC_KP_NOS10, IDC_KP_S10, IDC_KP_NOS20, IDC_KP_S20, IDC_KP_S0,
                        IDC_KP_S00})
            view->SetDlgItemText(id, "");
    }
    // Reads one stored entry as "iff|number|s|d_sf|do|org|icn|nos18|s18|s0|id", with SQL NULL
    // written as the word NULL so that a missing value is not confused with an empty one.
    CString Row(long realId)
    {
        return Stored(kTable, realId,
                      "concat_ws('|',iff,number,s,coalesce(d_sf,'NULL'),coalesce(`do`,'NULL'),org,icn,"
                      "coalesce(nos18,'NULL'),coalesce(s18,'NULL'),coalesce(s0,'NULL'),id)");
    }
    // The highest `real_id`, which the tests take as the entry just inserted.
    long LastId() { return (long)Count("select max(real_id) as cnt from ledmark_kniga_prod"); }
    // Three entries of the quarter of 15.03: 18 % and exempt of source 2 in
    // branch 1, 10 % of source 4 in branch 2.
    void ThreeEntries(const char* table)
    {
        // The purchase book also has `d_uch`; it gets the same day as `d`.
        const bool sales = CString(table) == kTable;
        const char* dates = sales ? "d" : "d,d_uch";
        const CString day = ChangeDateUS0(ThisYear("15.03"));
        const CString values = sales ? day : day + "," + day;
        // Totals 1180 + 550 + 300 = 2030 and VAT 180 + 50 = 230, which the list and the prints are
        // checked against; branch 1 alone gives 1180 + 300 = 1480.
        Run(FormatText("insert into %s (iff,%s,number,s,org,icn,nos18,s18,fil_id) values (2,%s,'71',1180,1,'Первый',"
                       "1000,180,1)", table, dates, values));
        Run(FormatText("insert into %s (iff,%s,number,s,org,icn,nos10,s10,fil_id) values (4,%s,'72',550,3,'Второй',"
                       "500,50,2)", table, dates, values));
        Run(FormatText("insert into %s (iff,%s,number,s,org,icn,s0,fil_id) values (2,%s,'73',300,4,'Третий',300,1)",
                       table, dates, values));
    }
};

TEST_F(KnigaProdView, WhatASaveRefuses)
{
    CKnigaProdView* view = OpenNew();
    ASSERT_NE(view, nullptr);
    // Each row pairs a control, a bad value for it and the message the save must show; the lambda
    // refills the form with `Fill`'s valid values. A code carrying SQL text must count as an
    // unknown counterparty.
    ExpectRefusals(view, {
        {IDC_KPR_DATE, "", "Укажите дату записи"},
        {IDC_KP_TOTAL, "0", "Укажите сумму с/ф"},
        {IDC_KP_TOTAL, "abc", "Укажите сумму с/ф"},
        {IDC_SET_ORG, "", "Укажите код Организации"},
        {IDC_SET_ORG, "42", "Нет такого Контрагента"},
        {IDC_SET_ORG, "1 or 1=1", "Нет такого Контрагента"},
        {IDC_KP_INVOICE_DATE, "31.02.2025", "Неверная дата счета-фактуры"},
        {IDC_KP_PAID, "завтра", "Неверная дата оплаты"},
        {IDC_KP_S18, "abc", "Сумма указывается числом: сумма НДС по ставке 18%"},
        {IDC_KP_S0, "12,3,4", "Сумма указывается числом: продажи освобождаемые от налога"},
    }, [&] { Fill(view); });
    // No refused save may have written a row.
    EXPECT_EQ(Count("select count(*) as cnt from ledmark_kniga_prod"), 0);
}

TEST_F(KnigaProdView, EntriesAsTypedTheOfferOfANewOneAndAClosedPeriod)
{
    CKnigaProdView* view = OpenNew();
    ASSERT_NE(view, nullptr);
    // A new entry opens dated today, with the first source, "Бюджет", shown by name.
    EXPECT_EQ(afxtest::text(view, IDC_KPR_DATE), DMGtoStr(COleDateTime::GetCurrentTime()).ToQString());
    EXPECT_EQ(afxtest::text(view, IDC_KP_SOURCE_NAME), QStringLiteral("Бюджет"));

    struct Case {
        const char* what;
        const char* total;
        const char* org;
        const char* nos18;
        const char* invoiceDate;
        const char* stored;
    } cases[] = {
        {"amounts with a blank and a comma, no dates", "1 234,50", "1", "1 046,19", "",
         "1|31|1234.50|NULL|NULL|1|ООО \"Продторг\"|1046.19|NULL|NULL|0"},
        {"a negative total (a correction), a point, an invoice date", "-100", "3", "-84.7",
         "02.03.2025", "1|31|-100.00|2025-03-02|NULL|3|ПАО \"Связьтелеком\"|-84.70|NULL|NULL|0"},
        {"an employee's counterparty", "1180", "5", "1000", "", "1|31|1180.00|NULL|NULL|5|Петрова Анна Сергеевна|1000.00|NULL|NULL|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(view, c.total, c.org);
        view->SetDlgItemText(IDC_KP_NOS18, c.nos18);
        view->SetDlgItemText(IDC_KP_INVOICE_DATE, c.invoiceDate);
        SaveYes(view, {kContinue});
        // A real id of -1 marks the form as holding an unsaved entry.
        EXPECT_EQ(view->GetRealId(), -1) << "Yes: a new entry in the same form";
        EXPECT_EQ(afxtest::text(view, IDC_KP_TOTAL), QString());
        EXPECT_EQ(afxtest::text(view, IDC_KP_NUMBER), QString());
        EXPECT_EQ(afxtest::text(view, IDC_KPR_DATE), DMGtoStr(COleDateTime::GetCurrentTime()).ToQString());
        // Each Yes has inserted a row, so the newest `real_id` is the one just typed.
        EXPECT_EQ(Row(LastId()), CString(c.stored));
    }
    EXPECT_EQ(Count("select count(*) as cnt from ledmark_kniga_prod"), 3) << "each Yes inserts the next one";

    // "No" keeps the form on the saved entry; a second save updates it.
    view->m_comboSource.SetCurSel(2);
    Fill(view, "550");
    afxtest::InteractionScript no;
    no.message(QStringLiteral("Записать изменения ? "), IDYES).message(kContinue, IDNO);
    afxtest::click(view, IDOK);
    no.verify();
    const long kept = view->GetRealId();
    // After No the form keeps the id of the entry it just inserted.
    EXPECT_EQ(kept, LastId());
    view->SetDlgItemText(IDC_KP_PAID, "05.03.2025");
    afxtest::InteractionScript again;
    again.message(QStringLiteral("Записать изменения ? "), IDYES).message(kContinue, IDNO);
    afxtest::click(view, IDOK);
    again.verify();
    // The second save updated the same row: its paid date is now set, and `nos18` is NULL because
    // `Fill` blanked it.
    EXPECT_EQ(Row(kept), CString("3|31|550.00|NULL|2025-03-05|1|ООО \"Продторг\"|NULL|NULL|NULL|0"));
    // Four rows, not five: the save after No did not insert a new one.
    EXPECT_EQ(Count("select count(*) as cnt from ledmark_kniga_prod"), 4);

    // A stored entry of source 3 loads with its source; once its date lies in a
    // closed period it is not saved, while a new entry of today is.
    Close(view);
    // Moves the kept entry to 10.01, before the actual date set below.
    Run(FormatText("update ledmark_kniga_prod set d=%s where real_id=%d", ChangeDateUS0(ThisYear("10.01")), kept));
    view = OpenStored<CKnigaProdView>("книга продаж", kept);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_comboSource.GetCurSel(), 2);
    EXPECT_EQ(afxtest::text(view, IDC_KP_SOURCE_NAME), QStringLiteral("ЦС и БП"));
    EXPECT_EQ(afxtest::text(view, IDC_KP_PAID), QStringLiteral("05.03.2025"));
    // An actual date of 31.01 closes every period up to it, so the entry of 10.01 lies in a closed
    // period.
    Run(FormatText("insert into system_const (name,val) values ('system_actual_date','%s')", ThisYear("31.01")));
    view->SetDlgItemText(IDC_KP_TOTAL, "999");
    afxtest::click(view, IDOK);
    // The changed total of 999 is not written.
    EXPECT_EQ(Stored(kTable, kept, "s"), CString("550.00")) << "an entry of a closed period stays as it was";
    // Turns the open form back into a new entry without reopening it: no id, no loaded date, and
    // the SQL rebuilt for an insert.
    view->SetRealId(-1);
    view->SetLoadedDate(CString());
    view->SetSql();
    Fill(view, "200");
    SaveYes(view, {kContinue});
    // A new entry dated today is still saved despite the closed period.
    EXPECT_EQ(Count("select count(*) as cnt from ledmark_kniga_prod"), 5);
    Close(view);
}

TEST_F(KnigaProdView, ThePeriodsListOpensAnEntry)
{
    ThreeEntries(kTable);
    // Every entry is dated today, so all three are expected to fall within the period the list
    // opens with.
    Run(FormatText("update ledmark_kniga_prod set d=%s", ChangeDateUS0(DMGtoStr(COleDateTime::GetCurrentTime()))));
    auto* list = Open<CFormGridView>("ОтчКнигПродаж");
    ASSERT_NE(list, nullptr);
    // Three entries plus one totals row.
    ASSERT_EQ(list->m_grid.GetNRows(), 4);
    // Cells are read as (column, row); row 3 is the totals row, column 6 holds 2030.00 and column
    // 7 holds 230.00.
    EXPECT_EQ(list->m_grid.GetCellValue(4, 3), CString("Итого"));
    EXPECT_EQ(list->m_grid.GetCellValue(6, 3), CString("2030.00"));
    EXPECT_EQ(list->m_grid.GetCellValue(7, 3), CString("230.00"));
    // Row 1 is the second entry, number 72, of counterparty 3.
    list->m_grid.SetCurCell(2, 1);
    afxtest::click(list, IDOK);
    Settle();
    auto* view = Active<CKnigaProdView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(afxtest::text(view, IDC_KP_NUMBER), QStringLiteral("72"));
    EXPECT_EQ(afxtest::text(view, IDC_SET_ORG_NAME), QStringLiteral("ПАО \"Связьтелеком\""));
}

// Both books: the call text, the branch kept for the next print, and the page
// of the quarter with its totals by rate, all sources and one.
// The amount cells both books print for an entry, in the order of the list
// of columns they are asked with: a zero or an absent amount leaves its cell
// empty, the totals add every amount read (a zero among them), and a second
// list of columns is printed in its own order.
TEST_F(KnigaProdView, TheAmountCellsOfEntriesAndTheirTotals)
{
    // The plain cell and the bold totals cell that the amount cells are expected to produce.
    const auto cell = [](const char* value) { return QStringLiteral("<td align=right nowrap>%1</td>").arg(value); };
    const auto bold = [](const char* value) {
        return QStringLiteral("<td align=right nowrap><b>%1</b></td>").arg(value);
    };
    struct Case {
        const char* call;
        QString text;
    } cases[] = {
        {"local t = {} local a = Ledger.vat_book_amount_cells(Ledger.purchase_amounts)(t, "
         "\"1200.00\", \"1000.00\", \"200.00\", nil, nil, nil, nil, nil, \"0.00\") return a",
         cell("1200.00") + cell("1000.00") + cell("200.00") + cell("") + cell("") + cell("") + cell("") + cell("")
             + cell("")},
        {"local t = {} local a = Ledger.vat_book_amount_cells(Ledger.sales_amounts) "
         "a(t, \"1200.00\", \"1000.00\", \"200.00\", nil, nil, nil, nil, nil, \"0.00\") "
         "a(t, \"-50.50\", \"0\", nil, nil, nil, nil, \"7.25\") return Ledger.vat_book_totals(Ledger.sales_amounts, t, 5)",
         QStringLiteral("<tr><td colspan=5><b>Всего</b></td>") + bold("1149.50") + bold("1000.00") + bold("200.00")
             + bold("") + bold("") + bold("") + bold("7.25") + bold("") + bold("") + QStringLiteral("</tr>")},
        {"local t = {} local a = Ledger.vat_book_amount_cells({\"s0\",\"s\"})(t, \"300.00\", \"300.00\", \"5.00\")"
         " return a .. '|' .. tostring(t.nos20) .. '|' .. tostring(t.s0 + t.s)",
         cell("300.00") + cell("300.00") + QStringLiteral("|nil|600.0")},
        {"local t = {} return Ledger.vat_book_amount_cells({})(t, \"1.00\") .. '|' .. tostring(next(t))",
         QStringLiteral("|nil")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        CString text;
        // The call is wrapped in a function invoked at once so that its `return` gives the value
        // read back.
        ASSERT_TRUE(CHelpers::EXEC_GetFunctionValue(FormatText("(function() %s end)()", c.call), text, nullptr));
        EXPECT_EQ(text.ToQString(), c.text);
    }
}

// The values the books' pages print, made safe inside the page: an absent
// value prints nothing, a text loses its blanks at both ends and has its four
// characters of HTML written as entities, a number prints its text; asked
// again (its kept text), a value gives the same.
TEST_F(KnigaProdView, TheValuesOfAPageMadeSafeForIt)
{
    // Trimming removes spaces, tabs, `\r`, `\n`, `\v` and `\f` at the ends only; a tab inside is
    // kept. `&`, `<`, `>` and `"` become entities, and numbers and `false` print their text.
    struct Case {
        const char* value;
        const char* text;
    } cases[] = {
        {"nil", ""},
        {"''", ""},
        {"'a'", "a"},
        {"'&'", "&amp;"},
        {"' a'", "a"},
        {"'12345'", "12345"},
        {"'12345 '", "12345"},
        {"'ООО Ромашка\\r'", "ООО Ромашка"},
        {"'a&b'", "a&amp;b"},
        {"'a>'", "a&gt;"},
        {"'\\\"b'", "&quot;b"},
        {"'ООО Ромашка'", "ООО Ромашка"},
        {"' ООО Ромашка\\t'", "ООО Ромашка"},
        {"'\\n2024-03-01\\r'", "2024-03-01"},
        {"'a\\tb'", "a\tb"},
        {"'<b>\\\"Вега\\\" & К</b>'", "&lt;b&gt;&quot;Вега&quot; &amp; К&lt;/b&gt;"},
        {"' x>'", "x&gt;"},
        {"'<x '", "&lt;x"},
        {"'\\v\\f'", ""},
        {"42", "42"},
        {"2.5", "2.5"},
        {"false", "false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CString text;
        // Calling `html` twice on the same value must give the same string both times.
        ASSERT_TRUE(CHelpers::EXEC_GetFunctionValue(
            FormatText("(function() local v = %s local a, b = Ledger.html(v), Ledger.html(v) "
                       "assert(type(a) == 'string' and a == b) return a end)()",
                       c.value),
            text, nullptr));
        EXPECT_EQ(text.ToStdString(), std::string(c.text));
    }
}

TEST_F(KnigaProdView, TheBooksPrintedByBranchAndSource)
{
    struct Book {
        const char* form;
        const char* table;
        const char* title;
    } books[] = {{"prn_kniga_prod", kTable, "Книга продаж"}, {"prn_kniga_pok", "ledmark_kniga_pokupok", "Книга покупок"}};
    for (const Book& b : books) {
        SCOPED_TRACE(b.form);
        ThreeEntries(b.table);
        // Resets the branch kept by the previous book's print.
        AfxGetApp()->WriteProfileInt("constants", "select_fil_prn", -2);
        auto* print = Open<CInvoicePrintView>(b.form);
        ASSERT_NE(print, nullptr);
        // 01.01–31.03 is the quarter containing 15.03, the date of the three entries.
        print->m_dateFrom = qwDMG(ThisYear("01.01"), 1);
        print->m_dateTo = qwDMG(ThisYear("31.03"), 1);
        print->UpdateData(FALSE);
        // On opening, the call carries branch -2 and source 0.
        EXPECT_EQ(print->CallText(), FormatText("prn(\"%s\",\"%s\",-2,0)", ThisYear("01.01"), ThisYear("31.03")));
        afxtest::click(print, IDOK);
        QString page = ReportPage();
        for (const char* part : {"№ 71", "№ 72", "№ 73", "1000.00", "180.00", "500.00", "50.00", "300.00", "2030.00"})
            EXPECT_TRUE(page.contains(QString::fromUtf8(part))) << part << "\n" << page.toStdString();
        EXPECT_TRUE(page.contains(QString::fromUtf8(b.title)));

        // Branch 1 and source 2: the entry of source 4 in branch 2 is left out.
        for (int i = 0; i < print->m_comboFil.GetCount(); ++i)
            if (print->m_comboFil.GetItemData(i) == 1)
                print->m_comboFil.SetCurSel(i);
        print->m_comboSource.SetCurSel(2);
        // The call text now carries branch 1 and source 2.
        EXPECT_EQ(print->CallText(), FormatText("prn(\"%s\",\"%s\",1,2)", ThisYear("01.01"), ThisYear("31.03")));
        afxtest::click(print, IDOK);
        page = ReportPage();
        EXPECT_TRUE(page.contains(QStringLiteral("№ 71")) && page.contains(QStringLiteral("№ 73")))
            << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("№ 72"))) << "source 4 is left out";
        EXPECT_TRUE(page.contains(QStringLiteral("1480.00"))) << "the total of the two left";
        // The branch printed is written back to the profile.
        EXPECT_EQ(AfxGetApp()->GetProfileInt("constants", "select_fil_prn", -2), 1u) << "the branch printed is kept";
        Close(print);
        print = Open<CInvoicePrintView>(b.form);
        ASSERT_NE(print, nullptr);
        const int sel = print->m_comboFil.GetCurSel();
        ASSERT_GE(sel, 0);
        // Reopening the print offers the kept branch.
        EXPECT_EQ((int)print->m_comboFil.GetItemData(sel), 1) << "and offered again";
        Close(print);
    }
}

TEST_F(KnigaProdView, PictureOfAFilledEntry)
{
    CKnigaProdView* view = OpenNew();
    ASSERT_NE(view, nullptr);
    Fill(view, "1 180,00", "1");
    view->SetDlgItemText(IDC_KP_INVOICE_DATE, ThisYear("02.03"));
    view->SetDlgItemText(IDC_KP_NOS18, "1000");
    view->SetDlgItemText(IDC_KP_S18, "180");
    view->SetDlgItemText(IDC_KP_S0, "0");
    // Settling and processing events let the form finish painting before it is grabbed.
    Settle();
    QCoreApplication::processEvents();
    const QImage picture = afxtest::grab(view->GetParentFrame());
    ASSERT_FALSE(picture.isNull());
    // More than eight colours is taken as a sign that the form was drawn and not left blank.
    EXPECT_GT(afxtest::distinctColours(picture), 8);
    // The picture is written next to the test executable.
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/sales_book_entry.png"));
}

} // namespace
