// The night hours of the month: the list read with its names, the pickers
// answering into the line they were opened for, the one-position jump, the
// entry line, the delete, the checks in their order, and the save that
// replaces the month whole (or, failing, leaves it as it was) and closes.
#include "CBookListView.h"
#include "CNochnyeView.h"
#include "ChooserForm.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "PayrollProgram.h"
#include "ndbcore.h"
#include "res/AppcoreResource.h"
#include "../res/resource.h"

#include <QCoreApplication>

namespace {

using npaymar::CNochnyeView;

class NightHours : public paytest::PayrollProgram {
protected:
    // The whole table is emptied. The working month gets 8 hours for employee 27 and 16 for
    // employee 11, and the month before gets 5 hours for 11, which a later test counts to show
    // another month stays.
    void SetUp() override
    {
        PayrollProgram::SetUp();
        // The nurse 11 and the caretaker 27 have one position row each, 3
        // has two.
        Run(FormatText("delete from paymar_noch\n"
                       "insert into paymar_noch (g, ms, tn, npp, ch, kou) values (%ld, %ld, 27, 1, 8, 13),"
                       " (%ld, %ld, 11, 1, 16, 13), (%ld, %ld - 1, 11, 1, 5, 13)",
                       g_lYear, g_lMonth, g_lYear, g_lMonth, g_lYear, g_lMonth));
    }
    CNochnyeView* OpenNight()
    {
        return OpenDocument<CNochnyeView>("NochnyeView");
    }
    // One string per grid line, its six cells joined by '|', so an empty line reads "|||||".
    static QStringList Lines(CNochnyeView* form)
    {
        QStringList lines;
        for (long row = 0; row < form->m_grid.GetNRows(); ++row) {
            QStringList cells;
            for (long col = 0; col < 6; ++col)
                cells << form->m_grid.GetCellValue(col, row).ToQString();
            lines << cells.join('|');
        }
        return lines;
    }
    static void Type(CNochnyeView* form, long row, std::initializer_list<const char*> cells)
    {
        // The cells given go in order to columns 0, 2, 4 and 5 (number, position number, hours,
        // pay code). Columns 1 and 3 are left for the form to fill. Fewer cells fill only the
        // first of these columns, and at most four fit.
        const long cols[] = {0, 2, 4, 5};
        long i = 0;
        for (const char* text : cells)
            form->m_grid.SetCellValue(cols[i++], row, text);
    }
    CString Month()
    {
        // Each row reads tn.npp:ch:kou, ordered by number then hours, so the seeded month reads
        // "11.1:16.00:13 27.1:8.00:13".
        return Text(FormatText("select group_concat(concat(tn, '.', npp, ':', ch, ':', kou) order by tn, ch "
                               "separator ' ') as str from paymar_noch where g=%ld and ms=%ld",
                               g_lYear, g_lMonth));
    }
};

// Expected grid lines; the hours show without trailing zeros.
const char* const kNurse = "11|Морозова Екатерина Сергеевна|1|Медицинская сестра|16|13";
const char* const kCaretaker = "27|Соловьёв Андрей Николаевич|1|Рабочий по обслуживанию здания|8|13";

TEST_F(NightHours, TheMonthsLinesShowTheirNamesAndAnEntryLine)
{
    CNochnyeView* form = OpenNight();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetParentFrame()->GetQWidget()->windowTitle(), QString("Ночные часы"));
    // Nurse 11 comes before caretaker 27, then the empty entry line.
    EXPECT_EQ(Lines(form), QStringList({kNurse, kCaretaker, "|||||"}));
    EXPECT_EQ(form->m_grid.GetCurRow(), 0);
    EXPECT_EQ(form->m_grid.GetCurCol(), 0);
    QCoreApplication::processEvents();
    const QImage picture = afxtest::grab(form->GetParentFrame());
    // More than 20 distinct colours in the grab show that the form was drawn.
    EXPECT_GT(afxtest::distinctColours(picture), 20);
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/night_hours.png"));
}

TEST_F(NightHours, ANumberTypedFillsTheNamesAndOnePositionJumpsToTheHours)
{
    CNochnyeView* form = OpenNight();
    ASSERT_NE(form, nullptr);
    form->m_grid.SetCellValue(0, 2, "27");
    // Employee 27 has one position row, so the number fills the name, position number 1 and the
    // position, and the cursor moves to the hours.
    EXPECT_EQ(Lines(form).at(2), QString("27|Соловьёв Андрей Николаевич|1|Рабочий по обслуживанию здания||"));
    EXPECT_EQ(form->m_grid.GetCurCol(), 4);
    EXPECT_EQ(form->m_grid.GetCurRow(), 2);
    // Two position rows: the number is the clerk's to give.
    form->m_grid.SetCellValue(0, 2, "3");
    EXPECT_EQ(form->m_grid.GetCellValue(1, 2), CString("Смирнова Елена Викторовна"));
    EXPECT_EQ(form->m_grid.GetCellValue(2, 2), CString("1")) << "the number typed before stays";
    // Typing position 2 fills that position's name.
    form->m_grid.SetCellValue(2, 2, "2");
    EXPECT_EQ(form->m_grid.GetCellValue(3, 2), CString("Музыкальный руководитель"));
    form->m_grid.SetCellValue(0, 2, "abc");
    // Text that names no employee clears the name.
    EXPECT_EQ(form->m_grid.GetCellValue(1, 2), CString(""));
}

