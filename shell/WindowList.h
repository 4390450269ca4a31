// The list of open windows under the "Окно" menu, as every MDI program has
// it: one numbered item per open window in the order they were opened, the
// active one ticked; choosing an item brings its window forward.
#pragma once
#include "afx.h"

class CMDIFrameWnd;

// The ids of the list's items: the first window's, then one per window.
constexpr UINT kFirstListedWindowId = 0xFF00;
constexpr UINT kListedWindowsMax = 0x100;

// Whether `menu` is the window menu: it holds an item of a configuration
// command that cascades, tiles or arranges the windows.
bool IsWindowMenu(CMenu* menu);
// Lays the list of the frame's open windows at the end of the window menu,
// in place of the list it held (with a separator before it when there is a
// window to list).
void FillWindowList(CMenu* menu, CMDIFrameWnd* frame);
// Brings forward the window of a list item's id; false for an id that is
// no list item, or a window that is gone.
bool ActivateListedWindow(CMDIFrameWnd* frame, UINT id);
