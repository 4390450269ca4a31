// The receipt and expense cash orders as a cashier enters them: the main
// account, the lines and their analytic values from the choosers, short
// accounts completed for their side, typed amounts with "," or ".", one
// posting per line that holds anything; the checks in their order; the
// saves of a stored order (a fresh document id, postings replaced, "No", a
// refused posting, a closed stored date, "&Новый"); an order stored before
// orders had lines; the print that saves an unsaved order first; the
// expense order's passport line in every dialect; hostile texts kept as
// typed; and a picture of a receipt order with three lines.
#include "CPrnPkoView.h"
#include "CPrnRkoView.h"
#include "ChooserForm.h"
#include "DbDialect.h"
#include "FreshDatabase.h"
#include "PrintedWords.h"
#include "SettlementsProgram.h"
#include "res/AppcoreResource.h"
#include "res/resource.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

namespace {

using namespace nledmark;
using settlementstest::SettlementsProgram;

// The text of the question a save asks, trailing space included as every scripted answer in this
// file also writes it; the print test answers it with Yes so that the first print stores the
// order.
const QString kSave = QStringLiteral("Записать изменения ? ");

// Fixture for the cash order forms: each test starts with both order tables empty and with the
// main accounts that new receipt and expense orders take from the profile.
class CashOrderView : public SettlementsProgram {
protected:
    void SetUp() override
    {
        SettlementsProgram::SetUp();
        // Emptying both tables lets a new order open with number 1, which the first test checks.
        Run("delete from ledmark_pko\ndelete from ledmark_rko");
        // A new order's main account comes from these profile values: a test that clears them sees
        // an empty main account, and a save writes the account it used back here.
        AfxGetApp()->WriteProfileString("constants", "pko_sch0", "220104510");
        AfxGetApp()->WriteProfileString("constants", "rko_sch0", "220104610");
    }
    // The receipt form's name ends with a dot and the expense form's does not; reopening a stored
    // order must use the same name.
    CPrnPkoView* NewReceipt() { return Open<CPrnPkoView>("Прих.орд."); }
    CPrnRkoView* NewExpense() { return Open<CPrnRkoView>("Расх.орд"); }
    void Close(CWnd* view)
    {
        // A close of a form with unsaved changes asks the save question, so any caller that leaves
        // changes behind needs a scripted answer, as CloseDropping gives.
        view->GetParentFrame()->SendMessage(WM_CLOSE);
        // Lets the close finish before the next step touches the application.
        Settle();
    }
    // Closed with what was typed or chosen on it dropped ("No" to the question).
    void CloseDropping(CWnd* view)
    {
        // The script must exist before the close, because the question is asked during it; verify
        // then fails if it was not asked.
        afxtest::InteractionScript script;
        script.message(QStringLiteral("Записать изменения ? "), IDNO);
        Close(view);
        script.verify();
    }
    // A line's cells as the program sets them.
    static void Line(CCashOrderView* view, long row, const char* kbk, const char* account, const char* v1,
                     const char* v2, const char* amount)
    {
        // Rows past the end are added first, so a line can be placed at row 2 while row 1 stays
        // empty.
        if (row >= view->m_grid.GetNRows())
            view->m_grid.SetNRows(row + 1);
        // Cells in column order: KBK, account, first and second analytic value, a fifth cell
        // always written empty, then the amount. Writing cells directly skips what typing does, so
        // a short account is not completed here.
        const char* cells[] = {kbk, account, v1, v2, "", amount};
        for (int col = 0; col < CO_COLUMNS; ++col)
            view->m_grid.SetCellValue(col, row, cells[col]);
    }
    // The grid's chooser button of a cell, as the user presses it.
    static void Choose(CCashOrderView* view, short col, short row)
    {
        // The chooser acts on the current cell, so the cell is made current before the event is
        // fired; the picker it opens runs inside the call and needs a scripted dialog step
        // waiting.
        view->m_grid.SetCurCell(col, row);
        AfxFireEvent(&view->m_grid, 5, {AfxEventArg(col), AfxEventArg(row)});
    }
    // Types into a cell as the user does: the keys, then Enter.
    static void Key(CCashOrderView* view, short col, short row, const char* text)
    {
        view->m_grid.SetCurCell(col, row);
        // Keys go to the focused widget, so the grid takes focus first.
        view->m_grid.SetFocus();
        afxtest::typeKeys(view->m_grid.GetQWidget(), QString::fromUtf8(text));
        // Enter commits the edit, which is when a short account is completed and a comma in an
        // amount becomes a dot, as the first test checks.
        afxtest::pressKey(view->m_grid.GetQWidget(), Qt::Key_Return);
    }
    // "npp|debit|values|credit|values|debit KBK|credit KBK|s|note" of the order's postings.
    CString Postings(const char* table, long realId)
    {
        // Postings are joined to the order through its document id and picked by its real_id,
        // ordered by npp and separated by " / "; each debit and credit account is the four parts
        // run together, and empty analytics and KBK codes become empty fields so every posting has
        // the same number of "|" separators.
        return Text(FormatText(
            "select group_concat(concat_ws('|',p.npp,concat(p.deb0,p.deb1,p.deb2,p.deb3),coalesce(p.deb_sb1,''),"
            "coalesce(p.deb_sb2,''),concat(p.kred0,p.kred1,p.kred2,p.kred3),coalesce(p.kred_sb1,''),"
            "coalesce(p.kred_sb2,''),coalesce(p.kbk_deb,''),coalesce(p.kbk_kred,''),p.s,coalesce(p.prim,'')) "
            "order by p.npp separator ' / ') as str from ledmark_provodki p join %s o on o.id=p.id "
            "where o.real_id=%d",
            table, realId));
    }
    // A receipt order with its header filled and one line.
    CPrnPkoView* FilledReceipt(const char* amount = "10")
    {
        // With SetUp's profile value the main account of this order is 220104510.
        CPrnPkoView* view = NewReceipt();
        // Null when the form does not open, so callers assert on it.
        if (!view)
            return nullptr;
        view->SetDlgItemText(IDC_CO_KBK_DEBIT, "3");
        view->SetDlgItemText(IDC_SET_SOURCE, "1");
        view->SetDlgItemText(IDC_CO_PRIM, "Кружок");
        // One line on 240101130 with KBK 4 and no analytic values; the default amount "10" is
        // stored as 10.00.
        Line(view, 0, "4", "240101130", "", "", amount);
        return view;
    }
    void SetDate(CCashOrderView* view, const CString& date)
    {
        view->m_date = qwDMG(date, 1);
        // UpdateData(FALSE) copies the member into the dialog's controls, so the date control
        // shows the new date rather than the one it had.
        view->UpdateData(FALSE);
    }
};

TEST_F(CashOrderView, AReceiptFromTheChoosersIsPostedLineByLineAndOpensAgain)
{
    // Without a default, the new order's main account starts empty, so the chooser has to supply
    // it.
    AfxGetApp()->WriteProfileString("constants", "pko_sch0", "");
    CPrnPkoView* view = NewReceipt();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(afxtest::text(view, IDC_NUMBER), QStringLiteral("1"));
    EXPECT_EQ(afxtest::text(view, IDC_CO_MAIN), QString());
    EXPECT_EQ(view->m_grid.GetNRows(), 1) << "a new order opens with one empty line";

    // Five pickers in the order of the clicks below: main account, line account, first analytic,
    // second analytic, KBK. Rows are clicked by their shown text, padding spaces included.
    afxtest::InteractionScript choosers;
    choosers.dialog(IDD_SPR_PICKER, [](afxtest::DialogStep& d) { pickertest::ClickRows(d, {"220104510"}); })
        .dialog(IDD_SPR_PICKER, [](afxtest::DialogStep& d) { pickertest::ClickRows(d, {"220826660"}); })
        .dialog(IDD_SPR_PICKER, [](afxtest::DialogStep& d) { pickertest::ClickRows(d, {"1   Петрова"}); })
        .dialog(IDD_SPR_PICKER, [](afxtest::DialogStep& d) { pickertest::ClickRows(d, {"226000   "}); })
        .dialog(IDD_SPR_PICKER, [](afxtest::DialogStep& d) { pickertest::ClickRows(d, {"4   "}); });
    afxtest::click(view, IDC_CO_MAIN_PICK);
    Choose(view, CO_ACCOUNT, 0);
    Choose(view, CO_SB1, 0);
    Choose(view, CO_SB2, 0);
    Choose(view, CO_KBK, 0);
    choosers.verify();
    EXPECT_EQ(afxtest::text(view, IDC_CO_MAIN), QStringLiteral("220104510"));
    // Typed with a comma; the cell keeps 1234.56.
    Key(view, CO_SUM, 0, "1234,56");
    Key(view, CO_ACCOUNT, 1, "240101");  // a short credit account, completed for its side
    Key(view, CO_SUM, 1, "100.44");
    EXPECT_EQ(view->m_grid.GetCellValue(CO_ACCOUNT, 1), CString("240101130"));
    EXPECT_EQ(view->m_grid.GetCellValue(CO_SUM, 0), CString("1234.56"));
    // 1234.56 + 100.44 = 1335.00.
    EXPECT_EQ(afxtest::text(view, IDC_SUM), QStringLiteral("1335.00"));
    // Two filled lines and the empty one that follows them.
    EXPECT_EQ(view->m_grid.GetNRows(), 3) << "an empty line stays at the end";

    view->SetDlgItemText(IDC_CO_KBK_DEBIT, "3");
    view->SetDlgItemText(IDC_CO_PRD0, "2");
    view->SetDlgItemText(IDC_SET_SOURCE, "1");
    view->SetDlgItemText(IDC_SET_TN, "1");
    view->SetDlgItemText(IDC_CO_PRIM, "Кружок");
    // The names are looked up from the typed codes as soon as the codes are set.
    EXPECT_EQ(afxtest::text(view, IDC_CO_PRD0_NAME), QStringLiteral("Пищеблок"));
    EXPECT_EQ(afxtest::text(view, IDC_SET_SOURCE_NAME), QStringLiteral("Выручка от оказания платных услуг"));
    EXPECT_EQ(afxtest::text(view, IDC_SET_FIO), QStringLiteral("Петрова Анна Сергеевна"));
    SaveYes(view);
    const long realId = view->GetRealId();
    ASSERT_GT(realId, 0);
    // Both postings debit the main account with the header's KBK 3. The first line carries the
    // chosen analytics and credit KBK 4; the second was typed without a KBK, so its credit KBK is
    // empty. Each posting's note is the source's name, a space, and the order's note.
    EXPECT_EQ(Postings("ledmark_pko", realId),
              CString("1|220104510|||220826660|1|226000|3|4|1234.56|Выручка от оказания платных услуг Кружок / "
                      "2|220104510|||240101130|||3||100.44|Выручка от оказания платных услуг Кружок"));
    EXPECT_EQ(Stored("ledmark_pko", realId, "concat_ws('|',number,sch0,prd0,cn,icn,tn,fio,s,kbk_deb,fil_id)"),
              CString("1|220104510|2|1|Выручка от оказания платных услуг|1|Петрова Анна Сергеевна|1335.00|3|1"));
    // The save wrote the main account it used back as the default for the next new order.
    EXPECT_EQ(AfxGetApp()->GetProfileString("constants", "pko_sch0", ""), CString("220104510"));

    Close(view);
    view = OpenStored<CPrnPkoView>("Прих.орд.", realId);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(afxtest::text(view, IDC_SUM), QStringLiteral("1335.00"));
    EXPECT_EQ(afxtest::text(view, IDC_CO_PRD0_NAME), QStringLiteral("Пищеблок"));
    EXPECT_EQ(view->m_grid.GetCellValue(CO_SB2, 0), CString("226000"));
    EXPECT_EQ(view->m_grid.GetCellValue(CO_ACCOUNT, 1), CString("240101130"));
    // Reopened, the grid again has its trailing empty line.
    EXPECT_EQ(view->m_grid.GetNRows(), 3);
}

TEST_F(CashOrderView, AnExpenseOrderDebitsItsLinesAndNamesTheRecipientsPassport)
{
    AfxGetApp()->WriteProfileString("constants", "rko_sch0", "");
    CPrnRkoView* view = NewExpense();
    ASSERT_NE(view, nullptr);
    // The frame is shown and active so that typing reaches the field.
    afxtest::showActive(view->GetParentFrame());
    // The main account is credited: a short one is completed for the credit side.
    afxtest::typeInto(view, IDC_CO_MAIN, "220104");
    // Completion happens when the field loses focus, so focus moves to another control before the
    // check.
    view->GetDlgItem(IDC_NUMBER)->SetFocus();
    // On the credit side 220104 becomes 220104610, while a receipt's main account in this file is
    // 220104510.
    EXPECT_EQ(afxtest::text(view, IDC_CO_MAIN), QStringLiteral("220104610"));

    // The passports of the fixture: one whole, one without its second line, one empty.
    Run("update tn set serp='4508',nop='112233',kv1='ОВД Центрального района г. Ольмарска',kv2=NULL where tn=3\n"
        "update tn set serp=NULL,nop=NULL,kv1=NULL,kv2=NULL where tn=4");
    struct Person {
        const char* tn;
        const char* fio;
        const char* document;
    } people[] = {
        {"1", "Петрова Анна Сергеевна",
         "паспорт серии 4509 № 123456, выдан Отделом УФМС России по г. Ольмарску в Центральном районе"},
        {"3", "Смирнова Елена Викторовна", "паспорт серии 4508 № 112233, выдан ОВД Центрального района г. Ольмарска "},
        {"4", "Кузнецова Ольга Ивановна", "паспорт серии  № , выдан  "},
        {"999", "", ""},
        {"", "", ""},  // no number: the document is left as it was
    };
    // The cases run in order, so each one starts from the state the previous one left; an unknown
    // number (999) clears both the name and the document.
    for (const Person& p : people) {
        SCOPED_TRACE(p.tn);
        view->SetDlgItemText(IDC_SET_TN, p.tn);
        EXPECT_EQ(afxtest::text(view, IDC_SET_FIO), QString::fromUtf8(p.fio));
        EXPECT_EQ(afxtest::text(view, IDC_CO_DOC), QString::fromUtf8(p.document));
    }
    view->SetDlgItemText(IDC_CO_DOC, "паспорт 1");
    view->SetDlgItemText(IDC_SET_TN, "");
    // Clearing the employee number keeps a document typed by hand.
    EXPECT_EQ(afxtest::text(view, IDC_CO_DOC), QStringLiteral("паспорт 1"));

    view->SetDlgItemText(IDC_SET_TN, "1");
    view->SetDlgItemText(IDC_CO_KBK_CREDIT, "3");
    view->SetDlgItemText(IDC_SET_SOURCE, "20003");
    view->SetDlgItemText(IDC_CO_OSN, "Заявление");
    // On an expense order this note does not reach the posting, whose note below is the source's
    // name and the basis.
    view->SetDlgItemText(IDC_CO_PRIM, "не в проводку");
    Key(view, CO_ACCOUNT, 0, "220826");  // a short debit account
    // On the debit side 220826 becomes 220826560; a receipt line on the credit side uses
    // 220826660.
    EXPECT_EQ(view->m_grid.GetCellValue(CO_ACCOUNT, 0), CString("220826560"));
    // The line is then rewritten whole, with its analytic values.
    Line(view, 0, "4", "220826560", "1", "226000", "3000");
    SaveYes(view);
    const long realId = view->GetRealId();
    ASSERT_GT(realId, 0);
    // On an expense order the line's account is debited with its analytics and line KBK 4, while
    // the main account is credited with the header's KBK 3.
    EXPECT_EQ(Postings("ledmark_rko", realId),
              CString("1|220826560|1|226000|220104610|||4|3|3000.00|Выдача под отчет Заявление"));
    EXPECT_EQ(Stored("ledmark_rko", realId, "concat_ws('|',sch0,kbk_kred,cn,tn,doc,osn)"),
              CString("220104610|3|20003|1|паспорт серии 4509 № 123456, выдан Отделом УФМС России по г. Ольмарску в "
                      "Центральном районе|Заявление"));
    EXPECT_EQ(AfxGetApp()->GetProfileString("constants", "rko_sch0", ""), CString("220104610"));

    // Opened again, the stored name and document stand, not the employee's.
    Run(FormatText("update ledmark_rko set fio='Петрова А. С.', doc='паспорт 2' where real_id=%d", realId));
    Close(view);
    view = OpenStored<CPrnRkoView>("Расх.орд", realId);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(afxtest::text(view, IDC_SET_FIO), QStringLiteral("Петрова А. С."));
    EXPECT_EQ(afxtest::text(view, IDC_CO_DOC), QStringLiteral("паспорт 2"));
}

TEST_F(CashOrderView, EachOrderOffersItsOwnTargetPurposes)
{
    // A purpose with id exactly 20000 is on the boundary: neither order's picker may offer it,
    // since receipts list ids below 20000 and expenses ids above.
    Run("insert into spr_cn (id, name) values (20000, 'Граница')");
    for (int expense = 0; expense < 2; ++expense) {
        SCOPED_TRACE(expense);
        // The cast gives both branches of ?: the common base type.
        CCashOrderView* view = expense ? static_cast<CCashOrderView*>(NewExpense()) : NewReceipt();
        ASSERT_NE(view, nullptr);
        QStringList rows;
        afxtest::InteractionScript script;
        script.dialog(IDD_SPR_PICKER, [&](afxtest::DialogStep& d) {
            rows = pickertest::Rows(d);
            pickertest::ClickRows(d, {rows.value(0)});
        });
        afxtest::click(view, IDC_SET_SOURCE_PICK);
        script.verify();
        ASSERT_FALSE(rows.isEmpty());
        for (const QString& row : rows) {
            // The id is the text before the row's first space.
            const long id = row.section(' ', 0, 0).toLong();
            EXPECT_TRUE(expense ? id > 20000 : id < 20000) << row.toStdString();
        }
        // Picking a row writes its id into the source field.
        EXPECT_EQ(afxtest::text(view, IDC_SET_SOURCE), rows.value(0).section(' ', 0, 0));
        // The source was changed, so the close asks the question and is answered No.
        CloseDropping(view);
    }
}

TEST_F(CashOrderView, WhatASaveRefusesInItsOrder)
{
    CPrnPkoView* view = FilledReceipt();
    ASSERT_NE(view, nullptr);
    // Each entry pairs a field and a value with the message the save gives, in the order the save
    // checks them; texts that are not plain codes, such as "1 or 1=1" or "1'", are refused as
    // unknown codes just like unknown numbers.
    ExpectRefusals(view, {
        {IDC_NUMBER, "", "Укажите № документа"},
        {IDC_CO_MAIN, "", "Укажите основной счет"},
        {IDC_CO_MAIN, "999999999", "Нет такого счета"},
        {IDC_CO_PRD0, "1 or 1=1", "Нет такого подразделения"},
        {IDC_CO_PRD1, "77", "Нет такого подразделения"},
        {IDC_SET_SOURCE, "99", "Нет такого целевого назначения"},
        {IDC_SET_TN, "1'", "Нет такого работника"},
        {IDC_SET_TN, "999", "Нет такого работника"},
    }, [&] {
        // The header is reset to valid values, with every optional code left empty.
        view->SetDlgItemText(IDC_NUMBER, "1");
        view->SetDlgItemText(IDC_CO_MAIN, "220104510");
        view->SetDlgItemText(IDC_CO_PRD0, "");
        view->SetDlgItemText(IDC_CO_PRD1, "");
        view->SetDlgItemText(IDC_SET_SOURCE, "");
        view->SetDlgItemText(IDC_SET_TN, "");
    });
    // A sum of 0 comes before the main account; a line the posting test
    // refuses before the codes of the header, its line current.
    view->SetDlgItemText(IDC_SET_TN, "");
    Line(view, 0, "4", "240101130", "", "", "0");
    view->SetDlgItemText(IDC_CO_MAIN, "");
    // The main account is empty too, yet the sum is named first, with the sum field current: the
    // sum check comes earlier.
    Refused(view, "Укажите сумму", IDC_SUM);
    view->SetDlgItemText(IDC_CO_MAIN, "220104510");
    Line(view, 0, "4", "240101130", "", "", "10");
    // Row 2 needs an employee on 220826660 but has none, and row 1 stays empty; the invalid
    // subdivision 77 below is not reported, because the line is refused first.
    Line(view, 2, "4", "220826660", "", "", "5");
    view->SetDlgItemText(IDC_CO_PRD0, "77");
    // Messages are cleared so that only this click's messages are counted.
    scripts.Clear();
    afxtest::click(view, IDOK);
    EXPECT_FALSE(scripts.messages.empty()) << "the posting script says why";
    // The refused line becomes current.
    EXPECT_EQ(view->m_grid.GetCurRow(), 2);
    EXPECT_EQ(Count("select count(*) as cnt from ledmark_pko"), 0);

    // What the rules refuse names its line, and the refused cell is current.
    view->SetDlgItemText(IDC_CO_PRD0, "");
    const struct {
        long row;
        const char* kbk;
        const char* account;
        long col;
        const char* told;
    } lines[] = {
        {2, "4", "220826660", CO_SB1, "Строка 3: Укажите субконто1 (Сотрудники) счета кредита 220826660"},
        {1, "4", "240101999", CO_ACCOUNT, "Строка 2: Нет такого счета по кредиту: 240101999"},
        {0, "5", "240101130", CO_KBK, "Строка 1: КБК 5 по кредиту не относится к филиалу 1"},
    };
    for (const auto& c : lines) {
        SCOPED_TRACE(c.told);
        // Every row is made valid again before the one bad line is placed.
        for (long r = 0; r < 3; ++r)
            Line(view, r, "4", "240101130", "", "", "10");
        Line(view, c.row, c.kbk, c.account, "", "", "10");
        // The current row is moved away from the bad one beforehand (row 0 when row 2 is bad,
        // otherwise row 2), so the check that the bad row becomes current means something.
        view->m_grid.SetCurCell(CO_SUM, c.row == 2 ? 0 : 2);
        scripts.Clear();
        afxtest::click(view, IDOK);
        ASSERT_EQ(scripts.messages.size(), 1u);
        EXPECT_EQ(scripts.messages[0], c.told);
        EXPECT_EQ(view->m_grid.GetCurRow(), c.row);
        EXPECT_EQ(view->m_grid.GetCurCol(), c.col);
    }
    // Two lines refused: only the first is told, and it is current.
    Line(view, 0, "4", "240101130", "", "", "10");
    Line(view, 1, "4", "240101999", "", "", "10");
    Line(view, 2, "5", "240101130", "", "", "10");
    view->m_grid.SetCurCell(CO_SUM, 0);
    scripts.Clear();
    afxtest::click(view, IDOK);
    ASSERT_EQ(scripts.messages.size(), 1u);
    // Rows 1 and 2 are both bad; only row 1, the first in order, is told and made current.
    EXPECT_EQ(scripts.messages[0], "Строка 2: Нет такого счета по кредиту: 240101999");
    EXPECT_EQ(view->m_grid.GetCurRow(), 1);
    EXPECT_EQ(Count("select count(*) as cnt from ledmark_pko"), 0);
}

// Each case starts from a new order or a stored one, saves answering as
// given, and leaves the order's postings as stated.
TEST_F(CashOrderView, SavesOfNewAndStoredOrders)
{
    // A date in January, which the closed-period cases fall inside.
    const CString jan10 = ThisYear("10.01");
    struct Case {
        const char* what;
        std::function<CPrnPkoView*()> arrange;
        std::vector<std::pair<const char*, int>> answers;
        const char* postings;  // of the form's order afterwards; "" none
        std::function<void(CPrnPkoView*)> after;
    };
    // A stored order of two lines: 10 from FilledReceipt and the given amount on 220826660 with
    // its analytics, saved before the case's own changes.
    auto stored = [&](const char* amount2) {
        CPrnPkoView* view = FilledReceipt();
        Line(view, 1, "4", "220826660", "1", "226000", amount2);
        SaveYes(view);
        return view;
    };
    // The postings of stored("5"), numbered 1 and 2 in row order.
    const char* twoLines = "1|220104510|||240101130|||3|4|10.00|Выручка от оказания платных услуг Кружок / "
                           "2|220104510|||220826660|1|226000|3|4|5.00|Выручка от оказания платных услуг Кружок";
    const Case cases[] = {
        {"lines with all six cells empty take no line number",
         [&] {
             // With row 1 left empty the postings are still numbered 1 and 2, giving the same
             // postings as twoLines.
             CPrnPkoView* view = FilledReceipt();
             Line(view, 2, "4", "220826660", "1", "226000", "5");
             return view;
         },
         {{"Записать изменения ? ", IDYES}}, twoLines, nullptr},
        {"a sum of 0 is refused", [&] { return FilledReceipt("0"); }, {{"Укажите сумму", IDOK}}, "", nullptr},
        {"a stored order with id 0 gets a new id; another document's postings with id 0 stay",
         [&] {
             // The stored grid holds six cells split by the delimiter: "4", "240101130", three
             // empty cells and "10".
             Run(FormatText("insert into ledmark_pko (id, number, d, sch0, s, kbk_deb, grid, fil_id) values (0, '7', %s, "
                            "'220104510', 10, 3, '%s', 1)",
                            ChangeDateUS0(ThisYear("15.03")),
                            MakeSqlStr(CString("4") + GetDelimiter0() + "240101130" + GetDelimiter0() + GetDelimiter0()
                                       + GetDelimiter0() + GetDelimiter0() + "10")));
             // Another document's posting under the same id 0, with the amount 99 to find it
             // afterwards.
             Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, kred0, kred1, kred2, "
                            "kred3, s, fil_id) values (0, 1, %s, '2', '201', '04', '510', '2', '401', '01', '130', 99, 1)",
                            ChangeDateUS0(ThisYear("15.03"))));
             // The row just inserted has the highest real_id.
             return OpenStored<CPrnPkoView>("Прих.орд.", (long)Count("select max(real_id) as cnt from ledmark_pko"));
         },
         {{"Записать изменения ? ", IDYES}}, "1|220104510|||240101130|||3|4|10.00|",
         [&](CPrnPkoView* view) {
             // The save gave the order a new document id in place of 0.
             EXPECT_GT(atol(Stored("ledmark_pko", view->GetRealId(), "id")), 0);
             // The other document's posting under id 0 is still there after the save.
             EXPECT_EQ(Count("select count(*) as cnt from ledmark_provodki where id=0 and s=99"), 1);
         }},
        {"a save of a stored order replaces its postings",
         [&] {
             CPrnPkoView* view = stored("5");
             // Row 1 is cleared entirely, so after the save only row 0's posting, now 12.00,
             // remains.
             Line(view, 1, "", "", "", "", "");
             Line(view, 0, "4", "240101130", "", "", "12");
             return view;
         },
         {{"Записать изменения ? ", IDYES}}, "1|220104510|||240101130|||3|4|12.00|Выручка от оказания платных услуг Кружок",
         nullptr},
        {"No changes nothing",
         [&] {
             CPrnPkoView* view = stored("5");
             Line(view, 0, "4", "240101130", "", "", "12");
             return view;
         },
         {{"Записать изменения ? ", IDNO}}, twoLines,
         [&](CPrnPkoView* view) {
             // Answering No leaves the stored sum of 10 + 5 = 15.00 and the two stored postings.
             EXPECT_EQ(Stored("ledmark_pko", view->GetRealId(), "s"), CString("15.00"));
             CWnd* focused = CWnd::GetFocus();
             // After No, focus is on the number field.
             EXPECT_TRUE(focused && focused->GetDlgCtrlID() == IDC_NUMBER);
         }},
        {"a posting refused on line 2 leaves the order and its postings",
         [&] {
             CPrnPkoView* view = stored("5");
             Line(view, 0, "4", "240101130", "", "", "12");
             // The script keeps the original insert in a local, makes insertion of posting 2
             // return 0, and defines RestoreInsert to put the original back.
             EXPECT_TRUE(scripts.Define("local insert = GL_InsertProvodka\n"
                                        "function GL_InsertProvodka(id, npp, ...)\n"
                                        "  if tonumber(npp) == 2 then return 0 end\n"
                                        "  return insert(id, npp, ...)\n"
                                        "end\n"
                                        "function RestoreInsert() GL_InsertProvodka = insert end"));
             return view;
         },
         {{"Записать изменения ? ", IDYES}}, twoLines,
         [&](CPrnPkoView* view) {
             // The original is restored before later cases save.
             EXPECT_TRUE(scripts.Define("RestoreInsert()"));
             // The stored order keeps its sum of 15 and its postings 10 and 5, not the new 12.
             EXPECT_EQ(Stored("ledmark_pko", view->GetRealId(), "s"), CString("15.00"));
             EXPECT_EQ(view->m_grid.GetCurRow(), 1) << "the refused line is current";
         }},
        {"a stored date in a closed period is refused",
         [&] {
             CPrnPkoView* view = FilledReceipt();
             SetDate(view, jan10);
             Line(view, 1, "4", "220826660", "1", "226000", "5");
             SaveYes(view);
             // This constant makes the saved January date fall in a closed period for the next
             // save.
             Run(FormatText("insert into system_const (name,val) values ('system_actual_date','%s')", ThisYear("31.01")));
             SetDate(view, ThisYear("15.03"));
             Line(view, 0, "4", "240101130", "", "", "12");
             // No answers are scripted: the save asks nothing, and the postings and stored date
             // stay as they were.
             return view;
         },
         {}, "1|220104510|||240101130|||3|4|10.00|Выручка от оказания платных услуг Кружок / "
             "2|220104510|||220826660|1|226000|3|4|5.00|Выручка от оказания платных услуг Кружок",
         [&](CPrnPkoView* view) {
             EXPECT_FALSE(scripts.messages.empty()) << "the period script says why";
             EXPECT_EQ(Stored("ledmark_pko", view->GetRealId(), "d"), jan10);
         }},
        {"\"&Новый\" after an order of a closed period saves a new one",
         [&] {
             CPrnPkoView* view = stored("5");
             // The stored order is moved into January directly in the database and then reopened,
             // so the form shows a closed-period order.
             Run(FormatText("update ledmark_pko set d=%s where real_id=%d", ChangeDateUS0(jan10), view->GetRealId()));
             Run(FormatText("insert into system_const (name,val) values ('system_actual_date','%s')", ThisYear("31.01")));
             const long old = view->GetRealId();
             Close(view);
             view = OpenStored<CPrnPkoView>("Прих.орд.", old);
             afxtest::InteractionScript ask;
             ask.message(QStringLiteral("Ввести новый приходный к/о ? "), IDYES);
             afxtest::click(view, IDC_SET_NEW);
             ask.verify();
             // A new order has real id -1 until saved, and takes number 2 after the stored order's
             // 1.
             EXPECT_EQ(view->GetRealId(), -1);
             EXPECT_EQ(afxtest::text(view, IDC_NUMBER), QStringLiteral("2"));
             view->SetDlgItemText(IDC_CO_KBK_DEBIT, "3");
             view->SetDlgItemText(IDC_SET_SOURCE, "1");
             // The header's note is not set again, so the posting's note below is the source's
             // name alone.
             Line(view, 0, "4", "240101130", "", "", "7");
             return view;
         },
         {{"Записать изменения ? ", IDYES}}, "1|220104510|||240101130|||3|4|7.00|Выручка от оказания платных услуг",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a closed date and without orders.
        Run("delete from system_const where name='system_actual_date'\ndelete from ledmark_pko");
        CPrnPkoView* view = c.arrange();
        ASSERT_NE(view, nullptr);
        scripts.Clear();
        afxtest::InteractionScript script;
        for (const auto& [text, answer] : c.answers)
            script.message(QString::fromUtf8(text), answer);
        afxtest::click(view, IDOK);
        script.verify();
        // An order that never got a real id has no postings to read, so it is compared with "".
        EXPECT_EQ(view->GetRealId() > 0 ? Postings("ledmark_pko", view->GetRealId()) : CString(), CString(c.postings));
        if (c.after)
            c.after(view);
        Close(view);
    }
}

