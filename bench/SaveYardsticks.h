// The figures every save benchmark prints beside its own yardstick: the save
// against the very statements it sent, captured (StatementCapture) and
// replayed raw on one plain connection (RunRawOdbcReplay): what lies between
// the statements (scripts, the grid, allocations) at most half the
// statements' own time; for a save that posts through the configuration's
// scripts, the save against those statements plus the same posting rules run
// alone on the same document's values (the rules are the configuration's, and
// stay there: what the form adds beside its statements and its rules is held
// to half of the two); and the number of statements the save sends for a few
// lines and for many, which must not grow with the lines.
#pragma once
#include "BenchFigure.h"
#include "BenchSupport.h"
#include "RawOdbcInsert.h"
#include "RoundCost.h"
#include "StatementCapture.h"
#include "ndbcore.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// The seconds the statements a save sent take replayed raw on a database the
// caller has emptied by `clear`, or a negative value when there were none or
// they failed (the reason on stderr). On PostgreSQL the replay's connection
// sends them once untimed first, `clear` runs again, and the second sending is
// timed (RunRawOdbcSettledReplay). The statements of the last timed save are
// replayed in the transactions it made (TransactionMarksOf).
inline double ReplaySaveStatements(const std::string& connection, const std::vector<std::string>& sent,
                                   const char* clear)
{
    std::string error = "no statement was captured";
    const double seconds = sent.empty() ? -1
                                        : RunRawOdbcSettledReplay(connection, sent, [clear] { ExecuteSql(clear); },
                                                                  error, TransactionMarksOf(sent));
    if (seconds < 0)
        std::fprintf(stderr, "the save's statements did not replay: %s\n", error.c_str());
    return seconds;
}

// The times of a save benchmark's rounds: the form's save, its statements
// replayed raw, and the plain inserts of the same rows; the statements sent
// by the save of the many lines.
struct SaveRounds {
    // `whole`: the save with its question answered and the form given back
    // (LastSaveWithItsAnswer), for information beside `save`.
    std::vector<double> save, whole, raw, replay;
    // The posting rules of each save run alone (PostingRulesAloneOfLastSave),
    // for a save that posts through them; none for one that does not.
    std::vector<double> rules;
    std::size_t sent = 0;
    // Each round's cost of the save (until it returned) and of its replay
    // (the statements and the commit; the server's counters without those
    // of opening and closing the replay's connection), PrintSaveRoundCosts.
    std::vector<RoundCost> saveCost, replayCost;
};

// The seconds the posting rules of the last timed save take run alone on the
// same document's values, or a negative value when the save handed the rules
// nothing; set by the benches of documents that post (PostingBench.cpp), null
// for the others.
inline double (*g_postingRulesAloneOfLastSave)() = nullptr;
// The postings the last such run handed the rules, and the reads it sent.
inline std::size_t g_postingRulesAlonePostings = 0;
inline std::size_t g_postingRulesAloneReads = 0;

// The posting rules of the last timed save run alone, their seconds added to
// `r.rules` when the save handed the rules its postings.
inline void MeasurePostingRulesAlone(SaveRounds& r)
{
    if (!g_postingRulesAloneOfLastSave)
        return;
    const double seconds = g_postingRulesAloneOfLastSave();
    if (seconds >= 0)
        r.rules.push_back(seconds);
}

// The server's counters that opening and closing a replay's connection moves
// (with one statement "do 0" sent on it).
inline const RoundCost& ReplayConnectionCost(const std::string& raw)
{
    static const RoundCost cost = [&raw] {
        if (CurrentDialect() != SqlDialect::MySql)
            return RoundCost();  // the counters are MariaDB's
        const RoundCostProbe probe;
        std::string error;
        RunRawOdbcReplay(raw, {"do 0"}, error);
        RoundCost c = probe.stop();
        c.server["Questions"] -= 1;  // the "do 0"
        return c;
    }();
    return cost;
}

// The statements a save sent replayed raw on a database emptied by `clear`:
// the seconds (negative when they failed, the reason on stderr), the cost
// added to `r.replayCost`.
inline double MeasureSaveReplay(SaveRounds& r, const std::string& raw, const std::vector<std::string>& sent,
                                const char* clear)
{
    MeasurePostingRulesAlone(r);
    ExecuteSql(clear);
    const RoundCost connection = ReplayConnectionCost(raw);
    const RoundCostProbe probe;
    const double seconds = ReplaySaveStatements(raw, sent, clear);
    RoundCost cost = probe.stop();
    if (seconds < 0)
        return seconds;
    const RawRunCost run = LastRawRunCost();
    cost.wall = seconds;
    cost.cpu = run.cpu;
    cost.system = run.system;
    cost.waits = run.waits;
    cost.preempted = run.preempted;
    cost.faults = run.faults;
    for (const auto& [name, moved] : connection.server)
        if ((cost.server[name] -= moved) == 0)
            cost.server.erase(name);
    r.replayCost.push_back(cost);
    return seconds;
}

