// The fixture of the official reporting forms' tests: a small year of
// postings checked by hand, stand-in report files that record the call they
// get, the program folder pointed at the built report files, and the demo
// year loaded again.
#pragma once
#include "CHelpers.h"
#include "CReportView.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "LedgerProgram.h"
#include "OfficialFormViews.h"
#include "OfficialRoutes.h"
#include "ReportShown.h"
#include "SharedCommands.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace officialtest {

using namespace nledmark;

// The report files of the forms that print one report each.
inline const char* const kSingleReportFiles[] = {"0504051.extr", "gl_kniga.extr", "0503126.extr"};

inline int Year()
{
    return QDate::currentDate().year();
}

inline QString Day(const char* dayAndMonth, int year = Year())
{
    return QString("%1.%2").arg(dayAndMonth).arg(year);
}

// What keeps a page from being well-formed: a tag closed that is not open,
// or left open at the end ("" for none). Empty elements (br, meta) stand alone.
inline QString HtmlFault(const QString& html)
{
    static const QRegularExpression tag("<(/?)([A-Za-z][A-Za-z0-9]*)[^>]*>");
    static const QStringList empty = {"br", "meta", "hr", "img", "input", "col"};
    QStringList open;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(2).toLower();
        if (empty.contains(name))
            continue;
        if (m.captured(1).isEmpty())
            open << name;
        else if (open.isEmpty() || open.last() != name)
            return QString("</%1> at %2 closes %3").arg(name).arg(m.capturedStart()).arg(open.isEmpty() ? "nothing" : "<" + open.last() + ">");
        else
            open.removeLast();
    }
    return open.isEmpty() ? QString() : "left open: " + open.join(",");
}

// The program folder pointed at stand-in report files for as long as it
// lives: each file shows its arguments joined by "|" and returns no page.
class StandInReports {
public:
    StandInReports()
    {
        for (const OfficialForm& form : OfficialForms())
            for (const OfficialRoute& route : form.routes)
                if (route.file)
                    Write(QString::fromUtf8(route.file).replace('\\', '/'));
        for (const char* file : kSingleReportFiles)
            Write(QString::fromUtf8(file));
        m_saved = qgetenv("VORNAL_PROGRAM_DIR");
        qputenv("VORNAL_PROGRAM_DIR", m_dir.path().toUtf8());
    }
    ~StandInReports()
    {
        if (m_saved.isEmpty())
            qunsetenv("VORNAL_PROGRAM_DIR");
        else
            qputenv("VORNAL_PROGRAM_DIR", m_saved);
    }
    QString Path(const char* file) const
    {
        return m_dir.path() + "/_sys/_ExtReports/" + QString::fromUtf8(file);
    }

private:
    void Write(const QString& name)
    {
        const QString path = m_dir.path() + "/_sys/_ExtReports/" + name;
        QDir().mkpath(path.left(path.lastIndexOf('/')));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("function PrepareTheReport(...)\n"
                   "    local a = {...}\n"
                   "    for i = 1, #a do a[i] = tostring(a[i]) end\n"
                   "    app.message(table.concat(a, \"|\"))\n"
                   "    return \"\"\n"
                   "end\n"
                   "Prn = PrepareTheReport\n");
    }

    QTemporaryDir m_dir;
    QByteArray m_saved;
};

// The program folder pointed at the report files where the build copies them.
struct BuiltReports {
    BuiltReports() { qputenv("VORNAL_PROGRAM_DIR", std::getenv("VORNAL_BIN")); }
    ~BuiltReports() { qunsetenv("VORNAL_PROGRAM_DIR"); }
};

