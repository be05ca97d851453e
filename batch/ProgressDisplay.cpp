// Showing a sweep's progress while it runs.
#include "ProgressDisplay.h"

ProgressDisplay::ProgressDisplay(std::ostream& out, const ProgressCounters& counters, ProgressCounts total,
                                 ProgressStyle style, Clock clock)
    : Out(out), Counters(counters), Now(std::move(clock)), Report(total, style, Now()), Drawer([this] { Loop(); })
{
}

ProgressDisplay::~ProgressDisplay()
{
    {
        std::lock_guard lock(Mutex);
        Finished = true;
    }
    Wake.notify_all();
    Drawer.join();
    Out << Report.Finish(Counters.Now(), Now()) << std::flush;
}

void ProgressDisplay::Loop()
{
    // Looks as often as a terminal's line is redrawn; the report decides what is shown.
    std::unique_lock lock(Mutex);
    while (!Wake.wait_for(lock, ProgressReport::RedrawInterval, [this] { return Finished; }))
        if (const auto text = Report.Update(Counters.Now(), Now())) Out << *text << std::flush;
}
