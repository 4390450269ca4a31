/*
 * Fills the column list and name index once, from the first page read.
 */
#include "PagedRows.h"

namespace vornal::ado {

void PagedRows::learnColumns(const RecordRows& page)
{
    if (!columns_.empty())
        return;
    for (int c = 0; c < page.columnCount(); ++c) {
        columns_.push_back(page.column(c));
        const QString name = columns_.back().name.toLower();
        // A repeated name keeps its first index.
        if (!byName_.contains(name))
            byName_.insert(name, c);
    }
}

}  // namespace vornal::ado