class OfficialForms : public ledgertest::LedgerProgram {
protected:
    void SetUp() override
    {
        LedgerProgram::SetUp();
        const int y = Year(), p = Year() - 1;
        // Source 1 on KBK 5: fixed assets and the treasury account opened
        // last December against 304 05; salary accrued and partly paid,
        // depreciation, and on KBK 6 other income taken into the cash desk;
        // an off-balance receipt. Source 2 on KBK 7: paid services charged and
        // services accepted, the income closed onto 401 03 on the last day.
        struct Line {
            QDate d;
            const char *debit, *credit;
            double s;
            int kbk;
        } lines[] = {
            {QDate(p, 12, 10), "110105310", "130405000", 1000, 5}, {QDate(p, 12, 20), "120111510", "130405000", 500, 5},
            {QDate(y, 2, 1), "140102211", "130211730", 300, 5},    {QDate(y, 2, 5), "130211830", "120111610", 200, 5},
            {QDate(y, 3, 1), "120104510", "140101180", 50, 6},     {QDate(y, 3, 2), "220531560", "240101130", 400, 7},
            {QDate(y, 3, 3), "240102226", "230226730", 150, 7},    {QDate(y, 3, 4), "101700000", "", 999, 5},
            {QDate(y, 4, 1), "140102271", "110421410", 100, 5},    {QDate(y, 12, 31), "240101130", "240103000", 400, 7},
        };
        int id = 900;
        for (const Line& l : lines) {
            auto part = [](const char* code, int from, int length) {
                return *code ? QString("'%1'").arg(QString(code).mid(from, length)) : QString("null");
            };
            Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, kbk_deb, kred0, kred1, "
                           "kred2, kred3, kbk_kred, s, fil_id) values (%d, 1, '%s', %s, %s, %s, %s, %d, %s, %s, %s, "
                           "%s, %s, %.2f, 1)",
                           id++, qPrintable(l.d.toString("yyyy-MM-dd")), qPrintable(part(l.debit, 0, 1)),
                           qPrintable(part(l.debit, 1, 3)), qPrintable(part(l.debit, 4, 2)),
                           qPrintable(part(l.debit, 6, 3)), l.kbk, qPrintable(part(l.credit, 0, 1)),
                           qPrintable(part(l.credit, 1, 3)), qPrintable(part(l.credit, 4, 2)),
                           qPrintable(part(l.credit, 6, 3)), *l.credit ? qPrintable(QString::number(l.kbk)) : "null",
                           l.s));
        }
        AfxGetApp()->WriteProfileString("constants", "select_if", "");
        AfxGetApp()->WriteProfileString(CSelectIFView::BranchSection(), "select_fil_prn0", "");
    }

    template <class View = CPrnOfficialView>
    View* Open(const char* document, int route)
    {
        EXPECT_EQ(CHelpers::FN_OpenDocument0(document, route, nullptr), 1) << document << " " << route;
        return Active<View>();
    }

    // The last call of `function` ("PrepareTheReport") and its context; cleared.
    std::pair<QString, QString> TakeCall(const char* function = "PrepareTheReport(")
    {
        std::pair<QString, QString> last;
        for (const auto& e : scripts.calls)
            if (e.call.rfind(function, 0) == 0)
                last = {QString::fromStdString(e.call), QString::fromStdString(e.context)};
        scripts.calls.clear();
        return last;
    }

    QString LastMessage() const
    {
        return scripts.messages.empty() ? QString() : QString::fromStdString(scripts.messages.back());
    }

    static void CloseReports(afxtest::MdiProgram& program)
    {
        while (program.Active<CReportView>())
            ledgertest::ShownReportText(program);
    }

    // The figures of a call through the library, as "<assets start> <liabilities
    // start> <assets end> <liabilities end> <income> <expenses> <result>".
    CString Figures(const char* list, const char* branches = "")
    {
        CString result;
        CHelpers::EXEC_GetFunctionValue(
            FormatText("test_figures(\"%s\",\"%s\",\"%s\",\"%s\")", MakeParam(ThisYear("01.01")),
                       MakeParam(ThisYear("31.12")), MakeParam(list), MakeParam(branches)),
            result, "");
        return result;
    }
};

// The demo data's year of the registers with the demo's counterparts of its
// opening balances.
inline void LoadDemoYear()
{
    ledgertest::LedgerProgram::LoadDemoFiles({"970-ledger-registers-demo.sql", "975-ledger-official-forms-demo.sql"});
}

} // namespace officialtest
