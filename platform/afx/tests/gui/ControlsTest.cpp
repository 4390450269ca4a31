// The common controls of a dialog: date pickers (one that may be empty),
// the year up-down with its buddy, the tab control and the progress bar.
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "afx.h"
#include "res/resource.h"
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QTest>
#include <atomic>
#include <memory>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Dialog used by the date, up-down, tab and progress tests. DoDataExchange moves m_from and m_to
// to and from the two pickers. Each notification handler appends one line to log. The tests
// compare the whole log, so both the order and the exact text of each line matter.
class PeriodDlg : public CDialog {
public:
    PeriodDlg() : CDialog(IDD_PERIOD) {}
    COleDateTime m_from;
    COleDateTime m_to;
    int m_lastYear = 2025;  // the year the up-down may not pass
    QStringList log;

    BOOL OnInitDialog() override
    {
        // The base OnInitDialog runs DoDataExchange first, so the pickers already hold m_from and
        // m_to before the controls below are set up.
        CDialog::OnInitDialog();
        auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_YEAR_SPIN));
        spin->SetRange32(1900, 2036);
        // Each UDACCEL pair is {seconds held, increment}: step by 1 at once, by 5 after 3 seconds,
        // and by 20 after 5 seconds.
        UDACCEL accel[] = { { 0, 1 }, { 3, 5 }, { 5, 20 } };
        spin->SetAccel(3, accel);
        // The buddy edit shows this position, so the test reads "2024" from IDC_YEAR before any
        // step.
        spin->SetPos(2024);
        auto* tabs = static_cast<CTabCtrl*>(GetDlgItem(IDC_TABS));
        tabs->InsertItem(0, "Осн.сведения");
        tabs->InsertItem(1, "Дополнительно");
        auto* progress = static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS));
        // With range 0..10 and position 3, the test's step of 7 goes 3 → 10, then 10 + 7 = 17,
        // which is past the end and comes back as 7.
        progress->SetRange(0, 10);
        progress->SetPos(3);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_DateTimeCtrl(pDX, IDC_FROM, m_from);
        DDX_DateTimeCtrl(pDX, IDC_TO, m_to);
    }
    afx_msg void OnDateChange(NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* change = reinterpret_cast<NMDATETIMECHANGE*>(pNMHDR);
        log << QStringLiteral("date %1 %2 %3.%4")
                   .arg(pNMHDR->idFrom)
                   .arg(change->dwFlags == GDT_NONE ? QStringLiteral("none") : QStringLiteral("valid"))
                   .arg(change->st.wDay)
                   .arg(change->st.wMonth);
        *pResult = 0;
    }
    afx_msg void OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* nm = reinterpret_cast<NMUPDOWN*>(pNMHDR);
        *pResult = nm->iPos + nm->iDelta > m_lastYear;
        // A "+" is added only for positive deltas, because a negative delta prints its own minus
        // sign: "spin 2024+1" but "spin 1900-1".
        log << QStringLiteral("spin %1%2%3").arg(nm->iPos).arg(nm->iDelta > 0 ? "+" : "").arg(nm->iDelta);
    }
    afx_msg void OnTabChange(NMHDR*, LRESULT*)
    {
        // Logs the selection after it has changed, so choosing the second tab logs "tab 1".
        log << QStringLiteral("tab %1").arg(static_cast<CTabCtrl*>(GetDlgItem(IDC_TABS))->GetCurSel());
    }
    DECLARE_MESSAGE_MAP()
};

// Both pickers share OnDateChange. Their entries are told apart by idFrom, which appears as 1010
// and 1011 in the expected log.
BEGIN_MESSAGE_MAP(PeriodDlg, CDialog)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_FROM, OnDateChange)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_TO, OnDateChange)
    ON_NOTIFY(UDN_DELTAPOS, IDC_YEAR_SPIN, OnDeltaPos)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TABS, OnTabChange)
END_MESSAGE_MAP()

