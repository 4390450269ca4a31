// The salary-card list of a pay sheet of 2,000 employees with its two bank
// files, as the salary-card form makes them (the rows read, every line made
// and checked, the page written, the header and detail files written in the
// bank's code page), against the very reads it sent, sent again through plain
// unixODBC on one connection. Prints the times and the ratio (target: at most
// 2 times: the files add no query).
//
//   build/bin/paymar_bank_bench [--dir D] [--port P] [--rounds N]
#include "BankLists.h"
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "PayrollData.h"
#include "PayrollPage.h"
#include "RawOdbcRead.h"
#include "StaffData.h"
#include "StatementCapture.h"

#include <gridbase.h>
#include <ndbcore.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

namespace {

constexpr long kYear = 2024;
constexpr long kMonth = 3;
constexpr int kEmployees = 2350; // about 2,000 of them on the main sheet
constexpr long kCode = 221;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const BenchOptions options = ParseBenchOptions(app.arguments(), 5, BenchServers::Both);
    if (!StartBenchDatabase(options, QStringLiteral("vornal_paymar_bank_bench")))
        return 1;
    g_lYear = kYear;
    g_lMonth = kMonth;
    g_lTN = 1;
    // Every employee with a salary on the main sheet has a card writ of the
    // code and half of the month's salary sent to the card.
    // The account's number pads the personnel number made text (concat), as
    // PostgreSQL's lpad takes text alone.
    if (!FillBenchStaff(kYear, kMonth, kEmployees) || !FillBenchPayroll(kYear, kMonth) ||
        !FillBenchPayrollYear(kYear) ||
        !ExecuteSql(FormatText(
            "%s\n"
            "update tn set fio_r = concat_ws(' ', f, i, o)\n"
            "delete from paymar_isp where kou = %ld\n"
            "insert into paymar_isp (tn, npp, kou, fil, ls) select distinct tn, 90, %ld, '1811/0123', "
            "concat('408178100', lpad(concat('', tn), 11, '0')) from paymar_nuz where g = %ld and ms = %ld and nv = 1 and kou = 1\n"
            "delete from paymar_nuz where kou = %ld\n"
            "insert into paymar_nuz (g, ms, tn, npp, nv, kou, s) select g, ms, tn, npp, nv, %ld, round(s / 2, 2) "
            "from paymar_nuz where g = %ld and ms = %ld and nv = 1 and kou = 1",
            BenchInsertIgnoring(FormatText("insert into spr_vou (id, name) values (%ld, 'Перечисление на зарплатную карту')",
                                           kCode).ToStdString()).c_str(),
            kCode, kCode, kYear, kMonth, kCode, kCode, kYear, kMonth)) || !AnalyzeBenchPayroll()) {
        std::fprintf(stderr, "filling the bench payroll failed\n");
        return 1;
    }
    const npaymar::BankListQuery q{npaymar::BankListKind::Cards, kYear, kMonth, kCode, 1, CString()};
    const npaymar::BankListTitle title{GetFromSPR("nv", "1", nullptr), CString(), {"16", "22.09.2003"}};
    QTemporaryDir folder;
    const CString into = CString(folder.path()) + "/";
    const npaymar::BankFileNames names = npaymar::BankFileNamesOf("16", 11);
    const std::string raw = BenchConnectionString();

    std::vector<double> layer, plain;
    size_t statements = 0;
    size_t listed = 0;
    long long detailBytes = 0;
    for (int round = 0; round <= options.rounds; ++round) { // round 0 warms the server's pages
        StatementCapture capture;
        const auto start = std::chrono::steady_clock::now();
        npaymar::BankListOutput out;
        npaymar::PayrollPage page(10, "Приложение 3");
        const bool written = npaymar::PrepareBankList(q, title, true, out) == 1 && out.complete && page.Start() &&
                             page.Write(npaymar::BankListBody(q, title, out.rows, true)) &&
                             page.Write("</body></html>") && npaymar::WriteBankFiles(into, names, out);
        const double seconds = SecondsSince(start);
        const std::vector<std::string> sent = capture.statements();
        const RawReadResult read = RunRawOdbcReads(raw, sent);
        if (!written || read.seconds < 0) {
            std::fprintf(stderr, "the list failed: %s\n", read.error.c_str());
            return 1;
        }
        if (round > 0) {
            layer.push_back(seconds);
            plain.push_back(read.seconds);
        }
        statements = sent.size();
        listed = out.rows.size();
        detailBytes = QFile(folder.filePath(names.detail.ToQString())).size();
        QFile::remove(page.FileName().ToQString());
        // The export moves its files away: each day's first files are new.
        QFile::remove(folder.filePath(names.header.ToQString()));
        QFile::remove(folder.filePath(names.detail.ToQString()));
    }
    std::printf("the salary-card list of sheet 1 and its two bank files, %zu employees, median of %d rounds\n",
                listed, options.rounds);
    std::printf("  list and files %9.2f ms   raw %9.2f ms   %zu statements, detail file %lld bytes\n",
                Median(layer) * 1000, Median(plain) * 1000, statements, detailBytes);
    const bool held = PrintFigure("list and files / raw", Median(layer) / Median(plain), 2.0);
    UnInitDll();
    return held ? 0 : 2;
}
