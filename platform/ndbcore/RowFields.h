// The fields of one statement's rows as a report reads them, row by row, by
// name: each name is looked up among the result's columns once, at its first
// read, and read by its column's number after, so a page of a thousand rows
// does not look its dozen names up a thousand times. One RowFields serves
// one statement (its rows in ForEachRow); the names are those the caller
// writes, compared as texts.
#pragma once
#include "afx.h"
#include "ado.h"

#include <string>
#include <utility>
#include <vector>

class RowFields {
public:
    // The field as text: what SafeArayToString gives ("" for NULL).
    CString Text(_RecordsetPtr& row, const char* name);
    // The field as a number: what atof reads from that text, 0 for NULL.
    double Number(_RecordsetPtr& row, const char* name);
    // The field's value as it stands.
    _variant_t Value(_RecordsetPtr& row, const char* name);

private:
    // The column's number; throws _com_error, as a read by name does, for a
    // name the result lacks.
    long Column(_RecordsetPtr& row, const char* name);
    // The field's value where the row holds it, not copied.
    const _variant_t& At(_RecordsetPtr& row, const char* name);

    struct Known {
        const char* asked; // the text the name was first asked by
        std::string name;
        long column;
    };
    std::vector<Known> m_columns;
};

// The number atof reads from a value's text form (_variant_t::text), taken
// from the value itself where that is the same number: whole numbers,
// finite doubles, decimals of up to 15 digits; 0 for NULL. Other values
// (texts, dates, long decimals) are read from their text.
double NumberOfValue(const _variant_t& value);
