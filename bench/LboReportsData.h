// The data of the reports on limits of budget obligations: a year of
// 200,000 postings (limits, obligations, financing and cash expenses on 50
// KOSGU codes and two KBKs) with the year's and quarters' assignments and
// the breakdowns of three contracts, and the obligations of 20 suppliers
// (their contracts, breakdowns, invoices, bank payment documents and payment
// orders) in database 2024.
#pragma once

// Every table the fill writes, settled at its end (BenchSettle), so that
// the server's autovacuum does not come to one of them in the middle of the
// rounds.
extern const char* const kLboReportsTables;

bool FillLboReportsYear();
