/*
 * Fills the payroll tables for benchmarks with set-based SQL, using arithmetic on personnel
 * numbers (tn) so that fixed shares of the staff land in each case. FillBenchPayroll builds
 * positions and the month's timesheets from perso_tn_nip, ssv and ssv1. The history, year, band,
 * piece-rate and run-input fills then read the paymar_bux, tn and spr_paymar_dol1 rows it writes,
 * and AnalyzeBenchPayroll settles them all. Each function returns false when ExecuteSql returns 0.
 */
#include "PayrollData.h"

#include "BenchSupport.h"
#include "StaffData.h"

#include <ndbcore.h>

#include <QDate>
#include <QStringList>

// Each perso_tn_nip row with kpr set becomes a paymar_bux row. The lowest npp of a tn is its main
// row (osn 1), and where tn + npp is a multiple of 7 the row gets kou 3 and staj 1. tn then takes
// kat from its main row and nv 1. Rates are 9000 + 150 per id, so id 4 gets 9600.
bool FillBenchPayroll(long year, long month)
{
    // Expands to "year, month" and fills g and ms in all three timesheet inserts; each %% becomes
    // a literal percent in FormatText. The timesheets give 21 and 30 to every tn not ending in 0,
    // 21 to each position whose tn + npp does not end in 0, and 160 and 168 to the staj rows.
    const CString period = FormatText("%ld, %ld", year, month);
    return ExecuteSql(FormatText(
               "delete from paymar_trv\n"
               "delete from paymar_trv_dol\n"
               "delete from paymar_trv_chas\n"
               "delete from paymar_dopl\n"
               "delete from paymar_bux\n"
               "delete from spr_paymar_dol1\n"
               "delete from spr_paymar_dol\n"
               "insert into spr_paymar_dol (id, name, raz, vr) select id, name, raz, vr from ssv\n"
               "insert into spr_paymar_dol1 (id, nv, okl) select id, nv, 9000 + id * 150 from ssv1\n"
               "insert into paymar_bux (tn, npp, osn, kpz, prd, dol, kat, kou, kl, d1, d2, staj) "
               "select a.tn, a.npp, case when a.npp = (select min(b.npp) from perso_tn_nip b where b.tn = a.tn) "
               "then 1 else 0 end, a.kpr, a.prd, a.dol, a.kat, case when (a.tn + a.npp) %% 7 = 0 then 3 else 1 end, "
               "1, a.d1, a.d2, case when (a.tn + a.npp) %% 7 = 0 then 1 else 0 end "
               "from perso_tn_nip a where a.kpr is not null\n"
               "update tn set kat = (select b.kat from paymar_bux b where b.tn = tn.tn and b.osn = 1), nv = 1 "
               "where exists (select 1 from paymar_bux b where b.tn = tn.tn and b.osn = 1)\n"
               "insert into paymar_trv (tn, g, ms, dn, kl) select tn, %s, 21, 30 from tn "
               "where kat is not null and tn %% 10 <> 0\n"
               "insert into paymar_trv_dol (tn, npp, g, ms, dn) select tn, npp, %s, 21 from paymar_bux "
               "where (tn + npp) %% 10 <> 0\n"
               "insert into paymar_trv_chas (tn, npp, g, ms, nv, ch, pl) select tn, npp, %s, 1, 160, 168 "
               "from paymar_bux where staj = 1",
               period, period, period))
        != 0;
}

