// The documents of materials and fixed assets as the soak types them into
// their forms: goods received from supplier 1 (130234730 with its three
// values) onto the stock account 110536340 of a responsible person or handed
// from one person to another, so that no save takes more stock than there
// is; assets bought from the cards of the demo; for a refused save a value
// the accounts require left out.
#include "SoakFormFill.h"

#include "CMatPrixRecord.h"
#include "CMatPrixView.h"
#include "COsNaklRecord.h"
#include "COsNaklView.h"
#include "COsPokupRecord.h"
#include "COsPokupView.h"
#include "PostingBench.h"
#include "res/resource.h"

#include <gridbase.h>
#include <ledmark.h>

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

} // namespace

SoakKind SoakWaybillKind()
{
    SoakKind kind{"waybill", "ledmark_mat_nakl", SoakLedgerHeaderColumns, ProposeWaybill, MakeWaybill, "Накладная по МЗ",
                  FillWaybill};
    kind.formKind = 1;
    return kind;
}

SoakKind SoakMaterialsReceiptKind()
{
    return {"materials-receipt", "ledmark_mat_prix", SoakLedgerHeaderColumns, ProposeMaterialsReceipt, MakeMaterialsReceipt,
            "пост.мат.", FillMaterialsReceipt};
}

SoakKind SoakAssetPurchaseKind()
{
    return {"asset-purchase", COsPokupRecord::kTable, SoakLedgerHeaderColumns, ProposePurchase, MakePurchase, "Поступл.ОС",
            FillPurchase};
}
