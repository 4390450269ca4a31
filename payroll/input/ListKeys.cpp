/*
 * Handles Enter in read-only lists: one pick per press, with keystrokes already queued thrown
 * away.
 */
#include "ListKeys.h"

namespace npaymar {

bool EnterPicks(const MSG* pMsg)
{
    if (pMsg->message < WM_KEYDOWN || pMsg->message > WM_UNICHAR || pMsg->wParam != VK_RETURN)
        return false;
    MSG queued;
    while (::PeekMessage(&queued, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    return pMsg->message == WM_KEYDOWN;
}

} // namespace npaymar
