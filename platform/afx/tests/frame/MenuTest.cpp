// Menus: the Windows menu calls on a menu tree, the frame's menu bar from
// the resources, update handlers before a popup opens, owner-drawn items
// measured and painted by their CMenu (a picture of the popup), and
// TrackPopupMenu as a step of the interaction script.
#include "FrameTestKit.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "menu/OwnerDrawMenu.h"
#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace frametest;

namespace {

// An owner-drawn menu as the shell draws its own: a grey stripe at the
// left, the selection in a blue tint, two-line separators, the shortcut at
// the right, greyed text for disabled items.
struct ItemRecord {
    CString caption;
    int kind;  // 1 separator, 2 command, 3 submenu
};

// Keeps the caption of every item it measures and every item it draws, in call order, so the tests
// can count how often the menu asked for each.
class StripeMenu : public CMenu {
public:
    QStringList measured;
    QStringList drawn;
    // Width is the text extent of the whole caption, the tab and shortcut included, plus 80 when
    // there is a tab and 30 otherwise; a caption measuring 100 with "\tF7" gives 180. Height is 8
    // for a separator and 21 for anything else.
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override
    {
        auto* rec = reinterpret_cast<ItemRecord*>(mis->itemData);
        // Items without a record were not made owner-drawn here and keep their default size.
        if (!rec)
            return;
        measured << rec->caption.ToQString();
        // The extent is taken with the main window's DC, which is released at once after the one
        // measurement.
        CWnd* main = AfxGetMainWnd();
        CDC* dc = main->GetDC();
        CSize extent = dc->GetTextExtent(rec->caption);
        main->ReleaseDC(dc);
        mis->itemWidth = extent.cx + (rec->caption.Find('\t') >= 0 ? 80 : 30);
        mis->itemHeight = rec->kind == 1 ? 8 : 21;
    }
    // Paints the background, the grey stripe, then either the two separator lines or the caption
    // and its right-aligned shortcut, and logs the caption with its state letters.
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        auto* rec = reinterpret_cast<ItemRecord*>(dis->itemData);
        if (!rec)
            return;
        CDC dc;
        // The DC belongs to the caller; it is detached at the end so the CDC's destructor does not
        // release it.
        dc.Attach(dis->hDC);
        CRect r(dis->rcItem);
        // A greyed item under the cursor is not drawn as selected and keeps the menu colour.
        bool selected = (dis->itemState & ODS_SELECTED) && !(dis->itemState & ODS_GRAYED);
        dc.FillSolidRect(&r, selected ? RGB(166, 174, 255) : GetSysColor(COLOR_MENU));
        // Column r.left+23-x gets grey 194+4x, capped at 255: r.left+23 is the darkest (194,
        // checked by the picture test), and from x=16 (194+64=258) the columns are white, so the
        // stripe lightens towards the left edge.
        for (int x = 0; x < 24; ++x)
            dc.FillSolidRect(r.left + 23 - x, r.top, 1, r.Height(), RGB(qMin(194 + 4 * x, 255), qMin(194 + 4 * x, 255),
                                                                        qMin(194 + 4 * x, 255)));
        // Letters for selected, greyed and checked, in that order; a selected checked item is
        // logged as "caption:SC", an item with none as the bare caption.
        QString state = QStringLiteral("%1%2%3").arg(selected ? "S" : "").arg(dis->itemState & ODS_GRAYED ? "G" : "")
                            .arg(dis->itemState & ODS_CHECKED ? "C" : "");
        drawn << rec->caption.ToQString() + (state.isEmpty() ? QString() : ":" + state);
        // A separator is a light line at the vertical centre and a dark one a pixel above it, both
        // starting 28 pixels in, clear of the stripe.
        if (rec->kind == 1) {
            CPen light(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)), dark(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
            CPen* old = dc.SelectObject(&light);
            dc.MoveTo(r.left + 28, r.CenterPoint().y);
            dc.LineTo(r.right, r.CenterPoint().y);
            dc.SelectObject(&dark);
            dc.MoveTo(r.left + 28, r.CenterPoint().y - 1);
            dc.LineTo(r.right, r.CenterPoint().y - 1);
            // The old pen goes back before the two local pens are destroyed at the end of the
            // block.
            dc.SelectObject(old);
        } else {
            CString text = rec->caption, shortcut;
            int tab = text.Find('\t');
            if (tab >= 0) {
                shortcut = text.Mid(tab + 1);
                text = text.Left(tab);
            }
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(dis->itemState & ODS_GRAYED ? RGB(127, 127, 127) : RGB(0, 0, 0));
            // The text starts 34 pixels in, past the 24-pixel stripe, and stops 15 short of the
            // right; the caption goes left and the shortcut right in the same rectangle.
            CRect textRect(r.left + 34, r.top, r.right - 15, r.bottom);
            dc.DrawText(text, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            dc.DrawText(shortcut, &textRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        }
        dc.Detach();
    }
};

// Turns every item of a menu into an owner-drawn one, as the shell does.
void makeOwnerDrawn(CMenu* menu, std::vector<std::unique_ptr<ItemRecord>>& records)
{
    // The count is read again on every pass; ModifyMenu replaces items in place and leaves it
    // unchanged.
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        MENUITEMINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_TYPE | MIIM_DATA;
        // A failed ASSERT returns from this function only; callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test.
        ASSERT_TRUE(menu->GetMenuItemInfo(i, &info, TRUE));
        // An item already owner-drawn keeps its record, so a second call adds nothing.
        if (info.fType & MFT_OWNERDRAW)
            continue;
        auto rec = std::make_unique<ItemRecord>();
        // The caption is read before ModifyMenu, because an owner-drawn item no longer has a
        // string.
        menu->GetMenuString(i, rec->caption, MF_BYPOSITION);
        // A submenu is tested first, so an item with one is kind 3 whatever its type bits.
        rec->kind = info.hSubMenu ? 3 : (info.fType & MFT_SEPARATOR) ? 1 : 2;
        // The separator bit comes from the type, and of the state only the checked bit is passed
        // on.
        UINT flags = MF_BYPOSITION | MF_OWNERDRAW | (info.fType & MFT_SEPARATOR) | (info.fState & MF_CHECKED)
            | (info.hSubMenu ? MF_POPUP : 0);
        // For a popup the ID argument is its submenu handle, so the submenu stays attached to the
        // item.
        UINT_PTR id = info.hSubMenu ? (UINT_PTR)info.hSubMenu : info.wID;
        // With MF_OWNERDRAW the last argument becomes the item data, which MeasureItem and
        // DrawItem read back as the record.
        menu->ModifyMenu(i, flags, id, reinterpret_cast<LPCTSTR>(rec.get()));
        // The vector owns the records, so it must outlive every layout and paint of the menu.
        records.push_back(std::move(rec));
    }
}

class MenuFrame : public MainFrame {
public:
    // Both flags are read by the update handlers each time a popup is prepared, so a test sets
    // them before calling AfxPreparedMenu.
    bool closeAllEnabled = false;
    bool periodsChecked = true;
    afx_msg void OnUpdateCloseAll(CCmdUI* pCmdUI) { pCmdUI->Enable(closeAllEnabled); }
    afx_msg void OnUpdatePeriods(CCmdUI* pCmdUI) { pCmdUI->SetCheck(periodsChecked); }
    afx_msg void OnSettings() { log() << "frame:settings"; }
    afx_msg void OnCloseAll() { log() << "frame:closeall"; }
    afx_msg void OnPeriods() { log() << "frame:periods"; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuFrame, MainFrame)
    ON_UPDATE_COMMAND_UI(ID_CLOSEALL, OnUpdateCloseAll)
    ON_UPDATE_COMMAND_UI(ID_PERIODS, OnUpdatePeriods)
    ON_COMMAND(ID_SETTINGS, OnSettings)
    ON_COMMAND(ID_CLOSEALL, OnCloseAll)
    ON_COMMAND(ID_PERIODS, OnPeriods)
END_MESSAGE_MAP()

using MenuProgram = FrameProgram<MenuFrame>;

QString itemText(CMenu* menu, UINT pos)
{
    CString s;
    menu->GetMenuString(pos, s, MF_BYPOSITION);
    return s.ToQString();
}

} // namespace

TEST(MenuTest, MenuCallsOnATreeOfMenus)
{
    CMenu bar;
    ASSERT_TRUE(bar.CreateMenu());
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, 101, "&Первый");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING | MF_GRAYED, 103, "Третий");
    popup.InsertMenu(0, MF_BYPOSITION | MF_STRING, 100, "Нулевой");
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenu(sub, MF_STRING, 201, "Вложенный");
    popup.AppendMenu(MF_POPUP, (UINT_PTR)sub, "Ещё");
    // Detach hands the popup's handle to the bar, so the local CMenu no longer owns it and the bar
    // destroys it with itself.
    bar.AppendMenu(MF_POPUP, (UINT_PTR)popup.Detach(), "&Файл");

    CMenu* file = bar.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    // Five items: "Нулевой" inserted at 0, then "&Первый", the separator at 2, "Третий" and the
    // "Ещё" popup at 4.
    EXPECT_EQ(file->GetMenuItemCount(), 5u);
    EXPECT_EQ(itemText(file, 0), QStringLiteral("Нулевой"));
    EXPECT_EQ(file->GetMenuItemID(2), 0u) << "a separator";
    EXPECT_EQ(file->GetMenuItemID(4), (UINT)-1) << "a popup";
    EXPECT_EQ(file->GetMenuState(103, MF_BYCOMMAND) & MF_GRAYED, (UINT)MF_GRAYED);
    // By command the search reaches into the popups; the return value is the previous state,
    // greyed as appended.
    EXPECT_EQ(bar.EnableMenuItem(103, MF_ENABLED), (UINT)MF_GRAYED) << "by command through the submenus";
    // Item 201 sits two levels below the bar and was unchecked before.
    EXPECT_EQ(bar.CheckMenuItem(201, MF_CHECKED), 0u);
    EXPECT_EQ(::GetMenuState(sub, 0, MF_BYPOSITION) & MF_CHECKED, (UINT)MF_CHECKED);
    // The high byte of a popup's state holds its item count: sub has one item.
    EXPECT_EQ(file->GetMenuState(4, MF_BYPOSITION) >> 8, 1u) << "a popup's state counts its items";

    char small[4];
    // The buffer is four bytes, so three bytes of the caption fit before the terminator.
    EXPECT_EQ(file->GetMenuString(1, small, sizeof small, MF_BYPOSITION), 3) << "cut to the buffer (bytes)";
    ItemRecord rec { "Свой", 2 };
    // rec lives until the end of the test, past the bar's destruction, so the item data stays
    // valid.
    file->ModifyMenu(1, MF_BYPOSITION | MF_OWNERDRAW, 101, reinterpret_cast<LPCTSTR>(&rec));
    MENUITEMINFO info = {};
    info.fMask = MIIM_TYPE | MIIM_DATA | MIIM_ID;
    file->GetMenuItemInfo(1, &info, TRUE);
    EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
    EXPECT_EQ(info.dwItemData, reinterpret_cast<ULONG_PTR>(&rec));
    EXPECT_EQ(info.wID, 101u);
    EXPECT_EQ(itemText(file, 1), QString()) << "an owner-drawn item has no string";

    // Position 4 is the "Ещё" popup, removed here and appended again to be deleted.
    EXPECT_TRUE(file->RemoveMenu(4, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(sub)) << "RemoveMenu keeps the submenu";
    file->AppendMenu(MF_POPUP, (UINT_PTR)sub, "Ещё");
    EXPECT_TRUE(file->DeleteMenu(4, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(sub)) << "DeleteMenu destroys it";
    // The handle is kept because file points into the bar destroyed on the next line.
    HMENU fileHandle = file->m_hMenu;
    EXPECT_TRUE(bar.DestroyMenu());
    EXPECT_FALSE(IsMenu(fileHandle)) << "a menu takes its submenus along";
}

TEST(MenuTest, TheFrameMenuBarAndItsCommands)
{
    MenuProgram p;
    auto* main = dynamic_cast<QMainWindow*>(p.frame->GetQWidget());
    ASSERT_NE(main->menuBar(), nullptr);
    QList<QAction*> top = main->menuBar()->actions();
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0]->text(), QStringLiteral("&Файл"));
    CMenu* menu = p.frame->GetMenu();
    ASSERT_NE(menu, nullptr);
    // The bar on screen is the frame's default menu.
    EXPECT_EQ(menu->m_hMenu, p.frame->m_hMenuDefault);

    // Update handlers run before the popup opens: disabled and checked items.
    HMENU file = ::GetSubMenu(menu->m_hMenu, 0);
    HMENU windows = ::GetSubMenu(menu->m_hMenu, 1);
    // AfxPreparedMenu runs the update handlers for the popup's items and returns the QMenu that
    // shows them.
    QMenu* popup = AfxPreparedMenu(windows);
    ASSERT_NE(popup, nullptr);
    // closeAllEnabled starts false, so the handler disables this item.
    EXPECT_FALSE(popup->actions().at(1)->isEnabled()) << "its update handler disables it";
    EXPECT_FALSE(popup->actions().at(0)->isEnabled()) << "a window command without a child window";
    QMenu* filePopup = AfxPreparedMenu(file);
    EXPECT_TRUE(filePopup->actions().at(2)->isChecked());
    EXPECT_FALSE(::GetMenuState(file, ID_SETTINGS, MF_BYCOMMAND) & MF_GRAYED) << "its handler enables it";
    p.frame->closeAllEnabled = true;
    // Preparing again reruns the handlers on the same QMenu, which the next line reads through the
    // earlier pointer.
    AfxPreparedMenu(windows);
    EXPECT_TRUE(popup->actions().at(1)->isEnabled());

    // A chosen item posts its command to the frame.
    log().clear();
    filePopup->actions().at(0)->trigger();
    // The command is posted, so nothing is logged until the posted messages are delivered.
    EXPECT_TRUE(log().isEmpty()) << "posted, not sent";
    afxtest::deliverPosted();
    EXPECT_EQ(log(), QStringList { "frame:settings" });
}

