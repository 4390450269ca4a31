// A statement run under settings of its own ("set statement
// eq_range_index_dive_limit=1 for select ..."), as MariaDB's driver must be
// given it. The driver tells a statement's kind by its first word and takes
// one that begins with "set" for a command without rows: it runs it without
// reading its result and reports no columns, and the rows left unread put the
// connection out of step ("Commands out of sync"), so the next statement on it
// fails. Sent with its settings in a comment that MariaDB's server executes
// ("/*M! set statement ... for */ select ..."), the statement is the same to
// the server, and the driver sees the select and reads its rows.
#pragma once
#include <QString>

namespace vornal::ado {

// The text to hand MariaDB's driver: `sql` itself unless it begins with "set
// statement ... for", whose settings then go into the executed comment.
QString WithSettingsForDriver(const QString& sql);

}  // namespace vornal::ado
