// The Cellwork grid as a bookkeeper and a form use it: a grid laid out by its
// template, typed into key by key, its chooser button, and the events the
// forms' handlers rely on, with the texts they hand back.
#include "CellworkDelegate.h"
#include "CellworkTexts.h"
#include "GridForm.h"
#include "InteractionScript.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QTableView>
#include <QPaintEvent>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

QTableView* table(GridForm& form) { return qobject_cast<QTableView*>(form.view()); }

QPoint cellCentre(GridForm& form, int col, int row)
{
    return table(form)->visualRect(table(form)->model()->index(row, col)).center();
}

void doubleClick(GridForm& form, int col, int row)
{
    QTest::mouseDClick(table(form)->viewport(), Qt::LeftButton, {}, cellCentre(form, col, row));
}

TEST(CellworkTest, TheTemplateLaysOutTheGrid)
{
    GridForm form;
    form.open();
    CCellwork& grid = form.m_grid;
    EXPECT_EQ(form.GetDlgItem(IDC_GRID)->m_hWnd, grid.m_hWnd) << "the DDX member is the template's grid";
    EXPECT_EQ(grid.GetNCols(), 7);
    EXPECT_EQ(grid.GetNRows(), 3);
    EXPECT_EQ(grid.GetColCaption(1), CString("Наименование"));
    EXPECT_EQ(grid.GetColCaption(4), CString("Итого, руб.")) << "a quoted caption keeps its comma";
    EXPECT_EQ(grid.GetColWidth(2), 60);
    EXPECT_EQ(grid.GetColType(0), 7);
    EXPECT_EQ(grid.GetColType(2), 5);
    EXPECT_EQ(grid.GetColLocked(4), 1);
    EXPECT_EQ(grid.GetColHidden(5), 1);
    EXPECT_TRUE(table(form)->isColumnHidden(5));
    EXPECT_EQ(table(form)->verticalHeader()->width(), 20);
    EXPECT_EQ(grid.GetCurRow(), 0) << "SetFocus0 makes the first cell current";
    EXPECT_EQ(CWnd::GetFocus(), &grid);
}

// Cyrillic typed key by key, Enter and Tab keeping the edit and moving on past
// the locked and hidden columns, Escape dropping it, an arrow keeping it.
TEST(CellworkTest, TypingMovesThroughTheRowsAsInALedger)
{
    GridForm form;
    form.open();
    CCellwork& grid = form.m_grid;
    grid.SetCurCell(1, 0);
    form.take();

    form.type(QStringLiteral("Касса №1"));
    ASSERT_NE(form.editor(), nullptr);
    form.press(Qt::Key_Return);
    EXPECT_EQ(form.take(), QStringList({ "3 1,0 ", "9 1,0 13 Касса №1", "8 1,0 Касса №1", "15 2,0" }));
    EXPECT_EQ(form.editor(), nullptr);

    form.type(QStringLiteral("12,345x"));
    EXPECT_EQ(form.editor()->text(), QStringLiteral("12.34")) << "an amount takes \",\" as the point and two decimals";
    form.press(Qt::Key_Tab);
    EXPECT_EQ(form.take(), QStringList({ "3 2,0 ", "9 2,0 9 12.34", "8 2,0 12.34", "15 3,0" }));

    form.type(QStringLiteral("99"));
    form.press(Qt::Key_Escape);
    EXPECT_EQ(grid.GetCellValue(3, 0), CString(""));
    EXPECT_TRUE(form.IsWindowVisible()) << "Escape in an editor stays in the grid";
    EXPECT_EQ(form.take(), QStringList({ "3 3,0 " }));

    form.press(Qt::Key_Return);
    EXPECT_EQ(form.take(), QStringList({ "15 6,0" })) << "Enter passes over the locked and the hidden column";
    form.press(Qt::Key_Return);
    EXPECT_EQ(form.take(), QStringList({ "2 0,1", "15 0,1" }));
    EXPECT_TRUE(form.IsWindowVisible()) << "Enter in a grid that takes input is not the default button";

    form.type(QStringLiteral("Б 2-7"));
    form.press(Qt::Key_Up);
    EXPECT_EQ(form.take(), QStringList({ "3 0,1 ", "9 0,1 38 Б27", "8 0,1 Б27", "2 0,0", "15 0,0" }));
    form.press(Qt::Key_Right);
    form.press(Qt::Key_Right);
    form.press(Qt::Key_Right);
    form.press(Qt::Key_Right);
    EXPECT_EQ(grid.GetCurCol(), 6) << "arrows step over the column that takes no focus";
}

