// The progress of a sweep or of a market's run, as every front end shows it:
// runs and cycles done of all, the rate and the time left, in one line that
// is redrawn on a terminal, or written anew every few seconds into a log.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

struct ProgressCounts {
    std::uint64_t Runs = 0;    // 0 in a total: a market's cycles, not runs, are counted
    std::uint64_t Cycles = 0;  // 0 in a total: too many to count, or none to run
};

// What the workers of a sweep count up as they go: a run that its stop
// rule ends early counts the cycles it spared as done too.
struct ProgressCounters {
    std::atomic<std::uint64_t> Runs{0};
    std::atomic<std::uint64_t> Cycles{0};

    ProgressCounts Now() const { return {Runs.load(), Cycles.load()}; }
};

// The runs and cycles of `runs` runs of `cycles` cycles each.
ProgressCounts ProgressTotal(std::uint64_t runs, std::int64_t cycles);

// "3/10 runs, 1500/5000 cycles, 812 cycles/s, 0:04 left": the runs (when
// the total counts them), the cycles (when the total counts them; else the
// rate is of runs), and the time left, which is "--:--" until something is
// done and "over 9999:59:59" when longer than that.
std::string ProgressLine(ProgressCounts done, ProgressCounts total, std::chrono::duration<double> elapsed);

enum class ProgressStyle {
    Redrawn,   // on a terminal: the line redrawn in place, ten times a second at most
    Replaced,  // in a display that replaces its text (a notebook's): the bare line, as often
    Logged,    // into a file: a line of its own every few seconds
};

// When to show the line, and how, against a clock that the caller reads, so
// that no display waits on a clock of its own.
class ProgressReport {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds RedrawInterval{100};
    static constexpr std::chrono::seconds LogInterval{5};

    ProgressReport(ProgressCounts total, ProgressStyle style, Clock::time_point start);

    // The text to write at `now`, when the style's interval has passed since the last.
    std::optional<std::string> Update(ProgressCounts done, Clock::time_point now);
    // The last text, which ends the line.
    std::string Finish(ProgressCounts done, Clock::time_point now) const;

private:
    std::string Text(ProgressCounts done, Clock::time_point now) const;

    ProgressCounts Total;
    ProgressStyle Style;
    Clock::time_point Start;
    Clock::time_point LastShown;
};
