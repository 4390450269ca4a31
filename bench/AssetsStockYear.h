// The years of movements the materials and fixed-asset benchmarks read from,
// made by one generator over a table of the ten kinds' accounts; among them
// the year of stock movements the material benchmarks read their balances
// from: 200,000 postings of 2024 over items 1001-1050 ("Материал 1".."50") of
// persons 1-5 on 105.36.
#pragma once
#include <string>

// One of the ten kinds of posting of a year of movements (the kind k = 1..10
// of every ten postings): the debit's and the credit's synthetic account,
// analytic account and KOSGU as one code ("10536340"), or null for no side.
struct StockYearKind {
    const char* debit;
    const char* credit;
};

// Columns after a part of the insert and their values (as the select gives
// them, over seq, k and the columns of `StockYearRows::derived`).
struct StockYearColumns {
    const char* names;
    std::string values;
};

// A year of 200,000 postings of 2024 of source 1, four a document, day by day
// over the year, the kind of each posting k = 1 + seq % 10 taking its accounts
// from `kinds`; the analytic columns, the quantity, the sum and the rest are
// the benchmark's own. `derived` adds columns to the numbered rows
// ("..., <expression> as tn, <expression> as mat").
struct StockYearRows {
    const StockYearKind (&kinds)[10];
    StockYearColumns debit;  // after deb3
    StockYearColumns credit; // after kred3
    StockYearColumns rest;   // after the credit's
    std::string derived;
};
std::string StockYearInsert(const StockYearRows& rows);

// The insert of that year's 200,000 postings: of every ten six receipts of
// `items` items numbered from `firstItem` for persons 1-5 on 105.36, three
// issues of them to expenses, one cash posting (the item and person codes as
// texts, as the analytic columns keep them).
std::string StockYearPostings(int firstItem, int items);

// Replaces the postings with the year and adds the 50 items; false when a
// statement failed.
bool FillStockYear();
