// What the user does to a form's fields, told apart from what the form's own
// code puts there: text typed into an edit, a choice made in a list, a box
// ticked, a date typed or picked in the calendar, a grid cell whose edit ended
// with another text. Loading a document sets the same fields from the
// program, and that is no input of the user's.
#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace appcore {

// Calls `note` with the field at every input of the user into the fields
// under `form`. The fields are looked up at the call and again once the
// events posted meanwhile have run (a form fills in its grids after its first
// update); a field is watched once however often it is looked up. `focused`,
// when given, is called as a watched field takes the focus, before the user
// can change it.
void WatchUserInput(QWidget* form, const std::function<void(QWidget*)>& note,
                    const std::function<void(QWidget*)>& focused = {});

// What each field of the user's input under `form` holds now, as one text a
// field (a grid: every cell and tick), to tell whether the form still holds
// what it held before.
using FieldValues = QHash<const QWidget*, QString>;
FieldValues ReadInputFields(QWidget* form);
QString FieldValue(const QWidget* field);

} // namespace appcore