TEST(CellworkTest, EditStartCanFillOrRefuseAndTheEditedTextCanBeReplaced)
{
    GridForm form;
    form.open();
    CCellwork& grid = form.m_grid;
    form.onEditStart = [](short col, short, CString* text, short* cancel) {
        if (col == 2 && text->IsEmpty())
            *text = "100";
        if (col == 1)
            *cancel = 1;
    };
    form.onCellEdited = [](short col, short, short, CString* text) {
        if (col == 0)
            text->MakeUpper();
    };
    grid.SetCurCell(2, 1);
    form.press(Qt::Key_F2);
    ASSERT_NE(form.editor(), nullptr);
    EXPECT_EQ(form.editor()->text(), QStringLiteral("100"));
    form.press(Qt::Key_Return);
    EXPECT_EQ(grid.GetCellValue(2, 1), CString("100"));

    grid.SetCurCell(0, 2);
    form.take();
    form.type(QStringLiteral("ав"));
    form.press(Qt::Key_Return);
    EXPECT_EQ(form.take().mid(1, 2), QStringList({ "9 0,2 13 ав", "8 0,2 АВ" }));
    EXPECT_EQ(grid.GetCellValue(0, 2), CString("АВ"));

    grid.SetCurCell(1, 1);
    form.take();
    form.type(QStringLiteral("xy"));
    EXPECT_EQ(form.editor(), nullptr) << "a refused edit opens no editor";
    EXPECT_EQ(form.take(), QStringList({ "3 1,1 ", "3 1,1 " }));
    grid.SetCurCell(4, 0);
    form.take();
    form.type(QStringLiteral("5"));
    EXPECT_TRUE(form.take().filter(QStringLiteral("3 ")).isEmpty()) << "typing over a locked cell asks nothing";
    doubleClick(form, 4, 0);
    EXPECT_EQ(form.take(), QStringList({ "dbl", "3 4,0 " })) << "a double click asks even where nothing is typed";
    EXPECT_EQ(form.editor(), nullptr);

    grid.ForceEditCell(2, 1);
    ASSERT_NE(form.editor(), nullptr);
    EXPECT_EQ(form.editor()->text(), QStringLiteral("100"));
    EXPECT_EQ(form.take(), QStringList({ "2 2,1", "15 2,1", "3 2,1 100" }));
}

TEST(CellworkTest, ChooserButtonByKeyMouseAndEditor)
{
    GridForm form;
    form.open();
    CCellwork& grid = form.m_grid;
    form.onChooser = [&grid](short col, short row) { grid.SetCellValue(col, row, "020104000"); };
    grid.SetCurCell(3, 0);
    form.take();
    form.press(Qt::Key_F4);
    EXPECT_EQ(form.take(), QStringList({ "5 3,0", "8 3,0 020104000" }));

    QTableView* view = table(form);
    const QRect button = gridbase::CellworkDelegate::chooserRect(view->visualRect(view->model()->index(0, 3)));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, button.center());
    EXPECT_EQ(form.take(), QStringList({ "5 3,0" }));

    grid.SetCurCell(3, 1);
    form.take();
    form.type(QStringLiteral("101"));
    auto* inEditor = form.editor()->findChild<QToolButton*>(QStringLiteral("chooserButton"));
    ASSERT_NE(inEditor, nullptr);
    QTest::mouseClick(inEditor, Qt::LeftButton);
    EXPECT_EQ(form.take(), QStringList({ "3 3,1 ", "9 3,1 0 101", "8 3,1 101", "5 3,1", "8 3,1 020104000" }))
        << "the typed text is kept before the chooser opens";
    EXPECT_EQ(form.editor(), nullptr);

    doubleClick(form, 3, 2);
    EXPECT_EQ(form.take(), QStringList({ "2 3,2", "15 3,2", "dbl", "5 3,2", "8 3,2 020104000" }))
        << "a double click on a button column chooses instead of editing";
}

TEST(CellworkTest, ProgramWritesRaiseCellChangedOnceAndTakeTheHandlersText)
{
    GridForm form;
    form.open();
    CCellwork& grid = form.m_grid;
    form.onCellChanged = [&grid](short col, short row, CString* text) {
        if (col == 0) {
            grid.SetCellValue(0, row, *text + "!");
            grid.SetCellValue(1, row, "итог");
        } else if (col == 1) {
            text->MakeUpper();
        }
    };
    form.take();
    grid.SetCellValue(0, 0, "а");
    EXPECT_EQ(form.take(), QStringList({ "8 0,0 а", "8 1,0 итог" })) << "no second event for the cell's own write";
    EXPECT_EQ(grid.GetCellValue(0, 0), CString("а!"));
    EXPECT_EQ(grid.GetCellValue(1, 0), CString("ИТОГ"));
    grid.SetCellValue(1, 0, "ИТОГ");
    grid.SetCellValue(9, 0, "вне");
    grid.SetCellValue(0, 7, "вне");
    EXPECT_TRUE(form.take().isEmpty()) << "the same text, or a cell outside, changes nothing";

    grid.SetCurCell(1, 1);
    form.take();
    form.type(QStringLiteral("касса"));
    grid.SetFocus0();
    form.GetDlgItem(IDC_NOTE)->SetFocus();
    EXPECT_EQ(form.take(), QStringList({ "3 1,1 ", "9 1,1 0 касса", "8 1,1 касса" }))
        << "the focus leaving the grid keeps the edit";
    EXPECT_EQ(grid.GetCellValue(1, 1), CString("КАССА"));
}

