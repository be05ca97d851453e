// The batch program's progress display: the sweep's progress line on
// standard error, from a thread of its own while the sweep runs, redrawn on
// a terminal or written anew every few seconds into a log (see Progress.h).
#pragma once

#include "Progress.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <ostream>
#include <thread>

class ProgressDisplay {
public:
    using Clock = std::function<ProgressReport::Clock::time_point()>;

    // Starts showing `counters`, which the workers count up, against `total` on `out`.
    ProgressDisplay(std::ostream& out, const ProgressCounters& counters, ProgressCounts total, ProgressStyle style,
                    Clock clock = ProgressReport::Clock::now);
    // Shows the final state and ends the line.
    ~ProgressDisplay();
    ProgressDisplay(const ProgressDisplay&) = delete;
    ProgressDisplay& operator=(const ProgressDisplay&) = delete;

private:
    void Loop();

    std::ostream& Out;
    const ProgressCounters& Counters;
    const Clock Now;
    ProgressReport Report;
    std::mutex Mutex;
    std::condition_variable Wake;
    bool Finished = false;
    std::thread Drawer;
};
