// The kinds of document a save soak client saves: one row per kind, each with
// a function that builds a random document of that kind through its own
// record class and one that types it into the kind's form, which saves it.
// A document kind that joins the run adds its row here and the two
// functions; the client, the conductor and the checker take every kind from
// this table.
#pragma once
#include "SoakChart.h"
#include "SoakOwnRows.h"
#include "StoredDocument.h"

#include <functional>
#include <memory>

class CView;

// What a client asks of a kind for one save.
struct SoakRequest {
    CString tag;            // the header text that names the document in the run
    CString number;         // the number to save under
    bool proposed = false;  // the number is the one the form proposed
    bool refused = false;   // one line that the posting rules refuse
};

// A document ready to save through SaveStoredDocument, or to type into its
// form: the header's date, branch, text and sum, the lines' cells as the
// user types them (a kind whose record holds its lines itself leaves them
// empty).
struct SoakDraft {
    std::unique_ptr<nledmark::IStoredDocument> record;
    CString date;  // dd.mm.yyyy
    int branch = 1;
    CString sum;   // the header's sum
    CString tag;
    CString number;  // typed only when the user types one
    std::vector<std::vector<CString>> cells;
    bool refused = false;  // the request's refusal, where the fill types it outside the lines
    // The checks the form makes before its save; false: refused, nothing
    // sent, with the form's message in `reason` ("" when a script told it).
    // Only a save through the record class asks them (a form checks itself).
    std::function<bool(CString& reason)> check;
    // The postings a whole save writes, in their order (after the check);
    // a save through a form logs the postings it sent instead.
    std::function<std::vector<nledmark::CPostingLine>()> postings;
};

struct SoakStockKind;

struct SoakKind {
    const char* name;
    const char* table;  // the header table
    // The header row as the checker compares it: real_id, id, number, d (as
    // the server gives a date as text: yyyy-mm-dd), s, fil_id and tag, each
    // under that name, in words every server takes.
    CString (*headerColumns)();
    // The number the form proposes for a new document.
    CString (*propose)();
    // A random document of the kind in the working year.
    SoakDraft (*make)(SoakRandom& random, const SoakChart& chart, const SoakRequest& request);
    // The kind's form (its document name, as the menu opens it) and how the
    // user fills it from a draft: the header's fields and the lines typed
    // in, the number only when the user types one (else the form's proposal
    // stands). A kind without a form row (null) is saved through its record
    // class.
    const char* form = nullptr;
    bool (*fill)(CView* view, const SoakDraft& draft, bool typedNumber) = nullptr;
    int formKind = 0;  // the kind the menu opens the form in (the waybill of materials: 1)
    // The header rows of the kind where they are not all of its table's: a
    // derived table over it (the manual operations without the payroll's
    // transfers, the transfers alone), named after the kind.
    const char* rows = nullptr;
    // The kind whose numbers this kind's documents share (the transfers take
    // the manual operations' numbers of their year); null: its own.
    const char* numbers = nullptr;
    // The payroll's posting transfer (SoakTransfer.h): written by the
    // payroll's script, not typed in; a month's next transfer replaces it,
    // nothing deletes it. `make`, `fill` and `propose` are unused.
    bool transfer = false;
    // A document of the warehouse (SoakStockKinds.cpp): lines in a table of
    // their own and no postings; null for the ledger's documents.
    const SoakStockKind* stock = nullptr;
    // The rows a ledger document keeps beside its header and postings, which
    // the checker compares with what its form was given; null: none.
    const SoakOwnRows* own = nullptr;
    // A document that posts nothing (its lines are what it keeps): the
    // checker asks no postings of its headers.
    bool unposted = false;
    // A document whose save may find nothing to post and is stored all the
    // same (a transfer from a sender who holds nothing): the checker asks no
    // postings of a header whose logged save sent none.
    bool mayPostNothing = false;
};

// The header columns of a ledger document's table (SoakKind::headerColumns).
CString SoakLedgerHeaderColumns();

// What the checker and the client know of a warehouse kind beyond the row of
// every kind. Its header's real_id stands for the document id; its lines are
// compared as "material:quantity" texts in material and quantity order; the
// department is its branch. Its header columns add "scope": what its number
// is unique within (day, department and statement; or month and department).
struct SoakStockKind {
    const char* lines;  // the lines' table
    // The condition that joins a line `l` to its header `h`.
    const char* join;
    // Lines that take stock away (the requisition) rather than bring it.
    bool issue;
    // The tag's format (client, sequence), where the field that carries it is
    // short; null: the run's usual tag.
    const char* tagFormat;
    // Saved through the record class, without windows (as the form's save
    // does after its checks): the real_id and number it got.
    bool (*store)(const SoakDraft& draft, long& realId, CString& number);
    // Read back from the form after its save: the real_id and number it shows.
    bool (*shown)(CView* view, long& realId, CString& number);
    // Deleted through the record class (`draft.number` the stored number).
    bool (*erase)(const SoakDraft& draft);
};

// The lines of a warehouse draft as the checker reads them back.
CString SoakStockLinesText(const SoakDraft& draft);

// The opening stock of the run: 100 of each of the soak's materials in each
// department under statement 1, received on the first of `month` (a receipt
// of its own per department, numbered 900); false when a statement failed.
bool WriteSoakStock(int year, int month);

// The run's own holdings of the documents that move or write off what a
// responsible person holds (SoakAssetMoveKinds.cpp): materials of employees
// 11 and 12, fixed-asset cards of employees 13 and 14, large cards of
// employee 4 and the cook's foods, posted on the first day of `year` under an
// id taken before the run; false when a statement failed.
bool WriteSoakLedgerHoldings(int year);
// Whether `key` of reference table `table` belongs to those holdings: a card
// the transfers or write-offs take, or a person whose holdings a transfer
// moves whole or whose cards are written off. The other kinds post none of
// them, so no write-off or transfer is refused for what another kind did.
bool SoakHoldingsOwn(const CString& table, const CString& key);

SoakKind SoakStockReceiptKind();
SoakKind SoakRequisitionKind();
const std::vector<SoakKind>& SoakKinds();
const SoakKind* FindSoakKind(const CString& name);
