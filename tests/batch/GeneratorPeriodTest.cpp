// Runs long enough to go round the random generator's whole cycle: the
// draws counted beyond the period, and the batch program's one warning.
#include "TestSupport.h"

#include "GeneratorCycle.h"

#include <gtest/gtest.h>

namespace {

using generator_cycle::DrawCount;
using generator_cycle::SeedAfter;

TEST(GeneratorPeriod, DrawsAreCountedAcrossTheWrapAndBeyondThePeriod)
{
    // Drawn one by one from a seed a few draws before seed 0 comes round again.
    RandomSource random;
    random.SetSeed(SeedAfter(0, 0u - 5u));
    DrawCount count(random.CurrentSeed());
    for (int draw = 0; draw < 12; ++draw) {
        random.RandomBelow(10000);
        count.Look(random.CurrentSeed());
    }
    EXPECT_EQ(count.Draws, 12u);

    // Three looks of 2^31 - 1, 2^31 and 9 draws: one more than the period and eight.
    std::uint32_t seed = 49530250;
    DrawCount long_(seed);
    for (const std::uint32_t draws : {0x7fffffffu, 0x80000000u, 9u}) {
        seed = SeedAfter(seed, draws);
        long_.Look(seed);
    }
    EXPECT_EQ(long_.Draws, generator_cycle::Period + 8);
}

// About 98,000 draws a cycle with the "Kindlewick Factor": 44,000 cycles go past 2^32.
TEST(GeneratorPeriod, BatchProgramWarnsOnceWhenRunsGoPastThePeriod)
{
    const ScratchDirectory directory;
    const ProgramResult result =
        RunInProcess({"--large", "2", "--small", "4", "--kindlewick", "--cycles", "44000", "--replicates", "2",
                      "--seed", "9", "--summary", "--quiet", "--jobs", "2", "--out", directory.File("o.csv")});
    ASSERT_EQ(result.Status, 0) << result.Err;
    const std::vector<std::string> lines = Lines(result.Err);
    ASSERT_EQ(lines.size(), 1u) << result.Err;
    EXPECT_EQ(lines[0].rfind("steeplewood-batch: warning: run 0 made ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("more than the generator's period of 2^32"), std::string::npos) << lines[0];
    EXPECT_EQ(Lines(ReadFile(directory.File("o.csv"))).size(), 3u);  // the runs are whole all the same
}

}  // namespace
