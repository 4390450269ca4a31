#include "SoakClient.h"

#include "CPostingDocView.h"
#include "DocumentActions.h"
#include "DocumentVersions.h"
#include "LedgerBenchProgram.h"
#include "SoakFormFill.h"
#include "SoakSentPostings.h"
#include "SoakTransfer.h"
#include "StatementCapture.h"

#include <appcore.h>
#include <gridbase.h>
#include <ndbcore.h>

#include <QAbstractButton>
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
// "OK" to every message, so No to a question, but Yes to the questions the
// clerk means to answer so: the received-invoice book's row a purchase
// offers, and a delete.
class AnswerOk : public AfxModalDriver {
public:
    void run(AfxModalRequest& req) override
    {
        for (const char* question : {"книге счет-фактур полученных", "Удалить этот документ"})
            if (req.text.Find(question) >= 0 && req.widget && Click(req.widget, IDYES))
                return;
        g_lastMessage = req.text;
        req.result = IDOK;
        if (req.widget)
            req.widget->done(IDOK);
    }
    void leftOpen(AfxModalRequest&) override {}

private:
    // The box's button of answer `id` clicked, as the clerk clicks it.
    static bool Click(QDialog* box, int id)
    {
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
            if (button->property("afx_id").toInt() == id) {
                button->click();
                return true;
            }
        return false;
    }
};

// The client that made a document, from its tag ("Справка 3-17": 3); 0 for
// a tag of another form.
int OwnerOf(const CString& tag)
{
    const QString text = tag.ToQString();
    const qsizetype space = text.lastIndexOf(QLatin1Char(' ')), dash = text.indexOf(QLatin1Char('-'), space);
    return space < 0 || dash < 0 ? 0 : text.mid(space + 1, dash - space - 1).toInt();
}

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

// The form as the menu opens it (`realId` -1), or a stored document's by its
// key; null when it did not open (a document another client deleted).
CView* SoakClient::OpenForm(const SoakKind& kind, long realId)
{
    // A warehouse document is opened as a new form whose key and number the
    // storekeeper types (the fill), which loads the stored one.
    if (realId == -1 || kind.stock)
        return OpenLedgerForm(frame_, kind.form, kind.formKind);
    if (CHelpers::I_OpenDocument(realId, nullptr, kind.form, kind.formKind) != 1)
        return nullptr;
    QApplication::processEvents();
    CMDIChildWnd* child = frame_->MDIGetActive();
    return child ? child->GetActiveView() : nullptr;
}

// A stored ledger document's form opened by its key, as the clerk opens it
// from the journal, with the version of the row it loaded in `event`; null
// (and the clerk told so, unless the program told why) when it did not open.
CDocumentView* SoakClient::OpenStored(const SoakKind& kind, long realId, SoakEvent& event)
{
    auto* form = dynamic_cast<CDocumentView*>(OpenForm(kind, realId));
    if (form)
        event.loaded = appcore::LoadedVersion(form->GetDocument());
    else if (g_lastMessage.IsEmpty())
        g_lastMessage = "форма документа не открылась";
    return form;
}

// The event of a save or delete of a stored document, by its key.
SoakEvent SoakClient::StoredEvent(SoakOp op, const SoakKind& kind, const CString& tag, long realId, long docId,
                                  bool typed, int owner) const
{
    SoakEvent event;
    event.client = client_;
    event.op = op;
    event.kind = kind.name;
    event.tag = tag;
    event.realId = realId;
    event.docId = docId;
    event.typed = typed;
    event.owner = owner;
    return event;
}

// The key and number of the kind's row stored under `tag` (tags are unique in
// a run); false when it cannot be read.
bool SoakClient::StoredByTag(const SoakKind& kind, const CString& tag, long& realId, CString& number)
{
    bool found = false;
    ForEachRow(FormatText("select real_id,number from (select %s from %s) s where tag='%s'", kind.headerColumns(),
                          kind.rows ? kind.rows : kind.table, tag),
               [&](_RecordsetPtr& r) {
                   realId = SafeArayToString(r->GetCollect("real_id")).ToQString().toLong();
                   number = SafeArayToString(r->GetCollect("number"));
                   found = true;
               });
    return found;
}

// Closes what is open, as the user who saved one document closes it: a form
// whose save was refused unsaved, and what the save showed besides (a new
// requisition's printed page, the received-invoice book's row).
void SoakClient::CloseForms()
{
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
    held_ = nullptr;
}

