// The calling thread's own clocks: its processor time, which a loaded machine
// moves far less than the wall clock, and its page faults, each a trip into
// the kernel that no count of instructions shows. Read outside a timed span,
// they do not lengthen it.
#pragma once
#include <ctime>
#include <sys/resource.h>

inline double ThreadProcessorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline long ThreadPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}