TEST_F(NightHours, ThePickersAnswerIntoTheLineTheyWereOpenedFor)
{
    CNochnyeView* form = OpenNight();
    ASSERT_NE(form, nullptr);
    afxtest::InteractionScript script;
    // The employee's chooser from the grid's own picker key.
    script.dialog(IDD_SPR_PICKER, [](afxtest::DialogStep& d) { pickertest::ClickRows(d, {"3   "}); });
    // F4 in the number column of the entry line opens the employee chooser, and the choice lands
    // in that line.
    form->m_grid.SetCurCell(0, 2);
    form->m_grid.SetFocus();
    afxtest::pressKey(form->m_grid.GetQWidget(), Qt::Key_F4);
    Settle();
    script.verify();
    EXPECT_EQ(form->m_grid.GetCellValue(0, 2), CString("3"));
    EXPECT_EQ(form->m_grid.GetCellValue(1, 2), CString("Смирнова Елена Викторовна"));

    // F3 in the position column: the employee's position rows.
    form->m_grid.SetCurCell(2, 2);
    form->m_grid.SetFocus();
    afxtest::pressKey(form->m_grid.GetQWidget(), Qt::Key_F3);
    Settle();
    auto lists = Open<npaymar::CBookListView>();
    ASSERT_EQ(lists.size(), 1u);
    // Choosing list row 1 answers position number 2 into the line the list was opened for.
    lists.front()->m_grid.SetCurCell(0, 1);
    lists.front()->Pick();
    Settle();
    EXPECT_EQ(form->m_grid.GetCellValue(2, 2), CString("2"));
    EXPECT_EQ(form->m_grid.GetCellValue(3, 2), CString("Музыкальный руководитель"));

    // The pay code's book, answering by message.
    script.dialog(IDD_SPR_PICKER, [](afxtest::DialogStep& d) { pickertest::ClickRows(d, {"13   "}); });
    form->m_grid.SetCurCell(5, 2);
    form->m_grid.SetFocus();
    afxtest::pressKey(form->m_grid.GetQWidget(), Qt::Key_F4);
    Settle();
    script.verify();
    EXPECT_EQ(form->m_grid.GetCellValue(5, 2), CString("13"));
    // The cursor stays on the code column after the answer.
    EXPECT_EQ(form->m_grid.GetCurCol(), 5);
}

TEST_F(NightHours, LeavingTheLastCompleteLineAddsOneAndDeleteMovesTheLinesUp)
{
    CNochnyeView* form = OpenNight();
    ASSERT_NE(form, nullptr);
    // The last line without its hours: no new line.
    Type(form, 2, {"27", "1", "", "13"});
    form->m_grid.SetCurCell(4, 2);
    form->m_grid.SetFocus();
    // Down from the hours of the last line adds nothing while its hours are empty.
    afxtest::pressKey(form->m_grid.GetQWidget(), Qt::Key_Down);
    Settle();
    EXPECT_EQ(form->m_grid.GetNRows(), 3);
    form->m_grid.SetCellValue(4, 2, "2");
    afxtest::pressKey(form->m_grid.GetQWidget(), Qt::Key_Down);
    Settle();
    // Once the hours are typed, Down adds a line and moves to its first column.
    ASSERT_EQ(form->m_grid.GetNRows(), 4);
    EXPECT_EQ(form->m_grid.GetCurRow(), 3);
    EXPECT_EQ(form->m_grid.GetCurCol(), 0);

    // Delete: a line inside moves the later ones up, the last is emptied.
    form->m_grid.SetCurCell(0, 0);
    // Rows are nurse, caretaker, the typed 27 line and the new empty one. Removing row 0 moves the
    // rest up, leaving three.
    afxtest::click(form, 32790);
    EXPECT_EQ(Lines(form).at(0), QString(kCaretaker));
    EXPECT_EQ(form->m_grid.GetNRows(), 3);
    form->m_grid.SetCurCell(0, 2);
    // On the last line the command only empties it.
    afxtest::click(form, 32790);
    EXPECT_EQ(form->m_grid.GetNRows(), 3);
    EXPECT_EQ(Lines(form).at(2), QString("|||||"));
    form->m_grid.SetCurCell(0, 0);
    // From caretaker, 27 line and empty line, two removals leave one line, and the third only
    // empties it.
    afxtest::click(form, 32790);
    afxtest::click(form, 32790);
    afxtest::click(form, 32790);
    EXPECT_EQ(form->m_grid.GetNRows(), 1) << "never fewer than one line";
}

