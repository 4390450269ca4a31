/*
 * Seeds the payroll tables with three entries and a year of computed amounts for two employees,
 * runs one month's posting transfer through the payroll workplace's script, and reads back the
 * manual operation that transfer stored. WriteSoakPayroll must come before any transfer, since the
 * script posts from those rows. RunSoakTransfer briefly switches the global workplace index and
 * restores it; ReadSoakTransfer finds the operation through its link row in paymar_prov5 for the
 * year and month.
 */
#include "SoakTransfer.h"

#include "PostingScript.h"

#include <appcore.h>
#include <ndbcore.h>

#include <QStringList>

bool WriteSoakPayroll(int year)
{
    // Three entries: the salary per employee, contributions at 30 % of it
    // and the tax at 13 % per employee; each month of the year computed for
    // employees 1 and 2, the salaries apart from the other months'.
    const char* const entries =
        "delete from spr_paymar_5pr1\ndelete from spr_paymar_5pr\n"
        "insert into spr_paymar_5pr (id,name,pr,d,k,ekr,sb_deb,sb_kred,bman,poits) values "
        "(21,'Оклад',100,'140102211','130201730',211000,null,null,1,2),"
        "(22,'Взносы',30,'140102213','130310730',null,null,null,0,0),"
        "(23,'НДФЛ',13,'130201830','130301730',null,null,null,1,2)\n"
        "insert into spr_paymar_5pr1 (id,kou) values (21,1),(22,1),(23,1)";
    QStringList accruals, staff;
    for (int month = 1; month <= 12; ++month)
        for (int employee = 1; employee <= 2; ++employee) {
            // Columns g,ms,tn,npp,nv,kou,s; the sum differs per month and employee, e.g. employee
            // 2, month 3 gives 1021.11 (2000+21, fraction 3*3+2 padded to two digits).
            accruals << QStringLiteral("(%1,%2,%3,1,1,1,%4.%5)")
                            .arg(year)
                            .arg(month)
                            .arg(employee)
                            .arg(employee * 1000 + month * 7)
                            .arg(month * 3 + employee, 2, 10, QLatin1Char('0'));
            staff << QStringLiteral("(%1,%2,%3,1,1)").arg(year).arg(month).arg(employee);
        }
    // The year's rows and every earlier transfer link go first, so a rerun replaces rather than
    // adds; && stops at the first failed statement, leaving the ones before it done.
    return ExecuteSql(FormatText("delete from paymar_nuz where g=%d\ndelete from paymar_m where g=%d\n"
                                 "delete from paymar_prov5",
                                 year, year))
           && ExecuteSql(entries)
           && ExecuteSql("insert into paymar_nuz (g,ms,tn,npp,nv,kou,s) values " + CString(accruals.join(',')))
           && ExecuteSql("insert into paymar_m (g,ms,tn,kat,prd) values " + CString(staff.join(',')));
}

int SoakTransferMonth(int client)
{
    // Clients beyond 12 transfer nothing, so no two clients share a month.
    return client >= 1 && client <= 12 ? client : 0;
}

CString SoakTransferTag(int month, int year)
{
    static const char* const names[] = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                                        "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};
    return FormatText("Заработная плата за %s %d г.", names[(month - 1) % 12], year);
}

bool RunSoakTransfer(int month, const CString& date)
{
    // The script is the payroll workplace's, as the form runs it there.
    const LONG workplace = g_lARM;
    // With no workplace of that id, g_lARM stays as it was; with several, the last one found is
    // used.
    for (int i = 0; i < GetDataArchive()->GetArmCount(); ++i)
        if (GetDataArchive()->GetArm(i)->m_strId == "ПАЙМАР")
            g_lARM = i;
    const bool done = npaymar::RunPostingScript(FormatText("and (paymar_NUz.ms=%d)", month), "", month, date);
    // Restored whatever the script answered, so the caller's workplace is unchanged.
    g_lARM = workplace;
    return done;
}

bool ReadSoakTransfer(int year, int month, long& realId, long& docId, CString& number)
{
    // Cleared first, so a failed or empty read leaves zeros and an empty number.
    realId = docId = 0;
    number.Empty();
    const long read = ForEachRow(
        FormatText("select o.real_id,o.id,%s as number from ledmark_oper_by_hand o join "
                   "paymar_prov5 t on t.id=o.id where t.g=%d and t.ms=%d",
                   SqlAsText("o.number"), year, month),
        [&](_RecordsetPtr& r) {
            realId = SafeArayToString(r->GetCollect("real_id")).ToQString().toLong();
            docId = SafeArayToString(r->GetCollect("id")).ToQString().toLong();
            number = SafeArayToString(r->GetCollect("number"));
        });
    // Should several rows match, the last one read stands.
    return read > 0 && realId > 0;
}