TEST(ControlsTest, DatePickersUpDownTabsAndProgress)
{
    PeriodDlg dlg;
    dlg.m_from.SetDate(2024, 2, 1);
    // An invalid COleDateTime makes DDX leave IDC_TO empty, which the step checks as GDT_NONE.
    dlg.m_to.SetStatus(COleDateTime::invalid);
    afxtest::InteractionScript script;
    // The lambda runs while DoModal on the line below is showing IDD_PERIOD. It holds dlg by
    // reference so it can read the log mid-dialog.
    script.dialog(IDD_PERIOD, [&dlg](afxtest::DialogStep& d) {
        auto* to = static_cast<CDateTimeCtrl*>(d.item(IDC_TO));
        COleDateTime t;
        EXPECT_EQ(to->GetTime(t), (DWORD)GDT_NONE) << "an invalid date empties the picker";
        EXPECT_TRUE(dlg.log.isEmpty()) << "values set by the program send nothing";

        // These three user actions produce four date lines. Ticking the empty IDC_TO first gives
        // it today's date, then it takes 31.3, then it is cleared.
        afxtest::pickDate(d.window(), IDC_FROM, QDate(2024, 3, 15));
        afxtest::pickDate(d.window(), IDC_TO, QDate(2024, 3, 31));
        afxtest::clearDate(d.window(), IDC_TO);

        auto* spin = static_cast<CSpinButtonCtrl*>(d.item(IDC_YEAR_SPIN));
        EXPECT_EQ(spin->GetBuddy(), d.item(IDC_YEAR));
        EXPECT_EQ(d.text(IDC_YEAR), QStringLiteral("2024"));
        CRect year, arrows;
        d.item(IDC_YEAR)->GetWindowRect(year);
        spin->GetWindowRect(arrows);
        EXPECT_EQ(arrows.left, year.right) << "UDS_ALIGNRIGHT puts the arrows at the buddy's right edge";
        // The first step goes 2024 → 2025 and is accepted. The second is refused by OnDeltaPos, so
        // the text stays "2025".
        spin->Step(true);
        spin->Step(true);  // refused by the handler: 2026 is past the last year
        EXPECT_EQ(d.text(IDC_YEAR), QStringLiteral("2025"));
        d.type(IDC_YEAR, QStringLiteral("1900"));
        // The handler allows 1899, since it is not past m_lastYear. The range still holds the
        // position at 1900, but the notification "spin 1900-1" is logged anyway.
        spin->Step(false);  // the range ends at 1900
        EXPECT_EQ(spin->GetPos(), 1900);

        auto* tabs = static_cast<CTabCtrl*>(d.item(IDC_TABS));
        EXPECT_EQ(tabs->GetItemCount(), 2);
        // A choice made as the user logs "tab 1". The program's SetCurSel(0) on the next line adds
        // nothing to the log.
        AfxTabUserChoice(tabs, 1);
        tabs->SetCurSel(0);
        auto* progress = static_cast<CProgressCtrl*>(d.item(IDC_PROGRESS));
        progress->SetStep(7);
        // StepIt returns the position it had before the step (3) and moves to 10.
        EXPECT_EQ(progress->StepIt(), 3);
        EXPECT_EQ(progress->GetPos(), 10);
        progress->StepIt();
        EXPECT_EQ(progress->GetPos(), 7) << "past the end it starts again from the beginning";
        d.click(IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Ticking the empty picker gives it a value (today's date) at once.
    QString ticked = QStringLiteral("date 1011 valid %1.%2").arg(QDate::currentDate().day()).arg(QDate::currentDate().month());
    // Programmatic values at OnInitDialog send nothing, so the log starts with the first pick.
    EXPECT_EQ(dlg.log, (QStringList { "date 1010 valid 15.3", ticked, "date 1011 valid 31.3",
                                      "date 1011 none 31.3", "spin 2024+1", "spin 2025+1", "spin 1900-1",
                                      "tab 1" }));
    EXPECT_EQ(dlg.m_from.GetStatus(), COleDateTime::valid);
    // Format gives dd.MM.yyyy here, so the picked 15 March comes back as "15.03.2024".
    EXPECT_EQ(dlg.m_from.Format(), CString("15.03.2024"));
    EXPECT_NE(dlg.m_to.GetStatus(), COleDateTime::valid) << "an empty picker gives an invalid date";
}

// A date typed as a whole over the field's text, after Ctrl+A or after a
// click that left the cursor in any part, digit by digit with its points.
TEST(ControlsTest, AWholeDateTypedAfterCtrlAReplacesTheDate)
{
    PeriodDlg dlg;
    dlg.m_from.SetDate(2024, 2, 1);
    // IDC_TO starts valid this time, so both pickers have text that Ctrl+A can select.
    dlg.m_to.SetDate(2024, 2, 29);
    afxtest::InteractionScript script;
    script.dialog(IDD_PERIOD, [](afxtest::DialogStep& d) {
        const struct {
            UINT id;
            QString typed;
        } cases[] = {
            {IDC_FROM, QStringLiteral("15.03.2025")},
            {IDC_TO, QStringLiteral("31122025")},
        };
        for (const auto& c : cases) {
            d.item(c.id)->SetFocus();
            // End moves the cursor away from the field's first part, so the Ctrl+A that follows is
            // what must select the whole text.
            afxtest::pressKey(d.window(), int(c.id), Qt::Key_End);
            afxtest::pressKey(d.window(), int(c.id), Qt::Key_A, Qt::ControlModifier);
            afxtest::typeKeys(nullptr, c.typed);
        }
        d.click(IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_from.Format(), CString("15.03.2025"));
    // The digits "31122025", typed without points, still fill the day, the month and the year in
    // turn.
    EXPECT_EQ(dlg.m_to.Format(), CString("31.12.2025"));
}

// A click in a part of the date selects that part, as the system's picker
// does: the digits typed next replace the day, the month or the year.
TEST(ControlsTest, AClickInAPartOfTheDateSelectsItForTheDigitsTyped)
{
    PeriodDlg dlg;
    dlg.m_from.SetDate(2026, 12, 14);
    afxtest::InteractionScript script;
    script.dialog(IDD_PERIOD, [](afxtest::DialogStep& d) {
        // The test works on the inner QDateTimeEdit and its QLineEdit, so it can click at pixel
        // positions inside the text.
        auto* edit = d.item(IDC_FROM)->GetQWidget()->findChild<QDateTimeEdit*>();
        ASSERT_NE(edit, nullptr);
        auto* text = edit->findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        const struct {
            int part;  // 0 the day, 1 the month, 2 the year
            QString typed;
            QDate date;
        } cases[] = {
            {0, QStringLiteral("20"), QDate(2026, 12, 20)},
            {1, QStringLiteral("11"), QDate(2026, 11, 20)},
            {2, QStringLiteral("2025"), QDate(2025, 11, 20)},
        };
        // The cases build on each other: after the day becomes 20, the month case keeps day 20,
        // and the year case keeps 20.11.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.part);
            // The middle of the part's text "dd.MM.yyyy": the second digit of the day or the month, the third of the year.
            const int position = c.part == 0 ? 1 : c.part == 1 ? 4 : 8;
            QList<int> xs;
            // Every x at mid-height whose cursor position is the wanted one is collected. Clicking
            // the middle of that run lands inside the part whatever the font's widths.
            for (int x = 0; x < text->width(); ++x)
                if (text->cursorPositionAt(QPoint(x, text->height() / 2)) == position)
                    xs << x;
            ASSERT_FALSE(xs.isEmpty());
            QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(xs[xs.size() / 2], text->height() / 2));
            afxtest::typeKeys(edit, c.typed);
            EXPECT_EQ(edit->date(), c.date);
        }
        d.click(IDCANCEL);
    });
    dlg.DoModal();
}

// A machine set to English still sees the calendar in Russian, its week from
// Monday.
TEST(ControlsTest, DatePickerCalendarIsRussianWhateverTheMachinesLocale)
{
    // The machine's default locale is saved here and put back at the end, so later tests see it
    // unchanged.
    const QLocale machine;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    PeriodDlg dlg;
    dlg.m_from.SetDate(2024, 12, 2);
    afxtest::InteractionScript script;
    script.dialog(IDD_PERIOD, [](afxtest::DialogStep& d) {
        auto* edit = d.item(IDC_FROM)->GetQWidget()->findChild<QDateTimeEdit*>();
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(edit, Qt::LeftButton);  // the calendar is made at the first press
        QCalendarWidget* calendar = edit->calendarWidget();
        ASSERT_NE(calendar, nullptr);
        // Monday as the first day and the Russian month and day names all come from the picker,
        // although the default is English (United States).
        EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
        EXPECT_EQ(calendar->locale().standaloneMonthName(12), QStringLiteral("декабрь"));
        EXPECT_EQ(calendar->locale().dayName(1, QLocale::ShortFormat), QStringLiteral("пн"));
        EXPECT_EQ(edit->locale().language(), QLocale::Russian);
        d.click(IDCANCEL);
    });
    dlg.DoModal();
    QLocale::setDefault(machine);
}

} // namespace

namespace {

// Records the id of each WM_TIMER it gets and kills that timer at once, so each timer should
// appear exactly one time.
class TimerWnd : public CWnd {
public:
    std::vector<UINT_PTR> ticks;
    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        ticks.push_back(nIDEvent);
        KillTimer(nIDEvent);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TimerWnd, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(ControlsTest, TimerSendsWmTimerWithItsId)
{
    TimerWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 50, 50), nullptr, 0));
    // Given a nonzero id and no window-less timer, SetTimer returns that same id.
    EXPECT_EQ(w.SetTimer(7, 1), (UINT_PTR)7);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.ticks.empty(); }, 2000));
    // With a 1 ms period, a timer still running would tick again within these 20 ms and add a
    // second 7.
    QTest::qWait(20);
    EXPECT_EQ(w.ticks, std::vector<UINT_PTR> { 7 }) << "killed in its handler, it fires once";
    // The handler already killed timer 7, so killing it again fails.
    EXPECT_FALSE(w.KillTimer(7));
}