// The form opened as the menu opens it (a stored document by its key), typed
// in and saved by its own Write. What a save asks is answered by the client's
// answers (AnswerOk). A ledger document's id (`docId`) is left to the caller,
// which knows what the save sent. The versions of a stored ledger document
// go into `event`: the one its form loaded and the one the save wrote. A
// stored ledger document whose save was cut where it is not known whether it
// was written stays open (`held_`), for the clerk to save it again
// (SaveAgain); every other form is closed afterwards.
bool SoakClient::SaveThroughForm(const SoakKind& kind, const SoakDraft& draft, bool typed, long& realId,
                                 long& docId, CString& number, SoakEvent& event)
{
    bool saved = false;
    if (kind.stock) {
        CView* view = OpenForm(kind, realId);
        // A warehouse form: its number and stored row as it shows them after
        // its save, its row's key standing for the document id.
        auto* form = dynamic_cast<CderivedFormview*>(view);
        saved = form && kind.fill(view, draft, typed) && form->Write(0) == 1;
        QApplication::processEvents();
        if (saved && !kind.stock->shown(view, realId, number))
            realId = 0;
        docId = saved ? realId : 0;
    } else {
        const bool stored = realId != -1;
        auto* form = dynamic_cast<CPostingDocView*>(stored ? OpenStored(kind, realId, event) : OpenForm(kind, realId));
        if (!form && g_lastMessage.IsEmpty())
            g_lastMessage = "форма документа не открылась";
        saved = form && kind.fill(form, draft, typed) && form->Write(0) == 1;
        if (saved && form->GetRealId() == -1) {
            // A form that starts the next document once it stored a new one
            // (the contract breakdown) shows that one's key and number: the
            // stored row is found by its tag.
            if (!StoredByTag(kind, draft.tag, realId, number))
                realId = 0;
        } else if (saved) {
            realId = form->GetRealId();
            const CString* written = static_cast<IStoredDocument*>(form)->Number();
            number = written ? *written : CString();
            event.written = appcore::LoadedVersion(form->GetDocument());
        } else if (form && stored && OutcomeOf(false) == SoakOutcome::Uncertain) {
            held_ = form;
            return false;
        }
    }
    CloseForms();
    return saved;
}

// The form of a save told "not known" saved again by its own Write, as it
// stands (the version it loaded kept): over another client's change the
// save is refused; it is logged as a re-save of its own.
void SoakClient::SaveAgain(const SoakKind& kind, const SoakDraft& draft, const SoakEvent& cut)
{
    CPostingDocView* form = held_;
    if (!form || !WaitForServer(120)) {
        CloseForms();
        return;
    }
    SoakEvent event = cut;
    event.reason.Empty();
    event.written = 0;
    g_connectionLost = false;
    g_lastMessage.Empty();
    event.loaded = appcore::LoadedVersion(form->GetDocument());
    StatementCapture sent;
    const bool saved = form->Write(0) == 1;
    event.outcome = OutcomeOf(saved);
    if (saved)
        event.written = appcore::LoadedVersion(form->GetDocument());
    CloseForms();
    ReadSent(kind, draft.sum, sent.statements(), saved, event);
    if (kind.own)
        event.lines = kind.own->typed(draft, event);
    if (!saved)
        event.reason = g_lastMessage;
    Log(event);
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
            SaveThroughForm(kind, draft, event.op == SoakOp::New && event.typed, realId, savedId, number, event);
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
        // The rows beside the header as the form was given them, under the
        // number the save logged.
        if (kind.own)
            event.lines = kind.own->typed(draft, event);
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
    event.owner = client_;
    Log(event);
    if (outcome == SoakOutcome::Committed)
        own_.push_back({&kind, event.tag, realId, event.docId, event.number, typed, true});
    return outcome;
}

SoakOutcome SoakClient::Resave(size_t index, int variant, bool refused)
{
    Own& doc = own_[index];
    const SoakOutcome outcome = SaveStored(*doc.kind, doc.tag, doc.realId, doc.docId, doc.number, doc.typed,
                                           client_, SoakRandom(seed_, client_, 1000000 + variant, 2), refused);
    if (outcome == SoakOutcome::Uncertain)
        doc.live = false;
    return outcome;
}

// A stored document saved again with other lines through its form (opened
// by its key, as the clerk opens it from the journal), over the version the
// form loaded. A `refused` one goes to the save without the form's checks and
// is refused inside its transaction. A save cut where it is not known whether
// it was written is saved again from the same form (SaveAgain).
SoakOutcome SoakClient::SaveStored(const SoakKind& kind, const CString& tag, long realId, long& docId,
                                   const CString& number, bool typed, int owner, SoakRandom random, bool refused)
{
    SoakRequest request;
    request.tag = tag;
    request.number = number;  // a stored document keeps its number
    request.refused = refused;
    SoakDraft draft = kind.make(random, chart_, request);

    SoakEvent event = StoredEvent(SoakOp::Resave, kind, tag, realId, docId, typed, owner);
    long key = realId;
    // A refused line reaches the save: the old postings are deleted and the
    // header updated before the refusal, which must take all of it back.
    const SoakOutcome outcome = Save(kind, draft, !refused, event, key);
    event.realId = realId;
    if (outcome == SoakOutcome::Committed)
        event.docId = event.docId ? event.docId : docId;
    else
        event.docId = docId;
    Log(event);
    if (outcome == SoakOutcome::Committed)
        docId = event.docId;
    if (held_)
        SaveAgain(kind, draft, event);
    return outcome;
}

