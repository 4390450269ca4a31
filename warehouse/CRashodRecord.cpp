/*
 * Loads, checks, saves and deletes one requisition (a stovan_rsx0 header with its stovan_rsx1
 * lines) within the working month. Load fills the header fields and lines and records the header's
 * version in stored. Save hands Write to SaveStockDocument. Write checks that version, removes the
 * old lines, recomputes each material's stock under lock, updates or inserts the header and
 * inserts the lines in one transaction. ComputeRemainders and FirstShortLine show and find the
 * running balances before a save. Delete goes through DeleteStockDocument with the header's date,
 * department and number.
 */
#include "CRashodRecord.h"

#include "CPrixodRecord.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "DbLossWatch.h"
#include "DocumentVersions.h"

#include <cstdlib>
#include <map>
#include <string>

namespace nstovan {

namespace {

CString Field(_Recordset* rs, const char* name)
{
    return SafeArayToString(rs->GetCollect(name));
}

// Optional org and tn are written as the SQL NULL literal instead of an empty value, which would
// leave a gap in the value list.
CString OrNull(const CString& value)
{
    return value.IsEmpty() ? CString("NULL") : value;
}

// The working month's bounds as literals.
CString MonthCondition()
{
    return FormatText("d>=%s and d<=%s", ChangeDateUS0(GetOtpD1(g_lYear, g_lMonth), 0),
                      ChangeDateUS0(GetOtpD2(g_lYear, g_lMonth), 0));
}

double Quantity(const CString& text)
{
    // Unparsable text gives 0 through atof.
    return std::atof(NullInt0(text));
}

} // namespace

// With withNumber false an empty number still passes, which Write needs when a new requisition has
// no number yet; Stock passes true so that only a numbered requisition excludes its own lines.
bool CRashodRecord::Literals(CString& d, CString& department, CString& statement, CString& number,
                             bool withNumber) const
{
    const CString day = DMG(date, 1, 0);
    d = day.IsEmpty() ? CString() : ChangeDateUS0(day, 0);
    department = WholeNumber(prd);
    statement = WholeNumber(nv);
    number = WholeNumber(ntreb);
    return !d.IsEmpty() && !department.IsEmpty() && !statement.IsEmpty() && (!withNumber || !number.IsEmpty());
}

CRashodRecord::Found CRashodRecord::Load()
{
    // Cleared first, so an empty or failed load leaves nothing of the previous requisition to be
    // saved.
    lines.clear();
    stored = CStoredRow();
    const CString number = WholeNumber(ntreb);
    if (number.IsEmpty())
        return Found::None;
    CString where = "ntreb=" + number + " and " + MonthCondition();
    const CString department = WholeNumber(prd);
    if (!department.IsEmpty()) {
        where += " and prd=" + department;
    } else {
        // With no department given, the number may have been used by several departments this
        // month. More than one is reported for the caller to resolve; zero or one goes on.
        const long long departments = ExecuteCount("select count(distinct prd) as cnt from stovan_rsx0 where " + where);
        if (departments > 1)
            return Found::SeveralDepartments;
    }
    // Through the layer: a connection the server dropped is opened again.
    bool found = false;
    // The version is read with the header: lines saved by another user after
    // it make a later save refused, never taken for the ones loaded.
    const long headers = ForEachRow("select d,prd,nv,tn,org,kab," + StoredRowColumns(kTable, kTable)
                                        + " from stovan_rsx0 where " + where,
                                    [&](_RecordsetPtr& rs) {
        // Only the first matching header is taken.
        if (found)
            return;
        found = true;
        stored = StoredRowOf(rs);
        date = Field(rs, "d");
        prd = Field(rs, "prd");
        nv = Field(rs, "nv");
        tn = Field(rs, "tn");
        org = Field(rs, "org");
        kab = Field(rs, "kab");
    });
    // A negative count is a failed query, which is reported apart from not finding the
    // requisition.
    if (headers < 0)
        return Found::Failed;
    if (!found)
        return Found::None;
    // The lines are looked up by the header's date and department as just read, which may have
    // been empty before the load.
    const long rows = ForEachRow(
        FormatText("select stovan_rsx1.id,stovan_rsx1.kol,stovan_rsx1.ost,spr_stovan_mat.name as imat,spr_ei.name as "
                   "iei from stovan_rsx1 left join spr_stovan_mat on spr_stovan_mat.id=stovan_rsx1.id "
                   "left join spr_ei on spr_ei.id=spr_stovan_mat.ei where ntreb=%s and d=%s and prd=%s "
                   "order by stovan_rsx1.id",
                   number, ChangeDateUS0(date, 0), WholeNumber(prd)),
        [&](_RecordsetPtr& rs) {
            lines.push_back({Field(rs, "id"), Field(rs, "imat"), Field(rs, "iei"), Field(rs, "kol"), Field(rs, "ost")});
        });
    // A failed line read clears the header version too, so a half load cannot be saved as the
    // version it read.
    if (rows < 0) {
        lines.clear();
        stored = CStoredRow();
        return Found::Failed;
    }
    return Found::Loaded;
}

// Balance of all time for one material in the department and statement, which is receipts minus
// issues. A numbered requisition leaves out its own stored lines, so the lines being edited are
// not subtracted twice. Example: 10 received, 3 issued elsewhere and 2 in this requisition give 7.
// The coalesce gives 0 when nothing moved, so an empty result means the query failed.
BOOL CRashodRecord::Stock(const CString& material, double& stock) const
{
    const CString department = WholeNumber(prd);
    const CString statement = WholeNumber(nv);
    const CString id = WholeNumber(material);
    if (department.IsEmpty() || statement.IsEmpty() || id.IsEmpty())
        return FALSE;
    CString own;
    CString d, p, s, number;
    if (Literals(d, p, s, number, true))
        own = FormatText(" and not (d=%s and ntreb=%s)", d, number);
    const CString movements = FormatText("prd=%s and nv=%s and id=%s", department, statement, id);
    const CString text = ExecuteString(
        "select coalesce(sum(kol),0) as str from (select kol from stovan_prx1 where " + movements
        + " union all select -kol from stovan_rsx1 where " + movements + own + ") q");
    if (text.IsEmpty())
        return FALSE;
    stock = std::atof(text);
    return TRUE;
}

// The running balance per material: stock is read once per material, then each line subtracts its
// quantity. Example: stock 7 with lines of 4 and 5 gives balances 3 and -2. Lines without a
// material, or whose stock could not be read, get a blank balance. The result is always TRUE.
BOOL CRashodRecord::ComputeRemainders()
{
    std::map<CString, double> left;
    for (CRashodLine& line : lines) {
        const CString id = WholeNumber(line.id);
        if (id.IsEmpty()) {
            line.ost.Empty();
            continue;
        }
        if (!left.count(id)) {
            double stock = 0;
            if (!Stock(id, stock)) {
                line.ost.Empty();
                continue;
            }
            left[id] = stock;
        }
        left[id] -= Quantity(line.kol);
        line.ost = FormatNumber(left[id], "-", 5);
    }
    return TRUE;
}

// Lines with a blank balance are skipped; -1 means no line goes below zero.
long CRashodRecord::FirstShortLine() const
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].id.IsEmpty() && !lines[i].ost.IsEmpty() && std::atof(lines[i].ost) < 0)
            return long(i);
    return -1;
}

