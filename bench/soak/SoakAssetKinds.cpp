// The documents of materials and fixed assets as the soak types them into
// their forms: goods received from supplier 1 (130234730 with its three
// values) onto the stock account 110536340 of a responsible person or handed
// from one person to another, so that no save takes more stock than there
// is; assets bought from the cards of the demo; for a refused save a value
// the accounts require left out.
#include "SoakFormFill.h"
#include "SoakLog.h"

#include "CMatPrixRecord.h"
#include "CMatPrixView.h"
#include "CMaterialsSpisRecord.h"
#include "CMaterialsSpisView.h"
#include "COsNaklRecord.h"
#include "COsNaklView.h"
#include "COsPokupRecord.h"
#include "COsPokupView.h"
#include "PostingBench.h"
#include "res/resource.h"

#include <gridbase.h>
#include <ledmark.h>
#include <ndbcore.h>

#include <set>

using namespace nledmark;

namespace {

// The demo's materials (spr_stovan_mat) and the cards of branch 1 (spr_osn_sr).
const char* const kItems[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
const char* const kCards[] = {"1", "2", "3", "6", "7", "8", "9", "101", "102", "103"};

// The refused line of a kind is marked by this quantity; its fill leaves the
// supplier's values out for it.
const char* const kRefusedQuantity = "7.77";

// A draft of lines made by `line`, its refused line one of them, marked.
SoakDraft MarkedDraft(std::unique_ptr<IStoredDocument> record, SoakRandom& random, const SoakRequest& request,
                      std::vector<CString> (*line)(SoakRandom&))
{
    std::vector<CString> refused = line(random);
    refused.back() = kRefusedQuantity;
    return SoakCellDraft(std::move(record), random, request, line, refused);
}

bool Refused(const SoakDraft& draft)
{
    for (const std::vector<CString>& line : draft.cells)
        if (line.back() == kRefusedQuantity)
            return true;
    return false;
}

// Lines of the waybill: item, name, asked, released, price, sum (and the
// refusal's mark last).
std::vector<CString> WaybillLine(SoakRandom& random)
{
    std::vector<CString> cells(kOsNaklColumns + 1);
    cells[ON_ITEM] = kItems[random.Below(8)];
    cells[ON_ASKED] = FormatText("%d", random.Between(1, 9));
    cells[ON_RELEASED] = cells[ON_ASKED];
    cells[ON_PRICE] = SoakAmount(random.Between(100, 99999));
    cells[ON_SUM] = SoakAmount(SoakKopecks(cells[ON_PRICE]) * cells[ON_ASKED].ToQString().toLongLong());
    return cells;
}

CString ProposeWaybill()
{
    return GL_NextNumber(COsNaklRecord(1).HeaderTable(), 0);
}

SoakDraft MakeWaybill(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    SoakDraft draft = MarkedDraft(std::make_unique<COsNaklRecord>(1), random, request, WaybillLine);
    draft.sum = SoakColumnSum(draft, ON_SUM);
    return draft;
}

// Posted, the goods handed from person 3 to person 4 (the sender's side is
// posted with the amounts negated, so no save takes stock); refused without
// the recipient.
bool FillWaybill(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<COsNaklView*>(view);
    if (!form)
        return false;
    const bool refused = Refused(draft);
    SoakTypeHeader(form, draft, typedNumber);
    form->SetDlgItemText(IDC_ON_ICN, "Поступление от поставщика");
    form->SetDlgItemText(IDC_ON_NOTE, draft.tag);
    form->CheckDlgButton(IDC_ON_NO_POSTING, BST_UNCHECKED);
    form->SetDlgItemText(IDC_ON_DEBIT, "110536340");
    form->SetDlgItemText(IDC_ON_DEBIT_SB2, refused ? "" : "4");
    form->SetDlgItemText(IDC_ON_CREDIT, "110536340");
    form->SetDlgItemText(IDC_ON_CREDIT_SB2, "3");
    form->SetDlgItemText(IDC_ON_KBK_DEBIT, "2");
    form->SetDlgItemText(IDC_ON_KBK_CREDIT, "2");
    SoakTypeLinesWithoutMark(form->m_grid, draft);
    return true;
}

// Lines of the waybill of fixed assets: a card of the demo, one of it, its price.
std::vector<CString> AssetWaybillLine(SoakRandom& random)
{
    static const char* const cards[] = {"2", "3", "6"};
    std::vector<CString> cells(kOsNaklColumns + 1);
    cells[ON_ITEM] = cards[random.Below(3)];
    cells[ON_ASKED] = "1";
    cells[ON_RELEASED] = "1";
    cells[ON_PRICE] = SoakAmount(random.Between(100, 99999));
    cells[ON_SUM] = cells[ON_PRICE];
    return cells;
}

CString ProposeAssetWaybill()
{
    return GL_NextNumber(COsNaklRecord(0).HeaderTable(), 0);
}

SoakDraft MakeAssetWaybill(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    SoakDraft draft = MarkedDraft(std::make_unique<COsNaklRecord>(0), random, request, AssetWaybillLine);
    draft.sum = SoakColumnSum(draft, ON_SUM);
    return draft;
}

// Posted, the assets handed from person 4 to person 3 (machines onto
// equipment); refused without the recipient.
bool FillAssetWaybill(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<COsNaklView*>(view);
    if (!form)
        return false;
    const bool refused = Refused(draft);
    SoakTypeHeader(form, draft, typedNumber);
    form->SetDlgItemText(IDC_ON_ICN, "Передача основных средств");
    form->SetDlgItemText(IDC_ON_NOTE, draft.tag);
    form->CheckDlgButton(IDC_ON_NO_POSTING, BST_UNCHECKED);
    form->SetDlgItemText(IDC_ON_DEBIT, "110136310");
    form->SetDlgItemText(IDC_ON_DEBIT_SB2, refused ? "" : "3");
    form->SetDlgItemText(IDC_ON_DEBIT_SB3, "3");
    form->SetDlgItemText(IDC_ON_CREDIT, "110134310");
    form->SetDlgItemText(IDC_ON_CREDIT_SB2, "4");
    form->SetDlgItemText(IDC_ON_CREDIT_SB3, "1");
    form->SetDlgItemText(IDC_ON_KBK_DEBIT, "2");
    form->SetDlgItemText(IDC_ON_KBK_CREDIT, "2");
    SoakTypeLinesWithoutMark(form->m_grid, draft);
    return true;
}

// Lines of the materials receipt: item, quantity, sum (and the refusal's mark).
std::vector<CString> ReceiptLine(SoakRandom& random)
{
    std::vector<CString> cells(MP_COLUMNS + 1);
    cells[MP_ITEM] = kItems[random.Below(8)];
    cells[MP_KOL] = FormatText("%d", random.Between(1, 9));
    cells[MP_SUM] = SoakRandomAmount(random);
    return cells;
}

CString ProposeMaterialsReceipt()
{
    return GL_NextNumber(CMatPrixRecord().HeaderTable(), 0);
}

SoakDraft MakeMaterialsReceipt(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    SoakDraft draft = MarkedDraft(std::make_unique<CMatPrixRecord>(), random, request, ReceiptLine);
    draft.sum = SoakColumnSum(draft, MP_SUM);
    return draft;
}

// Received onto the stock of person 1, without 106 and 501.
bool FillMaterialsReceipt(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<CMatPrixView*>(view);
    if (!form)
        return false;
    const bool refused = Refused(draft);
    SoakTypeHeader(form, draft, typedNumber);
    form->SetDlgItemText(IDC_SET_TN, "1");
    form->SetDlgItemText(IDC_MP_NOTE, draft.tag);
    form->SetDlgItemText(IDC_MP_DEBIT, "110536340");
    form->SetDlgItemText(IDC_MP_CREDIT, "130234730");
    form->SetDlgItemText(IDC_MP_SB1, refused ? "" : "1");
    form->SetDlgItemText(IDC_MP_SB2, refused ? "" : "340000");
    form->SetDlgItemText(IDC_MP_SB3, refused ? "" : "2");
    form->CheckDlgButton(IDC_MP_B106, BST_UNCHECKED);
    form->CheckDlgButton(IDC_MP_B501, BST_UNCHECKED);
    SoakTypeLinesWithoutMark(form->m_grid, draft);
    return true;
}

// Lines of the write-off: an item, one or two of it, written off by the
// economic code of materials; the refused line names a recipient who is no
// employee.
std::vector<CString> WriteOffLine(SoakRandom& random)
{
    std::vector<CString> cells(MS_COLUMNS);
    cells[MS_ITEM] = kItems[random.Below(8)];
    cells[MS_KOL] = FormatText("%d", random.Between(1, 2));
    cells[MS_EKR] = "340000";
    return cells;
}

CString ProposeWriteOff()
{
    return GL_NextNumber(CMaterialsSpisRecord().HeaderTable(), 0);
}

SoakDraft MakeWriteOff(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    std::vector<CString> refused = WriteOffLine(random);
    refused[MS_WHOM] = "77";
    return SoakCellDraft(std::make_unique<CMaterialsSpisRecord>(), random, request, WriteOffLine, refused);
}

// Person 1's stock on 105.36.440 written off to department 3 (where there is none, the posting
// rules refuse the line for a balance below what it takes).
bool FillWriteOff(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<CMaterialsSpisView*>(view);
    if (!form)
        return false;
    SoakTypeHeader(form, draft, typedNumber);
    form->SetDlgItemText(IDC_MS_DEBIT, "140101272");
    form->SetDlgItemText(IDC_MS_CREDIT, "110536440");
    form->SetDlgItemText(IDC_SET_TN, "1");
    form->SetDlgItemText(IDC_MS_SB2, "3");
    form->SetDlgItemText(IDC_MS_NOTE, draft.tag);
    SoakTypeLines(form->m_grid, draft);
    return true;
}

// Lines of the purchase: a card (its name, quantity, price and code filled
// from it) and the refusal's mark.
std::vector<CString> PurchaseLine(SoakRandom& random)
{
    std::vector<CString> cells(OP_COLUMNS + 1);
    cells[OP_ASSET] = kCards[random.Below(10)];
    return cells;
}

CString ProposePurchase()
{
    return GL_NextNumber(COsPokupRecord::kTable, 0);
}

SoakDraft MakePurchase(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    return MarkedDraft(std::make_unique<COsPokupRecord>(), random, request, PurchaseLine);
}

// Bought from supplier 4 through 106.01 (its KBK 2), each card's row filled
// from the card, depreciation onto 140101180.
bool FillPurchase(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<COsPokupView*>(view);
    if (!form)
        return false;
    const bool refused = Refused(draft);
    SoakTypeHeader(form, draft, typedNumber);
    form->SetDlgItemText(IDC_OP_NOTE, draft.tag);
    form->SetDlgItemText(IDC_OP_CREDIT, "130219730");
    form->SetDlgItemText(IDC_OP_SB1, refused ? "" : "4");
    form->SetDlgItemText(IDC_OP_SB3, refused ? "" : "5");
    form->SetDlgItemText(IDC_OP_KBK, "2");
    form->CheckDlgButton(IDC_OP_B106, BST_CHECKED);
    form->CheckDlgButton(IDC_OP_B501, BST_UNCHECKED);
    form->m_grid.SetNRows(0);
    form->m_grid.SetNRows(long(draft.cells.size()) + 1);
    for (size_t n = 0; n < draft.cells.size(); ++n) {
        form->m_grid.SetCellValue(OP_ASSET, long(n), draft.cells[n][OP_ASSET]);
        form->FillRow(long(n), TRUE);
        form->m_grid.SetCellValue(OP_IZNOS_SCH, long(n), "140101180");
    }
    SettleScreen(form->m_grid);
    return true;
}

// The receipt's lines (item, quantity, sum) and its row in the
// received-invoice book, which the client always asks for.
const std::vector<int> kReceiptLinePlaces = {-1, 3, 2};
const std::vector<int> kInvoicePlaces = {-1, -1, 2};

// The lines (item, quantity, sum) of the headers of `table` after `after`,
// kept in the table of its name and "1".
bool ReadMaterialLines(const CString& table, long after, std::map<long, std::vector<std::vector<CString>>>& lines)
{
    return SoakReadRows(FormatText("select h.real_id,%s,%s,%s from %s h join %s1 l on l.real_id=h.real_id where "
                                   "h.real_id>%ld",
                                   SqlAsText("l.id"), SqlAsText("l.kol"), SqlAsText("l.s"), table, table, after),
                        lines);
}

// The draft's material lines as ReadMaterialLines reads them, as one text.
CString TypedMaterialLines(const SoakDraft& draft)
{
    std::vector<std::vector<CString>> lines;
    for (const std::vector<CString>& line : draft.cells)
        lines.push_back({line[MP_ITEM], line[MP_KOL], line[MP_SUM]});
    return SoakRowsText(lines, kReceiptLinePlaces);
}

bool StoredReceiptRows(long after, std::map<long, CString>& texts)
{
    std::map<long, std::vector<std::vector<CString>>> lines, invoices;
    if (!ReadMaterialLines(CMatPrixRecord::TableOf(kMatReceipt), after, lines)
        || !SoakReadInvoiceRows("ledmark_mat_prix", after, invoices))
        return false;
    std::set<long> keys;
    for (const auto& entry : lines)
        keys.insert(entry.first);
    for (const auto& entry : invoices)
        keys.insert(entry.first);
    for (long key : keys)
        texts[key] = SoakSectionsText({{"lines", SoakRowsText(lines[key], kReceiptLinePlaces)},
                                       {"invoice", SoakRowsText(invoices[key], kInvoicePlaces)}});
    return true;
}

CString TypedReceiptRows(const SoakDraft& draft, const SoakEvent& event)
{
    return SoakSectionsText({{"lines", TypedMaterialLines(draft)},
                             {"invoice", SoakRowsText({SoakInvoiceRow(event)}, kInvoicePlaces)}});
}

const SoakOwnRows kReceiptRows = {StoredReceiptRows, TypedReceiptRows, "ledmark_mat_prix1",
                                  "l.real_id=h.real_id"};

// The write-off's lines (item and quantity; their sums are the stock's).
const std::vector<int> kWriteOffPlaces = {-1, 3};

bool StoredWriteOffRows(long after, std::map<long, CString>& texts)
{
    std::map<long, std::vector<std::vector<CString>>> lines;
    if (!SoakReadRows(FormatText("select h.real_id,%s,%s from ledmark_mat_spis h join ledmark_mat_spis1 l on "
                                 "l.real_id=h.real_id where h.real_id>%ld",
                                 SqlAsText("l.id"), SqlAsText("l.kol"), after),
                      lines))
        return false;
    for (auto& [key, rows] : lines)
        texts[key] = SoakSectionsText({{"lines", SoakRowsText(rows, kWriteOffPlaces)}});
    return true;
}

CString TypedWriteOffRows(const SoakDraft& draft, const SoakEvent&)
{
    std::vector<std::vector<CString>> lines;
    for (const std::vector<CString>& line : draft.cells)
        lines.push_back({line[MS_ITEM], line[MS_KOL]});
    return SoakSectionsText({{"lines", SoakRowsText(lines, kWriteOffPlaces)}});
}

const SoakOwnRows kWriteOffRows = {StoredWriteOffRows, TypedWriteOffRows, "ledmark_mat_spis1",
                                   "l.real_id=h.real_id"};

// The purchase's row in the received-invoice book (its cards' lines stay in
// the header's grid).
bool StoredPurchaseRows(long after, std::map<long, CString>& texts)
{
    std::map<long, std::vector<std::vector<CString>>> invoices;
    if (!SoakReadInvoiceRows(COsPokupRecord::kTable, after, invoices))
        return false;
    for (auto& [key, rows] : invoices)
        texts[key] = SoakSectionsText({{"invoice", SoakRowsText(rows, kInvoicePlaces)}});
    return true;
}

CString TypedPurchaseRows(const SoakDraft&, const SoakEvent& event)
{
    return SoakSectionsText({{"invoice", SoakRowsText({SoakInvoiceRow(event)}, kInvoicePlaces)}});
}

const SoakOwnRows kPurchaseRows = {StoredPurchaseRows, TypedPurchaseRows};

// The opening balances of materials: the stock of employee 11 or 12 (the
// holders the transfers move between), refused for a person the staff does
// not have.
CString ProposeOpening()
{
    return GL_NextNumber(CMatPrixRecord(kMatOpening).HeaderTable(), 0);
}

SoakDraft MakeOpening(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    SoakDraft draft = SoakHeaderRefusedDraft(std::make_unique<CMatPrixRecord>(kMatOpening), random, request,
                                             ReceiptLine);
    draft.sum = SoakColumnSum(draft, MP_SUM);
    // The holder, kept in the refusal's mark of the first line.
    draft.cells.front().back() = random.Chance(0.5) ? "11" : "12";
    return draft;
}

// Onto the stock account 105.36.340, against the balance-entry account the
// form proposes for it.
bool FillOpening(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<CMatPrixView*>(view);
    if (!form)
        return false;
    SoakTypeHeader(form, draft, typedNumber);
    form->SetDlgItemText(IDC_SET_TN, draft.refused ? CString("999999") : draft.cells.front().back());
    form->SetDlgItemText(IDC_MP_NOTE, draft.tag);
    form->SetDlgItemText(IDC_MP_DEBIT, "110536340");
    SoakTypeLinesWithoutMark(form->m_grid, draft);
    return true;
}

bool StoredOpeningRows(long after, std::map<long, CString>& texts)
{
    std::map<long, std::vector<std::vector<CString>>> lines;
    if (!ReadMaterialLines(CMatPrixRecord::TableOf(kMatOpening), after, lines))
        return false;
    for (auto& [key, rows] : lines)
        texts[key] = SoakSectionsText({{"lines", SoakRowsText(rows, kReceiptLinePlaces)}});
    return true;
}

CString TypedOpeningRows(const SoakDraft& draft, const SoakEvent&)
{
    return SoakSectionsText({{"lines", TypedMaterialLines(draft)}});
}

const SoakOwnRows kOpeningRows = {StoredOpeningRows, TypedOpeningRows, "ledmark_mat_prix_01", "l.real_id=h.real_id"};

} // namespace

SoakKind SoakWaybillKind()
{
    SoakKind kind{"waybill", "ledmark_mat_nakl", SoakLedgerHeaderColumns, ProposeWaybill, MakeWaybill, "Накладная по МЗ",
                  FillWaybill};
    kind.formKind = 1;
    return kind;
}

SoakKind SoakAssetWaybillKind()
{
    return {"asset-waybill", "ledmark_os_nakl", SoakLedgerHeaderColumns, ProposeAssetWaybill, MakeAssetWaybill,
            "Накладная по ОС", FillAssetWaybill};
}

SoakKind SoakMaterialsReceiptKind()
{
    SoakKind kind{"materials-receipt", "ledmark_mat_prix", SoakLedgerHeaderColumns, ProposeMaterialsReceipt,
                  MakeMaterialsReceipt, "пост.мат.", FillMaterialsReceipt};
    kind.own = &kReceiptRows;
    return kind;
}

SoakKind SoakMaterialsWriteOffKind()
{
    SoakKind kind{"materials-write-off", "ledmark_mat_spis", SoakLedgerHeaderColumns, ProposeWriteOff, MakeWriteOff,
                  "спис.мат.", FillWriteOff};
    kind.own = &kWriteOffRows;
    return kind;
}

SoakKind SoakAssetPurchaseKind()
{
    SoakKind kind{"asset-purchase", COsPokupRecord::kTable, SoakLedgerHeaderColumns, ProposePurchase, MakePurchase,
                  "Поступл.ОС", FillPurchase};
    kind.own = &kPurchaseRows;
    return kind;
}

SoakKind SoakMaterialsOpeningKind()
{
    SoakKind kind{"materials-opening", "ledmark_mat_prix_0", SoakLedgerHeaderColumns, ProposeOpening, MakeOpening,
                  "нач.ост.МЗ", FillOpening};
    kind.formKind = kMatOpening;
    kind.own = &kOpeningRows;
    return kind;
}
