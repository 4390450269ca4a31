// A step that waits for a window's first paint: what the start-up does not
// need on the screen (the modules, the configuration's start scripts) comes
// after the main frame has been painted, not before it.
#pragma once
#include <functional>

class QWidget;

// Runs `step` from the event loop once `window` has been painted (a paint is
// asked for at once). A window that is hidden or minimised is not painted:
// the step then runs at the loop's next turn, and so it does when no paint
// comes within a second. A window destroyed first takes the step with it.
void CallAfterFirstPaint(QWidget* window, std::function<void()> step);
