// The rows a ledger document keeps beside its header and postings: the rows
// of its own line table and the rows of other tables its header names (the
// received-invoice book's row of a purchase, the cards a write-off closes).
// The client logs them as the user gave them to the form, the checker reads
// the stored ones back, both as one text, so a save that left its lines
// unwritten, wrote them twice or wrote another's fails the comparison.
#pragma once
#include "afx.h"

#include <map>
#include <vector>

struct SoakDraft;
struct SoakEvent;

struct SoakOwnRows {
    // The stored rows of the kind's headers whose real_id is above `after`,
    // one text per header's real_id.
    bool (*stored)(long after, std::map<long, CString>& texts);
    // The rows a save of `draft` writes, given what the client logged of
    // its header (`event`: the number, date and sum it was saved under).
    CString (*typed)(const SoakDraft& draft, const SoakEvent& event);
    // The line table and the condition that joins a line `l` to its header
    // `h`, for the check that no line outlives its header; null: none.
    const char* lines = nullptr;
    const char* join = nullptr;
};

// Rows as one text: each row's cells, each numeric one with `places[n]`
// decimals (-1: as it stands), joined by ':'; the rows sorted and joined by ';'.
CString SoakRowsText(std::vector<std::vector<CString>> rows, const std::vector<int>& places);

// The rows `sql` reads (its first column real_id, then the row's cells, each
// read as text) into `rows` by real_id; false when the read failed.
bool SoakReadRows(const CString& sql, std::map<long, std::vector<std::vector<CString>>>& rows);

// A purchase's row in the received-invoice book, named by its header's sfp_id:
// its number ("=" where it is the header's), date and sum, by the header's
// real_id (headers of `table` after `after`).
bool SoakReadInvoiceRows(const char* table, long after, std::map<long, std::vector<std::vector<CString>>>& rows);
// The book's row a purchase saved under `event` writes.
std::vector<CString> SoakInvoiceRow(const SoakEvent& event);

// The lines a header keeps in its own grid column (`grid` of `table`, the
// serialized grid: rows and cells parted by the grid's delimiters): the cells
// `columns` of each row that has any of them, by the header's real_id.
bool SoakReadGridRows(const char* table, long after, const std::vector<int>& columns,
                      std::map<long, std::vector<std::vector<CString>>>& rows);
// The draft's lines as SoakReadGridRows reads them.
std::vector<std::vector<CString>> SoakGridRows(const SoakDraft& draft, const std::vector<int>& columns);

// The lines a kind keeps in its header's grid column (`Table`'s grid, the
// cells `Columns` of each row, each numeric one with `Places` decimals), as
// the stored and typed texts of SoakOwnRows, one section "lines".
template <const char* Table, const std::vector<int>* Columns, const std::vector<int>* Places>
struct SoakGridOwnRows {
    static bool Stored(long after, std::map<long, CString>& texts);
    static CString Typed(const SoakDraft& draft, const SoakEvent& event);
};

// The sections of a document's rows as one text: "name=rows" joined by '|',
// in the order given.
CString SoakSectionsText(const std::vector<std::pair<const char*, CString>>& sections);

template <const char* Table, const std::vector<int>* Columns, const std::vector<int>* Places>
bool SoakGridOwnRows<Table, Columns, Places>::Stored(long after, std::map<long, CString>& texts)
{
    std::map<long, std::vector<std::vector<CString>>> rows;
    if (!SoakReadGridRows(Table, after, *Columns, rows))
        return false;
    for (auto& [key, lines] : rows)
        texts[key] = SoakSectionsText({{"lines", SoakRowsText(lines, *Places)}});
    return true;
}

template <const char* Table, const std::vector<int>* Columns, const std::vector<int>* Places>
CString SoakGridOwnRows<Table, Columns, Places>::Typed(const SoakDraft& draft, const SoakEvent&)
{
    return SoakSectionsText({{"lines", SoakRowsText(SoakGridRows(draft, *Columns), *Places)}});
}
