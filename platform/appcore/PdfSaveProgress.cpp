#include "PdfSaveProgress.h"

#include "LongWork.h"
#include "ReportPage.h"
#include "SheetLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace appcore {

namespace {

// The workers still writing a cancelled save, waited for before the program ends.
std::vector<QThread*>& Abandoned()
{
    static std::vector<QThread*> threads;
    return threads;
}

QString PartPath(const QString& path)
{
    const QFileInfo target(path);
    return target.dir().filePath(QStringLiteral(".%1.part").arg(target.fileName()));
}

void Forget(QThread* thread)
{
    auto& threads = Abandoned();
    threads.erase(std::remove(threads.begin(), threads.end(), thread), threads.end());
}

} // namespace

PdfSaveResult WritePdfShowingProgress(const QTextDocument& page, const QString& path, bool landscape,
                                      const QString& title)
{
    const QString part = PartPath(path);
    QFile::remove(part);
    // The worker lays out and draws its own copy: the window keeps its page.
    QTextDocument* copy = page.clone();
    struct State {
        std::atomic<int> written{-1};
        std::atomic<bool> laying{false};
        std::atomic<int> sheet{-1}, sheets{0}; // the sheet being drawn, of how many
        std::atomic<bool> stop{false};         // cancelled: no more sheets drawn
        bool abandoned = false; // read and written on this thread only
        bool ended = false;     // the worker's end taken in here (this thread only)
    };
    auto state = std::make_shared<State>();
    QThread* worker = QThread::create([copy, part, landscape, state] {
        state->laying = true;
        const bool written = WriteSheetsAsPdf(std::unique_ptr<QTextDocument>(copy), part, landscape, [&state](int sheet, int sheets) {
            state->sheets = sheets;
            state->sheet = sheet;
            return !state->stop;
        });
        state->written = written ? 1 : 0;
    });
    copy->moveToThread(worker);
    // Runs on this thread once the worker is done; a cancelled save's file goes then.
    QObject::connect(worker, &QThread::finished, QCoreApplication::instance(), [worker, part, state] {
        state->ended = true;
        if (!state->abandoned)
            return;
        QFile::remove(part);
        Forget(worker);
        worker->deleteLater();
    });
    worker->start();
    {
        const QString saving = QStringLiteral("Сохранение в PDF: %1").arg(QFileInfo(path).fileName());
        LongWork work(title, saving);
        // Asked before the first wait too: a window due at once shows at once.
        for (bool done = false; !done; done = worker->wait(20)) {
            // What the worker is doing: laying the page out on its sheets, then
            // drawing them one by one.
            const int sheet = state->sheet, sheets = state->sheets;
            const QString doing = sheets > 0 ? QStringLiteral("%1\nЗапись: лист %2 из %3").arg(saving).arg(sheet + 1).arg(sheets)
                                  : state->laying ? QStringLiteral("%1\nРазметка листов").arg(saving)
                                                  : QString();
            if (work.Step(doing, sheets > 0 ? sheet : 0, sheets))
                continue;
            state->stop = true;
            // The window's events may have taken the worker's end in already
            // (its file written whole before the user's "Отмена" came): no
            // end is left to come, so its file goes now.
            if (state->ended) {
                worker->wait();
                delete worker;
                QFile::remove(part);
                return PdfSaveResult::Cancelled;
            }
            state->abandoned = true;
            Abandoned().push_back(worker);
            // A running worker must not outlive the program.
            static const QMetaObject::Connection atEnd = QObject::connect(
                QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { WaitForCancelledPdfSaves(); });
            (void)atEnd;
            return PdfSaveResult::Cancelled;
        }
    }
    delete worker;
    const bool written = state->written == 1 && (!QFile::exists(path) || QFile::remove(path))
                         && QFile::rename(part, path);
    if (!written) {
        QFile::remove(part);
        return PdfSaveResult::Failed;
    }
    return PdfSaveResult::Written;
}

void WaitForCancelledPdfSaves()
{
    while (!Abandoned().empty()) {
        QThread* worker = Abandoned().front();
        worker->wait();
        // Its "finished" was posted before the wait ended: delivered here, it
        // removes the file and forgets the worker.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (!Abandoned().empty() && Abandoned().front() == worker)
            break;
    }
}

} // namespace appcore