// Gives every main position twelve months of history before the given month. Salary (kou 1) comes
// from its rate for each month in which it was already hired at the month's start. A 25% bonus
// (kou 11) is added in March, June, September and December, and 13% tax (kou 201) is taken on
// both; for a rate of 9600 in March, that is 2400 bonus and 1560 tax.
bool FillBenchPayrollHistory(long year, long month)
{
    const QDate first(int(year), int(month), 1);
    QStringList months, calendar;
    // Covers only the twelve previous months, as one union-all derived table m of year, month and
    // first day; the current month is left out.
    for (int k = 1; k <= 12; ++k) {
        const QDate m = first.addMonths(-k);
        months << QStringLiteral("select %1 as g, %2 as ms, cast('%3' as date) as d1").arg(m.year()).arg(m.month())
                      .arg(m.toString(QStringLiteral("yyyy-MM-dd")));
    }
    // Covers thirteen months, including the current one. Each gets its Monday-Friday count, its
    // calendar days and 8 hours per workday, so June 2024 gives (1, 2024, 6, 20, 30, 160).
    for (int k = 0; k <= 12; ++k) {
        const QDate m = first.addMonths(-k);
        int workdays = 0;
        for (int d = 1; d <= m.daysInMonth(); ++d)
            workdays += QDate(m.year(), m.month(), d).dayOfWeek() <= 5;
        calendar << QStringLiteral("(1, %1, %2, %3, %4, %5)").arg(m.year()).arg(m.month()).arg(workdays)
                        .arg(m.daysInMonth()).arg(workdays * 8);
    }
    const QString history = QStringLiteral("(") + months.join(QStringLiteral(" union all ")) + QStringLiteral(") m");
    // Mothers are staff with a category and tn mod 12 = 7, taking the first kBenchChildren of them
    // by tn.
    const QString mothers = QStringLiteral("(select tn from tn where kat is not null and tn % 12 = 7 order by tn limit %1)")
                                .arg(kBenchChildren);
    // Leave ends the day before the date three months back, so for June 2024 it is 2024-02-29. The
    // child's birth date is eight months back, 2023-10-01.
    const QString leave = QStringLiteral("'") + first.addMonths(-3).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"))
                          + QStringLiteral("'");
    const QString born = QStringLiteral("'") + first.addMonths(-8).toString(QStringLiteral("yyyy-MM-dd"))
                         + QStringLiteral("'");
    // The chained arg calls fill the placeholders in numeric order, %1 to %11, so any new
    // placeholder must follow that order. The paymar_trv delete keeps only the month
    // FillBenchPayroll wrote, and past months get the calendar's workdays, two fewer for tn ending
    // in 3. perso_trv days run 0-369 days back from the day before the month (a.n + 10 * c.n).
    // They are kept from the position's start, where BenchWeekday is under 5, and days 10 and 11
    // are marked 'б'.
    const QString sql =
        QStringLiteral(
            "delete from paymar_nuz\ndelete from paymar_nu\ndelete from paymar_iz\ndelete from spr_paymar_prem\n"
            "delete from spr_kl1\ndelete from paymar_trv where not (g=%1 and ms=%2)\n"
            "delete from spr_tvx where kou=21\n"
            "insert into spr_tvx (kou, id) values (21, 1), (21, 3), (21, 11)\n"
            "insert into spr_kl1 (id, g, ms, dn, bol, ch) values %3\n"
            "insert into spr_paymar_prem (id, name, ms, dt_del, Real_npp) values (1, 'Премия', 1, NULL, 11)\n"
            "insert into paymar_nuz (g, ms, tn, npp, nv, kou, s) select m.g, m.ms, b.tn, b.npp, tn.nv, 1, r.okl "
            "from paymar_bux b join tn on tn.tn = b.tn cross join %4 join spr_paymar_dol1 r on r.id = b.dol and r.nv = tn.nv "
            "where b.osn = 1 and b.d1 <= m.d1\n"
            "insert into paymar_nuz (g, ms, tn, npp, nv, kou, s) select g, ms, tn, npp, nv, 11, round(s * 0.25, 2) "
            "from paymar_nuz where kou = 1 and ms in (3, 6, 9, 12)\n"
            "insert into paymar_nuz (g, ms, tn, npp, nv, kou, s) select g, ms, tn, npp, nv, 201, round(sum(s) * 0.13, 2) "
            "from paymar_nuz group by g, ms, tn, npp, nv\n"
            "insert into paymar_trv (tn, g, ms, dn, kl) select distinct n.tn, n.g, n.ms, "
            "case when n.tn % 10 = 3 then k.dn - 2 else k.dn end, cast(null as decimal(15,2)) from paymar_nuz n "
            "join spr_kl1 k on k.id = 1 and k.g = n.g and k.ms = n.ms\n"
            "insert into perso_trv (tn, npp, d, t) select b.tn, b.npp, days.d, "
            "case when %10 in (10, 11) then 'б' else '8.00' end from paymar_bux b "
            "join (select %5 as d from "
            "(select 0 as n union all select 1 union all select 2 union all select 3 union all select 4 union all "
            "select 5 union all select 6 union all select 7 union all select 8 union all select 9) a, "
            "(select 0 as n union all select 1 union all select 2 union all select 3 union all select 4 union all "
            "select 5 union all select 6 union all select 7 union all select 8 union all select 9 union all "
            "select 10 union all select 11 union all select 12 union all select 13 union all select 14 union all "
            "select 15 union all select 16 union all select 17 union all select 18 union all select 19 union all "
            "select 20 union all select 21 union all select 22 union all select 23 union all select 24 union all "
            "select 25 union all select 26 union all select 27 union all select 28 union all select 29 union all "
            "select 30 union all select 31 union all select 32 union all select 33 union all select 34 union all "
            "select 35 union all select 36) c) days on days.d >= b.d1 "
            "where b.osn = 1 and b.tn % 10 = 3 and %11 < 5\n"
            "update paymar_bux set d2 = %6 where tn in (select tn from %7 x)\n"
            "insert into paymar_iz (tn, npp, dr, b15, b3) select tn, 1, %8, 1, 1 from %7 x\n"
            "delete from paymar_bol\ndelete from paymar_bol2\ndelete from paymar_sred\ndelete from paymar_sred1\n"
            "insert into paymar_bol (g, ms, tn, npp, vou, BOLs, npp_bux) select %1, %2, tn, 1, 5, %9, 1 from tn "
            "where kat is not null and tn % 10 = 3\n"
            "insert into paymar_bol2 (g, ms, tn, npp, nv, s) select %1, %2, tn, 1, nv, 1234.56 from tn "
            "where kat is not null and tn % 10 = 3 and nv is not null\n"
            "insert into paymar_sred (g, ms, tn, kou, dr, d) select %1, %2, tn, 35, %9, 5 from tn "
            "where kat is not null and tn % 20 = 9\n"
            "insert into paymar_sred1 (g, ms, tn, nv, kou, s) select %1, %2, tn, nv, 35, 2345.67 from tn "
            "where kat is not null and tn % 20 = 9 and nv is not null")
            .arg(year)
            .arg(month)
            .arg(calendar.join(QStringLiteral(",")))
            .arg(history)
            .arg(QString::fromStdString(BenchDaysAfter(
                "'" + first.addDays(-1).toString(QStringLiteral("yyyy-MM-dd")).toStdString() + "'", "-(a.n + 10 * c.n)")))
            .arg(leave)
            .arg(mothers)
            .arg(born)
            .arg(QStringLiteral("'") + first.addDays(9).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("'"))
            .arg(QString::fromStdString(BenchDayOfMonth("days.d")))
            .arg(QString::fromStdString(BenchWeekday("days.d")));
    return ExecuteSql(CString(sql)) != 0;
}

