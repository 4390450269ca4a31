// table.concat of the scripts: the language's own joining, with the text
// made at its full size at once. The language's own grows its buffer by
// doubling, and each growth copies all that is joined so far into fresh
// memory: a report's page of 20,000 lines (9 MB) was copied through buffers
// of 16 MB in all before it was made the text. Ours looks over the list
// first and writes the pieces once into a buffer of the text's size.
// Anything but a plain list of texts (a list with a metatable, a number or
// another value among the pieces, a separator or bounds that are not a text
// and whole numbers) goes to the language's own, which answers and fails as
// it always did.
#pragma once
#include "afx.h"

struct lua_State;

namespace appcore {

// Puts ours into the table library of `L` (the language's own kept for the
// cases above).
AFX_EXT_API void OpenSizedConcat(lua_State* L);

} // namespace appcore
