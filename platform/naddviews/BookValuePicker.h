// The chooser of a value of a reference-book class of the configuration, as
// an analytic of an account takes it: the employee chooser for the employees,
// the book's own list for any other.
#pragma once
#include "afx.h"

namespace naddviews {

// The chosen key goes into ctrlId of `parent`, or with ctrlId -1/0 comes as
// `msg`; `multi` 1 lets several keys be chosen. A book number 0 (the account
// keeps no such analytic) beeps and opens nothing.
void PickBookValue(CWnd* parent, UINT ctrlId, UINT msg, int book, int multi);

} // namespace naddviews