// Writes the year's accruals for months 1-12 from every main or staj position, with s = rate + 10
// × month + tn mod 7; rate 9600, May and tn 15 give 9651. Staj rows take nv 2 and kou 3. The kou
// 201 tax is summed before the 1500 writ rows (kou 301, for tn divisible by 20) are added, so it
// leaves them out. paymar_per's 22% and 5.1% take only kou below 200, so 9651 gives 2123.22 and
// 492.20.
bool FillBenchPayrollYear(long year)
{
    return ExecuteSql(FormatText(
               "delete from paymar_nuz where g=%ld\n"
               "delete from paymar_m where g=%ld\n"
               "delete from paymar_per where g=%ld\n"
               "delete from paymar_isp\n"
               "delete from spr_paymar_5pr1\n"
               "delete from spr_paymar_5pr\n"
               "insert into paymar_nuz (g, ms, tn, npp, nv, kou, s) select %ld, m.seq, b.tn, b.npp, "
               "case when b.staj = 1 then 2 else 1 end, case when b.staj = 1 then 3 else 1 end, "
               "r.okl + m.seq * 10 + b.tn %% 7 "
               "from paymar_bux b join tn on tn.tn = b.tn join spr_paymar_dol1 r on r.id = b.dol and r.nv = tn.nv "
               "cross join %s where b.osn = 1 or b.staj = 1\n"
               "insert into paymar_nuz (g, ms, tn, npp, nv, kou, s) select g, ms, tn, npp, nv, 201, "
               "round(sum(s) * 0.13, 2) from paymar_nuz where g = %ld group by g, ms, tn, npp, nv\n"
               "insert into paymar_isp (tn, npp, pu, nd, kou, sv, ov, s, pr, d1) select tn, 1, 1, "
               "concat('ИЛ-', tn), 301, 60000, 60000, 1500, null, '%ld-01-01' from tn "
               "where kat is not null and tn %% 20 = 0\n"
               "insert into paymar_nuz (g, ms, tn, npp, nv, kou, s) select n.g, n.ms, n.tn, n.npp, n.nv, 301, 1500 "
               "from paymar_nuz n join paymar_isp i on i.tn = n.tn where n.g = %ld and n.kou = 1\n"
               "insert into paymar_m (g, ms, tn, kat, prd) select distinct n.g, n.ms, n.tn, b.kat, b.prd "
               "from paymar_nuz n join paymar_bux b on b.tn = n.tn and b.osn = 1 where n.g = %ld\n"
               "insert into paymar_per (g, ms, tn, nv, npp, s1, s2, tp, sov_tp) select n.g, n.ms, n.tn, n.nv, "
               "r.npp, sum(n.s), round(sum(n.s) * r.pr / 100, 2), 1, 0 from paymar_nuz n "
               "cross join (select 1 as npp, 22 as pr union all select 2, 5.1) r where n.g = %ld and n.kou < 200 "
               "group by n.g, n.ms, n.tn, n.nv, r.npp, r.pr\n"
               "insert into spr_paymar_5pr (id, name, pr, d, k, ekr, sb_deb, sb_kred, bman, poits) values "
               "(1, 'Начисление заработной платы', 100, '140102211', '130201730', 211000, null, null, 1, 2), "
               "(2, 'Удержание налога на доходы', 100, '130201830', '130301730', null, null, null, 1, 2), "
               "(3, 'Начисление страховых взносов', 30.2, '140102213', '130310730', 213000, null, null, 0, 2)\n"
               "insert into spr_paymar_5pr1 (id, kou) values (1, 1), (1, 3), (2, 201), (3, 1), (3, 3)",
               year, year, year, year, BenchSeries(1, 12, "m").c_str(), year, year, year, year, year))
        != 0;
}

