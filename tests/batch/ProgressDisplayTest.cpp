// The progress line's wording and how often it is redrawn.
#include "ProgressDisplay.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <thread>

namespace {

using Seconds = std::chrono::duration<double>;

TEST(ProgressDisplay, LineShowsDoneRateAndTimeLeft)
{
    EXPECT_EQ(ProgressLine(0, 200, Seconds(0.5)), "0/200 runs, 0.0 runs/s, --:-- left");
    EXPECT_EQ(ProgressLine(50, 200, Seconds(10)), "50/200 runs, 5.0 runs/s, 0:30 left");
    EXPECT_EQ(ProgressLine(1, 7201, Seconds(1)), "1/7201 runs, 1.0 runs/s, 2:00:00 left");
    EXPECT_EQ(ProgressLine(200, 200, Seconds(4)), "200/200 runs, 50.0 runs/s, 0:00 left");
}

TEST(ProgressDisplay, TimeLeftBeyondTenThousandHoursIsNotSpelledOut)
{
    EXPECT_EQ(ProgressLine(1, 36000000, Seconds(1)), "1/36000000 runs, 1.0 runs/s, 9999:59:59 left");
    EXPECT_EQ(ProgressLine(1, 36000001, Seconds(1)), "1/36000001 runs, 1.0 runs/s, over 9999:59:59 left");
    // More seconds than a 64-bit whole number holds.
    EXPECT_EQ(ProgressLine(1, UINT64_MAX, Seconds(1e6)),
              "1/18446744073709551615 runs, 0.0 runs/s, over 9999:59:59 left");
}

TEST(ProgressDisplay, RedrawsAtMostTenTimesASecondAndEndsTheLine)
{
    std::ostringstream out;
    std::atomic<std::uint64_t> done{0};
    const auto start = std::chrono::steady_clock::now();
    {
        ProgressDisplay display(out, done, 10);
        for (int run = 0; run < 10; ++run) {
            std::this_thread::sleep_for(std::chrono::milliseconds(35));
            ++done;
        }
    }
    const double seconds = Seconds(std::chrono::steady_clock::now() - start).count();
    const std::string text = out.str();
    const auto redraws = std::count(text.begin(), text.end(), '\r');
    EXPECT_GE(redraws, 1);
    EXPECT_LE(redraws, static_cast<long>(seconds * 10) + 1);  // one final redraw at the end
    const std::string last = text.substr(text.rfind('\r'));
    EXPECT_TRUE(last.starts_with("\r10/10 runs, ")) << last;
    EXPECT_TRUE(last.ends_with(" runs/s, 0:00 left\x1b[K\n")) << last;
}

TEST(ProgressDisplay, ShownOnlyOnATerminalWithoutTheCsvScrollingPast)
{
    const ScratchDirectory directory;
    const std::vector<std::string> sweep = {"--small", "1:2", "--cycles", "1"};
    const auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), sweep.begin(), sweep.end());
        return more;
    };
    struct Case {
        const char* Name;
        std::vector<std::string> Arguments;
        bool ErrIsTerminal;
        bool OutIsTerminal;
        bool Shown;
    };
    const Case cases[] = {
        {"standard error a terminal", sweep, true, false, true},
        {"standard error not a terminal", sweep, false, false, false},
        {"--quiet", with({"--quiet"}), true, false, false},
        {"CSV on the terminal too", sweep, true, true, false},
        {"CSV to a file, output a terminal", with({"--out", directory.File("out.csv")}), true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ProgramResult result = RunInProcess(c.Arguments, c.ErrIsTerminal, c.OutIsTerminal);
        EXPECT_EQ(result.Status, 0);
        EXPECT_EQ(result.Err.find("2/2 runs, ") != std::string::npos, c.Shown) << result.Err;
    }
}

}  // namespace
