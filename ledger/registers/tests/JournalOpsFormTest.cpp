// The parameter form of the journal of operations: how it opens (a journal
// given, the grid of the last print, the single keys, an unknown code, codes
// that are no numbers and must reach no query); the accounts grid with its
// pickers and its empty last row; the breakdown list, whose items carry their
// book and dimension, with the filters' captions; the filters' checks on OK.
#include "CFormGridView.h"
#include "CPrnJrnKassaView.h"
#include "CReportView.h"
#include "ChooserForm.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "LedgerProgram.h"
#include "res/AppcoreResource.h"
#include "res/resource.h"

#include <SelectsHeard.h>

#include <QCoreApplication>

namespace {

using namespace nledmark;
using ledgertest::LedgerProgram;
using vornal::testing::SelectsHeard;

// Every test starts with the five "constants" keys empty: the saved grids and the three single
// account keys the form may read when it opens.
class JournalOpsForm : public LedgerProgram {
protected:
    void SetUp() override
    {
        LedgerProgram::SetUp();
        for (const char* key : {"jrn_kass_grid-2", "jrn_kass_grid1", "jrn_kass_sch1-2", "jrn_kass_sch2-2",
                                "jrn_kass_sch3-2"})
            AfxGetApp()->WriteProfileString("constants", key, "");
    }
    // Opens the form for journal number journal (0 for none), lets events settle, and returns the
    // active view of that type.
    CPrnJrnKassaView* Open(int journal)
    {
        EXPECT_EQ(CHelpers::FN_OpenDocument0("PrnJrnKassaView", journal, nullptr), 1);
        Settle();
        return Active<CPrnJrnKassaView>();
    }
    // Columns 0 to 2 of each row are joined by spaces and trimmed, so the empty last row reads ""
    // and an account alone reads "208".
    static QStringList Rows(CPrnJrnKassaView* view)
    {
        QStringList rows;
        for (long r = 0; r < view->m_grid.GetNRows(); ++r)
            rows << QStringList({view->m_grid.GetCellValue(0, r).ToQString(), view->m_grid.GetCellValue(1, r).ToQString(),
                                 view->m_grid.GetCellValue(2, r).ToQString()})
                        .join(" ")
                        .trimmed();
        return rows;
    }
    // The inverse of Rows: sets the row count, then splits each string on spaces.
    // QStringList::value gives an empty string for a missing part, so "208" clears columns 1 and
    // 2.
    static void SetRows(CPrnJrnKassaView* view, const QStringList& rows)
    {
        view->m_grid.SetNRows(long(rows.size()));
        for (long r = 0; r < long(rows.size()); ++r) {
            const QStringList parts = rows[int(r)].split(' ');
            for (int c = 0; c < 3; ++c)
                view->m_grid.SetCellValue(c, r, CString(parts.value(c)));
        }
    }
    // The items of the breakdown combo, in their order.
    static QStringList Items(CPrnJrnKassaView* view)
    {
        QStringList items;
        for (int i = 0; i < view->m_comboExpand.GetCount(); ++i) {
            CString text;
            view->m_comboExpand.GetLBText(i, text);
            items << text.ToQString();
        }
        return items;
    }
    static bool Shown(CPrnJrnKassaView* view, UINT id) { return view->GetDlgItem(id)->IsWindowVisible(); }
    // Chooses `code` in the chart picker that grid event 5 opens on (col, row),
    // the current row moved elsewhere before the choice.
    static void PickInGrid(CPrnJrnKassaView* view, short col, short row, long movedTo, const QString& code)
    {
        // The picker is found as the active view of the main frame's active MDI child.
        CMDIFrameWnd* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
        AfxFireEvent(&view->m_grid, 5, {AfxEventArg(col), AfxEventArg(row)});
        // Moving the current cell before the choice checks that the answer goes to the row the
        // picker was opened for.
        view->m_grid.SetCurCell(col, movedTo);
        auto* form = dynamic_cast<CFormGridView*>(frame->MDIGetActive()->GetActiveView());
        ASSERT_NE(form, nullptr);
        bool found = false;
        // Column 0 of the picker holds the codes. The loop does not stop at a match, so the last
        // matching row is selected.
        for (long r = 0; r < form->m_grid.GetNRows(); ++r)
            if (form->m_grid.GetCellValue(0, r).ToQString() == code) {
                form->m_grid.SetCurCell(0, r);
                found = true;
            }
        ASSERT_TRUE(found) << code.toStdString();
        // Choose() must report success for the answer to count.
        ASSERT_TRUE(form->Choose());
    }
};

TEST_F(JournalOpsForm, OpensFromItsJournalOrTheLastGrid)
{
    // A saved grid of two rows, cells split by GetDelimiter0() and rows by GetDelimiter(). The
    // form is expected to show "105 36" and "208", with its empty row after them.
    CString saved = FormatText("105%s36%s%s208%s%s", GetDelimiter0(), GetDelimiter0(), GetDelimiter(),
                               GetDelimiter0(), GetDelimiter0());
    // One opening per case: the profile it starts from, then the rows, number field, m_nJournalSb
    // and title expected.
    struct Case {
        const char* name;
        int journal;
        const char* savedGrid;
        const char* singleKeys[3];
        QStringList rows;
        const char* number;
        int sb;
        const char* title;
    } cases[] = {
        {"journal 4: accounts in numeric order", 4, "", {"", "", ""}, {"206", "302", ""}, "4", 4,
         "Журнал операций расчетов с поставщиками и подрядчиками №4"},
        {"journal 1", 1, "", {"", "", ""}, {"201 04", ""}, "1", 0, "Журнал операций по счету \"Касса\" №1"},
        {"no journal, the saved grid", 0, saved, {"302", "", ""}, {"105 36", "208", ""}, "", -1, "Журнал операций"},
        {"no journal, nothing saved", 0, "", {"302", "34", "730"}, {"302 34 730", ""}, "", -1, "Журнал операций"},
        {"unknown journal", 999, "", {"", "", ""}, {""}, "", -1, "Журнал операций"},
    };
    // Journal 4 lists its accounts in numeric order with m_nJournalSb 4, and journal 1 gives "201
    // 04" with 0. Without a journal, a saved grid wins over the single keys; otherwise the keys
    // make the one row "302 34 730". Code 999 leaves one empty row, no number, and -1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWinApp* app = AfxGetApp();
        app->WriteProfileString("constants", "jrn_kass_grid-2", c.savedGrid);
        app->WriteProfileString("constants", "jrn_kass_sch1-2", c.singleKeys[0]);
        app->WriteProfileString("constants", "jrn_kass_sch2-2", c.singleKeys[1]);
        app->WriteProfileString("constants", "jrn_kass_sch3-2", c.singleKeys[2]);
        CPrnJrnKassaView* view = Open(c.journal);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(Rows(view), c.rows);
        EXPECT_EQ(afxtest::text(view, IDC_JO_NUMBER), QString::fromUtf8(c.number));
        EXPECT_EQ(view->m_nJournalSb, c.sb);
        EXPECT_EQ(view->GetDocument()->GetTitle().ToQString(), QString::fromUtf8(c.title));
        // Every case fills the start date field.
        EXPECT_EQ(afxtest::text(view, IDC_JO_FROM).isEmpty(), false);
        // Only journal 4 leaves a picture of its frame.
        if (c.journal == 4)
            EXPECT_TRUE(afxtest::grab(view->GetParentFrame())
                            .save(QCoreApplication::applicationDirPath() + "/PrnJrnKassaView.png"));
        // The frame is destroyed so the next case's Open() finds the new view active.
        view->GetParentFrame()->DestroyWindow();
        Settle();
    }
}

