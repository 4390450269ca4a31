// A piece of work measured side by side with its own reads: each round runs
// the work as its form runs it, hears the statements it sent through the
// database layer and sends them again through plain unixODBC on one
// connection; the figure is the median of the rounds of each.
#pragma once
#include "BenchSupport.h"
#include "RawOdbcRead.h"
#include "StatementCapture.h"
#include "ThreadClock.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct SideBySideFigure {
    double seconds = 0;    // the work, median
    double raw = 0;        // its statements read raw, median
    size_t statements = 0; // sent by the last round
    // The processor time of the work's thread and of the yardstick's reads,
    // medians: what of each wall clock is the program's own work, the rest
    // being the server's and the waits for it.
    double cpu = 0;
    double rawCpu = 0;
};

// `work` answers false when it failed; then false, with the reason in `error`.
inline bool MeasureSideBySide(int rounds, const std::function<bool()>& work, SideBySideFigure& figure,
                              std::string& error)
{
    const std::string raw = BenchConnectionString();
    std::vector<double> layer, plain, layerCpu, plainCpu;
    for (int round = 0; round < rounds; ++round) {
        StatementCapture capture;
        // The processor clock read outside the wall clock's span, which it does not lengthen.
        const double processor = ThreadProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        const bool done = work();
        layer.push_back(SecondsSince(start));
        layerCpu.push_back(ThreadProcessorSeconds() - processor);
        const std::vector<std::string> statements = capture.statements();
        const RawReadResult read = RunRawOdbcReads(raw, statements);
        if (!done || read.seconds < 0) {
            error = done ? read.error : "the work failed";
            return false;
        }
        plain.push_back(read.seconds);
        plainCpu.push_back(read.processor);
        figure.statements = statements.size();
    }
    figure.seconds = Median(layer);
    figure.raw = Median(plain);
    figure.cpu = Median(layerCpu);
    figure.rawCpu = Median(plainCpu);
    return true;
}
