/*
 * Builds and runs the SQL behind the department's piece-rate, participation, unit and
 * group-payment forms, all scoped by g_lYear and g_lMonth. Load texts left join one stored table
 * onto the department's position rows through PositionRow, so positions without input still appear
 * with empty figures. Saves gather every statement into one text and run it inside a
 * CDbTransaction, returning before Commit on any failure. MovePayCode first reads both codes' rows
 * under lock, then merges, deletes and updates in that order.
 */
#include "PieceRate.h"

#include "MonthlyGrid.h"
#include "PayrollSql.h"
#include "WorkingPeriodBounds.h"
#include "gridbase.h"
#include "ndbcore.h"

#include <map>
#include <set>
#include <string>

namespace npaymar {

namespace {

// The condition that a row of `table` belongs to the working month, by its year column g and month
// column ms.
CString Month(const char* table)
{
    return FormatText("%s.g=%ld and %s.ms=%ld", table, g_lYear, table, g_lMonth);
}

// The stored row of a position in `table` for the month, sheet and code.
CString PositionRow(const char* table, const CString& nv, const CString& kou)
{
    // The text ends in a space so callers splice it straight before "left join" with a bare %s.
    return FormatText("left join %s on %s.tn=paymar_bux.tn and %s.npp=paymar_bux.npp and %s and %s.kou=%s and "
                      "%s.nv=%s ",
                      table, table, table, Month(table), table, kou, table, nv);
}

// Adding zero orders personnel number and row by their numeric value, so 10 comes after 9, not
// after 1.
const char* const kByNumber = " order by paymar_bux.tn+0,paymar_bux.npp+0";
const char* const kByName = " order by tn.f,tn.i,tn.o,paymar_bux.tn+0,paymar_bux.npp+0";

// A sum of two stored figures, NULL when both are none.
CString SumFigure(const CString& a, const CString& b)
{
    // Both empty gives NULL so a merged row keeps no figure; otherwise an empty side counts as
    // zero: "1.5" and "" give "1.50".
    if (a.IsEmpty() && b.IsEmpty())
        return "NULL";
    return FormatText("%.2f", atof(a) + atof(b));
}

} // namespace

// The first half of the union lists every stored rate of the department's positions in the month,
// whatever their code or dates. The second half adds one all-null entry per position paid by `kou`
// and in force. Union drops duplicate empty entries, and the dismissal filter applies to both
// halves. The ordering case puts a null st after any rate: 120, 95, then the empty entry.
CString RatesLoadSql(const CString& prd, const CString& kou)
{
    const OtpBounds month = GetOtpBounds(g_lYear, g_lMonth);
    const CString first = ChangeDateUS0(month.first, 0);
    const CString last = ChangeDateUS0(month.last, 0);
    // The empty entry sorts after the rates on every server (PostgreSQL puts
    // nulls first in a descending order).
    return FormatText(
        "select q.st,q.dn,%s as tn,%s as fio,spr_paymar_dol.name as idol from (select paymar_kossd.tn,paymar_kossd.npp,"
        "paymar_kossd.st,paymar_kossd.dn from paymar_kossd join paymar_bux on paymar_bux.tn=paymar_kossd.tn and "
        "paymar_bux.npp=paymar_kossd.npp where %s and paymar_bux.prd=%s union select paymar_bux.tn,paymar_bux.npp,null "
        "as st,null as dn from paymar_bux where paymar_bux.prd=%s and paymar_bux.kou=%s and (paymar_bux.d1 is null or "
        "paymar_bux.d1<=%s) and (paymar_bux.d2 is null or paymar_bux.d2>=%s)) q left join paymar_bux on "
        "paymar_bux.tn=q.tn and paymar_bux.npp=q.npp left join spr_paymar_dol on spr_paymar_dol.id=paymar_bux.dol left "
        "join tn on tn.tn=q.tn where (tn.du is null or tn.du>=%s) order by paymar_bux.kat,q.tn+0,q.npp+0,case when "
        "q.st is null then 1 else 0 end,q.st desc",
        PositionKey("q"), GL_SqlFio(), Month("paymar_kossd"), prd, prd, kou, last, first, first);
}

// Starting from nv yields one row whenever the sheet exists, with str null when no volume is
// stored.
CString RatesVolumeSql(const CString& prd, const CString& nv, const CString& kou)
{
    // Read through the sheet's row: a sheet not in its book has no volume.
    return FormatText("select paymar_kossd1.yet as str from nv left join paymar_kossd1 on paymar_kossd1.nv=nv.id and "
                      "paymar_kossd1.g=%ld and paymar_kossd1.ms=%ld and paymar_kossd1.prd=%s and paymar_kossd1.kou=%s "
                      "where nv.id=%s",
                      g_lYear, g_lMonth, prd, kou, nv);
}

CString RatesSaveSql(const CString& prd, const CString& nv, const CString& kou, const CString& volume,
                     const std::vector<CString>& shown, const std::vector<RateRow>& rows)
{
    CString sql;
    // With no employee shown nothing is deleted, and the rows below are inserted beside the
    // month's existing rates.
    if (!shown.empty())
        sql += FormatText("delete from paymar_kossd where g=%ld and ms=%ld and tn in (%s) and ", g_lYear, g_lMonth,
                          NumberList(shown))
               + OfDepartment("paymar_kossd", prd) + ";\n";
    // The volume row is deleted and inserted again even when `volume` is NULL, so one row per
    // department, month, sheet and code remains.
    sql += FormatText("delete from paymar_kossd1 where prd=%s and g=%ld and ms=%ld and nv=%s and kou=%s;\n", prd,
                      g_lYear, g_lMonth, nv, kou);
    sql += FormatText("insert into paymar_kossd1 (prd,g,ms,nv,kou,yet) values (%s,%ld,%ld,%s,%s,%s);\n", prd, g_lYear,
                      g_lMonth, nv, kou, volume);
    std::set<std::string> written;
    CString values;
    for (const RateRow& row : rows) {
        // A row NoFigure rejects for rate or days is skipped, since a stored rate needs both.
        if (NoFigure(row.st) || NoFigure(row.dn))
            continue;
        // The key is position and rate to three decimals, so "12.5" and "12.50" of position 7.1
        // both give "7.1:12.500" and only the first is kept.
        const std::string key = FormatText("%s.%s:%.3f", row.tn, row.npp, atof(row.st)).ToStdString();
        if (!written.insert(key).second)
            continue;
        // The comma comes only before the second and later tuples, building one multi-row insert.
        values += FormatText("%s(%s,%s,%ld,%ld,%s,%s)", values.IsEmpty() ? "" : ",", row.tn, row.npp, g_lYear,
                             g_lMonth, row.st, row.dn);
    }
    // When no row qualifies, no insert statement is added, and the deletes alone clear the shown
    // rates.
    if (!values.IsEmpty())
        sql += "insert into paymar_kossd (tn,npp,g,ms,st,dn) values " + values + ";\n";
    return sql;
}

BOOL SaveRates(const CString& prd, const CString& nv, const CString& kou, const CString& volume,
               const std::vector<CString>& shown, const std::vector<RateRow>& rows)
{
    // Any failure returns before Commit, so nothing of the delete and inserts is committed.
    CDbTransaction save;
    if (!ExecuteSql(RatesSaveSql(prd, nv, kou, volume, shown, rows)))
        return FALSE;
    return save.Commit();
}

CString UnitVolumesSql(const CString& prd, const CString& nv)
{
    return FormatText("select yet1,yet2,yet3 from paymar_kossdyet where g=%ld and ms=%ld and prd=%s and nv=%s",
                      g_lYear, g_lMonth, prd, nv);
}

BOOL SaveUnitVolumes(const CString& prd, const CString& nv, const CString& kou, const CString (&yet)[3])
{
    // The delete ignores `kou`, keeping at most one row per month, department and sheet.
    CString sql = FormatText("delete from paymar_kossdyet where g=%ld and ms=%ld and prd=%s and nv=%s;\n", g_lYear,
                             g_lMonth, prd, nv);
    // The row is written only when at least one of the three volumes has a figure.
    if (!NoFigure(yet[0]) || !NoFigure(yet[1]) || !NoFigure(yet[2]))
        sql += FormatText("insert into paymar_kossdyet (g,ms,prd,nv,kou,yet1,yet2,yet3) values "
                          "(%ld,%ld,%s,%s,%s,%s,%s,%s);\n",
                          g_lYear, g_lMonth, prd, nv, kou, yet[0], yet[1], yet[2]);
    CDbTransaction save;
    if (!ExecuteSql(sql))
        return FALSE;
    return save.Commit();
}

CString KtyFundSql(const CString& prd, const CString& kat, const CString& nv, const CString& kou)
{
    return FormatText("select s as str from paymar_kty1 where g=%ld and ms=%ld and prd=%s and kat=%s and nv=%s and "
                      "kou=%s",
                      g_lYear, g_lMonth, prd, kat, nv, kou);
}

// Rows whose spr_tvx.id is at most 200 add and the rest subtract, so 5000 and 300 give s 4700.
// Zero earnings and zero kty leave out a position not in force.
CString KtyLoadSql(const CString& prd, const CString& kat, const CString& nv, const CString& kou, bool byName)
{
    // The earnings are summed per position before the join, so the outer
    // query needs no grouping (it holds under strict grouping); one sum with
    // the deductions negative, so equal halves never fold into one.
    return FormatText(
        "select %s as tn,%s as fio,spr_paymar_dol.name as idol,q.s,paymar_kty.kty,paymar_kty.l from paymar_bux left "
        "join (select paymar_nu.tn,paymar_nu.npp,sum(case when spr_tvx.id<=200 then paymar_nu.s else -paymar_nu.s end) "
        "as s from paymar_nu join spr_tvx on spr_tvx.id=paymar_nu.kou and spr_tvx.kou=%s where %s and paymar_nu.nv=%s "
        "group by paymar_nu.tn,paymar_nu.npp) q on q.tn=paymar_bux.tn and q.npp=paymar_bux.npp %sleft join "
        "spr_paymar_dol on spr_paymar_dol.id=paymar_bux.dol left join tn on tn.tn=paymar_bux.tn where "
        "paymar_bux.prd=%s and paymar_bux.kat=%s and ((%s) or q.s<>0 or paymar_kty.kty<>0)%s",
        PositionKey(), GL_SqlFio(), kou, Month("paymar_nu"), nv, PositionRow("paymar_kty", nv, kou), prd, kat,
        PositionInForce(), byName ? kByName : kByNumber);
}

// The filter on spr_paymar_dol1's salary column drops positions with no salary row on the sheet,
// despite the left join.
CString KtyDetLoadSql(const CString& prd, const CString& nv, const CString& kou, long projectType)
{
    // The salary shown is the one the positions are chosen by.
    const char* salary = projectType == 3 ? "okl" : "okl2";
    return FormatText(
        "select paymar_trv_dol.dn,%s as tn,%s as fio,spr_paymar_dol.name as idol,paymar_kty.kty,paymar_kty.l,"
        "spr_paymar_dol1.%s as okl0,spr_paymar_dol1.kontr as kontr0 from paymar_bux %sleft join spr_paymar_dol on "
        "spr_paymar_dol.id=paymar_bux.dol left join spr_paymar_dol1 on spr_paymar_dol1.id=spr_paymar_dol.id and "
        "spr_paymar_dol1.nv=%s left join tn on tn.tn=paymar_bux.tn left join paymar_trv_dol on %s and "
        "paymar_trv_dol.tn=paymar_bux.tn and paymar_trv_dol.npp=paymar_bux.npp where spr_paymar_dol1.%s>0 and "
        "paymar_bux.prd=%s and %s%s",
        PositionKey(), GL_SqlFio(), salary, PositionRow("paymar_kty", nv, kou), nv, Month("paymar_trv_dol"), salary,
        prd, PositionInForce(), projectType == 1 ? kByName : kByNumber);
}

// A zero contract amount counts as none: l "", kontr0 "0", okl0 "15000" gives "15000".
CString ProposedAmount(const CString& l, const CString& kontr0, const CString& okl0)
{
    if (!l.IsEmpty())
        return l;
    if (!kontr0.IsEmpty() && atof(kontr0) != 0)
        return kontr0;
    return okl0;
}

BOOL SaveKty(const CString& nv, const CString& kou, const std::vector<PositionRecord>& records, const CString* prd,
             const CString* kat, const CString* fund)
{
    CDbTransaction save;
    // The fund is replaced only when all three pointers are given; the delete comes first, so the
    // insert leaves exactly one fund row.
    if (prd && kat && fund) {
        const CString sql =
            FormatText("delete from paymar_kty1 where prd=%s and g=%ld and ms=%ld and kat=%s and nv=%s and kou=%s;\n"
                       "insert into paymar_kty1 (prd,kat,g,ms,nv,kou,s) values (%s,%s,%ld,%ld,%s,%s,%s);\n",
                       *prd, g_lYear, g_lMonth, *kat, nv, kou, *prd, *kat, g_lYear, g_lMonth, nv, kou, *fund);
        if (!ExecuteSql(sql))
            return FALSE;
    }
    // The records are written in the same transaction, so a failure here also leaves the fund
    // unchanged.
    if (!WritePositionRecords(MonthScope("paymar_kty", {{"nv", nv}, {"kou", kou}}), {"kty", "l"}, records))
        return FALSE;
    return save.Commit();
}

CString UnitsLoadSql(const CString& prd, const CString& nv, const CString& kou)
{
    // Only positions with a category are listed, ordered by category first.
    return FormatText("select paymar_bux.kat,%s as tn,%s as fio,spr_paymar_dol.name as idol,paymar_sd_yet.yet1,"
                      "paymar_sd_yet.yet2 from paymar_bux %sleft join spr_paymar_dol on "
                      "spr_paymar_dol.id=paymar_bux.dol left join tn on tn.tn=paymar_bux.tn where paymar_bux.kat is "
                      "not null and paymar_bux.prd=%s and ((%s) or paymar_sd_yet.yet1<>0 or paymar_sd_yet.yet2<>0) "
                      "order by paymar_bux.kat,paymar_bux.tn+0,paymar_bux.npp+0",
                      PositionKey(), GL_SqlFio(), PositionRow("paymar_sd_yet", nv, kou), prd, PositionInForce());
}

CString GroupPaymentsLoadSql(const CString& prd, const CString& nv, const CString& kou)
{
    return FormatText("select %s as tn,%s as fio,spr_paymar_dol.name as idol,paymar_proch_vip.s,paymar_proch_vip.dn,"
                      "paymar_proch_vip.ch from paymar_bux %sleft join spr_paymar_dol on "
                      "spr_paymar_dol.id=paymar_bux.dol left join tn on tn.tn=paymar_bux.tn where paymar_bux.prd=%s "
                      "and %s%s",
                      PositionKey(), GL_SqlFio(), PositionRow("paymar_proch_vip", nv, kou), prd, PositionInForce(),
                      kByNumber);
}

CString MovePayCodeSql(const CString& prd, const CString& nv, const CString& kou, const CString& newKou)
{
    // A plain update of the code; on its own it would leave a position with two rows under
    // `newKou` when that code already had one. MovePayCode merges those first.
    return FormatText("update paymar_proch_vip set kou=%s where g=%ld and ms=%ld and nv=%s and kou=%s and ", newKou,
                      g_lYear, g_lMonth, nv, kou)
           + OfDepartment("paymar_proch_vip", prd);
}

BOOL MovePayCode(const CString& prd, const CString& nv, const CString& kou, const CString& newKou)
{
    // Equal codes need no change and open no transaction.
    if (kou == newKou)
        return TRUE;
    struct Figures {
        CString s, dn, ch;
    };
    CDbTransaction move;
    // The department's rows of both codes, under their update lock.
    std::map<std::string, Figures> moving, staying;
    // Rows of both codes are read, locked by SqlLockRow, and kept apart by their kou under the key
    // "tn.npp".
    const CString where = FormatText("g=%ld and ms=%ld and nv=%s and kou in (%s,%s) and ", g_lYear, g_lMonth, nv, kou,
                                     newKou)
                          + OfDepartment("paymar_proch_vip", prd);
    const long read = ForEachRow(SqlLockRow("tn,npp,kou,s,dn,ch", "paymar_proch_vip", where), [&](_RecordsetPtr& row) {
        auto text = [&row](const char* column) { return SafeArayToString(row->GetCollect(column)); };
        const std::string key = (text("tn") + "." + text("npp")).ToStdString();
        (text("kou") == kou ? moving : staying)[key] = {text("s"), text("dn"), text("ch")};
    });
    // A negative count means the read failed; nothing has been written yet.
    if (read < 0)
        return FALSE;
    CString sql;
    // Only positions with rows under both codes are merged. For example, s 100 under `kou` and 50
    // under `newKou` leave 150 under `newKou`, and the old row is deleted.
    for (const auto& [key, from] : moving) {
        const auto into = staying.find(key);
        if (into == staying.end())
            continue;
        const CString position(key.c_str());
        // The key is split at its dot; tn and npp are whole numbers, so it has exactly one.
        const CString tn = GetPart(position, ".", 1), npp = GetPart(position, ".", 2);
        const CString row = FormatText("tn=%s and npp=%s and g=%ld and ms=%ld and nv=%s", tn, npp, g_lYear, g_lMonth, nv);
        sql += FormatText("update paymar_proch_vip set s=%s,dn=%s,ch=%s where %s and kou=%s;\n",
                          SumFigure(into->second.s, from.s), SumFigure(into->second.dn, from.dn),
                          SumFigure(into->second.ch, from.ch), row, newKou);
        sql += FormatText("delete from paymar_proch_vip where %s and kou=%s;\n", row, kou);
    }
    // Runs after the merges, so the update moves only rows that have no counterpart under
    // `newKou`.
    sql += MovePayCodeSql(prd, nv, kou, newKou) + ";\n";
    if (!ExecuteSql(sql))
        return FALSE;
    return move.Commit();
}

} // namespace npaymar
