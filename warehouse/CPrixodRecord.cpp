#include "CPrixodRecord.h"

#include "gridbase.h"
#include "ndbcore.h"
#include "DbLossWatch.h"
#include "DocumentVersions.h"

#include <cstdlib>
#include <map>

namespace nstovan {

namespace {

const char* const kLinesSelect =
    "select stovan_prx1.*,spr_stovan_mat.name as imat,spr_ei.name as iei from stovan_prx1 "
    "left join spr_stovan_mat on spr_stovan_mat.id=stovan_prx1.id "
    "left join spr_ei on spr_ei.id=spr_stovan_mat.ei "
    "where %s order by stovan_prx1.id";

CString Field(_Recordset* rs, const char* name)
{
    return SafeArayToString(rs->GetCollect(name));
}

// A sum as the form shows it: "" for NULL, else the number written again
// (229.70 as 229.7), read from the value itself, not from its text.
CString SumField(RowFields& fields, _RecordsetPtr& rs, const char* name)
{
    const _variant_t value = fields.Value(rs, name);
    return value.isNull() || value.vt == VT_EMPTY ? CString() : ftoa(NumberOfValue(value));
}

// A checked whole number, or NULL for an empty or other text.
CString NumberOrNull(const CString& text)
{
    const CString number = WholeNumber(text);
    return number.IsEmpty() ? CString("NULL") : number;
}

} // namespace

CString CPrixodKey::Day() const
{
    return FormatText("d=%s and prd=%s and nv=%s", d, prd, nv);
}

CString CPrixodKey::Receipt() const
{
    return Day() + " and npp=" + npp;
}

bool CPrixodRecord::Key(CPrixodKey& key, bool withNumber) const
{
    const CString day = DMG(date, 1, 0);
    key.d = day.IsEmpty() ? CString() : ChangeDateUS0(day, 0);
    key.prd = WholeNumber(prd);
    key.nv = WholeNumber(nv);
    key.npp = WholeNumber(npp);
    return !key.d.IsEmpty() && !key.prd.IsEmpty() && !key.nv.IsEmpty() && (!withNumber || !key.npp.IsEmpty());
}

bool CPrixodRecord::Stored(const CPrixodLine& line)
{
    return !line.id.ToQString().trimmed().isEmpty() && std::atof(NullInt0(line.kol)) != 0;
}

BOOL CPrixodRecord::Load()
{
    ndoc.Empty();
    org.Empty();
    tn.Empty();
    lines.clear();
    stored = CStoredRow();
    CPrixodKey key;
    if (!Key(key, true))
        return TRUE;
    // Through the layer: a connection the server dropped is opened again.
    bool found = false;
    // The version is read with the header: lines saved by another user after
    // it make a later save refused, never taken for the ones loaded.
    const long headers = ForEachRow("select tn,org,ndoc," + StoredRowColumns(kTable, kTable) + " from stovan_prx0 where "
                                        + key.Receipt(),
                                    [&](_RecordsetPtr& rs) {
        if (found)
            return;
        found = true;
        stored = StoredRowOf(rs);
        tn = Field(rs, "tn");
        org = Field(rs, "org");
        ndoc = Field(rs, "ndoc");
    });
    // Each name is found among the lines' columns once, not on every line.
    RowFields fields;
    const long rows = headers < 0 ? -1 : ForEachRow(FormatText(kLinesSelect, key.Receipt()), [&](_RecordsetPtr& rs) {
        CPrixodLine line;
        line.id = fields.Text(rs, "id");
        line.name = fields.Text(rs, "imat");
        line.unit = fields.Text(rs, "iei");
        line.price = SumField(fields, rs, "price");
        line.kol = fields.Text(rs, "kol");
        line.s = SumField(fields, rs, "s");
        lines.push_back(std::move(line));
    });
    if (rows < 0) {
        lines.clear();
        stored = CStoredRow();
        return FALSE;
    }
    return TRUE;
}

CPrixodRecord::Written CPrixodRecord::InsertHeader(const CPrixodKey& key)
{
    const CString sql = FormatText("insert into stovan_prx0 (d,prd,nv,ndoc,org,tn,npp) values (%s,%s,%s,%s,%s,%s,%s)",
                                   key.d, key.prd, key.nv, NullStr(ndoc), NumberOrNull(org), NumberOrNull(tn), key.npp);
    // Another user took the same new number first: the caller takes the next one.
    const int written = ExecuteSqlUnlessRefused(sql);
    return written > 0 ? Written::Done : written < 0 ? Written::Conflict : Written::Failed;
}

BOOL CPrixodRecord::InsertLines(const CPrixodKey& key)
{
    CString batch;
    for (const CPrixodLine& line : lines) {
        if (!Stored(line))
            continue;
        const CString id = WholeNumber(line.id);
        if (id.IsEmpty()) {
            AfxMessageBox("Нет такого материала: " + line.id);
            return FALSE;
        }
        batch += FormatText("insert into stovan_prx1 (d,prd,nv,npp,id,price,kol,s) values (%s,%s,%s,%s,%s,%s,%s,%s)\n",
                            key.d, key.prd, key.nv, key.npp, id, NullInt0(line.price), NullInt0(line.kol),
                            NullInt0(line.s));
    }
    return batch.IsEmpty() || ExecuteSql(batch, nullptr, 1, 1, -1);
}

BOOL CPrixodRecord::StockStaysCovered(const CPrixodKey& key, const std::vector<CPrixodLine>& replacing,
                                      CString& refusal) const
{
    // What the stored receipt brought: the materials whose stock may fall.
    std::map<CString, double> brought;
    if (ForEachRow("select id,kol from stovan_prx1 where " + key.Receipt(), [&](_RecordsetPtr& rs) {
            brought[Field(rs, "id")] += std::atof(Field(rs, "kol"));
        }) < 0)
        return FALSE;
    if (brought.empty())
        return TRUE;
    CString ids;
    for (const auto& entry : brought)
        ids += (ids.IsEmpty() ? "" : ",") + entry.first;
    const CString movements = FormatText("prd=%s and nv=%s and id in (%s)", key.prd, key.nv, ids);
    std::map<CString, double> received, issued;
    if (!LockedQuantities("stovan_prx1", movements, received) || !LockedQuantities("stovan_rsx1", movements, issued))
        return FALSE;
    std::map<CString, double> brings;
    for (const CPrixodLine& line : replacing)
        if (Stored(line))
            brings[WholeNumber(line.id)] += std::atof(NullInt0(line.kol));
    for (const auto& [id, quantity] : brought) {
        const double left = received[id] - quantity + brings[id] - issued[id];
        // Quantities are kept to six decimals: a difference below them is none.
        if (left < -5e-7) {
            refusal = FormatText("Материал %s: остаток станет меньше нуля (%s), он уже выдан по требованиям.", id,
                                 Number(left, 0));
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CPrixodRecord::Save()
{
    CPrixodKey key;
    if (!Key(key, false))
        return FALSE;
    CStoredRow written;
    m_refusal.Empty();
    if (!SaveStockDocument(kTable, [&](CStoredRow& row) { return Write(key, row); }, written)) {
        // Said once the transaction has ended, its locks let go.
        if (!m_refusal.IsEmpty())
            AfxMessageBox(m_refusal, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    npp = key.npp;
    stored = written;
    return TRUE;
}

BOOL CPrixodRecord::Write(CPrixodKey& key, CStoredRow& written)
{
    const CString typed = key.npp;
    // A new number that another user takes at the same moment is taken again once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        CDbTransaction save;
        key.npp = typed;
        CStoredRow existing;
        if (!typed.IsEmpty() && !CheckLoadedRow(kTable, key.Receipt(), stored, existing))
            return FALSE;
        if (existing.realId > 0) {
            if (!StockStaysCovered(key, lines, m_refusal))
                return FALSE;
            // Replaced in place: the row keeps its real_id, its version rises.
            written = {existing.realId, existing.version + 1, appcore::NewSaveMark()};
            if (!ExecuteSql(FormatText("update stovan_prx0 set ndoc=%s,org=%s,tn=%s where real_id=%d\n"
                                       "delete from stovan_prx1 where %s\n%s",
                                       NullStr(ndoc), NumberOrNull(org), NumberOrNull(tn), existing.realId,
                                       key.Receipt(),
                                       appcore::RaiseVersionSql(kTable, existing.realId, existing.version,
                                                                written.mark))))
                return FALSE;
        } else {
            key.npp = WholeNumber(ExecuteString(SqlNextNumber("npp", "stovan_prx0", key.Day())));
            if (key.npp.IsEmpty())
                return FALSE;
            switch (InsertHeader(key)) {
            case Written::Done:
                break;
            case Written::Conflict:
                if (attempt == 0)
                    continue;
                AfxMessageBox("Приход с этим номером уже записан другим пользователем");
                return FALSE;
            case Written::Failed:
                return FALSE;
            }
            written = {LastInsertId(), 0};
            if (written.realId <= 0)
                return FALSE;
        }
        return InsertLines(key) && save.Commit();
    }
    return FALSE;
}

BOOL CPrixodRecord::Delete()
{
    CPrixodKey key;
    if (!Key(key, true))
        return FALSE;
    CString refusal;
    BOOL deleted = FALSE;
    {
        CDbTransaction erase;
        // The header first, as every save of the receipt locks it.
        ExecuteCount(SqlLockRow("real_id", kTable, key.Receipt()));
        deleted = erase.IsUsable() && StockStaysCovered(key, {}, refusal)
                  && DeleteStockDocument(kTable, "stovan_prx1", key.Receipt()) && erase.Commit();
    }
    if (!refusal.IsEmpty())
        AfxMessageBox(refusal, MB_OK | MB_ICONSTOP);
    return deleted;
}

} // namespace nstovan
