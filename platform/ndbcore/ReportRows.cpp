/*
 * Runs a report's row reading under one guard and keeps a per-thread nesting count, so code inside
 * can ask whether such a read encloses it.
 */
#include "ReportRows.h"

#include "DbErrorReport.h"
#include "ado.h"

namespace {

thread_local int t_depth = 0;

struct Depth {
    Depth() { ++t_depth; }
    ~Depth() { --t_depth; }
};

} // namespace

bool InsideReportRows()
{
    return t_depth > 0;
}

BOOL ReadReportRows(const char* handler, const std::function<void()>& read)
{
    try {
        // Undone on return and on throw alike, so the count is back down before either catch
        // handler runs.
        Depth inside;
        read();
        return TRUE;
    } catch (const _com_error& e) {
        ReportDBError(e, 1, nullptr);
    } catch (...) {
        AfxMessageBox(AfxUnhandledExceptionText(handler, std::current_exception()), MB_OK | MB_ICONSTOP);
    }
    return FALSE;
}
