// Hears every statement text any connection sends, as it is sent, on the
// sending thread: the benchmarks count the statements a save sends and replay
// them raw. An empty function stops it; without one a statement costs one check.
#pragma once
#include <QString>
#include <functional>

namespace vornal::ado {

using StatementListener = std::function<void(const QString& sql)>;
void SetStatementListener(StatementListener listener);

// Hears a connection's own transaction begin and end, which send no statement
// text of the program's (the driver switches autocommit off, commits or rolls
// back, and switches it on again): a replay of a save's statements then makes
// the same transaction around the same statements. Only the outermost
// transaction of a connection is told. An empty function stops it.
enum class TransactionStep { Begins, Commits, RollsBack };
using TransactionListener = std::function<void(TransactionStep step)>;
void SetTransactionListener(TransactionListener listener);

}  // namespace vornal::ado
