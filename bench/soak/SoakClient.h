// A save client: saves, re-saves and deletes documents of the kinds in the
// table of kinds, each kind with a form through that form (opened as the
// menu opens it, typed in, saved by its own Write, the form's number and key
// taken from it afterwards) once the program's frame is given
// (UseForms), else through the kind's record class (the form's checks,
// SaveStoredDocument, the proposed number); deletes go through
// DeleteStoredDocument. On the database layer's one connection; it logs
// what it was told each call did. When the connection breaks it waits for the server
// as a user would, and goes on with its next document.
#pragma once
#include "SoakKinds.h"
#include "SoakLog.h"
#include "SoakReplay.h"

class CDocumentView;
class CMDIFrameWnd;
class CView;
namespace nledmark {
class CPostingDocView;
}

class SoakClient {
public:
    // `log` may be null (the events are kept in memory either way).
    SoakClient(const SoakChart& chart, SoakLogFile* log, int client, unsigned long long seed);

    // The stream of a run: `docs` new documents, with re-saves and deletes
    // of the client's own earlier documents and refused saves among them
    // when `mixed`; only new valid documents otherwise. Documents saved.
    int Run(int docs, bool mixed);

    // One new document: number `seq` of the client; `refused` puts in a line
    // the posting rules refuse, `checked` runs the form's checks first (else
    // a refused line is refused inside the save), `typed` saves under a
    // number typed on purpose instead of the proposed one.
    SoakOutcome SaveNew(const SoakKind& kind, int seq, bool refused, bool checked, bool typed);
    // Saves the client's live document `index` again with other lines; a
    // `refused` one goes to the save without the form's checks and is
    // refused inside its transaction.
    SoakOutcome Resave(size_t index, int variant, bool refused);
    SoakOutcome Delete(size_t index);
    // One of the last documents another client made, of a random kind with
    // a form, saved again with other lines (`refused`: with a line the
    // posting rules refuse) or deleted through its form; Refused without a
    // log line when there is none. `only`: of that kind.
    SoakOutcome ResaveShared(int seq, bool refused, const SoakKind* only = nullptr);
    SoakOutcome DeleteShared(int seq, const SoakKind* only = nullptr);
    // The transfer of the client's month (SoakTransferMonth) on a day of the
    // working year, or, `refused`, of the next year, which the script
    // refuses: the first a new document, each next one replacing it.
    SoakOutcome Transfer(const SoakKind& kind, int seq, bool refused);

    // The documents the client knows to be stored as it last saved them.
    size_t LiveCount() const;
    // The live document at position `n` among the live ones.
    size_t LiveIndex(size_t n) const;
    const std::vector<SoakEvent>& Events() const { return events_; }
    // Waits until the server answers; false after `seconds` without an answer.
    static bool WaitForServer(int seconds);
    // The program's frame: kinds with a form are saved through it from now on.
    void UseForms(CMDIFrameWnd* frame) { frame_ = frame; }
    // The plain stream of the rates: every statement each committed save
    // through a form sent, and its transactions, appended to `kept` (the
    // yardstick's); what the client logs of them (a ledger document's id,
    // sum and postings as sent) is read from them only once the stream is
    // over (Finish), so the timed stream holds the forms' work, not the
    // client's reading of it.
    void KeepStatements(std::vector<CapturedStatements>* kept) { kept_ = kept; }
    // Reads what KeepStatements left unread and logs the stream's events.
    void Finish();

private:
    struct Own {
        const SoakKind* kind;
        CString tag;
        long realId;
        long docId;
        CString number;
        bool typed;
        bool live;  // stored as last logged; a doubtful or deleted one is never touched again
    };
    struct SharedDoc {
        const SoakKind* kind = nullptr;
        CString tag, number;
        long realId = 0, docId = 0;
        int seq = 0;
    };
    SoakOutcome Save(const SoakKind& kind, SoakDraft& draft, bool checked, SoakEvent& event, long& realId);
    SoakOutcome SaveStored(const SoakKind& kind, const CString& tag, long realId, long& docId, const CString& number,
                           bool typed, int owner, SoakRandom random, bool refused);
    SoakOutcome DeleteStored(const SoakKind& kind, const CString& tag, long realId, long docId,
                             const CString& number, bool typed, int owner);
    bool FindShared(int seq, const SoakKind* only, SharedDoc& doc);
    CView* OpenForm(const SoakKind& kind, long realId);
    CDocumentView* OpenStored(const SoakKind& kind, long realId, SoakEvent& event);
    SoakEvent StoredEvent(SoakOp op, const SoakKind& kind, const CString& tag, long realId, long docId, bool typed,
                          int owner) const;
    static bool StoredByTag(const SoakKind& kind, const CString& tag, long& realId, CString& number);
    void CloseForms();
    // The save through the kind's form; the number it saved under in `number`.
    bool SaveThroughForm(const SoakKind& kind, const SoakDraft& draft, bool typed, long& realId, long& docId,
                         CString& number, SoakEvent& event);
    void SaveAgain(const SoakKind& kind, const SoakDraft& draft, const SoakEvent& cut);
    void Log(const SoakEvent& event);
    // A ledger form's save whose sent statements are still to be read into
    // its event (KeepStatements).
    struct Unread {
        const SoakKind* kind = nullptr;
        CString draftSum;
        std::vector<std::string> statements;
        bool saved = false;
        size_t event = 0;
    };
    static void ReadSent(const SoakKind& kind, const CString& draftSum, const std::vector<std::string>& statements,
                         bool saved, SoakEvent& event);

    const SoakChart& chart_;
    SoakLogFile* log_;
    int client_;
    unsigned long long seed_;
    CMDIFrameWnd* frame_ = nullptr;
    // The form of a stored document whose save was told "not known", kept
    // open for the save again (SaveAgain).
    nledmark::CPostingDocView* held_ = nullptr;
    std::vector<Own> own_;
    bool transferred_ = false;  // a transfer of the client's month may stand
    std::vector<SoakEvent> events_;
    std::vector<CapturedStatements>* kept_ = nullptr;
    Unread unread_;  // of the save in hand, until it is logged
    std::vector<Unread> unreadEvents_;
};

// Installs the client's quiet reports: script messages and database reports
// are counted, not shown; a broken connection is remembered for the call in
// progress.
void InstallSoakReports();
