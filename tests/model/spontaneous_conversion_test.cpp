// The spontaneous conversion of 1% of the population at the end of a cycle.
#include "MarketFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <set>

namespace {

// A landscape where the scan itself changes nobody, so that a cycle shows the
// spontaneous step alone.
std::unique_ptr<MarketState> QuietMarket(LandscapeParams params)
{
    auto m = std::make_unique<MarketState>();
    Describe(*m, params);
    m->SetUpFromSeed(77);
    // With every attractiveness at 0 no neighbour exerts any pull, so no gate can be passed. The
    // zeros are set after the set-up, and KindlewickOn is left off for the tests to switch on.
    m->LgRelAttract = m->SmRelAttract = m->SecRate = 0;
    m->PlausRate = 0;
    return m;
}

TEST(SpontaneousConversion, ReachesNoReligionAndEveryChurchInUse)
{
    for (int churches : {1, 2, 3, 11}) {
        SCOPED_TRACE(churches);
        // There can be at most 8 small churches, so 11 is made up of 3 large and 8 small; the
        // lower counts use small ones only.
        auto m = QuietMarket({churches > 8 ? 3 : 0, churches > 8 ? 8 : churches, 4, 40});
        m->KindlewickOn = true;
        const ClassTable classes = m->SizeClass;
        std::set<char> taken;
        for (int cycle = 0; cycle < 20; ++cycle) {
            const Grid before = m->Landscape;
            m->RunCycle();
            int changed = 0;
            for (int cell = 0; cell < NumCells; ++cell) {
                if (m->Landscape[cell] == before[cell]) continue;
                ++changed;
                taken.insert(m->Landscape[cell]);
            }
            ASSERT_LE(changed, 100);
            // A person drawn may get the affiliation already held, so about churches / (churches +
            // 1) of the 100 change. The bound is half of that: 25 for one church, 45 for eleven.
            ASSERT_GT(changed, 100 * (churches) / (churches + 1) / 2);
            ASSERT_EQ(Recount(*m), m->Census);
            ASSERT_EQ(std::accumulate(m->Census.begin(), m->Census.end(), 0), NumCells);
        }
        EXPECT_EQ(static_cast<int>(taken.size()), churches + 1);
        // The first colour not in use must never turn up. With 11 churches there is no such
        // colour, so the index falls back to 0, no religion, which must then have been taken.
        EXPECT_EQ(taken.count(ColourCodes[churches + 1 < NumAffiliations ? churches + 1 : 0]),
                  churches == 11 ? 1u : 0u);
        EXPECT_EQ(m->SizeClass, classes);  // classes lag behind the counts
    }
}

TEST(SpontaneousConversion, TheFirstHundredOfAFreshShuffleTakeOneDrawEach)
{
    auto m = QuietMarket({2, 4, 4, 40});
    m->KindlewickOn = true;
    // The same step by hand, on a copy of the market and its random source.
    auto expected = std::make_unique<MarketState>(*m);
    Positions order;
    expected->ShufflePositions(order);
    // Seven outcomes are no religion and six churches. Each person costs one draw, even if the
    // outcome changes nothing.
    for (int n = 0; n < 100; ++n) expected->Landscape[order[n] - 1] = ColourCodes[expected->Random.RandomBelow(7)];

    m->RunCycle();
    EXPECT_EQ(m->Landscape, expected->Landscape);
    // The seeds agree only if the cycle accounts for the draws of the whole shuffle, although just
    // its first 100 entries are used.
    EXPECT_EQ(m->Random.CurrentSeed(), expected->Random.CurrentSeed());
    EXPECT_EQ(Recount(*m), m->Census);
}

TEST(SpontaneousConversion, OffMeansNoDrawAndNoChange)
{
    auto m = QuietMarket({2, 4, 4, 40});
    const Grid before = m->Landscape;
    // Every draw moves the seed, so finding it unchanged shows that none was made.
    const std::uint32_t seed = m->Random.CurrentSeed();
    m->RunCycle();
    EXPECT_EQ(m->Landscape, before);
    EXPECT_EQ(m->Random.CurrentSeed(), seed);
}

TEST(SpontaneousConversion, SuccessiveCyclesDrawOnFromTheStream)
{
    auto m = QuietMarket({2, 4, 4, 40});
    m->KindlewickOn = true;
    m->Random.SetClock([] { return TimeOfDay{12, 0, 0, 0}; });  // a stopped clock changes nothing
    Grid previous = m->Landscape;
    std::set<int> firstChanged;
    for (int cycle = 0; cycle < 2; ++cycle) {
        m->RunCycle();
        std::set<int> changed;
        for (int cell = 0; cell < NumCells; ++cell)
            if (m->Landscape[cell] != previous[cell]) changed.insert(cell);
        if (cycle == 0)
            firstChanged = changed;
        else
            EXPECT_NE(changed, firstChanged);
        // Each cycle is compared with the one before it, so the set holds the changes of that
        // cycle alone.
        previous = m->Landscape;
    }
}

}  // namespace
