// The cash payment sheet's statements and its page. A sheet pays either the
// month's net pay (accruals up to 200 less deductions above 200, only the
// employees whose net is above zero) or, with a pay code, that code's amounts.
// The code reaches SQL only as a checked whole number; the lists' keys only as
// whole numbers too.
#pragma once
#include "afx.h"

#include <QByteArray>

#include <vector>

namespace npaymar {

// What a sheet or a list reads: the month, the pay code ("" for the net pay)
// and the filter over the employees and sheets, "and tn.prd=1 and
// paymar_NUz.nv=2 and tn.kat=3" or the lists' conditions one after another.
struct PaySheetQuery {
    long year = 0;
    long month = 0;
    CString code;
    CString filter;
};

// The departments, sheets and categories of the month, each list narrowed by
// the conditions of the lists above it ("prd", "nv", "kat" and "name").
CString PaySheetDepartmentsSql(const PaySheetQuery& q);
CString PaySheetSheetsSql(const PaySheetQuery& q);
CString PaySheetCategoriesSql(const PaySheetQuery& q);

// The sheet's total ("str") and its rows ("tn", "fio", "s"), one row per
// employee: in code mode the sum of all his rows of the code, so the rows add
// up to the total.
CString PaySheetTotalSql(const PaySheetQuery& q);
CString PaySheetRowsSql(const PaySheetQuery& q);

// The filter of one department, sheet and category; "" when a key is no
// whole number.
CString PaySheetCombination(const CString& department, const CString& sheet, const CString& category);

// An amount as the sheet prints it: groups of three digits parted by a
// blank, a point and two decimals ("12 345.60").
CString SheetAmount(double amount);

struct PaySheetRow {
    long tn = 0;
    CString fio;
    double amount = 0;
};

// The names a sheet is made out to, each already joined by ", ".
struct PaySheetNames {
    CString departments;
    CString sheets;
    CString categories;
};

// The sheet's page after its head, from the upper block to the signature
// lines. `complete` false when the rows were cut short by a database error:
// the rows read are followed by the incomplete mark, and neither the total
// nor the sum in words nor the signature lines are printed, so nobody pays
// from it as from a whole sheet. The page's UTF-8.
QByteArray PaySheetBody(double total, const PaySheetNames& names, const std::vector<PaySheetRow>& rows, bool complete);

// The report window's title: "Пл. ведомость на з/пл: " and the names.
CString PaySheetTitle(const PaySheetNames& names);

class PayrollPage;

// Reads the sheet and writes it into `page`, which it starts: 1 written, 0
// nothing to pay (or the total could not be read, which is reported), and
// no page begun; -1 the page could not be made (said).
int WritePaySheet(PayrollPage& page, const PaySheetQuery& q, const PaySheetNames& names);

} // namespace npaymar
