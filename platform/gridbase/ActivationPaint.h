// A grid's answer to its window being activated or deactivated, and to the
// focus leaving it or coming back: a message box over a form takes the
// activation from the form's window and the focus from the grid that had it,
// and gives both back when it closes. Qt repaints the whole of an item view's
// viewport each time, since a selected cell may be coloured differently in an
// inactive window or a view without the focus; a widget otherwise repaints
// then only when its palette's active and inactive colours differ. The grids
// follow the widget's rule: while the colours are the same, the question
// before a save and the note after it repaint none of the form's grids, whose
// pixels would be the very same, but for the focus frame of the current cell
// of the grid that has the focus, and the frame around that grid when its
// style draws it otherwise with the focus.
#pragma once
#include <functional>

class QAbstractItemView;
class QEvent;
class QWidget;

namespace gridbase {

// Whether `view` looks the same in an active window and in an inactive one,
// and with the focus and without it but for the focus frames: its palette's
// active and inactive colours are the same.
bool KeepsLookUnfocused(const QWidget* view);

// Whether `event`, sent to the viewport of the item view `view`, is its
// window's activation or deactivation and `view` looks the same either way:
// the view's own answer (a repaint of its viewport) is then skipped.
bool ActivationKeepsLook(const QWidget* view, const QEvent* event);

// Runs `answer`, Qt's own answer to the focus coming to `view` or leaving
// it, without its repaint of the whole view when KeepsLookUnfocused and a
// cell is current; then repaints what the focus changes: the current cell,
// which has the focus frame, and the frame around the view if its style draws
// it otherwise for the focus (the style draws both once on a small square to
// tell, for each style and kind of frame). With no current cell Qt's answer
// may make one current, and it is left whole.
void AnswerFocusChange(QAbstractItemView* view, const std::function<void()>& answer);

} // namespace gridbase
