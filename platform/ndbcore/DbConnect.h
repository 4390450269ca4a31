// The layer's session as the modules see it: opened and closed, asked whether
// it is connected and for its server's id and last key, and a session of a
// worker thread's own. The connection itself stays inside the layer
// (DbSession.h): every call of the modules goes through the layer's calls,
// which re-open a dropped connection, keep one transaction's failure to one
// report and report it.
#pragma once
#include "afx.h"

#include <memory>

struct DbSession;

// Connects the shared session with the current settings: 1 on success, 0 (reported) on failure.
// The calling thread becomes the one that uses the shared session.
int InitDll();
void UnInitDll();
// Nothing of the layer lives in `system_mono`; kept for the shell's shutdown.
void CloseMono();
// Whether the calling thread's session has a connection open (as far as the
// program knows: nothing is sent to the server, nothing is reported).
bool IsConnected();
// The server's id of this session's connection (CONNECTION_ID(), pg_backend_pid(), @@SPID); 0 on failure.
long GetServerId();
// The key that the last insert of this session generated; 0 on failure.
long LastInsertId();

// A connection of the calling thread's own, opened with the current settings
// for the object's lifetime: the payroll worker takes one so it never shares
// the user-interface thread's connection or transaction.
class CDbThreadSession {
public:
    CDbThreadSession();
    ~CDbThreadSession();
    CDbThreadSession(const CDbThreadSession&) = delete;
    CDbThreadSession& operator=(const CDbThreadSession&) = delete;
    BOOL IsOpen() const;

private:
    std::unique_ptr<DbSession> session_;
    DbSession* previous_;
};