TEST(MenuTest, OwnerDrawnItemsAreMeasuredAndPaintedByTheirMenu)
{
    MenuProgram p;
    std::vector<std::unique_ptr<ItemRecord>> records;
    StripeMenu file;
    // The submenu belongs to the frame's bar; the test detaches it at the end so StripeMenu's
    // destruction leaves the handle alone.
    ASSERT_TRUE(file.Attach(::GetSubMenu(p.frame->GetMenu()->m_hMenu, 0)));
    makeOwnerDrawn(&file, records);
    p.frame->periodsChecked = true;

    QMenu* popup = AfxPreparedMenu(file.m_hMenu);
    ASSERT_NE(popup, nullptr);
    // One measure for each of the popup's four items.
    EXPECT_EQ(file.measured.size(), 4) << file.measured.join(",").toStdString();
    QRect settings = popup->actionGeometry(popup->actions().at(0));
    QRect separator = popup->actionGeometry(popup->actions().at(1));
    EXPECT_EQ(settings.height(), 21);
    EXPECT_EQ(separator.height(), 8);
    CDC* dc = p.frame->GetDC();
    // The caption is measured exactly as MeasureItem measures it, tab and shortcut included.
    int captionWidth = dc->GetTextExtent(CString("&Настройки...\tF7")).cx;
    p.frame->ReleaseDC(dc);
    EXPECT_GE(settings.width(), captionWidth + 80) << "80 more with a shortcut";

    // The active action is drawn selected, which gives the ":S" suffix checked below.
    popup->setActiveAction(popup->actions().at(0));
    QImage picture = popup->grab().toImage();
    QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/owner_menu.png")));
    EXPECT_EQ(file.drawn.size(), 4);
    EXPECT_TRUE(file.drawn.contains(QStringLiteral("&Настройки...\tF7:S"))) << file.drawn.join(",").toStdString();
    EXPECT_TRUE(file.drawn.contains(QStringLiteral("Отчетный &период:C")));
    EXPECT_GT(afxtest::distinctColours(picture), 10) << "not blank";
    qreal dpr = picture.devicePixelRatio();
    // The grabbed image is in device pixels, so widget coordinates are scaled by the pixel ratio;
    // this point is 2 below the item's top, halfway across.
    QPoint inSelection = (settings.topLeft() + QPoint(settings.width() / 2, 2)) * dpr;
    EXPECT_EQ(QColor(picture.pixel(inSelection)), QColor(166, 174, 255)) << "the selected item's background";
    // Column 23 of an item is the stripe's x=0 column, grey 194; the separator is used because the
    // settings row has the selection colour.
    QPoint inStripe = (separator.topLeft() + QPoint(23, separator.height() / 2)) * dpr;
    EXPECT_EQ(QColor(picture.pixel(inStripe)), QColor(194, 194, 194)) << "the stripe's darkest column";
    file.Detach();
}

