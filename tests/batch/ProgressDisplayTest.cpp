// The progress line's wording, when each style shows it against an injected
// clock, the counts that the sweep's workers keep within a run, and where the
// batch program shows it.
#include "ProgressDisplay.h"

#include "SweepRunner.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using Seconds = std::chrono::duration<double>;
using Clock = ProgressReport::Clock;

TEST(ProgressDisplay, LineShowsRunsCyclesRateAndTimeLeft)
{
    const struct {
        ProgressCounts Done, Total;
        double Elapsed;
        const char* Line;
    } cases[] = {
        // Runs without cycles: the rate is of runs.
        {{0, 0}, {200, 0}, 0.5, "0/200 runs, 0.0 runs/s, --:-- left"},
        {{50, 0}, {200, 0}, 10, "50/200 runs, 5.0 runs/s, 0:30 left"},
        {{1, 0}, {7201, 0}, 1, "1/7201 runs, 1.0 runs/s, 2:00:00 left"},
        // A single run, counted by its cycles before it ends.
        {{0, 0}, {1, 100000}, 3, "0/1 runs, 0/100000 cycles, 0 cycles/s, --:-- left"},
        {{0, 1200}, {1, 100000}, 0.5, "0/1 runs, 1200/100000 cycles, 2400 cycles/s, 0:42 left"},
        {{4, 2000}, {4, 2000}, 4, "4/4 runs, 2000/2000 cycles, 500 cycles/s, 0:00 left"},
        // A market's cycles, without runs.
        {{0, 250}, {0, 1000}, 1, "250/1000 cycles, 250 cycles/s, 0:03 left"},
        // Beyond 10,000 hours the time is not spelled out, even past 64 bits of seconds.
        {{1, 0}, {36000000, 0}, 1, "1/36000000 runs, 1.0 runs/s, 9999:59:59 left"},
        {{1, 0}, {36000001, 0}, 1, "1/36000001 runs, 1.0 runs/s, over 9999:59:59 left"},
        {{1, 0}, {UINT64_MAX, 0}, 1e6, "1/18446744073709551615 runs, 0.0 runs/s, over 9999:59:59 left"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProgressLine(c.Done, c.Total, Seconds(c.Elapsed)), c.Line);
}

TEST(ProgressDisplay, TotalCountsCyclesUnlessTooManyToCount)
{
    EXPECT_EQ(ProgressTotal(3, 50).Cycles, 150u);
    EXPECT_EQ(ProgressTotal(3, 0).Cycles, 0u);
    EXPECT_EQ(ProgressTotal(UINT64_MAX / 2, 1000000000000000).Cycles, 0u);
    EXPECT_EQ(ProgressTotal(UINT64_MAX / 2, 1000000000000000).Runs, UINT64_MAX / 2);
}

// What each style writes at each moment: the terminal's every tenth of a
// second, redrawn in place; the log's every five seconds, a line of its own.
TEST(ProgressDisplay, EachStyleShowsTheLineAtItsInterval)
{
    const Clock::time_point start{};
    const ProgressCounts total{0, 1000};
    const auto at = [&](double seconds) {
        return start + std::chrono::duration_cast<Clock::duration>(Seconds(seconds));
    };
    const std::string line = "500/1000 cycles, 250 cycles/s, 0:02 left";  // at 2 s
    struct Case {
        ProgressStyle Style;
        std::vector<double> Shown, Silent;
        std::string Text, Last;
    };
    const Case cases[] = {
        {ProgressStyle::Redrawn, {0.1, 2.0}, {0.05, 2.09}, '\r' + line + "\x1b[K", '\r' + line + "\x1b[K\n"},
        {ProgressStyle::Replaced, {0.1, 2.0}, {0.05, 2.09}, line, line},
        {ProgressStyle::Logged, {5, 10}, {0.1, 2, 4.99, 9.9}, line + '\n', line + '\n'},
    };
    for (const Case& c : cases) {
        ProgressReport report(total, c.Style, start);
        std::vector<double> times = c.Shown;
        times.insert(times.end(), c.Silent.begin(), c.Silent.end());
        std::sort(times.begin(), times.end());
        for (const double time : times) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(c.Style) << " at " << time << " s");
            const std::optional<std::string> text = report.Update({0, 500}, at(time));
            EXPECT_EQ(text.has_value(), std::ranges::find(c.Shown, time) != c.Shown.end());
            if (text && time == 2.0) {
                EXPECT_EQ(*text, c.Text);
            }
        }
        EXPECT_EQ(report.Finish({0, 500}, at(2)), c.Last);
    }
}

