// The monthly parents' fee accrual of a kindergarten of 500 children through
// its form: the debtors fill (every child with a teacher and a fee) and the
// save as the user asks for it (the form's checks, the children's
// counterparties, the posting test of every row, then the header and one
// posting per child as one transaction), against the same header row and 500
// posting inserts sent through plain unixODBC in one transaction, side by
// side in one run (for information); and the save against its own
// statements, captured and replayed raw on one plain connection (target
// <= 1.5), with the number of statements it sends for 10 children and for 500
// (they must not grow with the children).
//
//   build/bin/ledger_rod_nuch_bench [--server mariadb|postgresql] [--dir D] [--port P] [--rounds N]
//
// It starts (or reuses) the local server of tools/localdb in D on port P and
// works in a fresh database "vornal_ledger_rod_bench" with the schema of
// db/mysql, whose children it replaces by 500 of its own.
#include "BenchProcess.h"
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "CRodFeeRecord.h"
#include "CRodNuchView.h"
#include "ChildrenBook.h"
#include "LedgerBenchProgram.h"
#include "PostingBench.h"
#include "RawOdbcInsert.h"
#include "SaveYardsticks.h"
#include "StatementCapture.h"
#include "res/resource.h"

#include <appcore.h>
#include <ledmark.h>
#include <ndbcore.h>

#include <QApplication>
#include <chrono>
#include <cstdio>

namespace {

using namespace nledmark;

constexpr int kChildren = 500;
const char* const kDate = "15.03.2024";

// 500 children of four teachers (the demo employees 2 to 5) with their
// counterparty rows.
bool FillChildren()
{
    return ExecuteSql(FormatText("delete from spr_contr where tip=3\n"
                                 "delete from spr_deti\n"
                                 "insert into spr_deti (id,name,s,tnp) select seq,concat('Ребенок № ',seq),"
                                 "1900+(seq %% 5)*300,2+(seq %% 4) from %s\n"
                                 "insert into spr_contr (name,tip,id_tip) select name,3,id from spr_deti",
                                 BenchSeries(1, kChildren).c_str()))
           != 0;
}

CRodFeeRecord Header()
{
    CRodFeeRecord r("ledmark_rod_nuch", false);
    r.date = kDate;
    r.number = "1";
    r.debit = "220503560";
    r.credit = "240101130";
    r.icn = "Начисление родительской платы";
    return r;
}

// The debtors as the fill reads them.
std::vector<CDebtor> Debtors()
{
    std::vector<CDebtor> debtors;
    ForEachDebtor(kDate, [&](const CDebtor& d) { debtors.push_back(d); });
    return debtors;
}

// The postings of the debtors, each child's counterparty found.
std::vector<CPostingLine> Postings(const CRodFeeRecord& r, const std::vector<CDebtor>& debtors)
{
    std::vector<CString> codes;
    for (const CDebtor& d : debtors)
        codes.push_back(d.code);
    const std::map<CString, CString> counterparties = ChildCounterparties(codes);
    std::vector<CPostingLine> lines;
    for (const CDebtor& d : debtors) {
        CPostingLine p;
        p.debit = r.debit;
        p.debit1 = counterparties.at(d.code);
        p.debit2 = d.teacher;
        p.credit = r.credit;
        p.amount = d.fee;
        lines.push_back(p);
    }
    return lines;
}


// The save asks nothing: any message is a fault of the run, printed.
class PrintMessages : public AfxModalDriver {
public:
    void run(AfxModalRequest& req) override
    {
        std::fprintf(stderr, "told: %s\n", req.text.GetString());
        req.result = IDNO;
    }
    void leftOpen(AfxModalRequest&) override {}
};

// Beside the yardsticks, the debtors' fill.
struct Rounds : SaveRounds {
    std::vector<double> fill;
};

const char* const kClear = "delete from ledmark_rod_nuch\ndelete from ledmark_provodki";

// A new accrual's form with its header typed and the first `children` of the
// debtors typed into its rows as its fill lists them.
CRodNuchView* FilledForm(CMDIFrameWnd* frame, const std::vector<CDebtor>& debtors, int children)
{
    auto* view = dynamic_cast<CRodNuchView*>(OpenLedgerForm(frame, "нач.род.платы"));
    if (!view || int(debtors.size()) < children)
        return nullptr;
    view->SetDlgItemText(IDC_ROD_DATE, kDate);
    view->SetDlgItemText(IDC_NUMBER, "1");
    view->SetDlgItemText(IDC_ROD_DEBIT, "220503560");
    view->SetDlgItemText(IDC_ROD_CREDIT, "240101130");
    view->SetDlgItemText(IDC_ROD_CONTENT, "Начисление родительской платы");
    TypeGridRows(view->m_grid, children, [&](int n) {
        const CDebtor& d = debtors[size_t(n)];
        std::vector<CString> cells(ROD_COLUMNS);
        cells[ROD_CODE] = d.code;
        cells[ROD_NAME] = d.name;
        cells[ROD_TEACHER] = d.teacher;
        cells[ROD_FEE] = d.fee;
        cells[ROD_SUM] = d.fee;
        return cells;
    });
    SettleScreen(view->m_grid);
    return view;
}

// The statements the save of a new accrual of `children` children sends; none
// when it failed.
std::vector<std::string> SentBySave(CMDIFrameWnd* frame, int children)
{
    ExecuteSql(kClear);
    CRodNuchView* view = FilledForm(frame, Debtors(), children);
    if (!view)
        return {};
    return StatementsSentBy([&] {
        const bool saved = view->Write(0) == 1;
        QApplication::processEvents();
        return saved;
    });
}

// One round: the fill and the save of a new accrual in a form of its own (a
// save closes its form), its statements replayed, the raw inserts.
bool MeasureRound(CMDIFrameWnd* frame, Rounds& r, const std::string& raw, const std::vector<std::string>& statements)
{
    ExecuteSql(kClear);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<CDebtor> debtors = Debtors();
    r.fill.push_back(SecondsSince(start));
    CRodNuchView* view = FilledForm(frame, debtors, kChildren);
    if (!view)
        return false;
    bool ok = true;
    std::vector<std::string> sent;
    r.save.push_back(TimedFormWrite(view, sent, ok));
    r.whole.push_back(LastSaveWithItsAnswer());
    const long long postings = ExecuteCount("select count(*) from ledmark_provodki");
    if (!ok || postings != kChildren) {
        std::fprintf(stderr, "the save failed (%lld postings)\n", postings);
        return false;
    }
    r.sent = sent.size();
    return MeasureSaveYardsticks(r, raw, sent, statements, kClear);
}

} // namespace

