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
    CDbReadSnapshot();
    ~CDbReadSnapshot();
    CDbReadSnapshot(const CDbReadSnapshot&) = delete;
    CDbReadSnapshot& operator=(const CDbReadSnapshot&) = delete;

    BOOL IsOpen() const { return m_open; }

private:
    bool m_open = false;
};

class CDbSideRead {
public:
    using Row = std::vector<_variant_t>;
    // Reads a statement's rows on the side's connection; throws _com_error.
    using Read = std::function<void(const CString& sql, const std::function<void(const Row&)>& each)>;

    // Starts `work` on a new thread with a new connection made with the
    // shared session's settings, inside one read-only transaction. Nothing is
    // started off MariaDB/MySQL and PostgreSQL or without an open shared connection.
    explicit CDbSideRead(std::function<void(const Read&)> work);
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
