// The table of shuffle ends that the build works out: whole, and at both
// ends of many of its segments against the shuffle itself.
#include "GeneratorCycle.h"
#include "Shuffle.h"
#include "ShuffleEndTable.h"

#include <gtest/gtest.h>

namespace {

using shuffle_end::EntryAt;
using shuffle_end::NumEntries;

// One changed entry anywhere changes the hash. The table was checked against
// whole shuffles at every start where its end changes and either side of it;
// 429,253 such segments divide the 2^32 seeds.
TEST(ShuffleEndTable, IsTheTableThatWasCheckedWhole)
{
    std::uint64_t hash = 14695981039346656037u;  // FNV-1a over each start and end, low byte first
    std::uint32_t segments = 0;                  // changes of the end that counts: the last of equal starts
    std::uint32_t countedEnd = EntryAt(0).End + 1;
    for (std::uint32_t k = 0; k < NumEntries; ++k) {
        const shuffle_end::Entry entry = EntryAt(k);
        for (const std::uint32_t value : {entry.Start, entry.End})
            for (int byte = 0; byte < 4; ++byte) hash = (hash ^ ((value >> (8 * byte)) & 255)) * 1099511628211u;
        const bool lastOfItsStart = k + 1 == NumEntries || EntryAt(k + 1).Start != entry.Start;
        if (lastOfItsStart && entry.End != countedEnd) {
            ++segments;
            countedEnd = entry.End;
        }
    }
    EXPECT_EQ(NumEntries, 430413u);
    EXPECT_EQ(segments, 429253u);
    EXPECT_EQ(hash, 0x317b0b3a700bc26bu);
}

TEST(ShuffleEndTable, EndsWhereTheShuffleEndsEitherSideOfItsSteps)
{
    for (std::uint32_t k = 1; k < NumEntries; k += 997) {
        const std::uint32_t step = EntryAt(k).Start;
        for (const std::uint32_t place : {step - 1, step, step + 1}) {
            SCOPED_TRACE(testing::Message() << "entry " << k << " place " << place);
            const std::uint32_t seed = generator_cycle::SeedAfter(0, place);
            Positions order;
            ASSERT_EQ(generator_cycle::SeedAfter(0, shuffle_end::EndOf(place)), Shuffle(seed, order));
            ASSERT_EQ(SeedAfterShuffle(seed), Shuffle(seed, order));
        }
    }
}

}  // namespace
