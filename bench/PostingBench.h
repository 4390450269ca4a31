// What the benchmarks of document saves share: the time of one run and the
// statements of the raw yardstick, the document's header row and the
// statements the posting script makes for its postings, one per call, or the
// rows a save wrote read back as statements.
#pragma once
#include "PostingLines.h"
#include "RoundCost.h"
#include "SaveYardsticks.h"
#include "DbExecute.h"

#include <QApplication>
#include <QPointer>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// For a save whose posting rules only make its postings' statements, testing
// none (the waybill: its two accounts are checked once for all its lines):
// the document's postings as its form makes them from the values typed. Each
// save's rules are then run alone on them, as the rules of the saves that
// test their postings are run on what the test was handed.
void SetPostingsMadeWithoutTest(const CString& date, int branch, std::vector<nledmark::CPostingLine> lines);

// Told that a question is on the screen (shown, active and painted, as the
// user sees it): the save being timed ends at the first such question after
// its last statement.
void NoteQuestionShown();

// Every question a save asks (a new document after it, the book) answered No,
// as the user who saves one document answers.
class AnswerNo : public AfxModalDriver {
public:
    void run(AfxModalRequest& req) override
    {
        NoteQuestionShown();
        req.result = IDNO;
    }
    void leftOpen(AfxModalRequest&) override {}
};

// The seconds `body` took; `ok` turns false when it failed.
double TimedSeconds(const std::function<bool()>& body, bool& ok);

// The same for a save, the statements it sent kept in `sent` (none when it
// failed). The user waits for a save until the document is stored and what
// the form shows after it is on the screen: the seconds end at the first
// question shown after the save's last statement (the offer of a new
// document), or when the save returned if none was shown. What follows the
// user's answer (the question closed, the form given back its activation
// and focus) is the answer's time, not the save's: LastSaveWithItsAnswer
// gives the whole.
double TimedSecondsSending(const std::function<bool()>& save, std::vector<std::string>& sent, bool& ok);

// The seconds of the last TimedSecondsSending until the save returned,
// its question answered and closed.
double LastSaveWithItsAnswer();

// What the last TimedSecondsSending cost until the save returned (RoundCost.h).
RoundCost LastSaveCost();

// A round of `saves` saves, each timed by `saveOnce(sent, ok)` (the seconds
// of one save through the form, its statements into `sent`, `ok` false when
// it failed) and followed at once by the replay of its own statements on a
// database emptied by `clear`: save and replay alternate, so that a stall of
// the server (a flush of its log, the purge of the rows a clear deleted) that
// falls on one of them weighs a share of the round, not all of it. The
// round's save, answer and replay are the means of its saves; false when a
// save or a replay failed.
template <class SaveOnce>
bool MeasureAlternatingSaves(SaveRounds& r, int saves, const std::string& raw, const char* clear,
                             SaveOnce&& saveOnce)
{
    double save = 0, whole = 0, replay = 0;
    for (int k = 0; k < saves; ++k) {
        std::vector<std::string> sent;
        bool ok = true;
        save += saveOnce(sent, ok);
        if (!ok)
            return false;
        whole += LastSaveWithItsAnswer();
        r.saveCost.push_back(LastSaveCost());
        r.sent = sent.size();
        const double replayed = MeasureSaveReplay(r, raw, sent, clear);
        if (replayed < 0)
            return false;
        replay += replayed;
    }
    r.save.push_back(save / saves);
    r.whole.push_back(whole / saves);
    r.replay.push_back(replay / saves);
    return true;
}

// The statements sent by the save of the form `open` opens and fills (null when
// it did not open), saved by `save(view, sent, ok)`; none when the save failed.
template <class Open, class Save>
std::vector<std::string> SentByFormSave(Open&& open, Save&& save)
{
    auto* view = open();
    std::vector<std::string> sent;
    bool ok = view != nullptr;
    if (ok)
        save(view, sent, ok);
    return ok ? sent : std::vector<std::string>();
}

// Types each row's cells into a form's grid as the user would, leaving empty
// cells untouched; the grid keeps one empty row below them.
template <class Grid, class RowOf>
void TypeGridRows(Grid& grid, int rows, RowOf&& rowOf)
{
    grid.SetNRows(rows + 1);
    for (int n = 0; n < rows; ++n) {
        const auto cells = rowOf(n);
        for (int col = 0; col < int(cells.size()); ++col)
            if (!cells[col].IsEmpty())
                grid.SetCellValue(col, n, cells[col]);
    }
}

// A filled form shown as it is on the screen before the user asks to save:
// the focus in the grid the lines were typed into, where the user leaves it,
// painted, and its layout settled (a grid whose columns share its width lays
// itself out again when a scroll bar comes or goes, each pass posting the
// next), so that a save's question does not finish that work inside its time.
inline void SettleScreen(CWnd& typedInto)
{
    typedInto.SetFocus();
    QApplication::processEvents(QEventLoop::AllEvents, 500);
}

// A form's save through its own Write, timed; the statements it sent in `sent`.
// Then the program's loop runs as after the user's click: a form that closed
// itself at its save is deleted (AfxReturnToEventLoop), not kept for the
// rest of the run, where the forms kept made every next save's memory fresh
// pages (page faults, in the kernel, on the save's processor time).
template <class View>
double TimedFormWrite(View* view, std::vector<std::string>& sent, bool& ok)
{
    const double seconds = TimedSecondsSending([&] { return view->Write(0) == 1; }, sent, ok);
    AfxReturnToEventLoop();
    return seconds;
}

// A form's save through its own Write, timed, and its form closed after it, as
// the user who saves one document closes it, and deleted as the program's
// loop deletes it; the statements it sent in `sent`.
template <class View>
double TimedFormWriteClosing(View* view, std::vector<std::string>& sent, bool& ok)
{
    CFrameWnd* frame = view->GetParentFrame();
    const QPointer<QWidget> open = frame->GetQWidget();
    const double seconds = TimedFormWrite(view, sent, ok);
    if (open) {
        frame->SendMessage(WM_CLOSE);
        AfxReturnToEventLoop();
    }
    return seconds;
}

// One timed save of a form filled anew, as the save benches' rounds make it:
// the tables emptied by `clear`, the form filled by `fill` (null when it did
// not open), its save timed by `write` (TimedFormWrite or
// TimedFormWriteClosing), and the save failed unless `postings` postings are
// stored.
template <class Fill, class Write>
double TimedFilledSave(const char* clear, Fill&& fill, Write&& write, long long postings,
                       std::vector<std::string>& sent, bool& ok)
{
    ExecuteSql(clear);
    auto* view = fill();
    if (!view) {
        ok = false;
        return 0.0;
    }
    const double seconds = write(view, sent, ok);
    const long long stored = ExecuteCount("select count(*) from ledmark_provodki");
    if (!ok || stored != postings) {
        std::fprintf(stderr, "the form's save failed (%lld postings saved)\n", stored);
        ok = false;
    }
    return seconds;
}

// The header row's statement, then one insert per posting.
std::vector<std::string> RawDocumentStatements(const CString& headerSql, long id, const CString& date, int branch,
                                               const std::vector<nledmark::CPostingLine>& postings);

// The lines of `sql` added to `statements`, one statement a line, empty lines
// left out.
void AppendStatementLines(const CString& sql, std::vector<std::string>& statements);

// The postings of the documents with an id above `above`, read back as the save
// wrote them, as one insert a line under the document id `asId`: the raw
// yardstick sends the same rows.
CString StoredPostingInserts(long above, long asId);