// An owner-drawn item is measured once, as Windows asks once, however often
// its menu is laid out again; an item that is changed is measured anew.
TEST(MenuTest, AnOwnerDrawnItemIsMeasuredOnceUntilItChanges)
{
    MenuProgram p;
    std::vector<std::unique_ptr<ItemRecord>> records;
    StripeMenu file;
    ASSERT_TRUE(file.Attach(::GetSubMenu(p.frame->GetMenu()->m_hMenu, 0)));
    makeOwnerDrawn(&file, records);
    // Preparing twice must not measure again; the count stays at the four items.
    ASSERT_NE(AfxPreparedMenu(file.m_hMenu), nullptr);
    ASSERT_NE(AfxPreparedMenu(file.m_hMenu), nullptr);
    EXPECT_EQ(file.measured.size(), 4) << file.measured.join(",").toStdString();

    ItemRecord renamed{CString("&Параметры...\tF7"), 2};
    // The command ID is kept and only the record changes, so only this item is measured anew.
    ASSERT_TRUE(file.ModifyMenu(0, MF_BYPOSITION | MF_OWNERDRAW, file.GetMenuItemID(0),
                                reinterpret_cast<LPCTSTR>(&renamed)));
    QMenu* popup = AfxPreparedMenu(file.m_hMenu);
    ASSERT_NE(popup, nullptr);
    // Exactly one new measure: the changed item, not the whole menu.
    ASSERT_EQ(file.measured.size(), 5) << file.measured.join(",").toStdString();
    EXPECT_EQ(file.measured.last(), QStringLiteral("&Параметры...\tF7"));
    file.Detach();
}