// Replaces six band rows per person and month, computed from the year's accruals below kou 200.
// Where base_s1 is 1, s1 holds the base and s2 the amount; otherwise the two are swapped. So 10000
// gives 10000/1400 for band 16 and 290/10000 for band 3. tp is 1 + tn mod 3, and sov_tp is (tn div
// 3, plus 1 from July for tn divisible by 5) mod 3, so tn 10 in August has tp 2 and sov_tp 1.
bool FillBenchContributionBands(long year)
{
    return ExecuteSql(FormatText(
               "delete from paymar_per where g=%ld and npp in (16,17,5,3,1,7)\n"
               "insert into paymar_per (g, ms, tn, nv, npp, s1, s2, tp, sov_tp) select n.g, n.ms, n.tn, n.nv, r.npp, "
               "case when r.base_s1 = 1 then sum(n.s) else round(sum(n.s) * r.pr / 100, 2) end, "
               "case when r.base_s1 = 1 then round(sum(n.s) * r.pr / 100, 2) else sum(n.s) end, 1 + n.tn %% 3, "
               "(%s + case when n.tn %% 5 = 0 and n.ms >= 7 then 1 else 0 end) %% 3 from paymar_nuz n "
               "cross join (select 16 as npp, 14 as pr, 1 as base_s1 union all select 17, 6, 1 union all select 5, 6, 0 "
               "union all select 3, 2.9, 0 union all select 1, 1.1, 0 union all select 7, 2, 0) r "
               "where n.g = %ld and n.kou < 200 group by n.g, n.ms, n.tn, n.nv, r.npp, r.pr, r.base_s1",
               year, BenchWholeDiv("n.tn", "3").c_str(), year))
        != 0;
}