// The plain inserts of the same rows, `statements` through raw ODBC on a
// database emptied by `clear`, added to `r.raw`; false when they failed.
inline bool MeasureRawInserts(SaveRounds& r, const std::string& raw, const std::vector<std::string>& statements,
                              const char* clear)
{
    ExecuteSql(clear);
    std::string error;
    r.raw.push_back(RunRawOdbcInserts(raw, statements, error));
    if (r.raw.back() < 0)
        std::fprintf(stderr, "raw ODBC failed: %s\n", error.c_str());
    return r.raw.back() >= 0;
}

// The two yardsticks of a round whose form save sent `sent`: those statements
// replayed, then `statements` through raw ODBC, each on a database emptied by
// `clear`; false when either failed (the reason on stderr).
inline bool MeasureSaveYardsticks(SaveRounds& r, const std::string& raw, const std::vector<std::string>& sent,
                                  const std::vector<std::string>& statements, const char* clear)
{
    r.replay.push_back(MeasureSaveReplay(r, raw, sent, clear));
    return r.replay.back() >= 0 && MeasureRawInserts(r, raw, statements, clear);
}

// Prints the figures; true when they hold. `rules`: the seconds of the save's
// posting rules run alone (the median of SaveRounds::rules), negative for a
// save that does not post through them; then the save against its statements
// plus its rules is printed beside the save against its statements.
inline bool PrintSaveYardsticks(double save, double replay, std::size_t statementsFew, int few,
                                std::size_t statementsMany, int many, double rules = -1)
{
    std::printf("  its own statements replayed raw:         %8.2f ms\n", replay * 1000);
    if (rules >= 0)
        std::printf("  its posting rules run alone (%zu postings, %zu reads of their own): %8.2f ms\n",
                    g_postingRulesAlonePostings, g_postingRulesAloneReads, rules * 1000);
    std::printf("  statements sent: %zu for %d lines, %zu for %d lines\n", statementsFew, few, statementsMany, many);
    bool near = PrintFigure("save / its statements replayed raw", save / replay, 1.5);
    if (rules >= 0)
        near = PrintFigure("save / (its statements replayed raw + its posting rules alone)", save / (replay + rules),
                           1.5)
               && near;
    char what[96];
    std::snprintf(what, sizeof what, "statements for %d lines / for %d lines", many, few);
    const bool flat = PrintFigure(what, statementsFew ? double(statementsMany) / double(statementsFew) : 0, 1);
    return near && flat;
}

// The lines under a save benchmark's title: the form's save (`save` says what
// it covers) and, for information, the plain inserts of the same rows
// (`rows`) and the ratio; then both figures of PrintSaveYardsticks, the
// statements of the many lines being the rounds' own. True when both hold.
inline bool PrintSaveRounds(const SaveRounds& r, const char* save, const char* rows, std::size_t statementsFew,
                            int few, int many)
{
    const double saved = Median(r.save), plain = Median(r.raw);
    std::printf("  %-40s %8.2f ms\n", save, saved * 1000);
    if (!r.whole.empty())
        std::printf("  %-40s %8.2f ms\n", "  with its question answered:", Median(r.whole) * 1000);
    std::printf("  raw unixODBC, %-27s%8.2f ms\n", rows, plain * 1000);
    std::printf("  %-40s %8.3f\n", "ratio save / raw (the same rows):", saved / plain);
    return PrintSaveYardsticks(saved, Median(r.replay), statementsFew, few, r.sent, many,
                               r.rules.empty() ? -1 : Median(r.rules));
}

// Each round's save and its statements replayed raw, in ms, in the order run:
// when the ratio of a program swings from run to run, which of the two moved.
inline void PrintSaveRoundTimes(const SaveRounds& r)
{
    std::printf("  each round, save / its statements replayed (ms):");
    for (std::size_t i = 0; i < r.save.size() && i < r.replay.size(); ++i)
        std::printf(" %.2f/%.2f", r.save[i] * 1000, r.replay[i] * 1000);
    std::printf("\n");
}

// Each save's cost and its replay's (RoundCostText), one line each, in the
// order run: where the save waits beside its statements; then the medians of
// the saves' and the replays' processor time and page faults (what the form
// adds beside its statements, in the kernel as well as in its instructions).
inline void PrintSaveRoundCosts(const SaveRounds& r)
{
    for (std::size_t i = 0; i < r.saveCost.size() && i < r.replayCost.size(); ++i) {
        std::printf("  save %zu:   %s\n", i + 1, RoundCostText(r.saveCost[i]).c_str());
        std::printf("  replay %zu: %s\n", i + 1, RoundCostText(r.replayCost[i]).c_str());
    }
    const auto medians = [](const std::vector<RoundCost>& costs, double& cpu, double& faults) {
        std::vector<double> cpus, faulted;
        for (const RoundCost& cost : costs) {
            cpus.push_back(cost.cpu);
            faulted.push_back(double(cost.faults));
        }
        cpu = cpus.empty() ? 0 : Median(cpus);
        faults = faulted.empty() ? 0 : Median(faulted);
    };
    double saveCpu = 0, saveFaults = 0, replayCpu = 0, replayFaults = 0;
    medians(r.saveCost, saveCpu, saveFaults);
    medians(r.replayCost, replayCpu, replayFaults);
    std::printf("  processor per save, median of %zu: save %.2f ms, %.0f page faults; replay %.2f ms, %.0f page faults\n",
                r.saveCost.size(), saveCpu * 1000, saveFaults, replayCpu * 1000, replayFaults);
}
