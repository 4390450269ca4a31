// Two clerks save one stored document at once, and the first one's commit is
// lost on the way to the server. The program's save (on this thread, through
// the relay) holds the document's row and sleeps in the server as it raises
// the document's version; another clerk's save, on a thread and a connection
// of its own, starts meanwhile and waits for that row. The program's commit
// is cut before it reaches the server, so the server rolls the program's save
// back, and the other save, which loaded the same version, writes the very
// version the program meant to write. The program connects again only once
// the other save has ended: what it then looks for is already there.
#pragma once
#include "CuttingProxy.h"
#include "afx.h"

#include <functional>
#include <memory>

namespace vornal::testing {

// `otherOpens` runs first on the other clerk's thread (the clerk opens the
// document, on a connection straight to the server), then `save` here with
// the layer connected through `relay`; `otherSaves` runs on the other
// thread once `save` sleeps in the server. Whether the other clerk opened and
// saved (each answered true) and the program's save was seen asleep and cut.
bool SaveOvertakenByAnother(CuttingProxy& relay, const std::function<bool()>& otherOpens,
                            const std::function<void()>& save, const std::function<bool()>& otherSaves);

// A clerk's stored document open in her form: her save (true when she is told
// it was written), the version her form keeps, and a text of hers typed again
// into the field the cases read.
struct OpenPaper {
    std::function<bool()> save;
    std::function<long()> version;
    std::function<void(const char* text)> retype;
};

// A kind of stored document in the two-clerk cases: how a clerk opens its
// stored one (always the same) with a text of hers in that field, and
// "text|version" of it as another connection reads it. `saveElsewhere`, when
// given, is the save of the other clerk, on a thread of her own (with what such
// a thread needs around it, the ledger's posting scripts).
struct PaperKind {
    const char* name;
    std::function<std::shared_ptr<OpenPaper>(const char* text)> open;
    std::function<CString()> seen;
    std::function<bool(OpenPaper&)> saveElsewhere = nullptr;
};

// The document is saved once ("Сохранено"), so that each later save raises a
// stored version, and opened by the program's clerk ("Мое") and the other
// ("Чужое") at that version. The program's save is overtaken at its commit
// (SaveOvertakenByAnother): she is told it was not written, her form keeps the
// version she loaded, the other's text stands at the next version, and her
// next save is refused over it; the other's change stays after the program
// connects again. Fails the running test where any of it does not hold.
void CheckSaveOvertakenAtItsCommit(const PaperKind& kind);
// The program's save alone, cut after the server committed it: she is told it
// was written, her form keeps the version it wrote, and her next save ("Мое
// снова") is written over it.
void CheckSaveCutAfterItsCommit(const PaperKind& kind);

}  // namespace vornal::testing