TEST_F(CashOrderView, AnOrderStoredWithoutLinesOpensWithOneAndPrintsOnlyOnceStored)
{
    // An order stored with no grid column, keeping its line's account in sch1 and its amount in s.
    Run(FormatText("insert into ledmark_pko (id, number, d, sch0, sch1, s, kbk_deb, kbk_kred, fio, icn, fil_id) values "
                   "(950, '4', %s, '220104510', '220826660', 500, 3, 4, 'Петрова Анна Сергеевна', "
                   "'Возврат подотчетных сумм', 1)",
                   ChangeDateUS0(ThisYear("15.03"))));
    Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, kred0, kred1, kred2, kred3, kred_sb1, "
                   "kred_sb2, s, fil_id) values (950, 1, %s, '2', '201', '04', '510', '2', '208', '26', '660', '1', "
                   "'226000', 500, 1)",
                   ChangeDateUS0(ThisYear("15.03"))));
    const long realId = (long)Count("select real_id as cnt from ledmark_pko where id=950");
    CPrnPkoView* view = OpenStored<CPrnPkoView>("Прих.орд.", realId);
    ASSERT_NE(view, nullptr);
    // The single line is rebuilt from the stored credit KBK, sch1, the posting's analytic values
    // and the amount.
    const char* line[] = {"4", "220826660", "1", "226000", "", "500.00"};
    for (int col = 0; col < CO_COLUMNS; ++col)
        EXPECT_EQ(view->m_grid.GetCellValue(col, 0), CString(line[col])) << col;
    EXPECT_EQ(afxtest::text(view, IDC_SUM), QStringLiteral("500.00"));
    SaveYes(view);
    // After a save the order stores that line as a grid string.
    EXPECT_EQ(Stored("ledmark_pko", realId, "grid"),
              CString("4") + GetDelimiter0() + "220826660" + GetDelimiter0() + "1" + GetDelimiter0() + "226000"
                  + GetDelimiter0() + GetDelimiter0() + "500.00");
    EXPECT_EQ(Postings("ledmark_pko", realId),
              CString("1|220104510|||220826660|1|226000|3|4|500.00|Возврат подотчетных сумм"));
    Close(view);

    // A new order is saved by its first print, and printed by the second.
    view = FilledReceipt("25");
    ASSERT_NE(view, nullptr);
    afxtest::InteractionScript save;
    save.message(kSave, IDYES);
    // The first print of an unsaved order asks the save question and saves, without printing.
    afxtest::click(view, IDC_SET_PRINT);
    Settle();
    save.verify();
    const long printed = view->GetRealId();
    ASSERT_GT(printed, 0);
    EXPECT_EQ(Active<CPrnPkoView>(), view) << "nothing printed yet";
    // Only calls made by the second print are inspected.
    scripts.calls.clear();
    afxtest::click(view, IDC_SET_PRINT);
    bool called = false;
    for (const auto& call : scripts.calls)
        called = called
            || (call.call == FormatText("PrepareTheReport(\"%d\")", printed).ToStdString()
                && call.context == "Form.Прих.орд.");
    EXPECT_TRUE(called);
    // The order's head words and account codes stay whole on screen and on paper.
    auto* report = Active<CReportView>();
    ASSERT_NE(report, nullptr);
    const QStringList broken = afxtest::WordsBrokenInReport(report->GetPage());
    EXPECT_TRUE(broken.isEmpty()) << broken.join(", ").toStdString();
    const QString page = ReportPage();
    // The amount 25 appears in words, and the line account 240101130 is printed in groups as "2
    // 401 01 130".
    for (const char* part : {"ПРИХОДНЫЙ КАССОВЫЙ ОРДЕР", "0310001", "КВИТАНЦИЯ", "Двадцать пять рублей 00 копеек",
                             "2 401 01 130", "Выручка от оказания платных услуг", "Иванова Мария Петровна"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(part))) << part << "\n" << page.toStdString();
}