TEST_F(JournalOpsForm, CodesThatAreNoNumbersRunNoQuery)
{
    CPrnJrnKassaView* view = Open(0);
    ASSERT_NE(view, nullptr);
    // count() is read before and after each change; a rise shows that the change ran queries.
    const SelectsHeard selects;
    // Text codes, SQL-shaped ones, and the empty string; none may run a query.
    for (const char* code : {"abc", "1 or 1=1", "4;drop table tn", ""}) {
        SCOPED_TRACE(code);
        const long long heard = selects.count();
        // Each round first returns to journal 4, which does run queries, so the emptied grid
        // afterwards shows that the bad code cleared it.
        view->SetDlgItemText(IDC_JO_CODE, "4");
        Settle();
        ASSERT_EQ(Rows(view), QStringList({"206", "302", ""}));
        ASSERT_GT(selects.count(), heard) << "a number's journal is read";
        const long long before = selects.count();
        view->SetDlgItemText(IDC_JO_CODE, code);
        Settle();
        EXPECT_EQ(selects.count() - before, 0) << "no query carries the code";
        EXPECT_EQ(Rows(view), QStringList({""}));
        // An empty code keeps the number "4" and the plain title "Журнал операций"; any text code
        // leaves both fields empty.
        EXPECT_EQ(afxtest::text(view, IDC_JO_NUMBER), QString(*code ? "" : "4"));
        EXPECT_EQ(afxtest::text(view, IDC_JO_NAME), *code ? QString() : QStringLiteral("Журнал операций"));
        // With the grid empty, the breakdown combo is hidden.
        EXPECT_FALSE(Shown(view, IDC_JO_EXPAND));
    }
}

