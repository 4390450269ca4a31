// Counts the selects (or all the statements: a call of a joined batch once)
// the program sends while it lives, heard as the database layer sends them
// (its statement listener), on whichever server and connection: a test of how
// many reads or calls a form, a save or a look-up costs, and their texts.
#pragma once
#include <StatementListener.h>

#include <QString>
#include <QStringList>
#include <mutex>

namespace vornal::testing {

class StatementsHeard {
public:
    // Every statement sent, or only the selects.
    explicit StatementsHeard(bool selectsOnly = false)
    {
        vornal::ado::SetStatementListener([this, selectsOnly](const QString& sql) {
            if (!selectsOnly || sql.trimmed().startsWith(QStringLiteral("select"), Qt::CaseInsensitive)) {
                std::lock_guard lock(m_mutex);
                m_texts << sql;
            }
        });
    }
    ~StatementsHeard() { vornal::ado::SetStatementListener({}); }
    StatementsHeard(const StatementsHeard&) = delete;
    StatementsHeard& operator=(const StatementsHeard&) = delete;
    long long count() const
    {
        std::lock_guard lock(m_mutex);
        return m_texts.size();
    }
    // The statements heard, in the order sent.
    QStringList texts() const
    {
        std::lock_guard lock(m_mutex);
        return m_texts;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_texts;
};

class SelectsHeard : public StatementsHeard {
public:
    SelectsHeard() : StatementsHeard(true) {}
};

}  // namespace vornal::testing
