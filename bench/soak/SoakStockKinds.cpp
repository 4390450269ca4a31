// The warehouse's receipt and requisition as the soak types them into their
// forms: materials 1-5 received (1-9 a line) into or issued (1-3 a line) from the stock of department
// 1-3 under statement 1, on a day of the working month; a receipt from
// organisation 1 whose supplier's document number is the document's tag, a
// requisition to employee 51 for a cabinet whose code is the tag (the client
// adds the cabinet to its book first, as a storekeeper would). A refused
// receipt has a fraction of a material kept in whole units; a refused
// requisition asks for more than any stock holds. The day and department of a
// document follow from its tag, so a re-save types the same key.
//
// This file speaks to the warehouse's forms by their own control ids, and so
// includes none of the ledger's.
#include "SoakKinds.h"

#include "../../warehouse/res/resource.h"
#include "CPrixodView.h"
#include "CRashodView.h"

#include <gridbase.h>
#include <ndbcore.h>

#include <QApplication>
#include <QDate>
#include <QStringList>

#include <algorithm>

using nstovan::CPrixodRecord;
using nstovan::CPrixodView;
using nstovan::CRashodRecord;
using nstovan::CRashodView;

namespace {

const char* const kStatement = "1";
const char* const kSupplier = "1";   // an organisation of the demo
const char* const kReceiver = "51";  // an employee of the warehouse's demo
// A material kept in whole units: a fraction of it is refused.
const char* const kWholeMaterial = "5";
const char* const kRefusedReceiptQuantity = "1.5";
// More than any stock of the run holds.
const char* const kRefusedIssueQuantity = "100000";

// A hash of the tag that is the same in every process (Qt's is seeded).
unsigned TagHash(const CString& tag)
{
    unsigned hash = 2166136261u;
    for (const char c : tag.ToQString().toUtf8()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// A draft of 1-20 lines of materials 1-5, `most` at most of each, its day
// and department from its tag; a refused one carries `refused` at a random place.
SoakDraft StockDraft(SoakRandom& random, const SoakRequest& request, int most, const std::vector<CString>& refused)
{
    SoakDraft draft;
    const unsigned hash = TagHash(request.tag);
    const QDate first(int(g_lYear), int(g_lMonth), 1);
    draft.date = CString(first.addDays(hash % unsigned(first.daysInMonth())).toString(QStringLiteral("dd.MM.yyyy")));
    draft.branch = int(1 + (hash / 31) % 3);
    draft.tag = request.tag;
    draft.number = request.number;
    const int count = random.Between(1, 20);
    for (int n = 0; n < count; ++n)
        draft.cells.push_back({FormatText("%d", random.Between(1, 5)), FormatText("%d", random.Between(1, most))});
    if (request.refused)
        draft.cells.insert(draft.cells.begin() + random.Below(count + 1), refused);
    draft.check = [](CString&) { return true; };
    draft.postings = [] { return std::vector<nledmark::CPostingLine>(); };
    return draft;
}

CString ProposeNothing()
{
    return CString();  // the save takes the next free number
}

// The lines typed afresh into a form's grid: code and quantity.
void TypeLines(CCellwork& grid, int codeColumn, int quantityColumn, const SoakDraft& draft)
{
    grid.SetNRows(0);
    grid.SetNRows(long(draft.cells.size()) + 1);
    for (size_t n = 0; n < draft.cells.size(); ++n) {
        grid.SetCellValue(codeColumn, long(n), draft.cells[n][0]);
        grid.SetCellValue(quantityColumn, long(n), draft.cells[n][1]);
    }
    grid.SetFocus();
    QApplication::processEvents(QEventLoop::AllEvents, 500);
}

// --- the receipt ---

CString ReceiptColumns()
{
    return "real_id,real_id as id," + SqlAsText("npp") + " as number," + SqlAsText("d")
           + " as d,null as s,prd as fil_id,ndoc as tag,"
           + SqlConcat({SqlAsText("d"), "'/'", SqlAsText("prd"), "'/'", SqlAsText("nv")}) + " as scope";
}

SoakDraft MakeReceipt(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    SoakDraft draft = StockDraft(random, request, 9, {kWholeMaterial, kRefusedReceiptQuantity});
    // Without the form, its check of whole units is the refused line's mark.
    draft.check = [cells = draft.cells](CString& reason) {
        for (const std::vector<CString>& line : cells)
            if (line[1] == kRefusedReceiptQuantity) {
                reason = "Материал учитывается в целых единицах";
                return false;
            }
        return true;
    };
    return draft;
}

CPrixodRecord ReceiptOf(const SoakDraft& draft)
{
    CPrixodRecord r;
    r.date = draft.date;
    r.prd = FormatText("%d", draft.branch);
    r.nv = kStatement;
    r.npp = draft.number;
    r.ndoc = draft.tag;
    r.org = kSupplier;
    for (const std::vector<CString>& line : draft.cells)
        r.lines.push_back({line[0], "", "", "", line[1], ""});
    return r;
}

bool FillReceipt(CView* view, const SoakDraft& draft, bool)
{
    auto* form = dynamic_cast<CPrixodView*>(view);
    if (!form)
        return false;
    // The key first: a stored receipt's number loads it, and its version.
    form->SetDlgItemText(IDC_DATE, draft.date);
    form->SetDlgItemText(IDC_PRD, FormatText("%d", draft.branch));
    form->SetDlgItemText(IDC_NV, kStatement);
    form->SetDlgItemText(IDC_NPP, draft.number);
    form->SetDlgItemText(IDC_TN, "");
    form->SetDlgItemText(IDC_ORG, kSupplier);
    form->SetDlgItemText(IDC_NDOC, draft.tag);
    TypeLines(form->m_grid, 1, 5, draft);
    return true;
}

bool StoreReceipt(const SoakDraft& draft, long& realId, CString& number)
{
    CPrixodRecord r = ReceiptOf(draft);
    if (!r.npp.IsEmpty()) {
        CPrixodRecord opened = r;
        if (!opened.Load())
            return false;
        r.stored = opened.stored;
    }
    if (!r.Save())
        return false;
    realId = r.stored.realId;
    number = r.npp;
    return true;
}

bool ShownReceipt(CView* view, long& realId, CString& number)
{
    auto* form = dynamic_cast<CPrixodView*>(view);
    if (!form)
        return false;
    const CPrixodRecord shown = form->Fields();
    realId = shown.stored.realId;
    number = shown.npp;
    return true;
}

bool EraseReceipt(const SoakDraft& draft)
{
    return ReceiptOf(draft).Delete() != FALSE;
}

// --- the requisition ---

CString RequisitionColumns()
{
    return "real_id,real_id as id," + SqlAsText("ntreb") + " as number," + SqlAsText("d")
           + " as d,null as s,prd as fil_id,kab as tag,"
           + SqlConcat({SqlAsText(SqlYear("d")), "'/'", SqlAsText(SqlMonth("d")), "'/'", SqlAsText("prd")})
           + " as scope";
}

SoakDraft MakeRequisition(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    return StockDraft(random, request, 3, {FormatText("%d", random.Between(1, 5)), kRefusedIssueQuantity});
}

CRashodRecord RequisitionOf(const SoakDraft& draft)
{
    CRashodRecord r;
    r.ntreb = draft.number;
    r.date = draft.date;
    r.prd = FormatText("%d", draft.branch);
    r.nv = kStatement;
    r.kab = draft.tag;
    r.tn = kReceiver;
    for (const std::vector<CString>& line : draft.cells)
        r.lines.push_back({line[0], "", "", line[1], ""});
    return r;
}

// The cabinet the tag names, in its book: a storekeeper adds a new cabinet
// before issuing to it. False when it could not be read or written.
bool CabinetOfTag(const CString& tag)
{
    const CString code = NullStr(tag);
    const long long known = ExecuteCount(FormatText("select count(*) from kab where id=%s", code));
    return known > 0
           || (known == 0 && ExecuteSql(FormatText("insert into kab (id,name) values (%s,%s)", code,
                                                   NullStr(FormatText("Кабинет %s", tag)))));
}

bool FillRequisition(CView* view, const SoakDraft& draft, bool)
{
    auto* form = dynamic_cast<CRashodView*>(view);
    if (!form || !CabinetOfTag(draft.tag))
        return false;
    // The department and date first, so that a stored number loads that
    // department's requisition.
    form->SetDlgItemText(IDC_PRD, FormatText("%d", draft.branch));
    form->SetDlgItemText(IDC_DATE, draft.date);
    form->SetDlgItemText(IDC_NTREB, draft.number);
    form->SetDlgItemText(IDC_DATE, draft.date);
    form->SetDlgItemText(IDC_NV, kStatement);
    form->SetDlgItemText(IDC_ORG, "");
    form->SetDlgItemText(IDC_TN, kReceiver);
    form->SetDlgItemText(IDC_KAB, draft.tag);
    TypeLines(form->m_grid, 1, 4, draft);
    return true;
}

bool StoreRequisition(const SoakDraft& draft, long& realId, CString& number)
{
    if (!CabinetOfTag(draft.tag))
        return false;
    CRashodRecord r = RequisitionOf(draft);
    if (!r.ntreb.IsEmpty()) {
        CRashodRecord opened = r;
        if (opened.Load() == CRashodRecord::Found::Failed)
            return false;
        r.stored = opened.stored;
    }
    long shortLine = -1;
    bool created = false;
    if (!r.Save(shortLine, created))
        return false;
    realId = r.stored.realId;
    number = r.ntreb;
    return true;
}

bool ShownRequisition(CView* view, long& realId, CString& number)
{
    auto* form = dynamic_cast<CRashodView*>(view);
    if (!form)
        return false;
    const CRashodRecord shown = form->Fields();
    realId = shown.stored.realId;
    number = shown.ntreb;
    return true;
}

bool EraseRequisition(const SoakDraft& draft)
{
    return RequisitionOf(draft).Delete() != FALSE;
}

const SoakStockKind kReceipt{"stovan_prx1", "l.d=h.d and l.prd=h.prd and l.nv=h.nv and l.npp=h.npp", false, nullptr,
                             StoreReceipt, ShownReceipt, EraseReceipt};
const SoakStockKind kRequisition{"stovan_rsx1", "l.d=h.d and l.prd=h.prd and l.ntreb=h.ntreb", true, "Т%d-%d",
                                 StoreRequisition, ShownRequisition, EraseRequisition};

} // namespace

CString SoakStockLinesText(const SoakDraft& draft)
{
    std::vector<std::pair<long, double>> lines;
    for (const std::vector<CString>& line : draft.cells)
        lines.push_back({line[0].ToQString().toLong(), line[1].ToQString().toDouble()});
    std::sort(lines.begin(), lines.end());
    QStringList parts;
    for (const auto& [material, quantity] : lines)
        parts << QStringLiteral("%1:%2").arg(material).arg(quantity, 0, 'f', 3);
    return CString(parts.join(';'));
}

bool WriteSoakStock(int year, int month)
{
    const CString day = FormatText("'%04d-%02d-01'", year, month);
    return ExecuteSql(FormatText(
        "delete from stovan_prx1 where d=%s and nv=1 and npp=900\n"
        "delete from stovan_prx0 where d=%s and nv=1 and npp=900\n"
        "insert into stovan_prx0 (d,prd,nv,npp,ndoc,org) select %s,id,1,900,'Остатки',1 from spr_stovan_prd "
        "where id in (1,2,3)\n"
        "insert into stovan_prx1 (d,prd,nv,npp,id,kol) select %s,p.id,1,900,m.id,30 from spr_stovan_prd p "
        "cross join spr_stovan_mat m where p.id in (1,2,3) and m.id in (1,2,3,4,5)",
        day, day, day, day));
}

SoakKind SoakStockReceiptKind()
{
    SoakKind kind{"stock-receipt", CPrixodRecord::kTable, ReceiptColumns, ProposeNothing, MakeReceipt, "Stovan",
                  FillReceipt};
    kind.stock = &kReceipt;
    return kind;
}

SoakKind SoakRequisitionKind()
{
    SoakKind kind{"requisition", CRashodRecord::kTable, RequisitionColumns, ProposeNothing, MakeRequisition, "rashod",
                  FillRequisition};
    kind.stock = &kRequisition;
    return kind;
}
