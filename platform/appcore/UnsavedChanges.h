// Before a form's unsaved work is replaced or its window goes: when the
// document holds unsaved changes, asks "Записать изменения ? "; Yes writes
// them by `write` (nonzero when written), No drops them (the document is no
// longer modified); with `canCancel` the question also offers Cancel. FALSE
// when the changes stay unsaved on the form (Cancel, or the writing failed):
// the caller then keeps the form as it is.
#pragma once
#include "afx.h"

#include <functional>

namespace appcore {

BOOL SaveOrDropChanges(CDocument* document, const std::function<int()>& write, bool canCancel);

} // namespace appcore
