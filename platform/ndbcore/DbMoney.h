// The text of an amount read through the layer, as ExecuteMony answers it:
// two decimals, "." and no grouping ("1234.50"); "" for NULL. A page that
// reads several amounts in one row writes each as ExecuteMony would have.
#pragma once
#include "afx.h"
#include "ado.h"

CString MoneyOf(const _variant_t& value);
