// What a save does when its connection broke during a call that ends with its
// own commit (CDbLossWatch told it so): the server may have written the
// document before the break. The save connects again, ends its old session
// on the server and waits until it is gone (what that session had not
// committed is rolled back), and only then looks for what it wrote; the user
// is told "Документ записан", "Документ не записан" or, when the server does
// not come back or the look fails, that it is not known and the journal
// should be looked at before saving again.
#pragma once
#include "afx.h"

#include <functional>

// The server's id of the session's connection, read before a save writes
// (0 where the dialect has none). A read: a connection the server dropped
// before the save is opened again here, as the save's first write would.
AFX_EXT_API long SavingSessionId();

// The same session id, and whether a transaction of the session may read
// committed data: a MariaDB server that writes its binary log by statements
// refuses every write of such a transaction (InnoDB logs those only by rows),
// so a save there keeps the server's own isolation.
struct SavingSession {
    long server = 0;
    bool readsCommitted = true;
};
AFX_EXT_API SavingSession ReadSavingSession();

// After such a break: connects again, ends the session `server`
// (SavingSessionId read before the save), then asks `look` whether the save
// was written: 1 yes, 0 no, -1 not known (the look failed, reported, or what
// it found may or may not be the save's own). Tells the user and answers
// whether it was written.
AFX_EXT_API bool FindOutWhatWasSaved(long server, const std::function<int()>& look);
