// What a timed piece of work cost beside its wall clock, to tell where a save
// waits: the thread's processor time, the times the thread gave the processor
// up (each wait for a server's answer that was not there yet, or an event
// loop's sleep), the pages it touched for the first time (each a trip into
// the kernel that an instruction count does not see), and on MariaDB what the server heard meanwhile (its global
// counters; the bench server serves nothing else while a round runs).
#pragma once
#include "ThreadClock.h"

#include <ctime>
#include <map>
#include <string>
#include <sys/resource.h>

struct RoundCost {
    // `system`: the part of `cpu` spent in the kernel on the thread's behalf;
    // `preempted`: the times the thread was put aside for another;
    // `faults`: its page faults (memory mapped or grown afresh, touched).
    double wall = 0, cpu = 0, system = 0;
    long waits = 0, preempted = 0, faults = 0;
    // The server's counters that moved (statements heard, prepared,
    // executed, commits, options set), by name; empty off MariaDB.
    std::map<std::string, long long> server;
};

// The server's counters now (empty when the server is not MariaDB); the read
// itself is one statement of the layer's connection, counted once in each
// difference and taken out by RoundCostProbe.
std::map<std::string, long long> ServerCounters();

class RoundCostProbe {
public:
    RoundCostProbe() { start(); }
    void start()
    {
        m_server = ServerCounters();
        m_wall = ClockSeconds(CLOCK_MONOTONIC);
        m_cpu = ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
        const rusage usage = ThreadUsage();
        m_waits = usage.ru_nvcsw;
        m_preempted = usage.ru_nivcsw;
        m_faults = PageFaults(usage);
        m_system = SystemSeconds(usage);
    }
    // The cost since start(); `withServer` false leaves the server's counters
    // out (a read between two probes of one round would be counted twice).
    RoundCost stop() const
    {
        RoundCost cost;
        cost.wall = ClockSeconds(CLOCK_MONOTONIC) - m_wall;
        cost.cpu = ClockSeconds(CLOCK_THREAD_CPUTIME_ID) - m_cpu;
        const rusage usage = ThreadUsage();
        cost.waits = usage.ru_nvcsw - m_waits;
        cost.preempted = usage.ru_nivcsw - m_preempted;
        cost.faults = PageFaults(usage) - m_faults;
        cost.system = SystemSeconds(usage) - m_system;
        if (!m_server.empty()) {
            for (const auto& [name, value] : ServerCounters()) {
                const auto before = m_server.find(name);
                // The read of the counters before is one statement heard.
                const long long moved = value - (before == m_server.end() ? 0 : before->second)
                                        - (name == "Questions" || name == "Com_select" ? 1 : 0);
                if (moved != 0)
                    cost.server[name] = moved;
            }
        }
        return cost;
    }

private:
    std::map<std::string, long long> m_server;
    double m_wall = 0, m_cpu = 0, m_system = 0;
    long m_waits = 0, m_preempted = 0, m_faults = 0;
};

// One line of a round's cost: "wall ms, cpu ms, waits, faults, counters".
std::string RoundCostText(const RoundCost& cost);