TEST_F(JournalOpsForm, PickerAnswersLandInTheirRowAndKeepOneEmptyRow)
{
    CPrnJrnKassaView* view = Open(4);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Rows(view), QStringList({"206", "302", ""}));
    // Event 5 fires on column 0 of row 2, the empty last row, and the current cell moves to row 0
    // before 208 is chosen.
    PickInGrid(view, 0, 2, 0, "208");
    Settle();
    EXPECT_EQ(Rows(view), QStringList({"206", "302", "208", ""})) << "the answer in row 2, a new empty row";
    EXPECT_EQ(view->m_grid.GetCurRow(), 2);
    EXPECT_TRUE(Items(view).contains(QStringLiteral("Сотрудники"))) << "the breakdown list knows the new account";

    // Columns 1 and 2 of the same row are picked, with the current row moved to 3 and then 0.
    PickInGrid(view, 1, 2, 3, "12");
    Settle();
    PickInGrid(view, 2, 2, 0, "560");
    Settle();
    EXPECT_EQ(Rows(view), QStringList({"206", "302", "208 12 560", ""})) << "columns 1 and 2 add no row";

    // An account typed in the empty row adds one too; a change of column 1 does not.
    TypeInCell(view->m_grid, 0, 3, "201");
    Settle();
    EXPECT_EQ(view->m_grid.GetNRows(), 5);
    TypeInCell(view->m_grid, 1, 4, "21");
    Settle();
    EXPECT_EQ(view->m_grid.GetNRows(), 5);

    // Clear leaves a single empty row, current row 0, and an empty breakdown combo.
    afxtest::click(view, IDC_JO_CLEAR);
    Settle();
    EXPECT_EQ(Rows(view), QStringList({""})) << "exactly one empty row";
    EXPECT_EQ(view->m_grid.GetCurRow(), 0);
    EXPECT_EQ(view->m_comboExpand.GetCount(), 0);
}

