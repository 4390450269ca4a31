// The calling thread's own clocks: its processor time, which a loaded machine
// moves far less than the wall clock, and its page faults, each a trip into
// the kernel that no count of instructions shows. Read outside a timed span,
// they do not lengthen it.
#pragma once
#include <ctime>
#include <sys/resource.h>

// Seconds on `clock` (the wall's CLOCK_MONOTONIC or the thread's own).
inline double ClockSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline double ThreadProcessorSeconds() { return ClockSeconds(CLOCK_THREAD_CPUTIME_ID); }

// What the kernel counts of the calling thread: its faults, waits, system time.
inline rusage ThreadUsage()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage;
}

inline long ThreadPageFaults()
{
    const rusage usage = ThreadUsage();
    return usage.ru_minflt + usage.ru_majflt;
}
