// What the lists read a page at a time (by their key, KeyedRows, or from a
// cursor the server holds, HeldCursorRows) keep alike: the columns learnt from
// the first page read, the rows read so far and whether the rows are closed.
#pragma once
#include "RecordRows.h"

#include <QHash>
#include <vector>

namespace vornal::ado {

class __attribute__((visibility("hidden"))) PagedRows : public RecordRows {
public:
    int columnCount() const override { return static_cast<int>(columns_.size()); }
    const ColumnInfo& column(int index) const override { return columns_[static_cast<std::size_t>(index)]; }
    int columnIndex(const QString& name) const override { return byName_.value(name.toLower(), -1); }
    bool closed() const override { return closed_; }
    long long rowsRead() const override { return read_; }

protected:
    // Takes the columns of a page's result the first time (later pages carry
    // the same): each column's description, and its index under its name in
    // lower case (the first column of a name keeps it).
    void learnColumns(const RecordRows& page);

    std::vector<ColumnInfo> columns_;
    long long read_ = 0;
    bool closed_ = false;

private:
    QHash<QString, int> byName_;
};

}  // namespace vornal::ado