TEST_F(CashOrderView, TextsWithQuotesBackslashesAndLineFeedsAreKeptAsTyped)
{
    CPrnRkoView* view = NewExpense();
    ASSERT_NE(view, nullptr);
    // Quotes, a backslash, SQL-like text and a line feed in one value.
    const CString hostile = "O'Brien \"Ко\" \\ ';drop table tn;--\nвторая строка";
    const UINT fields[] = {IDC_NUMBER, IDC_SET_FIO, IDC_CO_DOC, IDC_CO_OSN, IDC_CO_PRIL, IDC_CO_PRIM, IDC_SET_SOURCE_NAME};
    for (UINT field : fields)
        view->SetDlgItemText(field, field == IDC_NUMBER ? CString("7'\\\"") : hostile);
    // What the controls show after the text is set is compared later, not the text itself.
    CString shown[std::size(fields)];
    for (size_t i = 0; i < std::size(fields); ++i)
        view->GetDlgItemText(fields[i], shown[i]);
    view->SetDlgItemText(IDC_CO_KBK_CREDIT, "3");
    // An amount with a comma is stored as 1234.56.
    Line(view, 0, "4", "220826560", "1", "226000", "1234,56");
    SaveYes(view);
    const long realId = view->GetRealId();
    ASSERT_GT(realId, 0);
    EXPECT_EQ(Stored("ledmark_rko", realId, "s"), CString("1234.56"));
    EXPECT_EQ(Stored("ledmark_rko", realId, "fio"), shown[1]);
    // Holds only while every row of tn still has a positive number.
    EXPECT_EQ(Count("select count(*) as cnt from tn"), Count("select count(*) as cnt from tn where tn>0"));
    Close(view);
    view = OpenStored<CPrnRkoView>("Расх.орд", realId);
    ASSERT_NE(view, nullptr);
    // Reopened, each field shows the same text it showed before the save.
    for (size_t i = 0; i < std::size(fields); ++i)
        EXPECT_EQ(afxtest::text(view, fields[i]), shown[i].ToQString()) << fields[i];
}

