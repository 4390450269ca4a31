/*
 * Keeps a numbered list of the frame's MDI child windows at the end of the window menu.
 * OpenWindows collects the children in creation order, capped at kListedWindowsMax. FillWindowList
 * and ActivateListedWindow both call it, so an item's id minus kFirstListedWindowId indexes the
 * same order the menu was built from. FillWindowList removes the earlier list before laying the
 * new one, so it can run every time the menu opens.
 */
#include "WindowList.h"

#include "appcore.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

std::vector<CMDIChildWnd*> OpenWindows(CMDIFrameWnd* frame)
{
    std::vector<CMDIChildWnd*> windows;
    QMdiArea* area = frame ? frame->GetMdiArea() : nullptr;
    if (!area)
        return windows;
    // Sub-windows that map to no CMDIChildWnd are skipped, so an index counts only listed
    // children.
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
        if (auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromQWidget(sub)))
            if (windows.size() < kListedWindowsMax)
                windows.push_back(child);
    return windows;
}

bool IsListItem(UINT id)
{
    // With the header's values, ids 0xFF00 through 0xFFFF are list items.
    return id >= kFirstListedWindowId && id < kFirstListedWindowId + kListedWindowsMax;
}

} // namespace

bool IsWindowMenu(CMenu* menu)
{
    if (!menu)
        return false;
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        // The archive maps each item id to its window command; any one of the four arranging
        // commands marks this as the window menu.
        switch (GetDataArchive()->GetWindowCommand(menu->GetMenuItemID(int(i)))) {
        case ID_WINDOW_CASCADE:
        case ID_WINDOW_TILE_HORZ:
        case ID_WINDOW_TILE_VERT:
        case ID_WINDOW_ARRANGE:
            return true;
        default:
            break;
        }
    }
    return false;
}

void FillWindowList(CMenu* menu, CMDIFrameWnd* frame)
{
    // The list laid before, and the separator that opened it.
    UINT count = menu->GetMenuItemCount();
    bool listed = false;
    // Items are removed from the end while they are list items. A separator before them is removed
    // only if something was removed, so a separator that belongs to the menu itself stays.
    while (count > 0 && IsListItem(menu->GetMenuItemID(int(count) - 1))) {
        menu->DeleteMenu(--count, MF_BYPOSITION);
        listed = true;
    }
    if (listed && count > 0 && (menu->GetMenuState(count - 1, MF_BYPOSITION) & MF_SEPARATOR))
        menu->DeleteMenu(--count, MF_BYPOSITION);
    const std::vector<CMDIChildWnd*> windows = OpenWindows(frame);
    if (windows.empty())
        return;
    menu->AppendMenu(MF_SEPARATOR);
    // This is reached only when OpenWindows found windows, which needs a non-null frame.
    CMDIChildWnd* active = frame->MDIGetActive();
    for (size_t i = 0; i < windows.size(); ++i) {
        CString title;
        windows[i]->GetWindowText(title);
        // Doubling each & keeps an ampersand in a title from turning into a mnemonic.
        title.Replace("&", "&&");
        // Only the first nine items get a mnemonic digit; the tenth reads "10 Title" with no &.
        const CString caption = i < 9 ? FormatText("&%d %s", int(i) + 1, (LPCTSTR)title)
                                      : FormatText("%d %s", int(i) + 1, (LPCTSTR)title);
        menu->AppendMenu(MF_STRING | (windows[i] == active ? MF_CHECKED : MF_UNCHECKED),
                         kFirstListedWindowId + UINT(i), caption);
    }
}

bool ActivateListedWindow(CMDIFrameWnd* frame, UINT id)
{
    if (!IsListItem(id))
        return false;
    const std::vector<CMDIChildWnd*> windows = OpenWindows(frame);
    // A window closed since the menu was built shortens the list, so an index past the end is
    // refused.
    const size_t n = id - kFirstListedWindowId;
    if (n >= windows.size())
        return false;
    frame->MDIActivate(windows[n]);
    return true;
}
