/*
 * Turns a driver error into a report (user message, headline, details) and hands it to a
 * replaceable hook that by default prints to stderr. ReportDBError drops a report already told to
 * a loss watch. It shows only what AfxShowFailure lets through and writes the rest to stderr.
 */
#include "DbErrorReport.h"
#include "DbLossWatch.h"

#include "DbErrorHeadline.h"
#include "dlg/AfxFailureScope.h"

#include <atomic>
#include <cstdio>

namespace {

void WriteToStderr(const DbErrorReport& report)
{
    std::fprintf(stderr, "%s\n%s\n", (LPCTSTR)report.message, (LPCTSTR)report.details);
    std::fflush(stderr);
}

std::atomic<DbErrorHook>& Hook()
{
    // Held as an atomic so that one thread can swap the hook while another reports.
    static std::atomic<DbErrorHook> hook{&WriteToStderr};
    return hook;
}

}  // namespace

DbErrorHook SetDbErrorHook(DbErrorHook hook)
{
    // A null hook restores the stderr writer, so the hook is never null. The previous hook is
    // returned so it can be restored later.
    return Hook().exchange(hook ? hook : &WriteToStderr);
}

CString DbErrorMessage(DbErrorKind kind)
{
    switch (kind) {
    case DbErrorKind::ConnectionLost:
        return "Нет связи с сервером базы данных: соединение прервано, и открыть его заново не удалось. "
               "Проверьте сеть и параметры подключения.";
    case DbErrorKind::Constraint:
        return "Изменения не сохранены: данные нарушают правила базы данных (повтор ключа, "
               "незаполненное обязательное поле, ссылка на несуществующую запись или недопустимое значение).";
    case DbErrorKind::NoData:
        return "Нет данных для выполнения операции.";
    case DbErrorKind::Conflict:
        return "Изменения не сохранены: другой пользователь в это же время изменял те же данные. "
               "Повторите запись.";
    default:
        return "Ошибка при работе с базой данных.";
    }
}

CString DbLostDuringSaveMessage()
{
    return "Связь с сервером базы данных прервалась во время записи: последние изменения не сохранены. "
           "Повторите запись; программа подключится к серверу заново.";
}

CString DbLostOutcomeUnknownMessage()
{
    return "Связь с сервером базы данных прервалась во время записи: неизвестно, сохранены ли последние "
           "изменения. Проверьте их, прежде чем записывать снова; программа подключится к серверу заново.";
}

DbErrorReport MakeDbErrorReport(const _com_error& error, LPCTSTR context)
{
    DbErrorReport report;
    report.kind = error.Kind();
    report.message = DbErrorMessage(report.kind);
    report.headline = DbErrorHeadline(error);
    // Every diagnostic of the driver, whole, then what we were doing.
    QString details;
    // Example: two diagnostics give two lines, each with SQLSTATE, native code and message, the
    // second after a newline.
    for (const DbDiagnostic& d : error.Diagnostics())
        details += QStringLiteral("%1SQLSTATE %2, код %3: %4")
                       .arg(details.isEmpty() ? QString() : QStringLiteral("\n"), d.sqlState)
                       .arg(d.nativeError)
                       .arg(d.message);
    // Without diagnostics the description stands in, followed by the error's own SQLSTATE when it
    // has one.
    if (details.isEmpty()) {
        details = error.Description().qstring();
        if (!error.SqlState().isEmpty())
            details += QStringLiteral("\nSQLSTATE %1, код %2").arg(error.SqlState()).arg(error.NativeError());
    }
    if (!error.Doing().isEmpty())
        details += QStringLiteral("\nПри: ") + error.Doing();
    // An empty context adds nothing.
    if (context && *context)
        details += QStringLiteral("\n") + CString(context).ToQString();
    report.details = CString(details);
    return report;
}

// Whether the report the layer just made for this thread was told to a loss
// watch instead (DbSession.cpp); asking forgets it.
bool TakeToldWatch();

void ReportDBError(const DbErrorReport& report)
{
    // TakeToldWatch clears its flag, so only the report made right after the loss is skipped.
    if (TakeToldWatch())
        return;  // the caller watches for the break and tells the user itself
    // One failure of a piece of work is told once (AfxFailureScope.h); the
    // administrator finds the others on stderr.
    if (!AfxShowFailure([report] { Hook().load()(report); }))
        WriteToStderr(report);
}

// The integer argument is ignored.
void ReportDBError(const _com_error& error, int, LPCTSTR context)
{
    ReportDBError(MakeDbErrorReport(error, context));
}

void ReportDBProblem(DbErrorKind kind, LPCTSTR message, LPCTSTR details)
{
    DbErrorReport report;
    report.kind = kind;
    report.message = message;
    // Null details become an empty text.
    report.details = details ? details : "";
    ReportDBError(report);
}

void LogDbWarning(LPCTSTR text)
{
    std::fprintf(stderr, "database layer: %s\n", text);
    std::fflush(stderr);
}