TEST_F(NightHours, TheChecksStopAtTheFirstFaultInTheirOrderAndWriteNothing)
{
    struct Case {
        std::initializer_list<const char*> cells;
        long col;
        const char* message;
    };
    const Case cases[] = {
        {{"", "", "", "13"}, 0, "Укажите Табельный №"},
        {{"999", "", "8", "13"}, 0, "Нет такого Табельного номера"},
        {{"3", "", "8", "13"}, 2, "Укажите н/п в бухгалтерской книге"},
        {{"3", "7", "8", "13"}, 2, "Нет такого н/п в бухгалтерской книге"},
        {{"3", "1", "", "13"}, 4, "Укажите количество часов"},
        {{"3", "1", "0", "13"}, 4, "Укажите количество часов"},
        {{"3", "1", "abc", "13"}, 4, "Строка 3, таб. № 3: в графе «Часов» не число: «abc»"},
        {{"3", "1", "8", ""}, 5, "Укажите код оплат"},
        {{"3", "1", "8", "999"}, 5, "Нет такого кода оплат"},
    };
    CNochnyeView* form = OpenNight();
    ASSERT_NE(form, nullptr);
    const CString before = Month();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // All four cells are typed each pass, so the previous case's values are overwritten.
        Type(form, 2, c.cells);
        afxtest::InteractionScript script;
        script.message(c.message, IDOK);
        afxtest::click(form, IDOK);
        script.verify();
        EXPECT_EQ(form->m_grid.GetCurRow(), 2);
        EXPECT_EQ(form->m_grid.GetCurCol(), c.col);
        EXPECT_EQ(Month(), before);
    }
}

TEST_F(NightHours, ASaveReplacesTheMonthClosesAndTheLinesComeBackWithTheirNames)
{
    CNochnyeView* form = OpenNight();
    ASSERT_NE(form, nullptr);
    // "0,5" is read with the comma as a decimal point and stored as 0.50.
    Type(form, 2, {"3", "2", "0,5", "13"});
    form->m_grid.SetNRows(5);  // an empty line between is skipped
    Type(form, 4, {"11", "1", "7.5", "13"});
    form->m_grid.SetCellValue(4, 0, "12");
    afxtest::InteractionScript script;
    script.message("Записать изменения ? ", IDYES);
    afxtest::click(form, IDOK);
    script.verify();
    Settle();
    EXPECT_TRUE(Open<CNochnyeView>().empty()) << "the form closed";
    EXPECT_EQ(Month(), CString("3.2:0.50:13 11.1:7.50:13 11.1:12.00:13 27.1:8.00:13"));
    EXPECT_EQ(Count(FormatText("select count(*) from paymar_noch where g=%ld and ms=%ld - 1", g_lYear, g_lMonth)), 1)
        << "another month stays";

    form = OpenNight();
    ASSERT_NE(form, nullptr);
    // Read back, the hours show without trailing zeros and the names are filled again.
    EXPECT_EQ(Lines(form), QStringList({"3|Смирнова Елена Викторовна|2|Музыкальный руководитель|0.5|13",
                                        "11|Морозова Екатерина Сергеевна|1|Медицинская сестра|12|13",
                                        "11|Морозова Екатерина Сергеевна|1|Медицинская сестра|7.5|13", kCaretaker,
                                        "|||||"}));
}

TEST_F(NightHours, AFailedInsertLeavesTheMonthAsItWasAndTheFormOpen)
{
    CNochnyeView* form = OpenNight();
    ASSERT_NE(form, nullptr);
    Type(form, 2, {"3", "2", "4", "13"});
    const CString before = Month();
    // The second line's insert is refused by the server.
    Run("create trigger paymar_noch_refuse before insert on paymar_noch for each row "
        "set new.tn=if(new.ch=8, NULL, new.tn)");
    // The trigger sets tn to null for the line with 8 hours, the caretaker's, so that line's
    // insert fails.
    afxtest::InteractionScript script;
    script.message("Записать изменения ? ", IDYES);
    afxtest::click(form, IDOK);
    script.verify();
    Run("drop trigger paymar_noch_refuse");
    EXPECT_FALSE(dbReports.reports().empty());
    dbReports.clear(1);
    // The month reads as before, so the delete and the inserts already made are undone together,
    // and the form stays open.
    EXPECT_EQ(Month(), before);
    EXPECT_EQ(Open<CNochnyeView>().size(), 1u);
}

} // namespace
