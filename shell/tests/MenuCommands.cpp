/*
 * Walks a workplace's menu bar depth-first and collects its leaf commands, each with the path of
 * captions that leads to it. ShownWorkplaceCommands shows the frame active before the walk starts.
 * MenuItemRecord reads the record pointer that each menu item keeps as its item data.
 */
#include "MenuCommands.h"

#include "CVR_MenuItem.h"

#include "CVR_MainFrame.h"
#include "GuiDriver.h"

namespace shelltest {

const CVR_MenuItem* MenuItemRecord(CMenu* menu, int i)
{
    MENUITEMINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    // TRUE looks the item up by position. If the call fails, the zeroed dwItemData makes the
    // function return null.
    menu->GetMenuItemInfo(UINT(i), &info, TRUE);
    return reinterpret_cast<const CVR_MenuItem*>(info.dwItemData);
}

std::vector<MenuCommand> ShownWorkplaceCommands(CVR_MainFrame* frame)
{
    afxtest::showActive(frame);
    std::vector<MenuCommand> commands;
    CollectMenuCommands(&frame->GetMenuBar(), QString(), commands);
    return commands;
}

void CollectMenuCommands(CMenu* menu, const QString& path, std::vector<MenuCommand>& out)
{
    for (int i = 0; i < int(menu->GetMenuItemCount()); ++i) {
        const CVR_MenuItem* record = MenuItemRecord(menu, i);
        // A root item "&Файл" gives "/&Файл". An item without a record still adds a separator, as
        // in "/&Файл/".
        const QString caption = path + "/" + (record ? record->m_strCaption.ToQString() : QString());
        // Submenus recurse and carry the longer path. Only leaf items reach the id filter.
        if (CMenu* sub = menu->GetSubMenu(i))
            CollectMenuCommands(sub, caption, out);
        // The program's own commands lie below the configuration's.
        else if (UINT id = menu->GetMenuItemID(i); id >= 20100 && id != UINT(-1))
            out.push_back({id, caption,
                           record ? QString(record->m_strCaption.ToQString()).remove(QLatin1Char('&')) : QString()});
    }
}

} // namespace shelltest
