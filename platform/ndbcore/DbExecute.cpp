/*
 * Runs SQL text for callers that pass plain strings. Each function converts the text, runs its
 * work through RunReported on the session, and returns a value of the caller's type. Writes pass
 * DbRetry::Write: dbsession::Prepare answers it by testing the connection first, and ReportOf by
 * warning that a lost write may have committed.
 */
#include "DbExecute.h"

#include "DbBatch.h"
#include "DbLossWatch.h"
#include "DbOwnTransaction.h"
#include "DbScalar.h"
#include "SqlBatch.h"
#include "MoneyText.h"
#include "ReportRows.h"

#include <cmath>

// The trailing int parameters are ignored, and a given connection goes to ConnectionFor together
// with the session.
int ExecuteSql(LPCTSTR sql, _Connection* connection, int, int, int)
{
    const QString text = CString(sql).ToQString();
    return RunReported(0, [&](DbSession& session) {
        RunBatch(session, ConnectionFor(session, connection), text);
        return 1;
    }, DbRetry::Write);
}

int ExecuteSql(LPCTSTR sql, int, int, int)
{
    return ExecuteSql(sql, nullptr);
}

int ExecuteSqlInItsOwnTransaction(LPCTSTR sql)
{
    return ExecuteStatementsInTheirOwnTransaction(SplitSqlBatch(CString(sql).ToQString(), CurrentDialect()));
}

int ExecuteStatementsInTheirOwnTransaction(const QStringList& statements)
{
    return RunReported(0, [&](DbSession& session) {
        _Connection& connection = OpenConnectionOf(session);
        const SqlDialect dialect = CurrentDialect();
        // Refused inside an open transaction or on any server but MySQL; the thrown error then
        // takes the same failure path as a server error.
        if (dbsession::HasOpenTransaction(session) || dialect != SqlDialect::MySql)
            throw _com_error(E_FAIL, QStringLiteral("Пакет со своей транзакцией не может выполняться внутри "
                                                    "открытой транзакции или не на сервере MySQL."));
        RunRollingBack(connection, statements, dialect);
        return 1;
    }, DbRetry::Write);
}

int ExecuteSqlUnlessRefused(LPCTSTR sql)
{
    const QString text = CString(sql).ToQString();
    return RunReported(0, [&](DbSession& session) {
        try {
            RunCommand(OpenConnectionOf(session), text);
        } catch (const _com_error& e) {
            if (e.Kind() != DbErrorKind::Constraint)
                throw;
            return -1;
        }
        return 1;
    }, DbRetry::Write);
}

CString ExecuteString(LPCTSTR sql, int)
{
    bool ok = false;
    return ExecuteString(sql, ok);
}

CString ExecuteString(LPCTSTR sql, bool& ok)
{
    // ok is set only after the value has been read, so any failure leaves it false.
    ok = false;
    const QString text = CString(sql).ToQString();
    return RunReported(CString(), [&](DbSession& session) {
        const CString value(ScalarOf(OpenConnectionOf(session), text).text());
        ok = true;
        return value;
    });
}

long long ExecuteCount(LPCTSTR sql, _Connection* connection, int)
{
    const QString text = CString(sql).ToQString();
    return RunReported(0LL, [&](DbSession& session) {
        const _variant_t value = ScalarOf(ConnectionFor(session, connection), text);
        // A text value is trimmed, a decimal comma becomes a point, and the number is truncated
        // toward zero. Examples: "12,7" gives 12, "-3.9" gives -3, and text that is not a number
        // gives 0.
        if (value.vt == VT_BSTR) {
            bool ok = false;
            const double number = value.text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            return ok ? static_cast<long long>(std::trunc(number)) : 0LL;
        }
        if (value.isNull() || value.isEmpty())
            return 0LL;
        // Fractional types are truncated the same way; null and empty values already gave 0 above.
        if (value.vt == VT_R8 || value.vt == VT_R4 || value.vt == VT_DECIMAL)
            return static_cast<long long>(std::trunc(value.toDouble()));
        return value.toInt64();
    });
}

_RecordsetPtr ExecuteRows(LPCTSTR sql)
{
    const QString text = CString(sql).ToQString();
    return RunReported(_RecordsetPtr(), [&](DbSession& session) {
        return OpenConnectionOf(session).Execute(_bstr_t(text), nullptr, adCmdText);
    });
}

CString ExecuteMony(LPCTSTR sql)
{
    bool ok = false;
    return ExecuteMony(sql, ok);
}

CString ExecuteMony(LPCTSTR sql, bool& ok)
{
    ok = false;
    const QString text = CString(sql).ToQString();
    return RunReported(CString(), [&](DbSession& session) {
        const _variant_t value = ScalarOf(OpenConnectionOf(session), text);
        ok = true;
        // Floating values go through ftoa0. Other values are read as text with a decimal point and
        // rounded to two places by RoundDecimalText, and the raw text is kept when that gives
        // nothing.
        if (value.vt == VT_R8 || value.vt == VT_R4)
            return ftoa0(value.toDouble());
        const QString written = value.text().trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
        const QString amount = RoundDecimalText(written, 2);
        return CString(written.isEmpty() || amount.isEmpty() ? value.text() : amount);
    });
}

long ForEachRow(LPCTSTR sql, const std::function<void(_RecordsetPtr& row)>& each)
{
    const CString text(sql);
    // Inside a report's rows a failure of `each` that is not the database's
    // goes on to the report's guard, which names the report, once the
    // recordset is closed and the session free.
    const bool handOn = InsideReportRows();
    // Holds a failure of each caught inside the loop; it is rethrown only after RunReported has
    // returned.
    std::exception_ptr own;
    const long rows = RunReported(-1L, [&](DbSession& session) {
        _RecordsetPtr rs;
        rs.CreateInstance(__uuidof(Recordset));
        rs->Open((LPCTSTR)text, &OpenConnectionOf(session), adOpenForwardOnly, adLockReadOnly, adCmdText);
        long read = 0;
        // read counts only the rows that each finished, so on a break the failed row is not
        // counted.
        for (; !rs->adoEOF; rs->MoveNext(), ++read) {
            if (!handOn) {
                each(rs);
                continue;
            }
            try {
                each(rs);
            } catch (const _com_error&) {
                throw;
            } catch (...) {
                own = std::current_exception();
                break;
            }
        }
        rs->Close();
        return read;
    });
    if (own)
        std::rethrow_exception(own);
    return rows;
}