int main(int argc, char** argv)
{
    BenchProcess process(argc, argv);
    const BenchOptions options = ParseBenchOptions(process.qt().arguments(), 9, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_ledger_rod_bench"))
        || !StartBenchScripts(QStringLiteral(VORNAL_BIN_DIR "/vornal.cfa")) || !FillChildren())
        return 1;
    CMDIFrameWnd* frame = StartLedgerProgram(2024);
    if (!frame)
        return 1;
    ExecuteSql("delete from system_const where name='system_actual_date'");

    // The raw run sends the same header row and the statements the posting
    // script makes for the rows, one per call.
    CRodFeeRecord prototype = Header();
    prototype.postings = Postings(prototype, Debtors());
    const std::vector<std::string> statements =
        RawDocumentStatements(prototype.HeaderInsertSql(900000), 900000, kDate, 1, prototype.postings);
    const std::string raw = BenchConnectionString();

    PrintMessages answers;
    AfxSetModalDriver(&answers);
    Rounds r;
    const std::size_t sentForTen = SentBySave(frame, 10).size();
    bool ok = sentForTen > 0;
    for (int round = 0; round < options.rounds && ok; ++round)
        ok = MeasureRound(frame, r, raw, statements);
    AfxSetModalDriver(nullptr);
    if (!ok) {
        std::fprintf(stderr, "the accrual failed\n");
        return 1;
    }
    const double fill = Median(r.fill);
    std::printf("parents' fee accrual for %d children, median of %d rounds\n", kChildren, options.rounds);
    std::printf("  debtors fill:                            %8.2f ms\n", fill * 1000);
    std::printf("  ratio fill and save / raw (inserts):     %8.3f\n", (fill + Median(r.save)) / Median(r.raw));
    const bool met =
        PrintSaveRounds(r, "save through the form:", FormatText("header + %d inserts:", kChildren), sentForTen, 10,
                        kChildren);
    EndLedgerProgram(frame);
    return met ? 0 : 2;
}