// Covers every table the payroll fills write, plus the staff tables they read from.
bool AnalyzeBenchPayroll()
{
    return BenchSettle(
               "tn, perso_tn_nip, perso_trv, ssv, ssv1, spr_kl1, spr_prd, spr_tvx, spr_vou, spr_venz_vf, spr_paymar_5pr, "
               "spr_paymar_5pr1, spr_paymar_dol, spr_paymar_dol1, spr_paymar_kat, spr_paymar_kcn, spr_paymar_otchis, "
               "spr_paymar_otchis1, spr_paymar_prem, paymar_bol, paymar_bol2, paymar_bux, paymar_doxod, paymar_isp, "
               "paymar_iz, paymar_kossd, paymar_kossd1, paymar_kossdyet, paymar_kty, paymar_kty1, paymar_lgoty, "
               "paymar_m, paymar_m_, paymar_noch, paymar_nu, paymar_nuz, paymar_per, paymar_povr, paymar_povr0, "
               "paymar_povr_chts, paymar_proch_vip, paymar_sd_yet, paymar_sred, paymar_sred1, paymar_trv, "
               "paymar_trv_chas, paymar_trv_dol");
}

// Adds kBenchPieceRatePositions employees with consecutive tn from kBenchPieceRateFirstTn, all in
// their own department. The deletes touch only that tn range and that department. Each employee
// has one main position with kou 4 from 2000-01-01 and two rows: st 1.250 with dn 12.00, and st
// 1.125 with dn 8 + n mod 10, so n 13 gets 11.
bool FillBenchPieceRate(long year, long month)
{
    const int first = kBenchPieceRateFirstTn;
    const int last = first + kBenchPieceRatePositions - 1;
    QStringList employees, rows, rates;
    for (int n = 0; n < kBenchPieceRatePositions; ++n) {
        const int tn = first + n;
        employees << QStringLiteral("(%1, 'Сдельщица', 'Ольга', 'Петровна', %2, 1)")
                         .arg(tn).arg(kBenchPieceRateDepartment);
        rows << QStringLiteral("(%1, 1, 1, 1, %2, 1, 1, 4, 1, '2000-01-01', NULL, 0)").arg(tn).arg(kBenchPieceRateDepartment);
        rates << QStringLiteral("(%1, 1, %2, %3, 1.250, 12.00)").arg(tn).arg(year).arg(month)
              << QStringLiteral("(%1, 1, %2, %3, 1.125, %4)").arg(tn).arg(year).arg(month).arg(8 + n % 10);
    }
    const QString range = QStringLiteral("between %1 and %2").arg(first).arg(last);
    // Each statement runs on its own, and && stops at the first failure, so no insert runs after a
    // failed delete.
    auto run = [](const QString& sql) { return ExecuteSql(CString(sql)) != 0; };
    return run(QStringLiteral("delete from paymar_kossd where tn %1\n"
                              "delete from paymar_bux where tn %1\n"
                              "delete from tn where tn %1\n"
                              "delete from paymar_kossd1 where prd = %2\n"
                              "delete from spr_prd where id = %2\n"
                              "insert into spr_prd (id, name, fil_id, Real_npp) values (%2, 'Участок сдельной оплаты', 1, %2)")
                   .arg(range).arg(kBenchPieceRateDepartment))
           && run(QStringLiteral("insert into tn (tn, f, i, o, prd, kat) values ") + employees.join(','))
           && run(QStringLiteral("insert into paymar_bux (tn, npp, osn, kpz, prd, dol, kat, kou, kl, d1, d2, staj) values ")
                  + rows.join(','))
           && run(QStringLiteral("insert into paymar_kossd (tn, npp, g, ms, st, dn) values ") + rates.join(','))
           && run(QStringLiteral("insert into paymar_kossd1 (prd, g, ms, nv, kou, yet) values (%1, %2, %3, 1, 4, 25000.00)")
                  .arg(kBenchPieceRateDepartment).arg(year).arg(month));
}