// The buttons a maximized child window puts into the menu bar's corner.
struct CornerButtons : QWidget {
    explicit CornerButtons(QSize size) : hint(size) {}
    // A fixed hint makes the menu bar reserve exactly this width in its corner.
    QSize sizeHint() const override { return hint; }
    QSize hint;
};

// The frame's bar made owner-drawn, and the buttons a maximized child window
// puts into its right corner standing over the place of its second item.
struct CrowdedBar {
    MenuProgram p;
    std::vector<std::unique_ptr<ItemRecord>> records;
    StripeMenu bar;
    QMenuBar* menuBar = nullptr;
    QList<QAction*> top;
    // Detaching keeps the frame's menu handle alive when the StripeMenu member is destroyed.
    ~CrowdedBar() { bar.Detach(); }
};

void crowd(CrowdedBar& b)
{
    ASSERT_TRUE(b.bar.Attach(b.p.frame->GetMenu()->m_hMenu));
    makeOwnerDrawn(&b.bar, b.records);
    // DrawMenuBar makes the bar pick up the owner-drawn items.
    b.p.frame->DrawMenuBar();
    b.menuBar = dynamic_cast<QMainWindow*>(b.p.frame->GetQWidget())->menuBar();
    b.top = b.menuBar->actions();
    ASSERT_EQ(b.top.size(), 2);
    // The buttons take all but 40 pixels after the first item; with a bar 800 wide and the first
    // item ending at 60 they are 700 wide, leaving 60 to 100 free, too little for the second item.
    auto* buttons = new CornerButtons(QSize(b.menuBar->width() - b.menuBar->actionGeometry(b.top[0]).right() - 40, 16));
    b.menuBar->setCornerWidget(buttons, Qt::TopRightCorner);
    buttons->show();
    // Lets the bar lay itself out again with the corner widget in place.
    QCoreApplication::processEvents();
}

