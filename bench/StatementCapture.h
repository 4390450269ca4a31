// The statements a piece of work sends through the database layer, heard
// while a capture lives: how many a save sends (they must not grow with its
// lines) and the texts its raw replay sends again (RunRawOdbcReplay).
#pragma once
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
    }
    ~StatementCapture() { vornal::ado::SetStatementListener({}); }
    StatementCapture(const StatementCapture&) = delete;
    StatementCapture& operator=(const StatementCapture&) = delete;

    std::vector<std::string> statements() const
    {
        std::lock_guard lock(m_mutex);
        return m_statements;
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
    std::chrono::steady_clock::time_point m_lastSent = std::chrono::steady_clock::now();
};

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
