// The generator's sequence and its seeding from the time of day.
#include "RandomSource.h"

#include <gtest/gtest.h>

#include <chrono>

TEST(RandomSource, FromSeedZeroGivesTheKnownSequence)
{
    // No seed is set, so this also fixes that a new source starts from 0. The six values come from
    // one stream, each draw going on from the last.
    RandomSource random;
    for (std::uint32_t expected : {0u, 313u, 8610u, 2025u, 2729u, 6716u})
        EXPECT_EQ(random.RandomBelow(10000), expected);
}

TEST(RandomSource, BoundsZeroAndOneGiveZeroAndStillAdvance)
{
    RandomSource random;
    RandomSource reference;
    for (std::uint32_t bound : {0u, 1u, 0u, 1u}) {
        EXPECT_EQ(random.RandomBelow(bound), 0u);
        // The reference draws with an ordinary bound. Equal seeds after each pair show that the
        // bound scales the result but has no part in how far the generator moves.
        reference.RandomBelow(10);
        EXPECT_EQ(random.CurrentSeed(), reference.CurrentSeed());
    }
}

TEST(RandomSource, ResultsStayBelowTheBound)
{
    RandomSource random;
    random.SetSeed(12345);
    // The last bound is the largest that fits 32 bits. Scaled as (bound * output) >> 32, even the
    // highest output gives 4294967294, still one below it.
    for (std::uint32_t bound : {2u, 3u, 12u, 10000u, 4294967295u})
        for (int i = 0; i < 1000; ++i) EXPECT_LT(random.RandomBelow(bound), bound);
}

TEST(RandomSource, ClockSeedIsMillisecondsSinceMidnight)
{
    struct Case {
        TimeOfDay Time;
        std::uint32_t Seed;
    };
    // The middle row adds up as 46,800,000 for 13 hours, 2,700,000 for 45 minutes, 30,000 for 30
    // seconds and 250.
    const Case cases[] = {{{0, 0, 0, 0}, 0}, {{13, 45, 30, 250}, 49530250}, {{23, 59, 59, 999}, 86399999}};
    for (const auto& c : cases) EXPECT_EQ(ClockSeed(c.Time), c.Seed);
}

TEST(RandomSource, ReseedReadsTheReplaceableClock)
{
    RandomSource random([] { return TimeOfDay{13, 45, 30, 250}; });
    // One draw moves the seed first, so the value read below can only come from the clock.
    random.RandomBelow(7);
    random.ReseedFromClock();
    EXPECT_EQ(random.CurrentSeed(), 49530250u);
}

// Checked against a reading of its own: the system clock counts Unix time,
// whose days are 86,400,000 milliseconds from midnight UTC.
TEST(RandomSource, SystemClockGivesTheUtcTimeOfDay)
{
    using namespace std::chrono;
    const auto sinceMidnight = [] {
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 86400000;
    };
    for (;;) {
        // The two readings bracket the one under test, so no tolerance has to be chosen, however
        // long the calls take.
        const auto before = sinceMidnight();
        const TimeOfDay now = SystemTimeOfDayUtc();
        const auto after = sinceMidnight();
        if (after < before) continue;  // midnight came in between
        EXPECT_GE(ClockSeed(now), before);
        EXPECT_LE(ClockSeed(now), after);
        // The sum alone would not notice a field out of range: 90 seconds and 1 minute 30 both
        // count as 90,000 milliseconds.
        EXPECT_LT(now.Minutes, 60);
        EXPECT_LT(now.Seconds, 60);
        EXPECT_LT(now.Milliseconds, 1000);
        break;
    }
}

// The published demo's seeding (seed 42, stream 54, the fixed stream used
// here) and its first outputs; RandomBelow takes one output a call and
// scales it as the default generator's draws are scaled.
TEST(RandomSource, Pcg32GivesThePublishedOutputsOneADraw)
{
    const std::uint32_t published[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    RandomSource random;
    random.SetKind(GeneratorKind::Pcg32);
    random.Start(42);
    for (const std::uint32_t output : published) EXPECT_EQ(random.Next(), output);

    random.Start(42);
    // The first output, 0xa15c02b7, is about 0.6303 of 2^32 and so gives 6303. The product needs
    // 64 bits, hence the wide 10000.
    for (const std::uint32_t output : published)
        EXPECT_EQ(random.RandomBelow(10000), (std::uint64_t{10000} * output) >> 32);
}

TEST(RandomSource, Pcg32StateRestoresTheSameDraws)
{
    RandomSource random;
    random.SetKind(GeneratorKind::Pcg32);
    random.Start(7);
    random.RandomBelow(5);
    RandomSource copy;
    copy.SetKind(GeneratorKind::Pcg32);
    // The state is taken after a draw, so the copy has to join the sequence part-way and not at
    // its beginning.
    copy.SetState(random.State());
    for (int i = 0; i < 100; ++i) ASSERT_EQ(copy.Next(), random.Next());
    RandomSource other;
    other.SetKind(GeneratorKind::Pcg32);
    other.Start(8);
    EXPECT_NE(other.State(), random.State());
}

TEST(RandomSource, GeneratorNamesReadBack)
{
    for (const GeneratorKind kind : {GeneratorKind::Lcg32, GeneratorKind::Pcg32})
        EXPECT_EQ(GeneratorNamed(GeneratorName(kind)), kind);
    // Names are matched exactly, capitals included, and an unknown or empty name gives no kind
    // instead of falling back on a default.
    EXPECT_EQ(GeneratorNamed("PCG32"), std::nullopt);
    EXPECT_EQ(GeneratorNamed(""), std::nullopt);
}
