// What the user changed on a form, as the question on closing sees it. A
// form view remembers what each field held when it was loaded or last saved
// and which fields the user has edited since; closing asks "Записать
// изменения ? " only while an edited field holds something else, or while
// the document was marked modified by anything but such an edit (the form's
// own code, an input the form cannot name a field of). Typing or choosing in
// a field the form looks its record up by (a look-up field) is no edit: what
// the form then loads is what its fields are compared with.
#pragma once

#include <initializer_list>

class CObject;
class CderivedFormview;
class QWidget;
struct CRuntimeClass;

// The modules call these across the library's hidden visibility.
#define FORM_INPUT_API __attribute__((visibility("default")))

namespace appcore {

// The user's input into `field` (a control of the form or a part of one).
FORM_INPUT_API void NoteFieldInput(CderivedFormview* form, QWidget* field);

// A module names the look-up fields of its form classes by their control ids;
// they hold for the classes derived from them too.
FORM_INPUT_API void AddLookUpFields(CRuntimeClass* forms, std::initializer_list<int> ids);
FORM_INPUT_API bool IsLookUpField(const CObject* form, int id);

} // namespace appcore