TEST_F(CashOrderView, ThePassportQueryOfEachDialectLeavesMissingPartsEmpty)
{
    const struct {
        // Drivers 1 and 2 build the text with concat, using ifnull and coalesce respectively;
        // driver 0 joins it with + and isnull. In each, a missing part is replaced by empty text.
        long driver;
        const char* sql;
    } cases[] = {
        {1, "select concat('паспорт серии ',ifnull(serp,''),' № ',ifnull(nop,''),', выдан ',ifnull(kv1,''),' ',"
            "ifnull(kv2,'')) as str from tn where tn=7"},
        {2, "select concat('паспорт серии ',coalesce(serp,''),' № ',coalesce(nop,''),', выдан ',coalesce(kv1,''),' ',"
            "coalesce(kv2,'')) as str from tn where tn=7"},
        {0, "select 'паспорт серии '+isnull(serp,'')+' № '+isnull(nop,'')+', выдан '+isnull(kv1,'')+' '+"
            "isnull(kv2,'') as str from tn where tn=7"},
    };
    for (const auto& c : cases) {
        SetDriverId(c.driver);
        EXPECT_EQ(PassportQuery("7"), CString(c.sql)) << c.driver;
        // A number that is not plain gives no query at all.
        EXPECT_EQ(PassportQuery("7 or 1=1"), CString()) << c.driver;
    }
    // The test's own driver is set back for the tests that follow.
    SetDriverId(vornal::testing::TestDriverId());
}

