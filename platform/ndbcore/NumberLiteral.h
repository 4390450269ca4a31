// A number's SQL literal added to the end of a statement's text being made.
#pragma once
#include <string>

// The literal NullInt0 gives of `text` (UTF-8) added to the end of `sql`,
// without a text of its own for it: the inserts of a document's lines carry
// hundreds of numbers. `what` names the caller in the log of a text that is no
// number.
void AppendNumberLiteral(std::string& sql, const char* text, const char* what = "NullInt0");