// The display's final line, against a clock that the test sets.
TEST(ProgressDisplay, DisplayEndsWithTheFinalCounts)
{
    std::ostringstream out;
    ProgressCounters counters;
    std::atomic<Clock::time_point> now{Clock::time_point{}};
    {
        ProgressDisplay display(out, counters, {10, 0}, ProgressStyle::Logged, [&] { return now.load(); });
        counters.Runs = 10;
        now = Clock::time_point{} + std::chrono::seconds(4);
    }
    EXPECT_EQ(out.str(), "10/10 runs, 2.5 runs/s, 0:00 left\n");
}

struct CountingOutput : SweepOutput {
    explicit CountingOutput(const ProgressCounters& counters) : Counters(counters) {}
    void Rows(const RunSettings&, const RowsBlock& rows) override
    {
        if (FirstBlock) return;
        FirstBlock = Counters.Now();
        FirstBlockLastCycle = rows.Cycles.back().Cycle;
    }
    const ProgressCounters& Counters;
    std::optional<ProgressCounts> FirstBlock;
    std::int64_t FirstBlockLastCycle = -1;
};

// The workers count every cycle as it ends, so that a single long run shows
// its progress; a run that the stop rule ends early counts its spared cycles.
TEST(ProgressDisplay, WorkersCountCyclesWithinARun)
{
    for (const bool settles : {false, true}) {
        SCOPED_TRACE(settles ? "until stable" : "every cycle");
        SweepPlan plan;
        for (int p = 0; p < NumParameters; ++p) plan.Values[p] = {ParameterTable[p].Default};
        plan.Values[Small] = {1};
        plan.Cycles = 1000;
        // Every cycle counts as unchanged: the run ends after two.
        plan.UntilStable = settles ? 2 : 0;
        plan.Tolerance = settles ? NumCells : 0;
        plan.Seed = 1;
        const Sweep sweep(plan);
        ProgressCounters counters;
        CountingOutput output(counters);
        SweepWork work{sweep, ShardRuns(ChosenRuns(sweep.RunCount()), {}), 1};
        work.Progress = &counters;
        RunSweep(work, output);
        EXPECT_EQ(counters.Now().Runs, 1u);
        EXPECT_EQ(counters.Now().Cycles, 1000u);
        ASSERT_TRUE(output.FirstBlock);
        if (settles) {
            EXPECT_EQ(output.FirstBlockLastCycle, 2);
        } else {
            // The first rows come while the run goes on.
            EXPECT_EQ(output.FirstBlock->Runs, 0u);
            EXPECT_GE(output.FirstBlock->Cycles, static_cast<std::uint64_t>(output.FirstBlockLastCycle));
        }
    }
}

TEST(ProgressDisplay, ShownOnATerminalOrInALogWhenAskedFor)
{
    const ScratchDirectory directory;
    const std::vector<std::string> sweep = {"--small", "1:2", "--cycles", "3"};
    const auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), sweep.begin(), sweep.end());
        return more;
    };
    enum Display { No, Redrawn, Logged };
    struct Case {
        const char* Name;
        std::vector<std::string> Arguments;
        bool ErrIsTerminal;
        bool OutIsTerminal;
        Display Shown;
    };
    const Case cases[] = {
        {"standard error a terminal", sweep, true, false, Redrawn},
        {"standard error not a terminal", sweep, false, false, No},
        {"--quiet", with({"--quiet"}), true, false, No},
        {"CSV on the terminal too", sweep, true, true, No},
        {"CSV to a file, output a terminal", with({"--out", directory.File("out.csv")}), true, true, Redrawn},
        {"--progress into a log", with({"--progress"}), false, false, Logged},
        {"--progress with the CSV on the terminal", with({"--progress"}), true, true, Redrawn},
        {"--progress 0", with({"--progress", "0"}), false, false, No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ProgramResult result = RunInProcess(c.Arguments, c.ErrIsTerminal, c.OutIsTerminal);
        EXPECT_EQ(result.Status, 0);
        const std::string final = "2/2 runs, 6/6 cycles, ";
        EXPECT_EQ(result.Err.find(final) != std::string::npos, c.Shown != No) << result.Err;
        EXPECT_EQ(result.Err.find('\r') != std::string::npos, c.Shown == Redrawn) << result.Err;
        if (c.Shown == Logged) {
            EXPECT_TRUE(result.Err.starts_with(final) && result.Err.ends_with(" left\n")) << result.Err;
        }
    }
}

}  // namespace