TEST(MenuTest, BarItemsBehindAMaximizedWindowsButtonsAreNotPainted)
{
    CrowdedBar b;
    ASSERT_NO_FATAL_FAILURE(crowd(b));
    // Clearing first makes the check cover only this one paint.
    b.bar.drawn.clear();
    b.menuBar->grab();
    EXPECT_EQ(b.bar.drawn, QStringList { QStringLiteral("&Файл") }) << b.bar.drawn.join(",").toStdString();
}

TEST(MenuTest, TrackPopupMenuIsAStepOfTheScript)
{
    MenuProgram p;
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, ID_SETTINGS, "Настройки");
    popup.AppendMenu(MF_STRING, ID_PERIODS, "Период");
    afxtest::InteractionScript script;
    // The two choosers answer the "menu" requests in order: the first call gets ID_PERIODS, the
    // second ID_SETTINGS.
    script.chooser("menu", [](afxtest::DialogStep& d) { d.request().result = ID_PERIODS; })
        .chooser("menu", [](afxtest::DialogStep& d) { d.request().result = ID_SETTINGS; });
    // With TPM_RETURNCMD the chosen ID is returned and no command is sent.
    EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD, 10, 10, p.frame), (BOOL)ID_PERIODS);
    log().clear();
    // Without TPM_RETURNCMD the choice is posted to the frame and the call returns nonzero.
    EXPECT_TRUE(popup.TrackPopupMenu(TPM_LEFTALIGN, 10, 10, p.frame));
    afxtest::deliverPosted();
    EXPECT_EQ(log(), QStringList { "frame:settings" });
    // Fails if any step of the script was not used.
    script.verify();
}

