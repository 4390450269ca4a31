// A batch that opens and commits its transaction itself, handed over as its
// statements apart (ExecuteSqlInItsOwnTransaction of DbExecute.h takes it as
// one text).
#pragma once
#include <QStringList>

// Runs the statements on MySQL as ExecuteSqlInItsOwnTransaction runs a batch,
// one to an item (an item may span lines): a save that makes its batch of
// its own statements hands them over as they are, not joined into one text
// that is then looked through for where each ends. Nonzero on success.
int ExecuteStatementsInTheirOwnTransaction(const QStringList& statements);