TEST(ControlsTest, CheckListBoxTicksAndItemData)
{
    CWnd holder;
    ASSERT_TRUE(holder.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200), nullptr, 0));
    CCheckListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED, CRect(0, 0, 150, 150), &holder, 300));
    CString item;
    for (int i = 0; i < 3; ++i) {
        // "% 4d" pads to four characters, so 11 becomes "  11". The item reads "  11   Иванов", as
        // checked below.
        item.Format("% 4d   %s", 10 + i, i == 1 ? "Иванов" : "Петров");
        list.SetItemData(list.AddString(item), (DWORD_PTR)(100 + i));
    }
    list.SetCheck(1, 1);
    EXPECT_EQ(list.GetCheck(0), 0);
    EXPECT_EQ(list.GetCheck(1), 1);
    EXPECT_EQ(list.GetItemData(2), (DWORD_PTR)102);
    // Strings added or inserted without data have none: 0, and the others keep theirs.
    const int added = list.AddString("без данных");
    EXPECT_EQ(list.InsertString(0, "первая"), 0);
    EXPECT_EQ(list.GetItemData(0), (DWORD_PTR)0);
    EXPECT_EQ(list.GetItemData(added + 1), (DWORD_PTR)0);
    EXPECT_EQ(list.GetItemData(1), (DWORD_PTR)100);
    // Deleting from five items returns the count left, 4. Index 1 is again the "  11" item.
    EXPECT_EQ(list.DeleteString(0), 4);
    list.GetText(1, item);
    EXPECT_EQ(item, CString("  11   Иванов"));
    // A start of -1 searches from the top, and a prefix match finds "  12   Петров" at index 2.
    EXPECT_EQ(list.FindString(-1, "  12"), 2);
}

