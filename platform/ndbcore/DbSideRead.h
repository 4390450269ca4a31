// Two long reads of one page made at once: one on the shared session's
// connection, the other on a thread and a connection of its own.
//
// Each side reads inside one transaction of its own (CDbReadSnapshot on the
// shared connection; CDbSideRead's own), so each sees one state of the
// database from its first read to its last. The two states may still differ
// by what was committed between the two first reads: the caller reads on both
// sides something that such a commit would change and uses the side's result
// only when both read it the same (the cash book's sheet compares the day's
// postings), else it reads again on its own connection.
//
// Only on MariaDB/MySQL and PostgreSQL, whose reads in a transaction see one
// snapshot (repeatable read, asked for explicitly); elsewhere neither opens
// and the caller reads on its own connection as before.
//
// PostgreSQL can hand a transaction's snapshot to another session: there a
// snapshot opened first to be shared names itself (Shared) and the read
// beside starts in that very state, so both sides see the same database and nothing needs to
// be read twice to tell. The snapshot must stay open until the read beside
// has taken it: wait for the read beside before the snapshot ends.
#pragma once
#include "afx.h"
#include "ado.h"

#include <functional>
#include <memory>
#include <vector>

// While it lives, the calling thread's reads on its session's connection run
// in one read-only transaction (repeatable read) and see one snapshot. Not
// opened inside a transaction the session already has (its reads already
// share one), nor off MariaDB/MySQL and PostgreSQL.
class CDbReadSnapshot {
public:
    // `shareable`: where the server can hand the snapshot to a read beside
    // (CanShare), it is started with a name for it (Shared).
    explicit CDbReadSnapshot(bool shareable = false);
    ~CDbReadSnapshot();
    CDbReadSnapshot(const CDbReadSnapshot&) = delete;
    CDbReadSnapshot& operator=(const CDbReadSnapshot&) = delete;

    BOOL IsOpen() const { return m_open; }
    // Whether this server lets a read beside start in this snapshot's state
    // (PostgreSQL), so a caller opens the snapshot before the read beside.
    static BOOL CanShare();
    // The name under which a read beside takes this snapshot's state; empty
    // when it is not open, not shareable, or the server refused.
    const CString& Shared() const { return m_shared; }

private:
    bool m_open = false;
    CString m_shared;
};

class CDbSideRead {
public:
    using Row = std::vector<_variant_t>;
    // Reads a statement's rows on the side's connection; throws _com_error.
    using Read = std::function<void(const CString& sql, const std::function<void(const Row&)>& each)>;

    // Starts `work` on a new thread with a new connection made with the
    // shared session's settings, inside one read-only transaction. Nothing is
    // started off MariaDB/MySQL and PostgreSQL or without an open shared connection.
    // `snapshot`, when given (CDbReadSnapshot::Share), is the state the
    // transaction starts in; when the server refuses it the work does not
    // run and Wait answers FALSE.
    explicit CDbSideRead(std::function<void(const Read&)> work, const CString& snapshot = CString());
    // Waits for the work.
    ~CDbSideRead();
    CDbSideRead(const CDbSideRead&) = delete;
    CDbSideRead& operator=(const CDbSideRead&) = delete;

    // Waits for the work; TRUE when it ran to its end. A failure (the
    // connection not opened, a read refused) is not reported: the caller
    // reads on its own connection instead, where a failure is.
    BOOL Wait();

private:
    struct Job;
    std::shared_ptr<Job> m_job;
};
