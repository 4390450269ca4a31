// A text written into a statement between quotes as it is.
#pragma once

#include <string_view>

namespace appcore {

// Whether a text (UTF-8) is its own literal between quotes in every dialect:
// nothing to escape (no quote, backslash or NUL) and the same bytes after a
// pass through wide text (valid UTF-8 without a byte order mark ahead, which
// wide text drops). db.str writes such a text between quotes as it is; a
// caller that makes the same literal in C++ asks the same question.
bool QuotedAsItIs(std::string_view text);

} // namespace appcore
