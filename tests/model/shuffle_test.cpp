// The shuffle's first cells and the seed it ends at, against the whole
// shuffle; and the generator's cycle, on which finding that seed relies.
#include "GeneratorCycle.h"
#include "LiteralCycle.h"
#include "Shuffle.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

using generator_cycle::PlaceOf;
using generator_cycle::SeedAfter;

TEST(GeneratorCycle, SeedsAheadAreTheSeedsDrawn)
{
    RandomSource random;
    random.SetSeed(777);
    for (std::uint32_t draws = 0; draws < 1000; ++draws) {
        ASSERT_EQ(SeedAfter(777, draws), random.CurrentSeed()) << draws;
        random.RandomBelow(1);
    }
    EXPECT_EQ(SeedAfter(SeedAfter(777, 0xFFFFFFFFu), 1), 777u);  // one cycle is 2^32 draws
}

TEST(GeneratorCycle, PlacesCountTheDrawsFromSeedZero)
{
    std::mt19937 pick(3);
    std::vector<std::uint32_t> places = {0, 1, 2, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};
    for (int i = 0; i < 200; ++i) places.push_back(pick());
    for (const std::uint32_t place : places) EXPECT_EQ(PlaceOf(SeedAfter(0, place)), place);

    // What PlaceOf relies on: 2^j draws keep the low j bits of any seed and flip bit j.
    for (int i = 0; i < 50; ++i) {
        const std::uint32_t seed = pick();
        for (int j = 0; j < 32; ++j) {
            const std::uint64_t lowBits = (std::uint64_t{2} << j) - 1;
            EXPECT_EQ((SeedAfter(seed, std::uint32_t{1} << j) ^ seed) & lowBits, std::uint64_t{1} << j);
        }
    }
}

// Seeds whose shuffles are worth checking: the ends of the range, the golden
// run's, shuffles that cross the wrap of the cycle (they take 66,726 to
// 205,758 draws), and some at random.
std::vector<std::uint32_t> SeedsToCheck()
{
    std::vector<std::uint32_t> seeds = {0, 1, 0x80000000u, 0xFFFFFFFFu, 49530250};
    for (const std::uint32_t before : {1u, 1000u, 66726u, 150000u, 205758u}) seeds.push_back(SeedAfter(0, 0u - before));
    std::mt19937 pick(11);
    for (int i = 0; i < 40; ++i) seeds.push_back(pick());
    return seeds;
}

TEST(Shuffle, ItsFirstCellsAndItsEndAreTheWholeShufflesAndTheLiteralOnes)
{
    auto market = std::make_unique<MarketState>();
    for (const std::uint32_t seed : SeedsToCheck()) {
        SCOPED_TRACE(seed);
        Positions whole;
        const std::uint32_t end = Shuffle(seed, whole);
        market->Random.SetSeed(seed);
        Positions literalOrder;
        literal::Shuffle(*market, literalOrder);
        ASSERT_EQ(whole, literalOrder);
        ASSERT_EQ(end, market->Random.CurrentSeed());

        EXPECT_EQ(SeedAfterShuffle(seed), end);
        std::array<std::int32_t, 100> first;
        FirstShuffledCells(seed, first);
        for (std::size_t n = 0; n < first.size(); ++n) ASSERT_EQ(first[n], whole[n] - 1) << n;
    }
}

// The look-ahead holds for pcg32 too, on ordinary and on vector registers:
// whole shuffles from states all over its range draw what the literal one
// draws and end where it ends.
TEST(Shuffle, Pcg32WholeShufflesAreTheLiteralOnes)
{
    std::mt19937_64 pick(5);
    std::vector<std::uint64_t> states = {0, 1, ~std::uint64_t{0}, std::uint64_t{1} << 63};
    for (int i = 0; i < 30; ++i) states.push_back(pick());
    auto market = std::make_unique<MarketState>();
    market->Random.SetKind(GeneratorKind::Pcg32);
    for (const std::uint64_t state : states) {
        SCOPED_TRACE(state);
        market->Random.SetState(state);
        Positions literalOrder;
        literal::Shuffle(*market, literalOrder);
        const std::uint64_t literalEnd = market->Random.State();

        Positions order;
        ASSERT_EQ(ShufflePcg32(state, order), literalEnd);
        ASSERT_EQ(order, literalOrder);
        if (const std::optional<std::uint64_t> end = ShufflePcg32Vectors(state, order)) {
            ASSERT_EQ(*end, literalEnd);
            ASSERT_EQ(order, literalOrder);
        }
    }
}

// The table of ends holds for the default generator only: with pcg32 the
// spontaneous step makes the whole shuffle, and the set-up and the cycle
// draw what the literal reading of the rules draws.
TEST(Shuffle, WithPcg32TheSetUpAndTheCyclesAreTheLiteralOnes)
{
    auto fast = std::make_unique<MarketState>();
    fast->Random.SetKind(GeneratorKind::Pcg32);
    fast->SetUp({2, 4, 4, 60, 3, 5, 1, 5, 5, 5, 1}, {true, false, true}, 11);

    auto plain = std::make_unique<MarketState>(*fast);
    plain->Random.Start(11);
    Positions literalOrder;
    literal::Shuffle(*plain, literalOrder);
    ASSERT_EQ(fast->PlacementOrder, literalOrder);
    ASSERT_EQ(fast->Random.State(), plain->Random.State());

    literal::Seen seen;
    for (int cycle = 0; cycle < 5; ++cycle) {
        fast->RunCycle();
        literal::Cycle(*plain, seen);
        ASSERT_EQ(fast->Landscape, plain->Landscape) << "cycle " << cycle;
        ASSERT_EQ(fast->Census, plain->Census) << "cycle " << cycle;
        ASSERT_EQ(fast->Random.State(), plain->Random.State()) << "cycle " << cycle;
    }
    // The default generator's seed was never touched on the way.
    EXPECT_EQ(fast->Random.CurrentSeed(), 0u);
}

}  // namespace