// The breakdown list follows the accounts as they are typed: the handler of
// the typed cell reads the grid with the new text in it.
TEST_F(JournalOpsForm, TheBreakdownListFollowsTheTypedAccountAtOnce)
{
    CPrnJrnKassaView* view = Open(0);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Rows(view), QStringList({""}));
    // Typing into the only row, which was empty, shows the combo.
    TypeInCell(view->m_grid, 0, 0, "208");
    Settle();
    EXPECT_TRUE(Shown(view, IDC_JO_EXPAND)) << "\"Раскрывать субконто:\" for the account typed";
    EXPECT_TRUE(Items(view).contains(QStringLiteral("Сотрудники"))) << Items(view).join(',').toStdString();
    // An analytic account typed after the synthetic one, the Tab between them.
    TypeInCell(view->m_grid, 0, 1, "201", Qt::Key_Tab);
    afxtest::typeKeys(view->m_grid.GetQWidget(), "21");
    afxtest::pressKey(view->m_grid.GetQWidget(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(Rows(view).mid(0, 2), QStringList({"208", "201 21"}));
    EXPECT_TRUE(Items(view).contains(QStringLiteral("Лицевые счета"))) << Items(view).join(',').toStdString();
}

TEST_F(JournalOpsForm, BreakdownItemsKnowTheirBookAndDimension)
{
    CPrnJrnKassaView* view = Open(0);
    ASSERT_NE(view, nullptr);
    // Per case: grid rows, m_nJournalSb, expected combo items, the name and dimension Breakdown()
    // gives before any choice, and the three filter captions, where "" means that filter's edit is
    // hidden.
    struct Case {
        const char* name;
        QStringList rows;
        int journalSb;
        QStringList items;
        const char* chosen;
        int dimension;
        const char* captions[3];
    } cases[] = {
        {"no account", {""}, -1, {}, "", 0, {"", "", ""}},
        {"one book of dimension 1 shared", {"201 11", "201 21", ""}, -1, {" ", "Лицевые счета"}, "Лицевые счета", 1,
         {"Лицевые счета", "", ""}},
        {"books in dimensions 1 and 2", {"201 21", "208 12", ""}, -1, {" ", "Лицевые счета", "Сотрудники", "ЭКР"},
         "Лицевые счета", 1, {"Лицевые счета / Сотрудники", "ЭКР", ""}},
        {"the journal's book in dimension 2", {"201 21", "208 12", ""}, 3, {" ", "Лицевые счета", "Сотрудники", "ЭКР"},
         "ЭКР", 2, {"Лицевые счета / Сотрудники", "ЭКР", ""}},
        {"three dimensions", {"206 21", ""}, 0, {" ", "Контрагенты", "ЭКР", "Договоры"}, "Контрагенты", 1,
         {"Контрагенты", "ЭКР", "Договоры"}},
    };
    const UINT captions[3] = {IDC_JO_SB1_LABEL, IDC_JO_SB2_LABEL, IDC_JO_SB3_LABEL};
    const UINT edits[3] = {IDC_JO_SB1, IDC_JO_SB2, IDC_JO_SB3};
    // Lists begin with a blank " " item whenever any book exists. Without a journal book, the
    // first named item is chosen; with m_nJournalSb 3 it is "ЭКР" of dimension 2. Books sharing a
    // dimension share its caption, joined by " / ".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRows(view, c.rows);
        view->m_nJournalSb = c.journalSb;
        view->UpdateSubcontoFilters();
        EXPECT_EQ(Items(view), c.items);
        const JournalBreakdown chosen = view->Breakdown();
        EXPECT_EQ(chosen.name.ToQString(), QString::fromUtf8(c.chosen));
        EXPECT_EQ(chosen.dimension, c.dimension);
        // The combo and the filter frame show exactly when there are items.
        EXPECT_EQ(Shown(view, IDC_JO_EXPAND), !c.items.isEmpty());
        EXPECT_EQ(Shown(view, IDC_JO_FILTER_FRAME), !c.items.isEmpty());
        for (int n = 0; n < 3; ++n) {
            const bool present = *c.captions[n] != 0;
            EXPECT_EQ(Shown(view, edits[n]), present) << "filter " << n + 1;
            if (present)
                EXPECT_EQ(afxtest::text(view, captions[n]), QString::fromUtf8(c.captions[n]));
        }
    }
    // The user's choice carries its own book and dimension, whatever its place in the list.
    SetRows(view, {"201 21", "208 12", ""});
    view->m_nJournalSb = -1;
    view->UpdateSubcontoFilters();
    // Choosing ЭКР, the third named item, gives book 3 and dimension 2 from the item itself.
    afxtest::chooseEntry(view, IDC_JO_EXPAND, QStringLiteral("ЭКР"));
    EXPECT_EQ(view->Breakdown().book, 3);
    EXPECT_EQ(view->Breakdown().dimension, 2);
    // Index 0 is the blank item.
    afxtest::chooseEntry(view, IDC_JO_EXPAND, 0);
    EXPECT_EQ(view->Breakdown().book, 0) << "the blank item breaks nothing down";
}