// The server gone while a receipt is saved: the first check that reads tells
// the lost connection once; no check calls a value it could not read wrong
// ("Нет такого счета"), nothing is asked and nothing written. With the
// server back the same order saves.
TEST_F(CashOrderView, ASaveWithTheServerGoneIsOneMessage)
{
    CPrnPkoView* view = FilledReceipt();
    ASSERT_NE(view, nullptr);
    const CString server = GetServerName();
    _ConnectionPtr administrator = vornal::testing::OpenRawConnection();
    const long id = GetServerId();
    // The form's server session is ended from another connection.
    administrator->Execute(_bstr_t(vornal::testing::EndSessionSql(id)), nullptr, adExecuteNoRecords);
    // Waits until the session is gone, within 2000.
    vornal::testing::WaitForCount(administrator, vornal::testing::SessionCountSql(id),
                                  [](long long alive) { return alive == 0; }, 2000);
    SetServerName("127.0.0.1:1");  // nothing answers there: every reconnect fails
    {
        // A script with no steps fails if any question or message appears.
        afxtest::InteractionScript nothingShown;
        afxtest::click(view, IDOK);
        nothingShown.verify();
    }
    SetServerName(server);
    // The lost connection was reported exactly once.
    ASSERT_EQ(dbReports.reports().size(), 1u);
    EXPECT_EQ(dbReports.reports()[0].kind, DbErrorKind::ConnectionLost);
    EXPECT_EQ(dbReports.reports()[0].headline, CString("Нет связи с сервером базы данных."));
    // Nothing was saved: the order is still new.
    EXPECT_EQ(view->GetRealId(), -1);
    SaveYes(view);
    EXPECT_GT(view->GetRealId(), 0);
    // The second save stores exactly one order.
    EXPECT_EQ(Count("select count(*) as cnt from ledmark_pko"), 1);
}

