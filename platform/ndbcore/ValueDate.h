// A report's date column read without its text: what qwDMG reads from the
// value's text form, taken from a date value itself. Apart from RowFields.h
// so that the many files of the layer's header need not see it.
#pragma once
#include "afx.h"
#include "ado.h"
#include "RowFields.h"

// The date qwDMG reads from a value's text form (an invalid status for NULL
// or a text that is no date), a date value taken as it stands.
COleDateTime DateOfValue(const _variant_t& value);

// The field of the current row, by name, as a date (DateOfValue).
inline COleDateTime FieldDate(RowFields& fields, _RecordsetPtr& row, const char* name)
{
    return DateOfValue(fields.Value(row, name));
}
