// A grid's answer to its window being activated or deactivated: a message box
// over a form takes the activation from the form's window and gives it back
// when it closes. Qt repaints the whole of an item view's viewport each time,
// since a selected cell may be coloured differently in an inactive window; a
// widget otherwise repaints then only when its palette's active and inactive
// colours differ. The grids follow the widget's rule: while the colours are
// the same, the question before a save and the note after it repaint none of
// the form's grids, whose pixels would be the very same. The cell that has
// the focus is repainted all the same, by the focus leaving and coming back.
#pragma once

class QEvent;
class QWidget;

namespace gridbase {

// Whether `event`, sent to the viewport of the item view `view`, is its
// window's activation or deactivation and `view` looks the same either way:
// the view's own answer (a repaint of its viewport) is then skipped.
bool ActivationKeepsLook(const QWidget* view, const QEvent* event);

} // namespace gridbase
