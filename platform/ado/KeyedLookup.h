// A keyed list read in two steps: its pages from a query of the list's own
// table alone, and the columns that come from other tables for the rows of
// each page from a second query, by one column's values. A list that joins
// many tables to its rows costs the server the planning of every join for
// every page; read so, a page costs one plain read by the key and one read of
// the page's own keys.
//
// The list's query (the text a form passes to OpenKeyed) stays whole and is
// what any other reader runs; the form that builds it hands its lookup to the
// keyed recordset it opens (OpenKeyed, CRowsheet::Connect), so a list is read
// in two steps only where its own form asked for it. The page query must give
// the columns of the whole query in its order and under its names, those of
// the lookup as nulls; the lookup's first column is the key, its second ranks the rows of
// one key (the lowest counts), and each other column whose name the page has
// fills that column of the rows with that key (the rows of a key it does not
// hold keep their nulls).
#pragma once
#include <QString>
#include <QStringList>

namespace vornal::ado {

struct KeyedLookup {
    QString page;       // the list's query without the lookup's tables, ordered by the same key
    QString keyField;   // the field of a page's rows the lookup reads by ("id")
    QString statement;  // the lookup; each "{keys}" stands for the condition on keyColumn
    QString keyColumn;  // the column the condition names ("id")
};

// The condition that `column` is one of `keys` (SQL literals): a run of
// consecutive whole numbers as one range, the rest in one list, so that the
// server plans a handful of ranges instead of one per key.
QString KeysCondition(const QString& column, const QStringList& keys);

}  // namespace vornal::ado
