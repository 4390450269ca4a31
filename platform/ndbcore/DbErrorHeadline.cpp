/*
 * Builds the one-line headline of a database error from the innermost CDbTask of the thread.
 * Without a task it guesses read or write from the failed statement's text. It then appends the
 * cause for lost connections, constraint violations and conflicts. CDbTask objects form a
 * thread-local stack through m_outer, so they must be destroyed in reverse order of construction.
 */
#include "DbErrorHeadline.h"

#include <QRegularExpression>

namespace {

thread_local const CDbTask* t_task = nullptr;

// Matches a statement that begins, after an optional label, with a writing keyword such as insert
// or drop.
bool Writes(const QString& doing)
{
    static const QRegularExpression write(
        QStringLiteral("^\\s*(выполнение:\\s*)?(insert|update|delete|replace|call|create|alter|drop|truncate)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return write.match(doing).hasMatch();
}

}  // namespace

CDbTask::CDbTask(LPCTSTR whatFails) : m_what(whatFails), m_outer(t_task) { t_task = this; }

CDbTask::~CDbTask() { t_task = m_outer; }

CString DbErrorHeadline(const _com_error& error)
{
    const DbErrorKind kind = error.Kind();
    QString what;
    // A task's own words take precedence; without a task, a lost connection gets a fixed sentence
    // and no further cause.
    if (t_task)
        what = t_task->m_what.ToQString();
    else if (kind == DbErrorKind::ConnectionLost)
        return CString("Нет связи с сервером базы данных.");
    else if (Writes(error.Doing()))
        what = QStringLiteral("Не удалось записать изменения");
    else
        what = QStringLiteral("Не удалось прочитать данные");
    // The cause in the bookkeeper's words; the server's own text is in the details.
    QString cause;
    if (kind == DbErrorKind::ConnectionLost)
        cause = QStringLiteral("нет связи с сервером базы данных");
    else if (kind == DbErrorKind::Constraint)
        cause = QStringLiteral("данные нарушают правила базы данных");
    else if (kind == DbErrorKind::Conflict)
        cause = QStringLiteral("другой пользователь в это же время изменял те же данные");
    return CString(cause.isEmpty() ? what + QLatin1Char('.') : what + QStringLiteral(": ") + cause + QLatin1Char('.'));
}
