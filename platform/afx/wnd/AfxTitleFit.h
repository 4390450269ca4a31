// A window is wide enough for its title. A form's frame in the MDI area, a
// dialog and a message box would otherwise show "Закрытие 500-х сче..." or
// "Б...ия": the title bar cuts what its window is too narrow for, and the
// narrow boxes of short questions are the ones most often met.
//
// The title of a form's frame is drawn by the MDI area's style: its label
// takes what the icon and the buttons leave. The title of a top-level window
// is drawn by the window manager, whose font and buttons the program cannot
// measure: the width asked is the title in the bold title font with room for
// the icon and three buttons of the style's title-bar height.
#pragma once

class QString;
class QWidget;

// The least width at which `window` shows `title` whole in its title bar.
int AfxTitleWidth(const QWidget* window, const QString& title);
// Widens `window` to AfxTitleWidth of its own title when it is narrower; a
// window of a fixed width keeps it fixed at the new width, and a frame in the
// MDI area keeps the width as its least.
void AfxWidenForTitle(QWidget* window);
// Widens `window` now and at every later change of its title and showing.
void AfxKeepTitleWhole(QWidget* window);