// Tab passes over the analytic cells of a line whose account keeps no such
// value: 401.01 keeps none, 208.26 the employee and the economic code.
TEST_F(CashOrderView, TabStopsOnlyOnTheAnalyticCellsTheLinesAccountKeeps)
{
    CPrnPkoView* view = NewReceipt();
    ASSERT_NE(view, nullptr);
    afxtest::showActive(view->GetParentFrame());
    view->m_grid.SetFocus();
    // Stops start from the KBK cell of row 0.
    view->m_grid.SetCurCell(CO_KBK, 0);
    QStringList stops;
    auto tab = [&](const char* typed) {
        if (*typed)
            afxtest::typeKeys(view->m_grid.GetQWidget(), QString::fromUtf8(typed));
        // The key goes to the widget that has focus, which may be the cell's editor rather than
        // the grid.
        afxtest::pressKey(QApplication::focusWidget(), Qt::Key_Tab);
        stops << QString("%1:%2").arg(view->m_grid.GetCurRow()).arg(view->m_grid.GetCurCol());
    };
    // Worked through: "4" leads to 0:1; 240101130 keeps no analytics, so the next stop is the
    // amount at 0:5; "10" moves on to 1:0; empty KBK leads to 1:1; 220826660 stops at both
    // analytic cells 1:2 and 1:3; then 1:5. Column 4 is never a stop.
    for (const char* typed : {"4", "240101130", "10", "", "220826660", "1", "226000"})
        tab(typed);
    EXPECT_EQ(stops.join(u' ').toStdString(), "0:1 0:5 1:0 1:1 1:2 1:3 1:5");
    // Text was typed, so the close is answered No.
    CloseDropping(view);
}

TEST_F(CashOrderView, PictureOfAReceiptOrderWithThreeLines)
{
    CPrnPkoView* view = FilledReceipt("1200");
    ASSERT_NE(view, nullptr);
    Line(view, 1, "4", "220826660", "1", "226000", "500");
    // The third line has only its first analytic value.
    Line(view, 2, "4", "220531660", "4", "", "300.50");
    view->SetDlgItemText(IDC_CO_PRD0, "3");
    view->SetDlgItemText(IDC_SET_TN, "1");
    view->SetDlgItemText(IDC_CO_PRIL, "Договор 3-Р");
    Settle();
    // Pending paint events are handled so that the grab shows the filled form.
    QCoreApplication::processEvents();
    const QImage picture = afxtest::grab(view->GetParentFrame());
    ASSERT_FALSE(picture.isNull());
    // More than eight colours shows that something was drawn.
    EXPECT_GT(afxtest::distinctColours(picture), 8);
    // The picture is written beside the test executable.
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/cash_receipt_order.png"));
}

} // namespace
