// Memory bounded by the workers and their buffers, not by the cycles of a
// run or the length of a command line's lists: the built program's peak
// resident memory, against bounds far below what holding it all would take.
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A sanitizer's allocator keeps freed memory in quarantine and adds its own
// shadow memory, so a peak measured under it says nothing of the program's.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool PeakMemoryIsTheProgramsOwn = false;
#else
constexpr bool PeakMemoryIsTheProgramsOwn = true;
#endif

// `value` `count` times, comma-separated.
std::string Repeated(const std::string& value, int count)
{
    std::string list = value;
    for (int i = 1; i < count; ++i) list += "," + value;
    return list;
}

TEST(Memory, LongRunStreamsItsRows)
{
    if (!PeakMemoryIsTheProgramsOwn) GTEST_SKIP() << "peak memory under a sanitizer is the sanitizer's";
    const ScratchDirectory directory;
    const std::string run = "exec $B --small 2 --seed 1 --jobs 2 --quiet --out /dev/null --cycles ";
    const ProgramResult shortRun = RunShellScript(directory, run + "0");
    const ProgramResult longRun = RunShellScript(directory, run + "60000");
    ASSERT_EQ(shortRun.Status, 0) << shortRun.Err;
    ASSERT_EQ(longRun.Status, 0) << longRun.Err;
    // Its rows alone take 8.6 MB.
    EXPECT_LT(longRun.PeakKilobytes - shortRun.PeakKilobytes, 4 * 1024);
}

TEST(Memory, LongListsAreCheckedWithoutMakingEveryCombination)
{
    const ScratchDirectory directory;
    // Two 40 KB lists: 400 million points, all of them refused at once.
    const ProgramResult result = RunShellScript(directory, "exec $B --large " + Repeated("0", 20000) + " --small " +
                                                               Repeated("1", 20000) + " --map m.png");
    EXPECT_EQ(result.Status, 2);
    EXPECT_TRUE(result.Err.ends_with(
        ": the sweep has 400000000 runs; allowed: a single run: a sweep of one, or one chosen with --run\n"))
        << result.Err;
    if (PeakMemoryIsTheProgramsOwn) {
        EXPECT_LT(result.PeakKilobytes, 64 * 1024);
    }
    EXPECT_TRUE(directory.Listing().empty());
}

}  // namespace