// Many texts in one insertion land as AddString would put each: after the
// items already there (in their place in a sorted list), without data, with
// a check box in a check list, the program's change sending no selection
// change; a plain list takes them in one insertion of rows.
TEST(ControlsTest, ListBoxTakesManyTextsAsAddStringTakesEach)
{
    struct Case {
        const char* what;
        bool check;
        DWORD style;
        // The value AddStrings must return for the three texts in each case.
        int first;
        QStringList listed;
    } cases[] = {
        {"plain", false, 0, 1, {"б", "в", "а", "б"}},
        {"sorted", false, LBS_SORT, 1, {"а", "б", "б", "в"}},
        {"check boxes", true, 0, 1, {"б", "в", "а", "б"}},
    };
    for (const Case& c : cases) {
        CWnd holder;
        ASSERT_TRUE(holder.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200), nullptr, 0));
        // One loop body serves both list kinds through the CListBox base.
        std::unique_ptr<CListBox> list(c.check ? new CCheckListBox : new CListBox);
        ASSERT_TRUE(list->Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | c.style, CRect(0, 0, 150, 150), &holder, 300));
        list->SetItemData(list->AddString("б"), 7);
        int changes = 0;
        auto* widget = qobject_cast<QListWidget*>(list->GetQWidget());
        ASSERT_TRUE(widget);
        // Signals are connected after the first AddString, so only the batch call and the empty
        // call are counted.
        QObject::connect(widget, &QListWidget::itemSelectionChanged, [&changes] { ++changes; });
        QObject::connect(widget->model(), &QAbstractItemModel::rowsInserted, [&changes] { ++changes; });
        EXPECT_EQ(list->AddStrings({"в", "а", "б"}), c.first) << c.what;
        QStringList texts;
        for (int i = 0; i < list->GetCount(); ++i) {
            CString text;
            list->GetText(i, text);
            texts << text.ToQString();
        }
        EXPECT_EQ(texts, c.listed) << c.what;
        // The index where the first "б" with data 7 ends up: 0 in plain and check lists, and 1 in
        // the sorted list because "а" lands before it.
        const int kept = c.style & LBS_SORT ? 1 : 0;
        for (int i = 0; i < list->GetCount(); ++i) {
            EXPECT_EQ(list->GetItemData(i), DWORD_PTR(i == kept ? 7 : 0)) << c.what << " " << i;
            EXPECT_EQ(widget->item(i)->data(Qt::CheckStateRole).isValid(), c.check) << c.what << " " << i;
        }
        // An empty batch adds nothing and returns the current count, 4.
        EXPECT_EQ(list->AddStrings({}), list->GetCount()) << c.what;
        EXPECT_EQ(list->GetCurSel(), LB_ERR) << c.what;
        // Both signals feed one counter. A plain list gets one rowsInserted for the whole batch,
        // giving 1. Sorted and check lists take the texts one by one, giving 3.
        EXPECT_EQ(changes, c.check || (c.style & LBS_SORT) ? 3 : 1) << c.what;
    }
}

