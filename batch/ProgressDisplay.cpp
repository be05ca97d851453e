// The terminal progress line of a sweep.
#include "ProgressDisplay.h"

#include <cmath>
#include <cstdio>

namespace {

std::string Duration(double seconds)
{
    // A first run that took long in a sweep of billions would promise
    // millennia: past 10,000 hours the time is not worth spelling out, and
    // would not fit the whole number it is counted in.
    constexpr double Longest = 9999 * 3600.0 + 59 * 60 + 59;
    if (!(seconds <= Longest)) return "over 9999:59:59";
    const auto whole = static_cast<long long>(std::ceil(seconds));
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

}  // namespace

std::string ProgressLine(std::uint64_t done, std::uint64_t total, std::chrono::duration<double> elapsed)
{
    const double seconds = elapsed.count();
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    const std::string left = done > 0 && rate > 0 ? Duration(static_cast<double>(total - done) / rate) : "--:--";
    char text[128];
    std::snprintf(text, sizeof text, "%llu/%llu runs, %.1f runs/s, %s left", static_cast<unsigned long long>(done),
                  static_cast<unsigned long long>(total), rate, left.c_str());
    return text;
}

ProgressDisplay::ProgressDisplay(std::ostream& out, const std::atomic<std::uint64_t>& runsDone, std::uint64_t total)
    : Out(out), RunsDone(runsDone), Total(total), Drawer([this] { Loop(); })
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
    Redraw();
    Out << '\n' << std::flush;
}

void ProgressDisplay::Redraw()
{
    // Return to the line's start and clear what a longer line left.
    Out << '\r' << ProgressLine(RunsDone, Total, std::chrono::steady_clock::now() - Start) << "\x1b[K" << std::flush;
}

void ProgressDisplay::Loop()
{
    std::unique_lock lock(Mutex);
    while (!Wake.wait_for(lock, RedrawInterval, [this] { return Finished; })) Redraw();
}
