/*
 * Saves the SQL statements captured during each save to a text file and reads them back in the
 * same layout, for a later replay. Each statement is written as its byte length on its own line,
 * then the bytes, then a line feed, so statements may hold line feeds of their own. Reading checks
 * every header word, step value and separator, and stops cleanly only at end of file.
 */
#include "SoakReplay.h"

#include <fstream>

// A save: "save <statements> <marks>", then each mark "<before> <step>",
// then each statement "<bytes>" and its bytes on the next line (a statement
// may hold line feeds).
bool WriteSoakReplay(const std::string& path, const std::vector<CapturedStatements>& saves)
{
    std::ofstream out(path, std::ios::binary);
    for (const CapturedStatements& save : saves) {
        out << "save " << save.statements.size() << ' ' << save.marks.size() << '\n';
        for (const TransactionMark& mark : save.marks)
            out << mark.before << ' ' << int(mark.step) << '\n';
        for (const std::string& sql : save.statements)
            out << sql.size() << '\n' << sql << '\n';
    }
    // The flush result is false when any earlier write failed, including when the file could not
    // be opened.
    return bool(out.flush());
}

bool ReadSoakReplay(const std::string& path, std::vector<CapturedStatements>& saves)
{
    std::ifstream in(path, std::ios::binary);
    std::string word;
    while (in >> word) {
        std::size_t statements = 0, marks = 0;
        if (word != "save" || !(in >> statements >> marks))
            return false;
        CapturedStatements save;
        for (std::size_t m = 0; m < marks; ++m) {
            TransactionMark mark;
            int step = 0;
            // The step is stored as the enum's integer and must lie from 0 to RollsBack, or the
            // whole read fails.
            if (!(in >> mark.before >> step) || step < 0 || step > int(ReplayStep::RollsBack))
                return false;
            mark.step = ReplayStep(step);
            save.marks.push_back(mark);
        }
        for (std::size_t s = 0; s < statements; ++s) {
            std::size_t bytes = 0;
            // The get takes the line feed after the length, so the read below starts on the
            // statement's first byte.
            if (!(in >> bytes) || in.get() != '\n')
                return false;
            std::string sql(bytes, '\0');
            if (!in.read(sql.data(), std::streamsize(bytes)) || in.get() != '\n')
                return false;
            save.statements.push_back(std::move(sql));
        }
        // Saves read before a failure stay appended to `saves`; the vector is never cleared.
        saves.push_back(std::move(save));
    }
    // The loop ends either at end of file or on a bad word; only the first leaves eof set, so a
    // truncated file reads as false.
    return in.eof();
}
