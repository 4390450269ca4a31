#include "RowFields.h"

#include "DateFunctions.h"
#include "ValueDate.h"

#include <cmath>

namespace {

// Every power of ten up to 10^22 is a double exactly.
double PowerOfTen(unsigned n)
{
    double p = 1;
    while (n--)
        p *= 10;
    return p;
}

double FiniteOrZero(double v)
{
    // The text of 0, -0 and of a value that is no number reads back as 0.
    return std::isfinite(v) && v != 0 ? v : 0;
}

} // namespace

double NumberOfValue(const _variant_t& value)
{
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return 0;
    case VT_I1: case VT_I2: case VT_I4: case VT_I8: case VT_INT:
        return static_cast<double>(value.llVal);
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_UI8: case VT_UINT:
        return static_cast<double>(value.ullVal);
    case VT_BOOL:
        return value.boolVal ? 1 : 0;
    case VT_R4:
        return FiniteOrZero(static_cast<double>(value.fltVal));
    case VT_R8:
        return FiniteOrZero(value.dblVal);
    case VT_DECIMAL: {
        // Both the digits and the power of ten are doubles exactly, so their
        // quotient is the double nearest the decimal, as atof reads it.
        constexpr long long kExact = 1LL << 53;
        if (value.llVal > -kExact && value.llVal < kExact && value.decimalScale() <= 22)
            return static_cast<double>(value.llVal) / PowerOfTen(value.decimalScale());
        break;
    }
    default:
        break;
    }
    return AfxAtof(CString(value.text()));
}

COleDateTime DateOfValue(const _variant_t& value)
{
    if (value.vt == VT_DATE) {
        // Its text shows the date and, when it has one, the time to the
        // second: the same parts as that text reads back.
        const vornal::ado::DateParts p = vornal::ado::SplitOleDate(value.date);
        if (vornal::ado::IsValidCalendarDate(p.year, p.month, p.day))
            return value.hasTimeOfDay() ? COleDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second)
                                        : COleDateTime(p.year, p.month, p.day, 0, 0, 0);
    }
    return qwDMG(CString(value.text()));
}

long RowFields::Column(_RecordsetPtr& row, const char* name)
{
    // The caller's names are mostly the same texts each row: the text asked
    // by is found first, its name then made sure of.
    for (const Known& known : m_columns)
        if (known.asked == name && known.name == name)
            return known.column;
    for (const Known& known : m_columns)
        if (known.name == name)
            return known.column;
    // As the recordset finds a column by name: the first of that name, in
    // any case.
    const QString wanted = QString::fromUtf8(name).toLower();
    FieldsPtr fields = row->GetFields();
    const long count = fields->GetCount();
    for (long c = 0; c < count; ++c) {
        if (fields->GetItem(c)->GetName().qstring().toLower() == wanted) {
            m_columns.push_back({name, name, c});
            return c;
        }
    }
    row->GetCollect(name); // throws that there is no such field
    return -1;
}

const _variant_t& RowFields::At(_RecordsetPtr& row, const char* name)
{
    // The column is one the result has: the current row's values are read
    // by its number at once, as GetCollect reads them (no current row
    // throws alike).
    const long column = Column(row, name);
    return row->GetCurrentValues()[static_cast<size_t>(column)];
}

_variant_t RowFields::Value(_RecordsetPtr& row, const char* name)
{
    return At(row, name);
}

CString RowFields::Text(_RecordsetPtr& row, const char* name)
{
    return CString(At(row, name).text());
}

double RowFields::Number(_RecordsetPtr& row, const char* name)
{
    return NumberOfValue(At(row, name));
}
