// Counts the selects the program sends while it lives, heard as the database
// layer sends them (its statement listener), on whichever server and
// connection: a test of how many reads a form or a look-up costs.
#pragma once
#include <StatementListener.h>

#include <QString>
#include <atomic>

namespace vornal::testing {

class SelectsHeard {
public:
    SelectsHeard()
    {
        vornal::ado::SetStatementListener([this](const QString& sql) {
            if (sql.trimmed().startsWith(QStringLiteral("select"), Qt::CaseInsensitive))
                ++m_count;
        });
    }
    ~SelectsHeard() { vornal::ado::SetStatementListener({}); }
    SelectsHeard(const SelectsHeard&) = delete;
    SelectsHeard& operator=(const SelectsHeard&) = delete;
    long long count() const { return m_count; }

private:
    std::atomic<long long> m_count{0};
};

}  // namespace vornal::testing
