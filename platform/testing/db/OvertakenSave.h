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

#include <functional>

namespace vornal::testing {

// `otherOpens` runs first on the other clerk's thread (the clerk opens the
// document, on a connection straight to the server), then `save` here with
// the layer connected through `relay`; `otherSaves` runs on the other
// thread once `save` sleeps in the server. Whether the other clerk opened and
// saved (each answered true) and the program's save was seen asleep and cut.
bool SaveOvertakenByAnother(CuttingProxy& relay, const std::function<bool()>& otherOpens,
                            const std::function<void()>& save, const std::function<bool()>& otherSaves);

}  // namespace vornal::testing
