/*
 * Builds the 2024 limits-of-obligations data as SQL text and runs it through ExecuteSql. FillYear
 * clears the postings, assignments and breakdowns, then writes the year's codes, five assignments,
 * the postings and three contracts' breakdowns. FillObligations adds supplier reference rows and
 * their assignments, invoices, payments and breakdowns without clearing those three tables again.
 * FillLboReportsYear runs the two in that order and then settles every table. Each chain of &&
 * stops at the first statement that fails and returns false.
 */
#include "LboReportsData.h"

#include "BenchSupport.h"

#include <gridbase.h>
#include <ndbcore.h>

namespace {

// Five kinds of posting in turn: limits 501.05/501.03, obligations
// 501.03/502.01, financing 201.01/304.04, cash expenses 304.05/201.01, and
// limits of source 2; KOSGU 200-249 and their economic codes, KBK 1 and 2.
std::string Postings()
{
    // Five consecutive seq values share this quotient. It sets the KOSGU (200 + fifth mod 50) and,
    // for k 2, the credit's second sub-account (1 + fifth mod 3). So seq 0-4 share KOSGU 200, seq
    // 5-9 share 201, and the KOSGU returns to 200 at seq 250.
    const std::string fifth = "(" + BenchWholeDiv("seq", "5") + ")";
    // Four consecutive seq values share an id and take npp 1-4 within it, and k = 1 + seq mod 5
    // picks the kind. Traced for seq 9: id 3, npp 2, k 5 (source '2', debit 501.05, credit
    // 501.03), KOSGU 201, code 201000, KBK 1 + (9 div 250) mod 2 = 1, sum 1 + 333 / 100 = 4.33.
    // Sums stay between 1 and 1000.99, and the credit KOSGU is '000' only for k 3.
    return "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,kbk_deb,kred0,kred1,kred2,kred3,"
           "kred_sb1,kred_sb2,kbk_kred,s,prim,fil_id) select " + BenchWholeDiv("seq", "4") + " + 1, seq % 4 + 1, "
           + BenchDayOfYear(2024, "seq % 366") + ", case when k=5 then '2' else '1' end, "
           + BenchPick("k", {"'501'", "'501'", "'201'", "'304'", "'501'"}) + ", "
           + BenchPick("k", {"'05'", "'03'", "'01'", "'05'", "'05'"})
           + ", kosgu, code, '1', kbk, case when k=5 then '2' else '1' end, "
           + BenchPick("k", {"'501'", "'502'", "'304'", "'201'", "'501'"}) + ", "
           + BenchPick("k", {"'03'", "'01'", "'04'", "'01'", "'03'"})
           + ", case when k=3 then '000' else kosgu end, code, case when k=2 then "
           + SqlAsText(("1 + " + fifth + " % 3").c_str()).ToStdString() + " else '1' end, kbk, "
             "1 + (seq * 37) % 100000 / 100.0, 'Операция', 1 from (select seq, 1 + seq % 5 as k, "
           + SqlAsText(("200 + " + fifth + " % 50").c_str()).ToStdString() + " as kosgu, (200 + " + fifth
           + " % 50) * 1000 as code, 1 + (" + BenchWholeDiv("seq", "250") + ") % 2 as kbk from " + BenchSeries(0, 199999)
           + ") q";
}

// All four statements are built before anything runs, and they run only after the three deletes.
// spr_ekr is not cleared here, and its insert is passed through BenchInsertIgnoring. The posting
// ids here stay at or below 50000, below the 700000 range that FillObligations uses.
bool FillYear()
{
    CString codes = "insert into spr_ekr (id,name) values ";
    // Fifty economic codes from 200000 to 249000, each named after its own number. These are the
    // same values the postings' code column takes.
    for (int k = 0; k < 50; ++k)
        codes += FormatText("%s(%d,'Код %d')", k ? "," : "", (200 + k) * 1000, (200 + k) * 1000);
    codes = BenchInsertIgnoring(codes.ToStdString()).c_str();
    // Assignments for the year and each quarter, 50 codes each.
    CString grid;
    // Each grid row is code, delimiter0, amount, delimiter0, and rows are joined by the other
    // delimiter; code 203000 carries 1003. All five assignments carry this same grid.
    for (int k = 0; k < 50; ++k)
        grid += FormatText("%s%d%s%d%s", k ? (LPCTSTR)GetDelimiter() : "", (200 + k) * 1000, (LPCTSTR)GetDelimiter0(),
                           1000 + k, (LPCTSTR)GetDelimiter0());
    CString assignments = "insert into ledmark_budg_assig (id,number,d,tiplim,ifin,kbk_deb,kbk_kred,grid,fil_id) values ";
    const char* const dates[] = {"2024-01-01", "2024-01-15", "2024-04-01", "2024-07-10", "2024-10-01"};
    // Ids and numbers 1-5 take the five dates in turn. Only the first row gets tiplim 2; the other
    // four get 1.
    for (int n = 0; n < 5; ++n)
        assignments += FormatText("%s(%d,'%d','%s',%d,1,1,1,%s,1)", n ? "," : "", n + 1, n + 1, dates[n], n ? 1 : 2,
                                  (LPCTSTR)NullStr(grid));
    // Breakdowns of contracts 1-3 for codes 200000-209000, source 1.
    CString breakdowns = "insert into ledmark_budg_rassh (number,d,dogovor,grid,fil_id) values ";
    for (int contract = 1; contract <= 3; ++contract) {
        CString rows;
        for (int k = 0; k < 10; ++k) {
            // A row is the code, twelve monthly amounts of 100 + k, and two trailing fields of 1;
            // for k 3 that is 203000 followed by twelve 103s. Every contract gets the same ten
            // rows.
            CString row = FormatText("%d", (200 + k) * 1000);
            for (int m = 0; m < 12; ++m)
                row += GetDelimiter0() + FormatText("%d", 100 + k);
            rows += (k ? GetDelimiter() : CString()) + row + GetDelimiter0() + "1" + GetDelimiter0() + "1";
        }
        breakdowns += FormatText("%s('%d','2024-01-20',%d,%s,1)", contract > 1 ? "," : "", contract, contract,
                                 (LPCTSTR)NullStr(rows));
    }
    // The three deletes go in a single call ahead of every insert. Because && stops at the first
    // failure, a failed delete leaves nothing inserted.
    return ExecuteSql("delete from ledmark_provodki\ndelete from ledmark_budg_assig\ndelete from ledmark_budg_rassh")
        && ExecuteSql(codes) && ExecuteSql(assignments) && ExecuteSql(Postings().c_str()) && ExecuteSql(breakdowns);
}

// The obligations of 20 suppliers: assignments of 15 codes on KBK 1 and 2 (30
// groups); each supplier a contract with a breakdown for three of the groups,
// an invoice a month for each of them (720 manual operations) and, among
// them, 2,000 bank payment documents with their payment orders and postings.
bool FillObligations()
{
    // With supplier s = seq mod 20 and slot j = (seq div 20) mod 3, this gives g = (j + 3s) mod
    // 30, the same g the breakdown loop below gives, so suppliers 10-19 reuse the groups of
    // suppliers 0-9. Traced for seq 47: s 7, j 2, g 23, code 208000, KBK 2, organization 1008.
    const CString group = ("((" + BenchWholeDiv("seq", "20") + ") % 3 + (seq % 20) * 3) % 30").c_str();
    // The group's KBK, and a whole quotient of seq.
    const CString kbk = ("1 + " + BenchWholeDiv("g", "15")).c_str();
    // Wraps BenchWholeDiv on seq and BenchSeries from 0 so that the query text below stays short.
    auto div = [](const char* divisor) { return CString(BenchWholeDiv("seq", divisor).c_str()); };
    auto series = [](long last) { return CString(BenchSeries(0, last).c_str()); };
    // Payment date is day seq mod 365 of 2024. The payment order and the bank document with the
    // same seq get the same date.
    const CString day = BenchDayOfYear(2024, "seq % 365").c_str();
    // The invoice month is seq div 60 months after 5 January. So seq 0-59 give each supplier and
    // group exactly one January invoice, and the 720 invoices fill twelve months.
    const CString month = BenchMonthsAfter("'2024-01-05'", BenchWholeDiv("seq", "60")).c_str();
    // c separates the fields of a grid row and r ends the row. The bank document's grid is
    // assembled by concat inside the query, because its code, supplier, amount (500 + seq mod 3)
    // and KBK all depend on seq.
    const CString c = GetDelimiter0(), r = GetDelimiter();
    // Reference rows above id 1000 are replaced, so the 20 suppliers take ids 1001-1020 as
    // organization, counterparty and contract. The 30 assignment postings all share id 700000,
    // with npp 1-30 and a sum of 100000 each. ledmark_provodki itself is not cleared here, so
    // FillYear's delete must run first.
    CString sql =
        "delete from ledmark_bank_spis\ndelete from plpor\ndelete from ledmark_oper_by_hand\n"
        "delete from spr_contr where id>1000\ndelete from spr_org where id>1000\ndelete from spr_dogovora where id>1000\n"
        "insert into spr_org (id,name) select 1001+seq, concat('Поставщик ',seq) from " + series(19) + "\n"
        "insert into spr_contr (id,name,tip,id_tip) select 1001+seq, concat('Поставщик ',seq), 0, 1001+seq "
        "from " + series(19) + "\n"
        "insert into spr_dogovora (id,name,org,number,d,sd) select 1001+seq, concat('Договор ',seq), 1001+seq, "
        "concat('Д-',seq), '2024-01-10', '2024-12-31' from " + series(19) + "\n"
        // Assignments: group g is code 200000 + (g mod 15) * 1000 on KBK 1 + g div 15.
        "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,kbk_deb,kred0,kred1,kred2,kred3,kred_sb1,"
        "kbk_kred,s,fil_id) select 700000, seq+1, '2024-01-01', '1','503','01', 200 + seq % 15, "
        "(200 + seq % 15) * 1000, 1 + " + div("15") + ", '1','501','01', 200 + seq % 15, (200 + seq % 15) * 1000, "
        "1 + " + div("15") + ", 100000, 1 from " + series(29) + "\n";
    // Invoices: supplier s, its group j (0-2), month m.
    sql += "insert into ledmark_oper_by_hand (id,d,number,s,fil_id) select 710000+seq, " + month
           + ", concat('СФ-',seq), 1000, 1 from " + series(719) + "\n"
           "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,kbk_deb,kred0,kred1,kred2,kred3,kred_sb1,"
           "kred_sb2,kbk_kred,s,fil_id) select 710000+seq, 1, " + month + ", "
           "'1','401','20', 200 + g % 15, (200 + g % 15) * 1000, " + kbk + ", '1','302','34','730', 1001 + seq % 20, "
           "(200 + g % 15) * 1000, " + kbk + ", 1000 + seq % 7, 1 from (select seq, "
           + group + " as g from " + series(719) + ") q\n";
    // Payment orders and bank payment documents of one row each, with their postings.
    sql += "insert into plpor (npp,d,number,s,org) select 1+seq, " + day + ", " + SqlAsText("1000+seq")
           + ", 500, 1001 + seq % 20 from " + series(1999) + "\n"
           "insert into ledmark_bank_spis (id,number,d,grid,s,kred,fil_id) select 720000+seq, " + SqlAsText("seq")
           + ", " + day + ", concat((200 + g % 15) * 1000, '"
           + c + "130234830" + c + "', 1001 + seq % 20, '" + c + "', (200 + g % 15) * 1000, '" + c + "', 1001 + seq % 20, '"
           + c + "', 500 + seq % 3, '" + c + "Оплата" + c + "', 1+seq, '" + c + "', " + kbk + ", '" + c
           + "', " + kbk + ", '" + c + c + "1" + r + "'), 500, '130405000', 1 from (select seq, " + group
           + " as g from " + series(1999) + ") q\n"
             "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,kbk_deb,kred0,kred1,kred2,kred3,"
             "kred_sb1,kbk_kred,s,fil_id) select 720000+seq, 1, " + day + ", '1','302','34',"
             "'830', 1001 + seq % 20, (200 + g % 15) * 1000, " + kbk + ", '1','304','05', 200 + g % 15, "
             "(200 + g % 15) * 1000, " + kbk + ", 500 + seq % 3, 1 from (select seq, "
           + group + " as g from " + series(1999) + ") q";
    // Each supplier's breakdown: its three groups, 1,000 a month, source 1.
    CString breakdowns = "insert into ledmark_budg_rassh (number,d,dogovor,grid,fil_id) values ";
    for (int supplier = 0; supplier < 20; ++supplier) {
        CString rows;
        for (int j = 0; j < 3; ++j) {
            // For seq with seq mod 20 = supplier and (seq div 20) mod 3 = j, this equals the
            // query's group expression. So each supplier's breakdown covers exactly the groups its
            // invoices and payments post to.
            const int g = (j + supplier * 3) % 30;
            CString row = FormatText("%d", (200 + g % 15) * 1000);
            for (int m = 0; m < 12; ++m)
                row += c + "1000";
            // A row is the code, twelve months of 1000, source 1 and the group's KBK 1 + g / 15.
            // For supplier 7 and j 2, that is 208000, twelve 1000s, 1 and 2.
            rows += (j ? r : CString()) + row + c + "1" + c + FormatText("%d", 1 + g / 15);
        }
        // Contract number supplier + 1 and contract id 1001 + supplier match the ids the query
        // gave the contracts.
        breakdowns += FormatText("%s('%d','2024-01-20',%d,%s,1)", supplier ? "," : "", supplier + 1, 1001 + supplier,
                                 (LPCTSTR)NullStr(rows));
    }
    // These rows are added after FillYear's three breakdowns, because this function does not clear
    // ledmark_budg_rassh.
    return ExecuteSql(sql) && ExecuteSql(breakdowns);
}

} // namespace

const char* const kLboReportsTables = "ledmark_provodki, ledmark_budg_assig, ledmark_budg_rassh, spr_ekr, "
                                      "ledmark_oper_by_hand, ledmark_bank_spis, plpor, spr_org, spr_contr, spr_dogovora";

// Settling runs only when both fills have succeeded.
bool FillLboReportsYear()
{
    return FillYear() && FillObligations() && BenchSettle(kLboReportsTables);
}