// The last digit of tn maps to the inputs as follows: 1 paymar_noch, 2 paymar_povr, 3
// paymar_povr_chts, 4 paymar_povr0, 5 kou 4 with paymar_kossd, 6 kou 3 with paymar_kossdyet, 7
// paymar_sd_yet, 8 paymar_proch_vip and paymar_kty (tn 28 gives 1.1 and l 10), 9 lgoty and doxod,
// 0 paymar_m_ and paymar_iz. paymar_per is cleared whole, so rows from the year and band fills do
// not survive a later call. The arguments are year, month pairs in statement order, year alone for
// doxod, then the date 20 months back.
bool FillBenchRunInput(long year, long month)
{
    // A tenth of the staff each kind, told apart by the personnel number's last digit.
    return ExecuteSql(FormatText(
               "delete from paymar_noch\ndelete from paymar_povr\ndelete from paymar_povr_chts\ndelete from paymar_povr0\n"
               "delete from paymar_kossd\ndelete from paymar_kossd1\ndelete from paymar_kossdyet\ndelete from paymar_sd_yet\n"
               "delete from paymar_kty\ndelete from paymar_kty1\ndelete from paymar_proch_vip\ndelete from paymar_lgoty\n"
               "delete from paymar_m_\ndelete from paymar_doxod\ndelete from paymar_per\ndelete from paymar_vozvr\n"
               "delete from paymar_vozvrz\ndelete from spr_tvx where kou in (27, 201)\n"
               "delete from spr_paymar_otchis1\ndelete from spr_paymar_otchis\n"
               "%s\n"
               "insert into spr_tvx (kou, id) values (27, 1), (27, 11)\n"
               "insert into spr_paymar_otchis (id, name, kcn, pr, poits) values (1, 'ПФР', 1, 22, 2), (3, 'ФОМС', 3, 5.1, 2), "
               "(16, 'Страховая', 1, 14, 2), (17, 'Накопительная', 1, 6, 2)\n"
               "insert into spr_paymar_otchis1 (id, kou) values (1, 1), (1, 2), (1, 3), (1, 4), (1, 13), (3, 1), (3, 3)\n"
               "update spr_paymar_dol1 set chts = 72, Rlech = 2.5, Rdet = 3.1, Rort = 4.2\n"
               "update tn set prof = tn %% 2, stj = case when tn %% 3 = 0 then 10 end where kat is not null\n"
               "insert into paymar_noch (g, ms, tn, npp, ch, kou) select %ld, %ld, tn, npp, 16, 13 from paymar_bux "
               "where tn %% 10 = 1 and osn = 1\n"
               "insert into paymar_povr (tn, npp, g, ms, nv, kou, plch, ch, pr) select tn, npp, %ld, %ld, 1, 2, 160, 120, 50 "
               "from paymar_bux where tn %% 10 = 2 and osn = 1\n"
               "insert into paymar_povr_chts (tn, npp, g, ms, nv, kou, ch) select tn, npp, %ld, %ld, 1, 2, 36 "
               "from paymar_bux where tn %% 10 = 3 and osn = 1\n"
               "insert into paymar_povr0 (tn, npp, g, ms, nv, kou, ch1, ch2, tar1, tar2) select tn, npp, %ld, %ld, 1, 2, "
               "100, 40, 1.2, 1.5 from paymar_bux where tn %% 10 = 4 and osn = 1\n"
               "update paymar_bux set kou = 4 where tn %% 10 = 5 and osn = 1\n"
               "insert into paymar_kossd (tn, npp, g, ms, st, dn) select tn, npp, %ld, %ld, 1.25, 12 from paymar_bux "
               "where tn %% 10 = 5 and osn = 1\n"
               "insert into paymar_kossd1 (prd, g, ms, nv, kou, yet) select distinct prd, %ld, %ld, 1, 4, 2500 "
               "from paymar_bux where tn %% 10 = 5 and osn = 1 and prd is not null\n"
               "update paymar_bux set kou = 3 where tn %% 10 = 6 and osn = 1\n"
               "insert into paymar_kossdyet (g, ms, prd, nv, kou, yet1, yet2, yet3) select distinct %ld, %ld, prd, 1, 3, "
               "96, 64.4, 30 from paymar_bux where tn %% 10 = 6 and osn = 1 and prd is not null\n"
               "insert into paymar_sd_yet (tn, npp, g, ms, nv, kou, yet1, yet2) select tn, npp, %ld, %ld, 1, 1, 120, 35.5 "
               "from paymar_bux where tn %% 10 = 7 and osn = 1\n"
               "insert into paymar_proch_vip (tn, npp, g, ms, nv, kou, s) select tn, npp, %ld, %ld, 1, 11, 2500 "
               "from paymar_bux where tn %% 10 = 8 and osn = 1\n"
               "insert into paymar_kty (tn, npp, g, ms, nv, kou, kty, l) select tn, npp, %ld, %ld, 1, 27, 1 + (tn %% 3) / 10.0, "
               "case when tn %% 4 = 0 then 10 end from paymar_bux where tn %% 10 = 8 and osn = 1\n"
               "insert into paymar_kty1 (prd, kat, g, ms, nv, kou, s) select distinct prd, kat, %ld, %ld, 1, 27, 15000 "
               "from paymar_bux where tn %% 10 = 8 and osn = 1 and prd is not null and kat is not null\n"
               "insert into paymar_lgoty (tn, tip, s) select tn, 126, 1400 from tn where tn %% 10 = 9 and kat is not null\n"
               "insert into paymar_doxod (g, tn, sov, lg, ud) select %ld, tn, 200000, 0, 26000 from tn "
               "where tn %% 10 = 9 and kat is not null\n"
               "insert into paymar_m_ (g, ms, tn, lg, s) select %ld, %ld, tn, 311, 60000 from tn "
               "where tn %% 10 = 0 and kat is not null\n"
               "insert into paymar_iz (tn, npp, dr, b15, b3, du) select tn, 9, '%s', 0, 1, null from tn "
               "where tn %% 10 = 0 and kat is not null",
               BenchUpsert("insert into spr_vou (id, name, proc, summa) values (13, 'Ночные', 20, null), "
                           "(202, 'Профсоюзные взносы', 1, null), (22, 'До 3 лет', null, 50), (27, 'КТУ', null, null)",
                           "id", {"proc", "summa"}).c_str(),
               year, month, year, month, year, month, year, month, year, month, year, month, year, month, year, month,
               year, month, year, month, year, month, year, year, month,
               QDate(int(year), int(month), 1).addMonths(-20).toString(QStringLiteral("yyyy-MM-dd")).toUtf8().constData()))
        != 0;
}
