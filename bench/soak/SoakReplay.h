// The statements each save of a plain client sent, kept in a file for the
// rates' yardstick: the raw client of the same number replays them
// (RunRawOdbcReplays) into a database of its own, so the yardstick sends
// exactly what the forms sent, in the transactions they made.
#pragma once
#include "../RawOdbcInsert.h"

#include <string>
#include <vector>

// Writes `saves` to `path`; false when it could not.
bool WriteSoakReplay(const std::string& path, const std::vector<CapturedStatements>& saves);
// The saves `path` holds, in the order written; false when it could not be
// read whole.
bool ReadSoakReplay(const std::string& path, std::vector<CapturedStatements>& saves);
