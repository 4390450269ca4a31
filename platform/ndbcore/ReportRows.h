// The part of a report that reads its rows and builds them, under one guard.
// A report shows the page read so far whatever stopped the reading: a
// failure of the database is reported as the layer reports every one
// (ReportDBError); any other failure (a fault of the report's own code, an
// error raised by a script it calls) shows "*** Unhandled Exception from
// <handler> ***" with its text. Inside `read`, ForEachRow hands such a
// failure of its `each` on to this guard instead of reporting it as the
// database's.
#pragma once
#include "afx.h"

#include <functional>

// Runs `read`; FALSE after a failure (shown), and the caller then shows the
// page read so far, marked incomplete.
BOOL ReadReportRows(const char* handler, const std::function<void()>& read);

// Whether the calling thread is inside ReadReportRows.
bool InsideReportRows();