TEST(ControlsTest, AMessageFromAWorkerThreadIsShownOnTheInterfaceThread)
{
    afxtest::InteractionScript script;
    script.message("Расчёт окончен", IDOK);
    // IDOK is nonzero, so 0 means the worker's AfxMessageBox has not returned yet.
    std::atomic<int> answer { 0 };
    std::thread worker([&answer] { answer = AfxMessageBox("Расчёт окончен", MB_OK | MB_ICONEXCLAMATION); });
    // The wait keeps the interface thread handling events, so the box asked for by the worker can
    // be shown and answered by the script.
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.load() != 0; }, 5000));
    worker.join();
    EXPECT_EQ(answer.load(), IDOK);
}

} // namespace

namespace {

// A custom control class as the grid library registers its own: the
// template's text reaches it, it keeps Enter for itself, and its events reach
// the event sink map of the dialog that holds it.
class TestGridWnd : public CWnd {
public:
    CString setup;
};

// Builds the control's widget from the template: its parent, its rectangle, and its text, stored
// as the "setup" property that the test reads as "cols=3". StrongFocus lets it take the focus as
// the first tab stop.
QWidget* createTestGrid(const AfxControlCreate& cc)
{
    auto* w = new QWidget(cc.parent);
    w->setGeometry(cc.rect);
    w->setFocusPolicy(Qt::StrongFocus);
    w->setProperty("setup", cc.text.ToQString());
    return w;
}

LRESULT testGridProc(CWnd*, UINT message, WPARAM, LPARAM, bool& handled)
{
    // Only WM_GETDLGCODE is answered, with DLGC_WANTALLKEYS, so the dialog hands Enter to the grid
    // instead of pressing the default button. Every other message is left unhandled.
    handled = message == WM_GETDLGCODE;
    return handled ? DLGC_WANTALLKEYS : 0;
}

class GridFormDlg : public CDialog {
public:
    GridFormDlg() : CDialog(IDD_GRIDFORM) {}
    QStringList log;
    // Logs event 8 as "8: col,row text", for example "8: 2,0 Сумма".
    void OnCellChanged(short col, short row, CString* text) { log << QStringLiteral("8: %1,%2 %3").arg(col).arg(row).arg(text->ToQString()); }
    DECLARE_EVENTSINK_MAP()
};

// VTS_I2 VTS_I2 VTS_PBSTR matches the short, short and CString* arguments that the test fires.
BEGIN_EVENTSINK_MAP(GridFormDlg, CDialog)
    ON_EVENT(GridFormDlg, IDC_GRID, 8, OnCellChanged, VTS_I2 VTS_I2 VTS_PBSTR)
END_EVENTSINK_MAP()

TEST(ControlsTest, ACustomControlClassInADialogTemplate)
{
    // The object factory makes the template's item a TestGridWnd, which the dynamic_cast in the
    // step relies on.
    AfxRegisterControlClass({ "TestGrid", &createTestGrid, [] { return static_cast<CWnd*>(new TestGridWnd); },
                              &testGridProc, nullptr });
    GridFormDlg dlg;
    afxtest::InteractionScript script;
    script.dialog(IDD_GRIDFORM, [&dlg](afxtest::DialogStep& d) {
        auto* grid = dynamic_cast<TestGridWnd*>(d.item(IDC_GRID));
        ASSERT_NE(grid, nullptr) << "the template control is an object of the registered class";
        EXPECT_EQ(grid->GetQWidget()->property("setup").toString(), QStringLiteral("cols=3"));
        EXPECT_EQ(CWnd::GetFocus(), grid) << "the first tab stop has the focus";
        d.key(IDC_GRID, Qt::Key_Return);
        EXPECT_TRUE(d.window()->IsWindowVisible()) << "the grid keeps Enter for itself";
        CString text = "Сумма";
        // The arguments follow the sink map's order and types.
        AfxFireEvent(grid, 8, { AfxEventArg((short)2), AfxEventArg((short)0), AfxEventArg(&text) });
        EXPECT_EQ(dlg.log, QStringList { "8: 2,0 Сумма" });
        d.click(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

} // namespace

// A window finds its items by id as they come and go: one created after the
// others, the first of two with the same id, none that was destroyed, and none
// inside another item of its own (that one finds it).
TEST(ControlsTest, ItemsAreFoundByIdAsTheyComeAndGo)
{
    CWnd form;
    ASSERT_TRUE(form.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    CEdit first, second, same;
    ASSERT_TRUE(first.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 100, 25), &form, 11));
    ASSERT_TRUE(second.Create(WS_CHILD | WS_VISIBLE, CRect(5, 35, 100, 55), &form, 12));
    // This item deliberately reuses id 11, the same as first.
    ASSERT_TRUE(same.Create(WS_CHILD | WS_VISIBLE, CRect(5, 65, 100, 85), &form, 11));
    CWnd panel;
    ASSERT_TRUE(panel.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(120, 5, 280, 150), &form, 20));
    CEdit inner;
    ASSERT_TRUE(inner.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 100, 25), &panel, 21));
    // Of two items with id 11, the one created first is returned.
    EXPECT_EQ(form.GetDlgItem(11), &first);
    EXPECT_EQ(form.GetDlgItem(12), &second);
    EXPECT_EQ(form.GetDlgItem(20), &panel);
    // The search covers only the form's direct items. The edit inside the panel is found only
    // through the panel.
    EXPECT_EQ(form.GetDlgItem(21), nullptr) << "an item of an item is not the form's";
    EXPECT_EQ(panel.GetDlgItem(21), &inner);
    EXPECT_EQ(form.GetDlgItem(13), nullptr);

    CEdit later;
    ASSERT_TRUE(later.Create(WS_CHILD | WS_VISIBLE, CRect(5, 95, 100, 115), &form, 13));
    EXPECT_EQ(form.GetDlgItem(13), &later) << "an item created after the form was asked";
    first.DestroyWindow();
    // Once first is destroyed, the lookup for id 11 moves on to the remaining item with that id.
    EXPECT_EQ(form.GetDlgItem(11), &same) << "the next item of the id once the first is gone";
    second.DestroyWindow();
    EXPECT_EQ(form.GetDlgItem(12), nullptr);
    EXPECT_EQ(form.GetDlgItem(13), &later);
}
