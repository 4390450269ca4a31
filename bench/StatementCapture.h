// The statements a piece of work sends through the database layer, heard
// while a capture lives: how many a save sends (they must not grow with its
// lines) and the texts its raw replay sends again (RunRawOdbcReplay).
#pragma once
#include "RawOdbcInsert.h"

#include <StatementListener.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

class StatementCapture {
public:
    StatementCapture()
    {
        vornal::ado::SetStatementListener([this](const QString& sql) {
            std::lock_guard lock(m_mutex);
            m_statements.push_back(sql.toStdString());
            m_lastSent = std::chrono::steady_clock::now();
        });
        vornal::ado::SetTransactionListener([this](vornal::ado::TransactionStep step) {
            std::lock_guard lock(m_mutex);
            m_marks.push_back({m_statements.size(), step == vornal::ado::TransactionStep::Begins  ? ReplayStep::Begins
                                                    : step == vornal::ado::TransactionStep::Commits ? ReplayStep::Commits
                                                                                                    : ReplayStep::RollsBack});
        });
    }
    ~StatementCapture()
    {
        vornal::ado::SetStatementListener({});
        vornal::ado::SetTransactionListener({});
    }
    StatementCapture(const StatementCapture&) = delete;
    StatementCapture& operator=(const StatementCapture&) = delete;

    std::vector<std::string> statements() const
    {
        std::lock_guard lock(m_mutex);
        return m_statements;
    }

    // Where the connection's own transactions began and ended among them.
    std::vector<TransactionMark> marks() const
    {
        std::lock_guard lock(m_mutex);
        return m_marks;
    }

    // When the last statement heard was sent (the capture's start when none was).
    std::chrono::steady_clock::time_point lastSent() const
    {
        std::lock_guard lock(m_mutex);
        return m_lastSent;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_statements;
    std::vector<TransactionMark> m_marks;
    std::chrono::steady_clock::time_point m_lastSent = std::chrono::steady_clock::now();
};

// The statements the last timed save sent (TimedSecondsSending) and where its
// connection began and ended its own transaction among them.
struct CapturedSave {
    std::vector<std::string> statements;
    std::vector<TransactionMark> marks;
};
inline CapturedSave& LastCapturedSave()
{
    static CapturedSave save;
    return save;
}

// The transaction steps of the save that sent `sent`, when it is the last
// timed one; none otherwise (its replay then takes them as before).
inline std::vector<TransactionMark> TransactionMarksOf(const std::vector<std::string>& sent)
{
    const CapturedSave& last = LastCapturedSave();
    return !sent.empty() && last.statements == sent ? last.marks : std::vector<TransactionMark>();
}

// Each statement once, in the order first sent: a yardstick reads each once,
// since asking the server again is the measured work's own cost.
inline std::vector<std::string> DistinctStatements(const std::vector<std::string>& sent)
{
    std::vector<std::string> once;
    for (const std::string& sql : sent)
        if (std::find(once.begin(), once.end(), sql) == once.end())
            once.push_back(sql);
    return once;
}

// The statements `work` sent, or none when it did not succeed (it answers
// whether it did).
template <class Work>
std::vector<std::string> StatementsSentBy(Work&& work)
{
    StatementCapture capture;
    return work() ? capture.statements() : std::vector<std::string>();
}
