#include "StockDocumentSave.h"

#include "DbLossWatch.h"
#include "DocumentActions.h"
#include "DocumentVersions.h"
#include "SaveAfterBreak.h"
#include "gridbase.h"
#include "ndbcore.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace nstovan {

namespace {

const char* const kChanged = "Документ изменен другим пользователем. Откройте его заново.";

// Whether the save that wrote `row` of `table` was committed: 1 yes, 0 no, -1
// not known (FindOwnVersion) or a read failed (reported). A new row (version
// 0) is the save's own when its real_id is there, whatever was saved over it
// since; a stored row when its version carries the save's mark.
int OwnRow(const CString& table, const CStoredRow& row)
{
    if (row.realId <= 0)
        return 0;
    if (row.version > 0)
        return appcore::FindOwnVersion(table, row.realId, row.version, row.mark);
    const long rows = ForEachRow(FormatText("select real_id from %s where real_id=%d", table, row.realId),
                                 [](_RecordsetPtr&) {});
    return rows < 0 ? -1 : rows > 0 ? 1 : 0;
}

} // namespace

CString StoredRowColumns(const CString& table, const CString& alias)
{
    return alias + ".real_id as real_id," + appcore::StoredVersionColumn(table, alias);
}

CStoredRow StoredRowOf(_Recordset* row)
{
    return {long(row->GetCollect("real_id").toInt64()), long(row->GetCollect("ver").toInt64())};
}

BOOL CheckLoadedRow(const CString& table, const CString& where, const CStoredRow& loaded, CStoredRow& stored)
{
    stored = CStoredRow();
    CDbTransaction scope;  // joins the save's transaction; tells a failed read from no row
    const long long found = ExecuteCount(SqlLockRow("real_id", table, where));
    if (!scope.IsUsable())
        return FALSE;
    if (found <= 0) {
        // Nothing at the key: a row the form loaded is gone (another user
        // deleted it), or the form loaded none and the document is new.
        if (loaded.realId > 0 && appcore::LockStoredRow(table, loaded.realId) != 1)
            return FALSE;
        return scope.Commit();
    }
    const long version = appcore::StoredVersion(table, long(found));
    if (version < 0)
        return FALSE;
    if (long(found) != loaded.realId || version != loaded.version) {
        AfxMessageBox(kChanged, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    stored = {long(found), version};
    return scope.Commit();
}

BOOL SaveStockDocument(const CString& table, const std::function<BOOL(CStoredRow& written)>& write,
                       CStoredRow& written)
{
    CDbTask task("Не удалось записать документ");
    written = CStoredRow();
    // A break where the server may have committed is not reported by the
    // layer: the save finds out what it did.
    CDbLossWatch loss;
    const long server = SavingSessionId();
    if (write(written))
        return TRUE;
    if (!loss.Unknown())
        return FALSE;
    return FindOutWhatWasSaved(server, [&] { return OwnRow(table, written); }) ? TRUE : FALSE;
}

BOOL LockedQuantities(const CString& table, const CString& where, std::map<CString, double>& sums)
{
    // A material's stock is hundreds of rows, and they come in material
    // order: its sum is found in the map once for its run of rows, not once
    // a row, and no value is made a CString or a field on the way. The sums
    // are those of the quantities' texts to the last digit, added in the
    // rows' order: a decimal below 2^53 units of its last place is its own
    // value divided by a power of ten, both exact, which rounds to the
    // double its text reads as; any other quantity is read from its text.
    constexpr long long kExact = 1LL << 53;
    std::string id, quantity;
    long long wholeId = 0;
    bool whole = false;
    double* sum = nullptr;
    return ForEachRow(SqlLockRow("id,kol", table, where + " order by id"), [&](_RecordsetPtr& row) {
               const std::vector<_variant_t>& values = row->GetCurrentValues();
               const _variant_t& material = values[0];
               const bool isWhole = material.vt == VT_I2 || material.vt == VT_I4 || material.vt == VT_I8;
               if (!sum || !whole || !isWhole || material.llVal != wholeId) {
                   std::string text;
                   material.AppendUtf8(text);
                   if (!sum || text != id) {
                       sum = &sums[CString(text.c_str())];
                       id = std::move(text);
                   }
                   whole = isWhole;
                   wholeId = isWhole ? material.llVal : 0;
               }
               const _variant_t& kol = values[1];
               if (kol.vt == VT_DECIMAL && kol.decimalScale() <= 22 && kol.llVal > -kExact && kol.llVal < kExact) {
                   *sum += kol.toDouble();
                   return;
               }
               quantity.clear();
               kol.AppendUtf8(quantity);
               *sum += std::atof(quantity.c_str());
           }) >= 0;
}

BOOL DeleteStockDocument(const CString& table, const CString& linesTable, const CString& where)
{
    CDbTransaction erase;
    const long long realId = ExecuteCount(SqlLockRow("real_id", table, where));
    if (!erase.IsUsable())
        return FALSE;
    CString sql = FormatText("delete from %s where %s\ndelete from %s where %s", table, where, linesTable, where);
    if (realId > 0)
        sql = appcore::ForgetVersionSql(table, long(realId)) + "\n" + sql;
    return ExecuteSql(sql) && erase.Commit();
}

} // namespace nstovan
