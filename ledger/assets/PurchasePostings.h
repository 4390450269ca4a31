// The postings of a purchase of material values or fixed assets from a
// supplier, shared by the materials receipt and the fixed-asset purchase:
// the line's own posting (or its pair through the capital investments
// 106.01), the pair of the budget obligation through 501.03 and 502.01, the
// VAT on what was bought, and the row of the received-invoice book that the
// purchase may write.
//
// Everything the user must be told is settled before the save's transaction
// opens: the pair's missing economic code or KOSGU code stops the save there,
// and the book row's counterparty is looked up before the question is
// answered; inside the transaction only statements run.
#pragma once
#include "CChartFacts.h"
#include "PostingLines.h"

#include <map>
#include <utility>
#include <vector>

namespace nledmark {

// The supplier's side of a purchase: its account with its analytic values as
// the header holds them.
struct CSupplierSide {
    CString account;
    CString values[3];
};

enum class PairOutcome501 { Made, EmptyContract, NoEkr, UnknownDebitTail, UnknownCreditTail };

struct CBudgetPair501 {
    PairOutcome501 outcome = PairOutcome501::EmptyContract;
    CPostingLine posting;
    CString message;  // why the save stops (NoEkr and the unknown tails)
};

// The supplier of one purchase as its lines' postings take it. The lines
// share the supplier and differ in their economic code, amount, KBK and
// department: which of the supplier's dimensions keep economic codes and
// contracts is asked of the chart once, and the pair through 501.03 and
// 502.01 once per economic code, not again for every line.
class CPurchaseSupplier {
public:
    CPurchaseSupplier(CChartFacts& chart, const CSupplierSide& side);
    const CSupplierSide& Side() const { return m_side; }

    // The supplier's analytic values with the line's economic code, when it
    // has one, in the dimensions whose book holds economic codes.
    void Values(const CString& ekr, CString values[3]);

    // The line's own postings: debit `stock` (with its analytic values in
    // `line.debit1..3`) from the supplier's side, or with `through106` the
    // pair "debit 106.01 (KOSGU 310), credit supplier" and "debit stock,
    // credit 106.01 (KOSGU 410)", the investment account taking the stock
    // account's source digit. `line` holds the debit with its values, the
    // amount, the quantity and the KBKs; the supplier's side takes `ekr` as
    // Values does.
    void AppendOwnPostings(const CPostingLine& line, const CString& ekr, bool through106,
                           std::vector<CPostingLine>& out);

    // The pair "debit 501.03, credit 502.01" of a purchase line: the economic
    // code is the supplier's analytic value whose book holds economic codes,
    // else the line's; the contract is the supplier's value whose book holds
    // contracts, empty when the account keeps none. A contract dimension left
    // empty gives no pair (EmptyContract), which is no fault. Where the chart
    // gives 501.03 or 502.01 a dimension of departments, it takes
    // `department` (the responsible person's), so the pair is not refused for
    // want of one.
    CBudgetPair501 Pair(const CString& stock, const CString& lineEkr, const CString& amount,
                        const CString& kbkDebit, const CString& kbkCredit, const CString& department);

    // The accounts a line's stock account names by its source digit (its
    // first character): the investments 106.01 with KOSGU 310 and 410, and
    // the obligations 502.01. Made once per digit, not for every line.
    struct BySource {
        CString investmentsIn, investmentsOut, obligations;
    };
    const BySource& OfSource(const CString& stock);

private:
    // Which of the supplier's dimensions keep economic codes and contracts.
    void ReadDimensions();

    // A pair as formed for one obligations account and economic code, before
    // the line's amount, KBKs and department go in.
    struct Formed {
        CBudgetPair501 pair;
        bool takesDepartment[4] = {false, false, false, false};  // debit 2, 3, credit 2, 3
    };
    const Formed& FormedPair(const CString& obligations, const CString& ekr, const CString& contract);

    CChartFacts& m_chart;
    CSupplierSide m_side;
    bool m_dimensionsRead = false;
    bool m_keepsEkr[3] = {false, false, false};
    int m_ekrDimension = 0;       // the first dimension (1..3) keeping economic codes, 0 for none
    int m_contractDimension = 0;  // the first keeping contracts, 0 for none
    std::map<std::pair<CString, CString>, Formed> m_pairs;  // by obligations account and economic code
    std::map<CString, BySource> m_bySource;                 // by the stock account's first character
};

// The VAT on what was bought: debit 210.01 (KOSGU 560) of the supplier's
// source with the supplier's first analytic value, credit the supplier.
CPostingLine PurchaseVat(const CSupplierSide& supplier, const CString& amount, const char* note,
                         const CString& kbkDebit, const CString& kbkCredit);

// The row of the received-invoice book a purchase writes.
struct CReceivedInvoiceRow {
    long realId = 0;     // the purchase's stored row (sfp_id), 0 for none
    CString note;        // txt
    CString date;        // dd.mm.yyyy: date_sf and d
    int counterpartyDimension = 0;  // the sb column of the counterparty (1..3)
    CString counterparty;           // its code
    CString counterpartyName;       // icn
    CString account;     // sch_kred
    CString number;
    CString sum;         // "." as decimal point
    int branch = 1;
};

// The dimension (1..3) of the account that keeps counterparties (spr_contr),
// 0 for none; the message the purchase shows when there is none.
int CounterpartyDimension(CChartFacts& chart, const CString& account);
CString NoCounterpartyMessage(const CString& account);

// Writes the row inside the save's transaction: the stored one when it still
// exists, else a new one. The key of the written row, 0 when nothing could be
// written (a failed statement, or an insert that gave no key).
long WriteReceivedInvoice(const CReceivedInvoiceRow& row);

// The book row a purchase asked for, written in the save's transaction
// after the purchase's header row `realId` of `table`, which then names the
// row's key (sfp_id), also given to `invoiceId`. Nothing when `write` is
// false. FALSE stops the save; `unwritten` says the book row itself could
// not be written, which the form tells once the transaction is over.
BOOL WritePurchaseInvoice(const CString& table, long realId, bool write, CReceivedInvoiceRow& invoice,
                          long& invoiceId, bool& unwritten);

} // namespace nledmark