// A form's fill puts all its rows in at once: the texts as given, the rows'
// values, one change of the model, no event; an edit in progress is dropped,
// the columns keep their widths and hidden ones stay hidden, and what the
// user types afterwards raises its events as before.
// A row's and a column's own values are the program's and never shown: they
// are kept for each row and column without a word to the view, however many
// rows a form marks.
TEST(CellworkTest, RowAndColumnValuesAreKeptWithoutTellingTheView)
{
    GridForm form;
    form.open();
    CCellwork& grid = form.m_grid;
    grid.SetNRows(100);
    QTableView* view = table(form);
    QSignalSpy changed(view->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy headers(view->model(), &QAbstractItemModel::headerDataChanged);
    for (long row = 0; row < 100; ++row)
        grid.SetRowData(row, _variant_t(row % 2 ? 2L : 1L));
    grid.SetColData(1, _variant_t(7L));
    grid.SetRowData(100, _variant_t(3L));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(headers.count(), 0);
    EXPECT_EQ(grid.GetRowData(0).lVal, 1);
    EXPECT_EQ(grid.GetRowData(99).lVal, 2);
    EXPECT_EQ(grid.GetRowData(100).vt, VT_EMPTY) << "no row 100";
    EXPECT_EQ(grid.GetColData(1).lVal, 7);
    grid.SetCellValue(1, 5, "Бумага");
    EXPECT_EQ(changed.count(), 1) << "a shown change is told";
}

// A cell's property set to what it has already asks no repaint; a new value
// is told once, whichever property it is.
TEST(CellworkTest, ACellsPropertySetAsItStandsAsksNoRepaint)
{
    GridForm form;
    form.open();
    CCellwork& grid = form.m_grid;
    grid.SetNRows(3);
    QTableView* view = table(form);
    const struct {
        const char* what;
        std::function<void()> set;
    } cases[] = {
        {"colour", [&] { grid.SetCellFgClr(1, 1, RGB(255, 0, 0)); }},
        {"bold", [&] { grid.SetCellFontBold(1, 1, 1); }},
        {"alignment", [&] { grid.SetCellAlign(1, 1, 2); }},
        {"editability", [&] { grid.SetCellEditable(1, 1, 0); }},
    };
    for (const auto& c : cases) {
        QSignalSpy changed(view->model(), &QAbstractItemModel::dataChanged);
        c.set();
        EXPECT_EQ(changed.count(), 1) << c.what << ": a new value is told";
        c.set();
        c.set();
        EXPECT_EQ(changed.count(), 1) << c.what << ": the same value again asks nothing";
    }
}

TEST(CellworkTest, AFillReplacesEveryRowAtOnceAndRaisesNothing)
{
    GridForm form;
    form.open();
    CCellwork& grid = form.m_grid;
    QTableView* view = table(form);
    grid.SetRowData(2, _variant_t(5L));
    grid.SetBCheck(2, 1);
    grid.SetCurCell(1, 0);
    form.type(QStringLiteral("не записано"));
    ASSERT_NE(form.editor(), nullptr);
    const int width = view->columnWidth(1);
    form.take();
    QSignalSpy inserted(view->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(view->model(), &QAbstractItemModel::dataChanged);

    grid.SetRows({{"001", "Бумага", "12.50"},
                  {"002", CString("Тонер") + GetDelimiter() + "с" + GetDelimiter0() + "краской"},
                  {"003", "Картридж", "1.00", "", "", "", "", "лишняя", "ячейка"},
                  {}},
                 {_variant_t(10L), _variant_t(20L)});
    EXPECT_TRUE(form.take().isEmpty()) << "a fill raises no event";
    EXPECT_EQ(form.editor(), nullptr);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(grid.GetNRows(), 4);
    EXPECT_EQ(grid.GetCellValue(1, 0), CString("Бумага")) << "the edit in progress is dropped";
    EXPECT_EQ(grid.GetCellValue(2, 0), CString("12.50"));
    EXPECT_EQ(grid.GetCellValue(1, 1), CString("Тонер с краской")) << "the grid's delimiters never stand in a cell";
    EXPECT_EQ(grid.GetCellValue(2, 1), CString("")) << "a shorter row leaves the rest empty";
    EXPECT_EQ(grid.GetCellValue(6, 2), CString(""));
    EXPECT_EQ(view->model()->index(2, 1).data().toString(), QStringLiteral("Картридж"));
    EXPECT_EQ(grid.GetCellValue(0, 3), CString(""));
    EXPECT_EQ(grid.GetRowData(0).lVal, 10);
    EXPECT_EQ(grid.GetRowData(1).lVal, 20);
    EXPECT_EQ(grid.GetRowData(2).vt, VT_EMPTY) << "the old rows' values go with them";
    EXPECT_EQ(grid.GetBCheck(2), 0);
    EXPECT_EQ(grid.GetNCols(), 7);
    EXPECT_TRUE(view->isColumnHidden(5));
    EXPECT_EQ(view->columnWidth(1), width);

    grid.SetRows({{"004", "Скрепки"}});
    EXPECT_EQ(grid.GetNRows(), 1);
    EXPECT_EQ(grid.GetCellValue(1, 0), CString("Скрепки"));
    grid.SetCurCell(1, 0);
    form.take();
    form.type(QStringLiteral("Кнопки"));
    form.press(Qt::Key_Return);
    EXPECT_EQ(form.take().mid(0, 3), QStringList({"3 1,0 Скрепки", "9 1,0 13 Кнопки", "8 1,0 Кнопки"}));
    grid.SetRows({});
    EXPECT_EQ(grid.GetNRows(), 0);
}

// A form reads its lines whole for its save: every row's texts at once, as
// reading them cell by cell gives them, the columns the grid lacks and the
// cells a short row or an edit left included.
TEST(CellworkTest, TheRowsReadAtOnceAreTheCellsReadOneByOne)
{
    GridForm form;
    form.open();
    CCellwork& grid = form.m_grid;
    grid.SetRows({{"001", "Бумага", "12.50"},
                  {"002"},
                  {"003", "Картридж", "1.00", "", "", "", "", "лишняя", "ячейка"},
                  {}});
    grid.SetCurCell(1, 1);
    form.type(QStringLiteral("Тонер"));
    form.press(Qt::Key_Return);
    ASSERT_EQ(grid.GetNRows(), 4);
    ASSERT_EQ(grid.GetNCols(), 7);
    for (long cols : {0L, 1L, 3L, 7L, 9L}) {
        const std::vector<CString> texts = CellworkTexts(grid, cols);
        ASSERT_EQ(texts.size(), std::size_t(grid.GetNRows() * cols)) << cols << " columns";
        for (long row = 0; row < grid.GetNRows(); ++row)
            for (long col = 0; col < cols; ++col)
                EXPECT_EQ(texts[std::size_t(row * cols + col)], grid.GetCellValue(col, row))
                    << cols << " columns, cell " << col << "," << row;
    }
    EXPECT_EQ(CellworkTexts(grid, 3)[4], CString("Тонер")) << "the typed text";
    EXPECT_EQ(CellworkTexts(grid, 9)[2 * 9 + 7], CString("")) << "a column the grid lacks reads empty";
    grid.SetRows({});
    EXPECT_TRUE(CellworkTexts(grid, 3).empty());
}

TEST(CellworkTest, CheckMarksByClickAndSpace)
{
    GridForm form;
    form.open();
    CCellwork& grid = form.m_grid;
    form.take();
    QHeaderView* rows = table(form)->verticalHeader();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, QPoint(8, rows->sectionViewportPosition(1) + 5));
    EXPECT_EQ(grid.GetBCheck(1), 1);
    EXPECT_EQ(grid.GetCurRow(), 1) << "the row ticked is current when 17 is raised";
    grid.SetCurCell(1, 2);
    form.take();
    form.press(Qt::Key_Space);
    EXPECT_EQ(grid.GetBCheck(2), 1);
    EXPECT_EQ(form.editor(), nullptr) << "Space ticks the row, it starts no edit";
    grid.SetBCheck(0, 1);
    EXPECT_EQ(form.take(), QStringList({ "17" })) << "only the user's ticks raise 17";
    EXPECT_EQ(CellworkCheckedAll(grid), 1);
    grid.SetBCheckAll(0);
    EXPECT_EQ(CellworkChecked(grid), 0);
    EXPECT_EQ(CellworkCheckedAll(grid), 0);
}

// Whatever ends an edit, the cell holds the typed text when event 9 runs (the
// forms build their lists from the grid there), the text the handler hands
// back is kept, and event 8 follows once.
TEST(CellworkTest, EventNineReadsTheTypedTextInTheGridOnEveryWayAnEditEnds)
{
    const struct {
        const char* what;
        int col;
        std::function<void(GridForm&)> end;
    } cases[] = {
        {"Enter", 0, [](GridForm& f) { f.press(Qt::Key_Return); }},
        {"Tab", 0, [](GridForm& f) { f.press(Qt::Key_Tab); }},
        {"an arrow", 0, [](GridForm& f) { f.press(Qt::Key_Down); }},
        {"the focus elsewhere", 0, [](GridForm& f) { f.GetDlgItem(IDC_NOTE)->SetFocus(); }},
        {"a click on another cell", 0, [](GridForm& f) { QTest::mouseClick(table(f)->viewport(), Qt::LeftButton, {}, cellCentre(f, 1, 2)); }},
        {"the chooser button", 3, [](GridForm& f) {
             QTest::mouseClick(f.editor()->findChild<QToolButton*>(QStringLiteral("chooserButton")), Qt::LeftButton);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GridForm form;
        form.open();
        CCellwork& grid = form.m_grid;
        grid.SetCellValue(c.col, 0, "100");
        QStringList seen;
        form.onCellEdited = [&](short col, short row, short, CString* text) {
            seen << grid.GetCellValue(col, row).ToQString();
            *text += "1";
        };
        grid.SetCurCell(c.col, 0);
        form.take();
        form.press(Qt::Key_F2);
        ASSERT_NE(form.editor(), nullptr);
        form.editor()->selectAll();
        form.type(QStringLiteral("208"));
        c.end(form);
        EXPECT_EQ(seen, QStringList({ "208" })) << "the grid as the user left it";
        EXPECT_EQ(grid.GetCellValue(c.col, 0), CString("2081")) << "the handler's text is kept";
        const QStringList log = form.take();
        EXPECT_EQ(log.filter(QRegularExpression("^8 ")), QStringList({ QStringLiteral("8 %1,0 2081").arg(c.col) }));
    }
}

// The tests type as a keyboard does, into the active window: a form whose
// window is not yet made active again (a report window just closed over it)
// still gets every key of a cell's text, the first opening the editor, the
// rest going into it and Enter ending the edit, not pressing the default button.
TEST(CellworkTest, TypingIntoAWindowNotYetActiveReachesTheEditorTheFirstKeyOpened)
{
    GridForm form;
    form.open();
    CCellwork& grid = form.m_grid;
    grid.SetCurCell(0, 0);
    QWidget other;
    afxtest::showActive(&other);
    ASSERT_FALSE(form.view()->window()->isActiveWindow());
    form.type(QStringLiteral("201"));
    form.press(Qt::Key_Return);
    EXPECT_EQ(grid.GetCellValue(0, 0), CString("201"));
}

// The form completes a row in event 9 and appends an empty one: Enter on the
// last cell of the last row then goes on into the new row.
TEST(CellworkTest, EnterOnTheLastRowGoesOnIntoTheRowTheFormAppends)
{
    GridForm form;
    form.open();
    CCellwork& grid = form.m_grid;
    form.onCellEdited = [&grid](short, short row, short, CString*) {
        if (row == grid.GetNRows() - 1)
            grid.SetNRows(grid.GetNRows() + 1);
    };
    grid.SetCurCell(6, 2);
    form.type(QStringLiteral("3"));
    auto* list = form.view()->findChild<QComboBox*>(QStringLiteral("cellList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 4);
    form.press(Qt::Key_Return);
    EXPECT_EQ(grid.GetCellValue(6, 2), CString("3"));
    EXPECT_EQ(grid.GetNRows(), 4);
    EXPECT_EQ(grid.GetCurRow(), 3);
    EXPECT_EQ(grid.GetCurCol(), 0);
}

TEST(CellworkTest, AReportListLeavesEnterToTheFormAndStillAsksOnDoubleClick)
{
    GridForm form(IDD_LISTFORM);
    form.open();
    CCellwork& grid = form.m_grid;
    grid.SetNRows(2);
    grid.SetCellValue(0, 0, "Бухгалтерия");
    grid.SetCellValue(0, 1, "Кадры");
    form.onEditStart = [&form](short, short row, CString*, short* cancel) {
        *cancel = 1;
        form.m_grid.SetRowData(row, _variant_t(1L));
    };
    doubleClick(form, 0, 1);
    EXPECT_EQ(grid.GetRowData(1).lVal, 1);
    EXPECT_EQ(form.editor(), nullptr);
    grid.SetFocus0();
    form.press(Qt::Key_Return);
    EXPECT_FALSE(form.IsWindowVisible()) << "Enter chose the row with the default button";
}

// The captions' height is measured again when a caption or the font
// changes; the header keeps its measure while only the widths change.
TEST(CellworkTest, TheCaptionsHeightFollowsCaptionsAndFont)
{
    GridForm form;
    form.open();
    CCellwork& grid = form.m_grid;
    QHeaderView* header = table(form)->horizontalHeader();
    const int one = header->sizeHint().height();
    grid.SetColCaption(1, "Назначение\nплатежа");
    const int two = header->sizeHint().height();
    EXPECT_GT(two, one) << "a caption of two lines";
    grid.SetColWidth(1, 200);
    EXPECT_EQ(header->sizeHint().height(), two);
    grid.SetColCaption(1, "Назначение");
    EXPECT_EQ(header->sizeHint().height(), one);
    QFont larger = header->font();
    larger.setPointSize(larger.pointSize() * 2);
    header->setFont(larger);
    EXPECT_GT(header->sizeHint().height(), one) << "a larger font";
}

// A share narrower than its caption takes the caption's width; the other
// columns share what remains, and nothing scrolls while it all fits.
TEST(CellworkTest, KeepRatioLeavesNoCaptionCut)
{
    GridForm form;
    form.open();
    CCellwork& grid = form.m_grid;
    grid.KeepRatio();
    QTableView* view = table(form);
    grid.SetColWidth(0, 2);
    grid.SetColCaption(0, "Спис.Сумма");
    grid.MoveWindow(0, 0, 800, 200);
    QCoreApplication::processEvents();
    EXPECT_GE(view->columnWidth(0), view->horizontalHeader()->fontMetrics().horizontalAdvance("Спис.Сумма"));
    int shared = 0;
    for (int c = 0; c < grid.GetNCols(); ++c)
        shared += view->isColumnHidden(c) ? 0 : view->columnWidth(c);
    EXPECT_EQ(shared, view->viewport()->width());
}

TEST(CellworkTest, KeepRatioSharesTheWidthOnResize)
{
    GridForm form;
    form.open();
    CCellwork& grid = form.m_grid;
    grid.KeepRatio();
    QTableView* view = table(form);
    for (int width : { 500, 800 }) {
        grid.MoveWindow(0, 0, width, 200);
        QCoreApplication::processEvents();
        const int available = view->viewport()->width();
        int total = 0;
        for (int c = 0; c < grid.GetNCols(); ++c)
            total += view->isColumnHidden(c) ? 0 : view->columnWidth(c);
        EXPECT_EQ(total, available) << "no horizontal scrolling at width " << width;
        EXPECT_NEAR(double(view->columnWidth(1)) / view->columnWidth(0), 120.0 / 40, 0.1);
        EXPECT_EQ(grid.GetColWidth(1), 120) << "the widths given are kept";
    }
    grid.SetCellValue(0, 0, "230");
    grid.SetCellValue(1, 0, "Оплата поставщику «Ромашка»");
    grid.SetCellValue(2, 0, "-1500.00");
    grid.SetRowFgClr(0, RGB(255, 0, 0));
    grid.SetBCheck(0, 1);
    QPixmap mark(16, 16);
    mark.fill(Qt::darkGreen);
    grid.SetRowIcon(1, AfxBitmapHandle(mark));
    grid.SetCurCell(3, 0);
    CRect client;
    form.GetClientRect(&client);
    grid.MoveWindow(10, 40, client.Width() - 20, client.Height() - 90);
    QCoreApplication::processEvents();
    const QImage picture = afxtest::grab(&form);
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/cellwork.png");
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(picture.save(path));
}

// Everything the grid posts itself done: its layouts wait for a timer.
void settle()
{
    QTest::qWait(50);
}

// While it lives: the paints of a grid's cells, the changes of their width
// and the times its horizontal scroll bar came.
class LayoutWatch : public QObject {
public:
    explicit LayoutWatch(QTableView* view) : m_cells(view->viewport()), m_hbar(view->horizontalScrollBar()->parentWidget())
    {
        m_cells->installEventFilter(this);
        m_hbar->installEventFilter(this);
    }
    ~LayoutWatch() override
    {
        m_cells->removeEventFilter(this);
        m_hbar->removeEventFilter(this);
    }
    int paints = 0;
    int widthChanges = 0;
    int hbarShown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_cells && event->type() == QEvent::Paint)
            ++paints;
        if (watched == m_cells && event->type() == QEvent::Resize) {
            const auto* resize = static_cast<QResizeEvent*>(event);
            widthChanges += resize->size().width() != resize->oldSize().width();
        }
        if (watched == m_hbar && event->type() == QEvent::Show)
            ++hbarShown;
        return false;
    }

private:
    QWidget* m_cells;
    QWidget* m_hbar;
};

// Rows that bring the vertical scroll bar, or take it away, change the width
// the columns of a KeepRatio grid share: the widths are taken once, for the
// width the bar leaves, the horizontal bar never comes for a moment, and the
// grid is painted once, at its new width.
TEST(CellworkTest, KeepRatioSettlesTheWidthsOnceWhenTheRowsBringOrTakeTheScrollBar)
{
    const struct {
        const char* what;
        int rowsBefore;
        int rowsAfter;
        bool scrolls;
    } cases[] = {
        {"rows that bring the vertical bar", 3, 40, true},
        {"rows that take it away", 40, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GridForm form;
        form.open();
        CCellwork& grid = form.m_grid;
        grid.KeepRatio();
        grid.SetNRows(c.rowsBefore);
        settle();
        QTableView* view = table(form);
        ASSERT_EQ(view->verticalScrollBar()->isVisible(), !c.scrolls);
        {
            LayoutWatch watch(view);
            grid.SetNRows(c.rowsAfter);
            for (int row = 0; row < c.rowsAfter; ++row)
                grid.SetCellValue(1, row, "Оплата поставщику");
            settle();
            EXPECT_EQ(watch.widthChanges, 1);
            EXPECT_EQ(watch.hbarShown, 0) << "the horizontal bar came for a moment";
            EXPECT_EQ(watch.paints, 1);
        }
        EXPECT_EQ(view->verticalScrollBar()->isVisible(), c.scrolls);
        EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
        int total = 0;
        for (int col = 0; col < grid.GetNCols(); ++col)
            total += view->isColumnHidden(col) ? 0 : view->columnWidth(col);
        EXPECT_EQ(total, view->viewport()->width()) << "the columns fill the width the bar leaves";
    }
}

// Counts the paints of a widget while it lives.
class Paints : public QObject {
public:
    explicit Paints(QWidget* widget) : m_widget(widget) { m_widget->installEventFilter(this); }
    ~Paints() override { m_widget->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }

private:
    QWidget* m_widget;
};

// Rows that bring the vertical scroll bar to a KeepRatio grid the form then
// paints at once: the bar is painted with the grid, once, not again later.
TEST(CellworkTest, AScrollBarTheRowsBringIsPaintedOnceWithTheGrid)
{
    GridForm form;
    form.open();
    CCellwork& grid = form.m_grid;
    grid.KeepRatio();
    grid.SetNRows(3);
    settle();
    QTableView* view = table(form);
    ASSERT_FALSE(view->verticalScrollBar()->isVisible());
    Paints bar(view->verticalScrollBar());
    Paints cells(view->viewport());
    grid.SetNRows(40);
    grid.UpdateWindow();
    EXPECT_EQ(bar.count, 1) << "painted with the grid";
    settle();
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    EXPECT_EQ(bar.count, 1) << "painted again later";
    EXPECT_EQ(cells.count, 1);
}

// Counts the captions a header measures.
class CaptionMeasures : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        measured += type == CT_HeaderSection;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    mutable int measured = 0;
};

// A KeepRatio grid keeps each shown column at least as wide as its caption and
// takes its widths again after every fill: a caption is measured once, not
// at every fill, and again when it changes.
TEST(CellworkTest, AKeepRatioGridMeasuresACaptionOnceAndAgainWhenItChanges)
{
    CaptionMeasures style;
    GridForm form;
    form.open();
    CCellwork& grid = form.m_grid;
    grid.KeepRatio();
    QTableView* view = table(form);
    view->horizontalHeader()->setStyle(&style);
    const auto fill = [&grid] {
        grid.SetFillingGrid(1);
        grid.SetRows({{"001", "Бумага", "12.50"}, {"002", "Тонер", "3.00"}});
        grid.SetFillingGrid(0);
    };
    fill();
    style.measured = 0;
    fill();
    fill();
    EXPECT_EQ(style.measured, 0) << "captions that did not change measured again";
    const CString wide = "Наименование материальных ценностей по номенклатуре поставщика";
    grid.SetColCaption(1, wide);
    fill();
    EXPECT_GE(view->columnWidth(1), view->horizontalHeader()->sectionSizeHint(1)) << "the new caption is cut";
    style.measured = 0;
    fill();
    EXPECT_EQ(style.measured, 0);
    view->horizontalHeader()->setStyle(nullptr);
}

// Counts the paints of a grid's cells and of its captions, and keeps the
// part of its cells painted (a test's own grab of the grid left out).
class PaintCount : public QObject {
public:
    explicit PaintCount(QTableView* view) : m_cells(view->viewport()), m_frame(view)
    {
        for (QWidget* w : {view->viewport(), view->horizontalHeader()->viewport(), view->verticalHeader()->viewport()})
            w->installEventFilter(this);
        view->installEventFilter(this);
    }
    int paints = 0;       // of the cells and captions
    int framePaints = 0;  // that reach the frame around them
    QRegion cells;
    bool grabbing = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !grabbing) {
            if (watched == m_frame) {
                auto* frame = static_cast<QFrame*>(m_frame);
                framePaints += !(static_cast<QPaintEvent*>(event)->region() - frame->contentsRect()).isEmpty();
                return false;
            }
            ++paints;
            if (watched == m_cells)
                cells += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

private:
    QObject* m_cells;
    QObject* m_frame;
};

// What the window shows of `widget` as last painted, and what a paint of the
// whole widget now would show: a repaint that left out a part whose look
// changed shows the old pixels there.
QImage onScreen(QWidget* widget)
{
    QWidget* window = widget->window();
    const QPixmap shot = window->screen()->grabWindow(window->winId());
    const QRect where(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return shot.copy(where).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage paintedNow(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A question over a form takes the activation from its window and gives it
// back: a grid without the focus is painted again only when an inactive
// window shows its cells in other colours.
TEST(CellworkTest, AQuestionOverTheFormRepaintsTheGridOnlyWhenItsColoursChange)
{
    const struct {
        const char* what;
        bool inactiveHighlightDiffers;
        bool repainted;
    } cases[] = {
        {"the same colours", false, false},
        {"a grey selection in an inactive window", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GridForm form;
        form.open();
        form.m_grid.SetCellValue(1, 0, "Оплата поставщику");
        form.m_grid.SetCurCell(1, 0);
        QTableView* view = table(form);
        if (c.inactiveHighlightDiffers) {
            QPalette palette = view->palette();
            palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::gray);
            view->setPalette(palette);
        }
        form.GetDlgItem(IDC_NOTE)->SetFocus();
        QCoreApplication::processEvents();
        PaintCount count(view);
        afxtest::InteractionScript script;
        script.message("Записать изменения ? ", IDNO);
        EXPECT_EQ(AfxMessageBox("Записать изменения ? ", MB_YESNO), IDNO);
        QCoreApplication::processEvents();
        script.verify();
        EXPECT_EQ(count.paints > 0, c.repainted) << count.paints << " paints";
        EXPECT_EQ(QApplication::focusWidget(), form.GetDlgItem(IDC_NOTE)->GetQWidget()) << "the focus is back";
    }
}

// A style that draws a grid's frame red while the grid has the focus.
class FocusFrameStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_ShapedFrame && option->state & State_HasFocus) {
            painter->setPen(Qt::red);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        }
    }
};

// A question over a form takes the focus from its grid and gives it back: the
// grid's look changes only in the focus frame of its current cell, and that
// cell alone is painted again, unless an inactive window shows the cells in
// other colours; its frame is painted again only where the style draws it
// otherwise with the focus. The window shows what a paint of the whole grid
// would, both while the question is asked and after it.
TEST(CellworkTest, AQuestionOverTheGridWithTheFocusRepaintsItsCurrentCell)
{
    const struct {
        const char* what;
        bool fullRow;
        bool inactiveHighlightDiffers;
        bool frameShowsFocus;
    } cases[] = {
        {"a cell current", false, false, false},
        {"a whole row current", true, false, false},
        {"a grey selection in an inactive window", false, true, false},
        {"a frame drawn otherwise with the focus", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GridForm form;
        form.open();
        CCellwork& grid = form.m_grid;
        grid.SetNRows(12);
        for (int row = 0; row < 12; ++row) {
            grid.SetCellValue(0, row, utoa(100 + row));
            grid.SetCellValue(1, row, "Оплата поставщику");
        }
        grid.SetCurCell(1, 2);
        grid.SetShowFullRow(c.fullRow);
        QTableView* view = table(form);
        FocusFrameStyle focusFrame;
        if (c.frameShowsFocus)
            view->setStyle(&focusFrame);
        if (c.inactiveHighlightDiffers) {
            QPalette palette = view->palette();
            palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::gray);
            view->setPalette(palette);
        }
        view->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(view->hasFocus());
        const QRect current = view->visualRect(view->currentIndex());
        PaintCount count(view);
        // The window shows what a paint of the whole grid would show now.
        auto looksPainted = [&] {
            const QImage shown = onScreen(view);
            count.grabbing = true;
            const QImage whole = paintedNow(view);
            count.grabbing = false;
            return shown == whole;
        };
        afxtest::InteractionScript script;
        script.message("Записать изменения ? ", IDNO, [&] {
            QCoreApplication::processEvents();
            EXPECT_FALSE(view->hasFocus());
            EXPECT_TRUE(looksPainted()) << "the grid without the focus";
        });
        EXPECT_EQ(AfxMessageBox("Записать изменения ? ", MB_YESNO), IDNO);
        QCoreApplication::processEvents();
        script.verify();
        EXPECT_TRUE(view->hasFocus()) << "the focus is back";
        EXPECT_TRUE(looksPainted()) << "the grid with the focus again";
        if (c.inactiveHighlightDiffers)
            EXPECT_EQ(count.cells.boundingRect(), view->viewport()->rect()) << "every cell repainted";
        else
            EXPECT_TRUE((count.cells - current).isEmpty())
                << "cells repainted over " << count.cells.boundingRect().width() << "x"
                << count.cells.boundingRect().height() << " pixels";
        EXPECT_EQ(count.framePaints > 0, c.frameShowsFocus || c.inactiveHighlightDiffers) << count.framePaints;
        view->setStyle(nullptr);
    }
}

} // namespace

// The grid fills its lines itself on the very pixels the table strokes them
// on, and keeps them out of joined cells as the table does: the same picture
// under the table's own stroke for every way the grid is shown.
TEST(CellworkTest, TheGridsFilledLinesAreThePixelsOfTheTablesOwn)
{
    GridForm form;
    form.open();
    CCellwork& grid = form.m_grid;
    QTableView* view = table(form);
    ASSERT_EQ(view->gridStyle(), Qt::NoPen);
    std::vector<std::vector<CString>> rows;
    for (int row = 0; row < 40; ++row)
        rows.push_back({ CString(QString::number(row).toUtf8().constData()), "Бумага офисная", "12.50", "0201" });
    grid.SetRows(rows);
    grid.SetRowFgClr(3, RGB(255, 0, 0));
    grid.SetCellBkClr(2, 4, RGB(200, 230, 200));
    grid.SetCurCell(3, 1);
    const auto picture = [view](QRect part) {
        return part.isNull() ? view->viewport()->grab().toImage() : view->viewport()->grab(part).toImage();
    };
    const auto sameAsOwnStroke = [&](const char* what, QRect part) {
        const QImage filled = picture(part);
        view->setGridStyle(Qt::SolidLine);
        const QImage stroked = picture(part);
        view->setGridStyle(Qt::NoPen);
        ASSERT_EQ(filled.size(), stroked.size()) << what;
        int differ = 0;
        QPoint first;
        for (int y = 0; y < filled.height(); ++y)
            for (int x = 0; x < filled.width(); ++x)
                if (filled.pixel(x, y) != stroked.pixel(x, y) && differ++ == 0)
                    first = QPoint(x, y);
        EXPECT_EQ(differ, 0) << what << ": the first at " << first.x() << "," << first.y();
    };
    const QRect whole;
    const QRect part(7, 5, view->viewport()->width() / 2, view->viewport()->height() / 3);
    const struct {
        const char* what;
        std::function<void()> step;
        QRect area;
    } cases[] = {
        { "rows, a coloured row and cell, the current cell's button", [] {}, whole },
        { "joined cells on the first row and column and inside",
          [&] {
              grid.SetColumnSpan(0, 0, 3);
              grid.SetColumnSpan(2, 2, 3);
              grid.SetColumnSpan(1, 6, 6);
          },
          whole },
        { "a part painted alone", [] {}, part },
        { "scrolled down and sideways",
          [&] {
              view->verticalScrollBar()->setValue(3);
              view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
          },
          whole },
        { "a part painted alone, scrolled", [] {}, part },
        { "a span parted again", [&] { grid.SetColumnSpan(1, 6, 1); }, whole },
    };
    for (const auto& c : cases) {
        c.step();
        sameAsOwnStroke(c.what, c.area);
    }
}
