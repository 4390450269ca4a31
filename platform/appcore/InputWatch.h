// What the user does to a form's fields, told apart from what the form's own
// code puts there: text typed into an edit, a choice made in a list, a box
// ticked, a date typed or picked in the calendar, a grid cell whose edit ended
// with another text. Loading a document sets the same fields from the
// program, and that is no input of the user's.
#pragma once

#include <functional>

class QWidget;

namespace appcore {

// Calls `note` at every input of the user into the fields under `form`. The
// fields are looked up at the call and again once the events posted meanwhile
// have run (a form fills in its grids after its first update); a field is
// watched once however often it is looked up.
void WatchUserInput(QWidget* form, const std::function<void()>& note);

} // namespace appcore
