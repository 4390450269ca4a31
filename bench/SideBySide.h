// A piece of work measured side by side with its own reads: each round runs
// the work as its form runs it, hears the statements it sent through the
// database layer and reads them again through plain unixODBC on a
// connection of the yardstick's own; the figure is the median of the rounds
// of each.
#pragma once
#include "BenchSupport.h"
#include "RawOdbcRead.h"
#include "StatementCapture.h"
#include "ThreadClock.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One round of each side: wall clock and the thread's processor time; of
// the work also the kernel's part of that time and the pages it touched
// afresh (each a trip into the kernel).
struct SideBySideRound {
    double seconds = 0;
    double cpu = 0;
    double system = 0;
    long faults = 0;
    double raw = 0;
    double rawCpu = 0;
};

struct SideBySideFigure {
    double seconds = 0;    // the work, median
    double raw = 0;        // its statements read raw, median
    size_t statements = 0; // sent by the last round
    // The processor time of the work's thread and of the yardstick's reads,
    // medians: what of each wall clock is the program's own work, the rest
    // being the server's and the waits for it.
    double cpu = 0;
    double rawCpu = 0;
    // Each round as measured, in order, for a program that prints them.
    std::vector<SideBySideRound> rounds;
};

// `work` answers false when it failed; then false, with the reason in `error`.
//
// The yardstick reads as RawOdbcReader says: a reader made for each round
// sends the statements untimed before the work and reads them timed after
// it. Its statements are the last run's (the same texts each run), so
// the work runs once more than the rounds: round k's reads are timed after
// run k + 1, and that last run is not counted. The work's figure is its
// first `rounds` runs, its first run among them; only the
// yardstick waits a run for its statements. Timed right after an untimed
// pass of the same reads, as in the first round it otherwise would be, its
// server process would just have read the same rows.
inline bool MeasureSideBySide(int rounds, const std::function<bool()>& work, SideBySideFigure& figure,
                              std::string& error)
{
    const std::string raw = BenchConnectionString();
    figure.rounds.assign(size_t(rounds), SideBySideRound());
    std::vector<std::string> statements, sent; // the last run's, this run's
    for (int run = 0; run <= rounds; ++run) {
        std::unique_ptr<RawOdbcReader> yardstick;
        if (run > 0) {
            yardstick = std::make_unique<RawOdbcReader>(raw);
            if (!yardstick->connected() || !yardstick->readUntimed(statements)) {
                error = yardstick->error();
                return false;
            }
        }
        bool done = false;
        double seconds = 0, cpu = 0, system = 0;
        long faults = 0;
        {
            StatementCapture capture;
            // The thread's clocks read outside the wall clock's span, which they do not lengthen.
            const rusage before = ThreadUsage();
            const double processor = ThreadProcessorSeconds();
            const auto start = std::chrono::steady_clock::now();
            done = work();
            seconds = SecondsSince(start);
            cpu = ThreadProcessorSeconds() - processor;
            const rusage after = ThreadUsage();
            system = SystemSeconds(after) - SystemSeconds(before);
            faults = PageFaults(after) - PageFaults(before);
            sent = capture.statements();
        }
        if (!done) {
            error = "the work failed";
            return false;
        }
        if (run < rounds) {
            figure.rounds[size_t(run)].seconds = seconds;
            figure.rounds[size_t(run)].cpu = cpu;
            figure.rounds[size_t(run)].system = system;
            figure.rounds[size_t(run)].faults = faults;
        }
        if (yardstick) {
            const RawReadResult read = yardstick->reads(statements);
            if (read.seconds < 0) {
                error = read.error;
                return false;
            }
            figure.rounds[size_t(run - 1)].raw = read.seconds;
            figure.rounds[size_t(run - 1)].rawCpu = read.processor;
        }
        if (run < rounds)
            figure.statements = sent.size();
        statements = std::move(sent);
    }
    const auto median = [&figure](double SideBySideRound::*field) {
        std::vector<double> values;
        for (const SideBySideRound& round : figure.rounds)
            values.push_back(round.*field);
        return Median(values);
    };
    figure.seconds = median(&SideBySideRound::seconds);
    figure.raw = median(&SideBySideRound::raw);
    figure.cpu = median(&SideBySideRound::cpu);
    figure.rawCpu = median(&SideBySideRound::rawCpu);
    return true;
}
