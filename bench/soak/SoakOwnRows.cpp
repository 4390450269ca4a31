/*
 * Turns the rows a document keeps beside its header into one text and reads the stored rows back
 * from the database, keyed by the header's real_id. The typed side (SoakGridRows, SoakInvoiceRow)
 * and the stored side (SoakReadRows, SoakReadInvoiceRows, SoakReadGridRows) must yield the same
 * cells in the same order. Both then go through SoakRowsText and SoakSectionsText, so the same
 * content gives equal text whatever the row order or number formatting.
 */
#include "SoakOwnRows.h"

#include "SoakKinds.h"
#include "SoakLog.h"

#include <gridbase.h>
#include <ndbcore.h>

#include <QDate>
#include <QStringList>
#include <algorithm>

// Example: rows {"7","12.5"} and {"3","4"} with places {-1,2} give "7:12.50" and "3:4.00", sorted
// as strings into "3:4.00;7:12.50".
CString SoakRowsText(std::vector<std::vector<CString>> rows, const std::vector<int>& places)
{
    QStringList texts;
    for (std::vector<CString>& row : rows) {
        QStringList cells;
        for (size_t n = 0; n < row.size(); ++n)
            cells << (n < places.size() && places[n] >= 0 ? SoakDecimal(row[n], places[n]) : row[n]).ToQString();
        texts << cells.join(QLatin1Char(':'));
    }
    texts.sort();
    return CString(texts.join(QLatin1Char(';')));
}

bool SoakReadRows(const CString& sql, std::map<long, std::vector<std::vector<CString>>>& rows)
{
    return ForEachRow(sql, [&](_RecordsetPtr& r) {
               const std::vector<_variant_t>& values = r->GetCurrentValues();
               // An empty row is skipped; otherwise the first value is the key and the rest are
               // the cells, appended in the order the query returns them.
               if (values.empty())
                   return;
               std::vector<CString> cells;
               for (size_t n = 1; n < values.size(); ++n)
                   cells.push_back(SafeArayToString(values[n]));
               rows[SafeArayToString(values.front()).ToQString().toLong()].push_back(cells);
           })
           >= 0;
}

bool SoakReadInvoiceRows(const char* table, long after, std::map<long, std::vector<std::vector<CString>>>& rows)
{
    // The book's number compared with the header's, so a save whose number
    // is not known (cut; another took the proposed one) is compared too.
    return SoakReadRows(FormatText("select h.real_id,case when f.number=h.number then '=' else f.number end,%s,%s "
                                   "from %s h join ledmark_sch_fak_poluch f on "
                                   "f.real_id=h.sfp_id where h.real_id>%ld",
                                   SqlAsText("f.d"), SqlAsText("f.s"), table, after),
                        rows);
}

std::vector<CString> SoakInvoiceRow(const SoakEvent& event)
{
    // The logged day.month.year is reformatted as year-month-day so it matches the date text read
    // from the book; a date that fails to parse gives empty text.
    const QDate day = QDate::fromString(event.date.ToQString(), QStringLiteral("dd.MM.yyyy"));
    return {CString("="), CString(day.toString(QStringLiteral("yyyy-MM-dd"))), SoakDecimal(event.sum, 2)};
}

CString SoakSectionsText(const std::vector<std::pair<const char*, CString>>& sections)
{
    QStringList parts;
    for (const auto& [name, text] : sections)
        parts << QString::fromUtf8(name) + QLatin1Char('=') + text.ToQString();
    return CString(parts.join(QLatin1Char('|')));
}

namespace {

// The cells `columns` of a line, or nothing when all of them are empty.
std::vector<CString> Picked(const std::vector<CString>& cells, const std::vector<int>& columns)
{
    std::vector<CString> picked;
    bool any = false;
    for (int col : columns) {
        // A column past the row's end reads as empty; trimming on both the stored and typed paths
        // keeps padding from making them differ.
        CString cell = size_t(col) < cells.size() ? cells[size_t(col)] : CString();
        cell.Trim();
        any = any || !cell.IsEmpty();
        picked.push_back(cell);
    }
    // A row with all chosen cells empty is dropped, so blank grid rows never count as lines.
    return any ? picked : std::vector<CString>();
}

} // namespace

bool SoakReadGridRows(const char* table, long after, const std::vector<int>& columns,
                      std::map<long, std::vector<std::vector<CString>>>& rows)
{
    const QString rowDelimiter = GetDelimiter().ToQString(), cellDelimiter = GetDelimiter0().ToQString();
    return ForEachRow(FormatText("select real_id,grid from %s where real_id>%ld", table, after),
                      [&](_RecordsetPtr& r) {
                          const long key = SafeArayToString(r->GetCollect("real_id")).ToQString().toLong();
                          // The entry is created before splitting, so a header whose grid yields
                          // no lines still gets an empty list.
                          std::vector<std::vector<CString>>& lines = rows[key];
                          for (const QString& row :
                               SafeArayToString(r->GetCollect("grid")).ToQString().split(rowDelimiter)) {
                              std::vector<CString> cells;
                              for (const QString& cell : row.split(cellDelimiter))
                                  cells.push_back(CString(cell));
                              std::vector<CString> picked = Picked(cells, columns);
                              if (!picked.empty())
                                  lines.push_back(picked);
                          }
                      })
           >= 0;
}

std::vector<std::vector<CString>> SoakGridRows(const SoakDraft& draft, const std::vector<int>& columns)
{
    std::vector<std::vector<CString>> lines;
    for (const std::vector<CString>& cells : draft.cells) {
        std::vector<CString> picked = Picked(cells, columns);
        if (!picked.empty())
            lines.push_back(picked);
    }
    return lines;
}
