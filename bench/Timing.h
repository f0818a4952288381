#pragma once
// Timing for the benchmark programs. They measure the processor time of the
// thread that searches, not the time on the clock: on a machine shared with
// other work the clock also counts the others' turns. Page faults and reading
// the file from the system's cache are part of the thread's time.

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

inline double Milliseconds(const std::function<void()> &run)
{
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
    };
    const double start = now();
    run();
    return now() - start;
}

inline double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

// Keeps the calling thread on the processor it runs on now and returns that
// processor's number (-1 where this cannot be done). The processors of a
// virtual machine need not be equally fast: on the one these figures come
// from, either of the two was at times a third slower than the other, so two
// searches are only compared when both ran on the same one.
inline int StayOnThisProcessor()
{
#ifdef __linux__
    const int processor = sched_getcpu();
    if (processor < 0)
        return -1;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processor, &set);
    if (sched_setaffinity(0, sizeof set, &set) == 0)
        return processor;
#endif
    return -1;
}
