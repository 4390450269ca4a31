// A benchmark's figure beside its target, printed in the one form that
// bench/run-all gathers from every program:
//   "  figure: <what>: <value> (target <= <target>) held" (or "MISSED")
// so that a figure that stopped holding is seen at once in the whole set.
#pragma once
#include <cstddef>
#include <cstdio>
#include <vector>

// Prints the figure and gives whether it holds (at most its target).
inline bool PrintFigure(const char* what, double value, double target)
{
    const bool held = value <= target;
    std::printf("  figure: %s: %.3f (target <= %g) %s\n", what, value, target, held ? "held" : "MISSED");
    std::fflush(stdout);
    return held;
}

// Each round's two sides in ms, the work's first ("form/yardstick"), on one
// line under its figure: a ratio of medians that swings from one run to the
// next shows there which side moved and in which rounds. Not a figure line.
inline void PrintRounds(const char* what, const std::vector<double>& work, const std::vector<double>& yardstick)
{
    std::printf("  rounds of %s (ms):", what);
    for (std::size_t k = 0; k < work.size() && k < yardstick.size(); ++k)
        std::printf(" %.2f/%.2f", work[k] * 1000, yardstick[k] * 1000);
    std::printf("\n");
    std::fflush(stdout);
}
