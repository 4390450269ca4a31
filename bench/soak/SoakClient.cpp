#include "SoakClient.h"

#include "CPostingDocView.h"
#include "LedgerBenchProgram.h"
#include "SoakFormFill.h"
#include "SoakSentPostings.h"
#include "SoakTransfer.h"
#include "StatementCapture.h"

#include <appcore.h>
#include <ndbcore.h>

#include <QApplication>
#include <QDialog>

#include <atomic>
#include <chrono>
#include <thread>

using namespace nledmark;

namespace {

std::atomic<bool> g_connectionLost{false};
CString g_lastMessage;  // what the user was last told, for the log

void QuietReport(const DbErrorReport& report)
{
    if (report.kind == DbErrorKind::ConnectionLost)
        g_connectionLost = true;
    g_lastMessage = report.headline.IsEmpty() ? report.message : report.headline;
}

// The outcome of a call that answered `ok`, by what was reported meanwhile.
// A save whose connection broke where the server may have committed finds
// out on a new connection and says which; when the server did not come back
// it says that it is not known.
SoakOutcome OutcomeOf(bool ok)
{
    if (ok)
        return SoakOutcome::Committed;
    const bool unknown = g_lastMessage.Find("неизвестно") >= 0;
    return g_connectionLost || unknown ? SoakOutcome::Uncertain : SoakOutcome::Refused;
}

// The message boxes of a save, answered at once; the client logs their text.
class AnswerOk : public AfxModalDriver {
public:
    void run(AfxModalRequest& req) override
    {
        g_lastMessage = req.text;
        req.result = IDOK;
        if (req.widget)
            req.widget->done(IDOK);
    }
    void leftOpen(AfxModalRequest&) override {}
};

} // namespace

void InstallSoakReports()
{
    static AnswerOk answers;
    AfxSetModalDriver(&answers);
    SetDbErrorHook(QuietReport);
    appcore::ScriptHooks& hooks = appcore::GetScriptHooks();
    hooks.reportError = [](const std::string&) {};
    hooks.messageBox = [](const std::string& text, const std::string&, unsigned) {
        g_lastMessage = CString(QString::fromStdString(text));
        return appcore::kIdOk;
    };
    hooks.log = [](const std::string&) {};
}

SoakClient::SoakClient(const SoakChart& chart, SoakLogFile* log, int client, unsigned long long seed)
    : chart_(chart), log_(log), client_(client), seed_(seed)
{
}

