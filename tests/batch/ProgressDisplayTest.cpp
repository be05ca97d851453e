// The progress line's wording and how often it is redrawn.
#include "ProgressDisplay.h"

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
    EXPECT_TRUE(text.ends_with("\r10/10 runs, " + text.substr(text.rfind("runs, ") + 6, text.rfind(" runs/s") - text.rfind("runs, ") - 6) +
                               " runs/s, 0:00 left\x1b[K\n"));
}

}  // namespace