TEST_F(JournalOpsForm, FiltersTakeCodesAndOkKeepsTheGrid)
{
    CPrnJrnKassaView* view = Open(0);
    ASSERT_NE(view, nullptr);
    // Accounts 302 and 208; the filters are rebuilt from them by calling UpdateSubcontoFilters
    // directly.
    SetRows(view, {"302 34", "208", ""});
    view->UpdateSubcontoFilters();
    ASSERT_TRUE(Shown(view, IDC_JO_SB1));

    // The filter picker of dimension 1 writes the chosen counterparties.
    afxtest::InteractionScript pick;
    // The multi-choice picker gets rows "1 " and "2 " clicked, and their codes are written
    // comma-separated.
    pick.dialog(IDD_SPR_PICKER_MULTI, [](afxtest::DialogStep& d) { pickertest::ClickRows(d, {"1 ", "2 "}); });
    afxtest::click(view, IDC_JO_SB1_PICK);
    pick.verify();
    EXPECT_EQ(afxtest::text(view, IDC_JO_SB1), QStringLiteral("1,2"));

    // Each case gives the filter text, the value ReadChoice keeps (null if refused), and the
    // message expected (null if none). Spaces around codes are dropped; anything but digits and
    // commas is refused with a message naming filter 1 and its caption.
    struct Case {
        const char* text;
        const char* kept;
        const char* message;
    } cases[] = {
        {"12,15", "12,15", nullptr},
        {" 12 , 15", "12,15", nullptr},
        {"12;drop", nullptr, "Фильтр субконто1 (Контрагенты / Сотрудники): укажите коды числами через запятую"},
        {"12,'x'", nullptr, "Фильтр субконто1 (Контрагенты / Сотрудники): укажите коды числами через запятую"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        view->SetDlgItemText(IDC_JO_SB1, c.text);
        JournalChoice choice;
        afxtest::InteractionScript script;
        if (c.message)
            script.message(QString::fromUtf8(c.message), IDOK);
        // ReadChoice returns true exactly when no message is expected.
        EXPECT_EQ(view->ReadChoice(choice), c.message == nullptr);
        script.verify();
        if (c.kept)
            EXPECT_EQ(choice.filters[0], CString(c.kept));
    }
    view->SetDlgItemText(IDC_JO_SB1, "12,15");
    view->SetDlgItemText(IDC_JO_SB2, "226");
    // Сотрудники gives book 11 in dimension 1; the empty last row is not among the two accounts.
    afxtest::chooseEntry(view, IDC_JO_EXPAND, QStringLiteral("Сотрудники"));
    JournalChoice choice;
    ASSERT_TRUE(view->ReadChoice(choice));
    EXPECT_EQ(choice.filters[1], CString("226"));
    EXPECT_EQ(choice.breakdown.book, 11);
    EXPECT_EQ(choice.breakdown.dimension, 1);
    EXPECT_EQ(choice.accounts.size(), 2u);

    // OK keeps the grid of a form opened without a journal; it comes back when the form opens again.
    afxtest::click(view, IDOK);
    auto* report = Active<CReportView>();
    ASSERT_NE(report, nullptr) << "the journal is shown";
    report->GetParentFrame()->SendMessage(WM_CLOSE);
    Settle();
    view->GetParentFrame()->DestroyWindow();
    Settle();
    CPrnJrnKassaView* again = Open(0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Rows(again), QStringList({"302 34", "208", ""}));
    EXPECT_TRUE(Shown(again, IDC_JO_SB1));
}

} // namespace