// Lines without a material or with a zero quantity are not written, and an empty batch succeeds
// without a query.
BOOL CRashodRecord::WriteLines(const CString& d, const CString& department, const CString& statement,
                               const CString& number)
{
    // The statement's head is made once; each line adds its own three
    // values (a requisition has a hundred lines or more).
    const std::string head = FormatText("insert into stovan_rsx1 (ntreb,d,prd,nv,id,kol,ost) values (%s,%s,%s,%s,",
                                        number, d, department, statement)
                                 .ToStdString();
    std::string batch;
    for (const CRashodLine& line : lines) {
        const CString id = WholeNumber(line.id);
        const CString kol = NullInt0(line.kol);
        if (id.IsEmpty() || std::atof(kol) == 0)
            continue;
        batch += head;
        batch += id.ToStdString();
        batch += ',';
        batch += kol.ToStdString();
        batch += ',';
        batch += NullInt0(line.ost).ToStdString();
        batch += ")\n";
    }
    return batch.empty() || ExecuteSql(CString(batch), nullptr, 1, 1, -1);
}

BOOL CRashodRecord::CheckStockLocked(const CString& department, const CString& statement, long& shortLine)
{
    // The stock of every material again, its rows locked in material order
    // so two issues of one material wait for each other.
    std::map<CString, double> left;
    // Each material with a nonzero quantity is listed once, starting at zero.
    for (const CRashodLine& line : lines)
        if (!WholeNumber(line.id).IsEmpty() && Quantity(line.kol) != 0)
            left[WholeNumber(line.id)] = 0;
    if (!left.empty()) {
        CString ids;
        for (const auto& entry : left)
            ids += (ids.IsEmpty() ? "" : ",") + entry.first;
        const CString movements = FormatText("prd=%s and nv=%s and id in (%s)", department, statement, ids);
        std::map<CString, double> received, issued;
        if (!LockedQuantities("stovan_prx1", movements, received)
            || !LockedQuantities("stovan_rsx1", movements, issued))
            return FALSE;
        // A material absent from either sum reads as 0 through operator[].
        for (auto& [id, stock] : left)
            stock = received[id] - issued[id];
    }
    // Same running balance as ComputeRemainders, but against the locked sums, and the first line
    // that goes negative stops the save with its index in shortLine. Write deletes a replaced
    // requisition's lines before this call, so they are not counted as issued.
    for (size_t i = 0; i < lines.size(); ++i) {
        const CString id = WholeNumber(lines[i].id);
        if (id.IsEmpty() || Quantity(lines[i].kol) == 0)
            continue;
        left[id] -= Quantity(lines[i].kol);
        lines[i].ost = FormatNumber(left[id], "-", 5);
        if (left[id] < 0) {
            shortLine = long(i);
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CRashodRecord::Save(long& shortLine, bool& created)
{
    // Cleared first, so callers never see values from an earlier save.
    shortLine = -1;
    created = false;
    CString number;
    CStoredRow written;
    if (!SaveStockDocument(kTable, [&](CStoredRow& row) { return Write(shortLine, created, number, row); },
                           written)) {
        // Write may set created before a commit that then fails, so it is reset here.
        created = false;
        return FALSE;
    }
    // The number and version reach the record only after a successful save, so a failed one leaves
    // them as loaded.
    ntreb = number;
    stored = written;
    return TRUE;
}

BOOL CRashodRecord::Write(long& shortLine, bool& created, CString& number, CStoredRow& written)
{
    CString d, department, statement;
    if (!Literals(d, department, statement, number, false))
        return FALSE;
    // The number as entered; each attempt starts again from it, so a second attempt draws a fresh
    // next number.
    const CString typed = number;
    // A second attempt is taken only when a new, unnumbered requisition's insert was refused.
    for (int attempt = 0; attempt < 2; ++attempt) {
        CDbTransaction save;
        const CString own = FormatText("d=%s and prd=%s and ntreb=%s", d, department, typed);
        CStoredRow existing;
        // A typed number is first checked against the version read by Load; a mismatch ends the
        // save.
        if (!typed.IsEmpty() && !CheckLoadedRow(kTable, own, stored, existing))
            return FALSE;
        // The replaced requisition's own lines leave the stock they are checked against.
        if (existing.realId > 0 && !ExecuteSql("delete from stovan_rsx1 where " + own))
            return FALSE;
        if (!CheckStockLocked(department, statement, shortLine))
            return FALSE;
        number = typed;
        if (existing.realId > 0) {
            // Replaced in place: the row keeps its real_id, its version rises.
            written = {existing.realId, existing.version + 1, appcore::NewSaveMark()};
            if (!ExecuteSql(FormatText("update stovan_rsx0 set nv=%s,kab=%s,org=%s,tn=%s where real_id=%d\n%s",
                                       statement, NullStr(kab), OrNull(WholeNumber(org)), OrNull(WholeNumber(tn)),
                                       existing.realId,
                                       appcore::RaiseVersionSql(kTable, existing.realId, existing.version,
                                                                written.mark))))
                return FALSE;
        } else {
            // New requisitions without a number take the next one within the month and department.
            if (number.IsEmpty()) {
                number = WholeNumber(ExecuteString(
                    SqlNextNumber("ntreb", "stovan_rsx0", MonthCondition() + " and prd=" + department)));
                if (number.IsEmpty())
                    return FALSE;
            }
            const CString header = FormatText("insert into stovan_rsx0 (ntreb,d,prd,nv,kab,org,tn) values "
                                              "(%s,%s,%s,%s,%s,%s,%s)",
                                              number, d, department, statement, NullStr(kab),
                                              OrNull(WholeNumber(org)), OrNull(WholeNumber(tn)));
            // 0 is a failure, a negative value is a refusal of the duplicate number, and a
            // positive value is a written row.
            const int inserted = ExecuteSqlUnlessRefused(header);
            if (inserted == 0)
                return FALSE;
            if (inserted < 0) {
                // Another user took the same new number first: take the next one.
                if (typed.IsEmpty() && attempt == 0)
                    continue;
                AfxMessageBox("Требование с этим номером в этом месяце уже есть");
                return FALSE;
            }
            // A new header starts at version 0.
            written = {LastInsertId(), 0};
            if (written.realId <= 0)
                return FALSE;
        }
        // What the save wrote is known before its commit, which may break.
        created = existing.realId <= 0;
        return WriteLines(d, department, statement, number) && save.Commit();
    }
    return FALSE;
}

// Needs only the date, department and number, the same fields that identify the requisition in
// Write.
BOOL CRashodRecord::Delete()
{
    CString d, department, statement, number;
    const CString day = DMG(date, 1, 0);
    d = day.IsEmpty() ? CString() : ChangeDateUS0(day, 0);
    department = WholeNumber(prd);
    number = WholeNumber(ntreb);
    if (d.IsEmpty() || department.IsEmpty() || number.IsEmpty())
        return FALSE;
    return DeleteStockDocument(kTable, "stovan_rsx1",
                               FormatText("d=%s and prd=%s and ntreb=%s", d, department, number));
}

} // namespace nstovan