// A bar too narrow for its items lists the items that do not fit under the
// bar's "»" button; their owner draws them there as in the bar, captions and
// all, and a submenu among them still opens.
TEST(MenuTest, BarItemsAWindowHasNoRoomForAreDrawnByTheirOwnerUnderTheButton)
{
    CrowdedBar b;
    ASSERT_NO_FATAL_FAILURE(crowd(b));
    // The toolkit's extension button, shown when bar items do not fit.
    auto* more = b.menuBar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(more->isVisible()) << "the second item has no room";
    QMenu* list = more->menu();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->actions(), QList<QAction*> { b.top[1] });
    // Polishing and sizing the list lays it out, so the grab below paints it like an opened popup.
    list->ensurePolished();
    list->resize(list->sizeHint());
    b.bar.drawn.clear();
    list->grab();
    EXPECT_EQ(b.bar.drawn, QStringList { QStringLiteral("&Окна") }) << b.bar.drawn.join(",").toStdString();
    CDC* dc = b.p.frame->GetDC();
    const int captionWidth = dc->GetTextExtent(CString("&Окна")).cx;
    b.p.frame->ReleaseDC(dc);
    // "&Окна" has no tab, so its owner measured the caption plus 30.
    EXPECT_GE(list->actionGeometry(b.top[1]).width(), captionWidth + 30) << "as wide as its owner measured it";
    EXPECT_NE(b.top[1]->menu(), nullptr) << "the item opens its submenu from the list";
}