SoakOutcome SoakClient::Delete(size_t index)
{
    Own& doc = own_[index];
    const SoakOutcome outcome = DeleteStored(*doc.kind, doc.tag, doc.realId, doc.docId, doc.number, doc.typed, client_);
    if (outcome != SoakOutcome::Refused)
        doc.live = false;
    return outcome;
}

// A stored document deleted: a ledger one through its form's delete (opened
// by its key, "Удалить" answered Yes), a warehouse one through its record.
SoakOutcome SoakClient::DeleteStored(const SoakKind& kind, const CString& tag, long realId, long docId,
                                     const CString& number, bool typed, int owner)
{
    SoakEvent event = StoredEvent(SoakOp::Delete, kind, tag, realId, docId, typed, owner);
    event.number = number;
    g_connectionLost = false;
    g_lastMessage.Empty();
    bool deleted = false;
    if (kind.fill && frame_ && !kind.stock) {
        if (CDocumentView* form = OpenStored(kind, realId, event))
            deleted = appcore::ConfirmDocumentDelete(form->StoredTable(), realId, form->GetLoadedDate())
                      && form->DeleteStored(realId);
        CloseForms();
    } else {
        SoakRandom random(seed_, client_, 2000000, 3);
        SoakRequest request;
        request.tag = tag;
        request.number = number;
        SoakDraft draft = kind.make(random, chart_, request);
        deleted = kind.stock ? kind.stock->erase(draft) : DeleteStoredDocument(*draft.record, realId) != FALSE;
    }
    event.outcome = OutcomeOf(deleted);
    if (event.outcome != SoakOutcome::Committed)
        event.reason = g_lastMessage;
    Log(event);
    return event.outcome;
}

bool SoakClient::FindShared(int seq, const SoakKind* only, SharedDoc& doc)
{
    std::vector<const SoakKind*> kinds;
    for (const SoakKind& kind : SoakKinds())
        if (kind.fill && !kind.stock && !kind.transfer && (!only || only == &kind))
            kinds.push_back(&kind);
    if (kinds.empty() || !frame_)
        return false;
    SoakRandom random(seed_, client_, seq, 5);
    const SoakKind& kind = *kinds[size_t(random.Below(int(kinds.size())))];
    // The few last documents of the kind other clients made: two clerks
    // meet on them.
    std::vector<SharedDoc> found;
    const long read = ForEachRow(
        FormatText("select real_id,id,number,tag from (select %s from %s) s where tag like 'Справка %%' and tag not "
                   "like 'Справка %d-%%' order by real_id desc limit 4",
                   kind.headerColumns(), kind.rows ? kind.rows : kind.table, client_),
        [&](_RecordsetPtr& r) {
            SharedDoc d;
            d.kind = &kind;
            d.realId = SafeArayToString(r->GetCollect("real_id")).ToQString().toLong();
            d.docId = SafeArayToString(r->GetCollect("id")).ToQString().toLong();
            d.number = SafeArayToString(r->GetCollect("number"));
            d.tag = SafeArayToString(r->GetCollect("tag"));
            found.push_back(d);
        });
    if (read <= 0 || found.empty())
        return false;
    doc = found[size_t(random.Below(int(found.size())))];
    doc.seq = seq;
    return true;
}

SoakOutcome SoakClient::ResaveShared(int seq, bool refused, const SoakKind* only)
{
    SharedDoc doc;
    if (!FindShared(seq, only, doc))
        return SoakOutcome::Refused;
    return SaveStored(*doc.kind, doc.tag, doc.realId, doc.docId, doc.number, false, OwnerOf(doc.tag),
                      SoakRandom(seed_, client_, 3000000 + seq, 4), refused);
}

SoakOutcome SoakClient::DeleteShared(int seq, const SoakKind* only)
{
    SharedDoc doc;
    if (!FindShared(seq, only, doc))
        return SoakOutcome::Refused;
    return DeleteStored(*doc.kind, doc.tag, doc.realId, doc.docId, doc.number, false, OwnerOf(doc.tag));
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
        // Documents other clients made, re-saved and deleted through their
        // forms: two clerks on one document, one of them refused when the
        // other saved first.
        if (frame_ && random.Chance(0.2) && WaitForServer(120))
            ResaveShared(seq, random.Chance(0.1));
        if (frame_ && random.Chance(0.03) && WaitForServer(120))
            DeleteShared(seq);
    }
    return saved;
}
