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

// Of what ThreadUsage() counted: the kernel's part of the processor time, in
// seconds, and the page faults.
inline double SystemSeconds(const rusage& usage)
{
    return double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) * 1e-6;
}

inline long PageFaults(const rusage& usage) { return usage.ru_minflt + usage.ru_majflt; }

inline long ThreadPageFaults() { return PageFaults(ThreadUsage()); }