bool SoakClient::WaitForServer(int seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (ExecuteString("select 1") != "1") {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

void SoakClient::Log(const SoakEvent& event)
{
    events_.push_back(event);
    if (unread_.kind) {
        unread_.event = events_.size() - 1;
        unreadEvents_.push_back(std::move(unread_));
        unread_ = Unread();
    } else if (log_ && !kept_) {
        log_->Write(event);
    }
}

// The form opened as the menu opens it (a stored document by its key), typed
// in and saved by its own Write; closed afterwards, as the user who saves
// one document closes it. What a save asks is answered by the client's
// answers: "OK" to every message, and so No to the offer of a new document.
// A ledger document's id (`docId`) is left to the caller, which knows what
// the save sent.
bool SoakClient::SaveThroughForm(const SoakKind& kind, const SoakDraft& draft, bool typed, long& realId,
                                 long& docId, CString& number)
{
    CView* view = nullptr;
    // A warehouse document is opened as a new form whose key and number the
    // storekeeper types (the fill), which loads the stored one.
    if (realId == -1 || kind.stock) {
        view = OpenLedgerForm(frame_, kind.form, kind.formKind);
    } else if (CHelpers::I_OpenDocument(realId, nullptr, kind.form, kind.formKind) == 1) {
        QApplication::processEvents();
        CMDIChildWnd* child = frame_->MDIGetActive();
        view = child ? child->GetActiveView() : nullptr;
    }
    bool saved = false;
    if (kind.stock) {
        // A warehouse form: its number and stored row as it shows them after
        // its save, its row's key standing for the document id.
        auto* form = dynamic_cast<CderivedFormview*>(view);
        saved = form && kind.fill(view, draft, typed) && form->Write(0) == 1;
        QApplication::processEvents();
        if (saved && !kind.stock->shown(view, realId, number))
            realId = 0;
        docId = saved ? realId : 0;
    } else {
        auto* form = dynamic_cast<CPostingDocView*>(view);
        saved = form && kind.fill(view, draft, typed) && form->Write(0) == 1;
        if (saved) {
            realId = form->GetRealId();
            const CString* written = static_cast<IStoredDocument*>(form)->Number();
            number = written ? *written : CString();
        }
    }
    // A refused save leaves the form as typed: the user closes it without
    // saving; and closes what the save showed besides (a new requisition's
    // printed page).
    for (int open = 0; open < 8; ++open) {
        CMDIChildWnd* child = frame_->MDIGetActive();
        if (!child)
            break;
        if (CView* shown = child->GetActiveView())
            if (CDocument* document = shown->GetDocument())
                document->SetModifiedFlag(FALSE);
        child->SendMessage(WM_CLOSE);
        // Deleted as the program's loop deletes it (a client saves hundreds).
        AfxReturnToEventLoop();
    }
    return saved;
}

// What a ledger form's save sent, into its event: the header's id (read back
// only when the save sent none, a stored document's update), its sum (the
// draft's when it sent none) and its postings.
void SoakClient::ReadSent(const SoakKind& kind, const CString& draftSum, const std::vector<std::string>& statements,
                          bool saved, SoakEvent& event)
{
    if (saved) {
        bool found = false;
        const long sentId = SoakSentColumn(statements, kind.table, "id", found).ToQString().toLong();
        event.docId = found && sentId > 0 ? sentId : StoredDocumentId(kind.table, event.realId);
    }
    bool sentSum = false;
    const CString sum = SoakSentColumn(statements, kind.table, "s", sentSum);
    event.sum = SoakDecimal(sentSum ? sum : draftSum, 2);
    event.postings = SoakSentPostings(statements);
}

void SoakClient::Finish()
{
    for (Unread& unread : unreadEvents_)
        ReadSent(*unread.kind, unread.draftSum, unread.statements, unread.saved, events_[unread.event]);
    unreadEvents_.clear();
    if (log_ && kept_)
        for (const SoakEvent& event : events_)
            log_->Write(event);
}

// As the form saves: one read cache for the checks and the statements, the
// checks, then the one transaction of the save.
SoakOutcome SoakClient::Save(const SoakKind& kind, SoakDraft& draft, bool checked, SoakEvent& event, long& realId)
{
    g_connectionLost = false;
    g_lastMessage.Empty();
    if (kind.fill && frame_) {
        long savedId = 0;
        CString number;
        // The sum and postings logged are those the form's save sent,
        // whatever rules made them: a cut save stored them whole or not at all.
        StatementCapture sent;
        const bool saved =
            SaveThroughForm(kind, draft, event.op == SoakOp::New && event.typed, realId, savedId, number);
        event.outcome = OutcomeOf(saved);
        if (saved)
            event.docId = savedId;
        event.number = saved ? number : draft.number;
        event.date = draft.date;
        event.branch = draft.branch;
        std::vector<std::string> statements = sent.statements();
        if (saved && kept_)
            kept_->push_back({statements, sent.marks()});
        event.realId = saved ? realId : event.realId;
        if (kind.stock) {
            // No postings and no sum: the lines as the storekeeper typed them.
            event.postings = SoakStockLinesText(draft);
        } else if (kept_) {
            // Read once the stream is over (Finish).
            unread_ = {&kind, draft.sum, std::move(statements), saved};
        } else {
            ReadSent(kind, draft.sum, statements, saved, event);
        }
        if (!saved)
            event.reason = g_lastMessage;
        return event.outcome;
    }
    CString reason;
    if (kind.stock) {
        // A warehouse document without windows: its record's save, after the
        // form's checks when asked.
        if (checked && !draft.check(reason)) {
            event.outcome = SoakOutcome::Refused;
        } else {
            CString number;
            const bool saved = kind.stock->store(draft, realId, number);
            event.outcome = OutcomeOf(saved);
            event.number = saved ? number : draft.number;
            if (saved)
                event.docId = realId;
        }
        if (event.outcome != SoakOutcome::Committed)
            event.number = draft.number;
        event.date = draft.date;
        event.branch = draft.branch;
        event.postings = SoakStockLinesText(draft);
        event.realId = event.outcome == SoakOutcome::Committed ? realId : event.realId;
        if (event.outcome != SoakOutcome::Committed)
            event.reason = reason.IsEmpty() ? g_lastMessage : reason;
        return event.outcome;
    }
    appcore::CScriptReadCache reads;
    if (checked && !draft.check(reason)) {
        // Nothing was sent; a check that lost the connection sent nothing either.
        event.outcome = SoakOutcome::Refused;
    } else {
        long savedId = 0;
        CString taken;
        const BOOL saved = SaveStoredDocument(*draft.record, realId, &savedId, &taken);
        event.outcome = OutcomeOf(saved != FALSE);
        if (saved)
            event.docId = savedId;
    }
    CString* number = draft.record->Number();
    event.number = number ? *number : CString();
    event.date = draft.date;
    event.branch = draft.branch;
    event.sum = SoakDecimal(draft.sum, 2);
    event.postings = SoakPostingsText(draft.postings(), draft.date, draft.branch);
    event.realId = event.outcome == SoakOutcome::Committed ? realId : event.realId;
    if (event.outcome != SoakOutcome::Committed)
        event.reason = reason.IsEmpty() ? g_lastMessage : reason;
    return event.outcome;
}

SoakOutcome SoakClient::SaveNew(const SoakKind& kind, int seq, bool refused, bool checked, bool typed)
{
    SoakRandom random(seed_, client_, seq, 1);
    SoakRequest request;
    request.tag = kind.stock && kind.stock->tagFormat ? FormatText(kind.stock->tagFormat, client_, seq)
                                                      : FormatText("Справка %d-%d", client_, seq);
    request.refused = refused;
    // A number typed on purpose may be any number already in use. A form
    // proposes its own number: the client asks for it only to type one, or to
    // save through the record class.
    const bool formProposes = kind.fill && frame_ && !typed;
    const CString proposal = formProposes ? CString() : kind.propose();
    if (typed)
        request.number = FormatText("%d", random.Between(1, std::max(1, proposal.ToQString().toInt())));
    else
        request.number = proposal;
    request.proposed = !typed;
    SoakDraft draft = kind.make(random, chart_, request);

    SoakEvent event;
    event.client = client_;
    event.op = SoakOp::New;
    event.kind = kind.name;
    event.tag = request.tag;
    event.typed = typed;
    long realId = -1;
    const SoakOutcome outcome = Save(kind, draft, checked, event, realId);
    Log(event);
    if (outcome == SoakOutcome::Committed)
        own_.push_back({&kind, event.tag, realId, event.docId, event.number, typed, true});
    return outcome;
}

SoakOutcome SoakClient::Resave(size_t index, int variant, bool refused)
{
    Own& doc = own_[index];
    SoakRandom random(seed_, client_, 1000000 + variant, 2);
    SoakRequest request;
    request.tag = doc.tag;
    request.number = doc.number;  // a stored document keeps its number
    request.refused = refused;
    SoakDraft draft = doc.kind->make(random, chart_, request);

    SoakEvent event;
    event.client = client_;
    event.op = SoakOp::Resave;
    event.kind = doc.kind->name;
    event.tag = doc.tag;
    event.realId = doc.realId;
    event.docId = doc.docId;
    event.typed = doc.typed;
    long realId = doc.realId;
    // A refused line reaches the save: the old postings are deleted and the
    // header updated before the refusal, which must take all of it back.
    const SoakOutcome outcome = Save(*doc.kind, draft, !refused, event, realId);
    event.realId = doc.realId;
    if (outcome == SoakOutcome::Committed)
        event.docId = event.docId ? event.docId : doc.docId;
    else
        event.docId = doc.docId;
    Log(event);
    if (outcome == SoakOutcome::Committed)
        doc.docId = event.docId;
    if (outcome == SoakOutcome::Uncertain)
        doc.live = false;
    return outcome;
}

SoakOutcome SoakClient::Delete(size_t index)
{
    Own& doc = own_[index];
    SoakRandom random(seed_, client_, 2000000, 3);
    SoakRequest request;
    request.tag = doc.tag;
    request.number = doc.number;
    SoakDraft draft = doc.kind->make(random, chart_, request);

    SoakEvent event;
    event.client = client_;
    event.op = SoakOp::Delete;
    event.kind = doc.kind->name;
    event.tag = doc.tag;
    event.realId = doc.realId;
    event.docId = doc.docId;
    event.number = doc.number;
    event.typed = doc.typed;
    g_connectionLost = false;
    g_lastMessage.Empty();
    event.outcome = OutcomeOf(doc.kind->stock ? doc.kind->stock->erase(draft)
                                              : DeleteStoredDocument(*draft.record, doc.realId) != FALSE);
    if (event.outcome != SoakOutcome::Committed)
        event.reason = g_lastMessage;
    Log(event);
    if (event.outcome != SoakOutcome::Refused)
        doc.live = false;
    return event.outcome;
}

SoakOutcome SoakClient::Transfer(const SoakKind& kind, int seq, bool refused)
{
    const int year = int(g_lYear);
    const int month = SoakTransferMonth(client_);
    SoakRandom random(seed_, client_, seq, 1);
    SoakEvent event;
    event.client = client_;
    event.op = transferred_ ? SoakOp::Resave : SoakOp::New;
    event.kind = kind.name;
    event.tag = SoakTransferTag(month, year);
    event.date = refused ? FormatText("15.06.%d", year + 1) : SoakDayOfYear(random);
    g_connectionLost = false;
    g_lastMessage.Empty();
    std::vector<std::string> statements;
    {
        StatementCapture sent;
        event.outcome = OutcomeOf(RunSoakTransfer(month, event.date));
        statements = sent.statements();
    }
    // The operation's sum, branch and postings as the script sent them; its
    // key, id and number, taken by the server, read back once it is stored.
    bool found = false;
    event.sum = SoakDecimal(SoakSentColumn(statements, kind.table, "s", found), 2);
    event.branch = SoakSentColumn(statements, kind.table, "fil_id", found).ToQString().toInt();
    event.postings = SoakSentPostings(statements);
    if (event.outcome == SoakOutcome::Committed) {
        bool read = false;
        for (int attempt = 0; !read && attempt < 3 && WaitForServer(120); ++attempt)
            read = ReadSoakTransfer(year, month, event.realId, event.docId, event.number);
        if (!read) {
            event.outcome = SoakOutcome::Uncertain;
            event.reason = "перенос записан, но не прочитан";
        }
    } else {
        event.reason = g_lastMessage;
    }
    Log(event);
    transferred_ = transferred_ || event.outcome != SoakOutcome::Refused;
    return event.outcome;
}

size_t SoakClient::LiveCount() const
{
    size_t n = 0;
    for (const Own& doc : own_)
        n += doc.live ? 1 : 0;
    return n;
}

size_t SoakClient::LiveIndex(size_t n) const
{
    for (size_t i = 0; i < own_.size(); ++i)
        if (own_[i].live && n-- == 0)
            return i;
    return own_.size();
}

int SoakClient::Run(int docs, bool mixed)
{
    const std::vector<SoakKind>& kinds = SoakKinds();
    int saved = 0;
    for (int seq = 1; seq <= docs; ++seq) {
        // Only the mixed stream meets a killed server; the plain one of the
        // rates sends nothing but the saves.
        if (mixed && !WaitForServer(120))
            break;
        SoakRandom random(seed_, client_, seq, 0);
        const SoakKind& kind = kinds[random.Below((int)kinds.size())];
        const bool refused = mixed && random.Chance(0.1);
        const bool checked = !refused || random.Chance(0.5);
        // A warehouse number typed loads the document stored under it: a new
        // one takes the next free number.
        const bool typed = mixed && random.Chance(0.1) && !kind.stock;
        // The plain stream of the rates, measured against raw inserts of the
        // ledger's headers and postings, saves no warehouse document.
        if (!mixed && kind.stock)
            continue;
        if (kind.transfer) {
            // The plain stream of the rates, and a client without a month of
            // its own, transfer nothing.
            if (mixed && SoakTransferMonth(client_))
                Transfer(kind, seq, refused);
            continue;
        }
        saved += SaveNew(kind, seq, refused, checked, typed) == SoakOutcome::Committed ? 1 : 0;
        if (!mixed)
            continue;
        if (random.Chance(0.25) && LiveCount() > 0 && WaitForServer(120))
            Resave(LiveIndex(random.Below((int)LiveCount())), seq, random.Chance(0.1));
        if (random.Chance(0.06) && LiveCount() > 0 && WaitForServer(120))
            Delete(LiveIndex(random.Below((int)LiveCount())));
    }
    return saved;
}
