/*
 * Reads one header row by its real_id into a map from lowercased column name to text, then answers
 * lookups by column name in any case. Read must come first; a column not read gives an empty
 * string.
 */
#include "StoredHeader.h"

#include "gridbase.h"
#include "ndbcore.h"

namespace nledmark {

BOOL CStoredHeader::Read(const CString& table, long realId, const char* columns)
{
    m_values.clear();
    const long rows = ForEachRow(FormatText("select %s from %s where real_id=%d", columns, table, realId),
                                 [this](_RecordsetPtr& rs) {
                                     // Only the first row fills the map; any later rows with the
                                     // same real_id are ignored.
                                     if (!m_values.empty())
                                         return;
                                     FieldsPtr fields = rs->GetFields();
                                     for (long i = 0; i < fields->GetCount(); ++i) {
                                         FieldPtr field = fields->GetItem(i);
                                         m_values[CString((const char*)field->GetName()).MakeLower()] =
                                             SafeArayToString(field->GetValue());
                                     }
                                 });
    // A negative count means the query failed; values already read from a row are dropped.
    if (rows < 0) {
        m_values.clear();
        return FALSE;
    }
    if (rows == 0)
        AfxMessageBox("Документ не найден в базе данных: его удалил другой пользователь.", MB_OK | MB_ICONSTOP);
    return rows > 0;
}

CString CStoredHeader::operator[](const char* column) const
{
    auto found = m_values.find(CString(column).MakeLower());
    return found == m_values.end() ? CString() : found->second;
}

int CStoredHeader::Int(const char* column, int otherwise) const
{
    const CString text = (*this)[column];
    // A missing or empty column gives `otherwise`; text that is not a number gives atoi's 0.
    return text.IsEmpty() ? otherwise : atoi(text);
}

} // namespace nledmark
