// The page's market: the census history's limit, and what a landscape keeps
// as it was set up with.
#include "PageMarket.h"
#include "StateFile.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

ParameterValues TwoChurches()
{
    ParameterValues values = DefaultParameterValues();
    values[Large] = 1;
    values[Small] = 1;
    return values;
}

TEST(PageMarket, RunsNoMoreCyclesThanTheHistoryKeeps)
{
    PageMarket market(10);
    market.SetUp(TwoChurches(), {}, 5);
    EXPECT_EQ(market.RunCycles(4), 4);
    EXPECT_EQ(market.FullReason(), "");
    EXPECT_EQ(market.RunCycles(20), 5) << "cycles 0 to 9 fill a history of 10";
    EXPECT_EQ(market.State().Cycle, 9);
    EXPECT_EQ(market.RunCycles(1), 0);
    EXPECT_EQ(market.FullReason(), "The census history holds 10 cycles, as many as the page keeps. Save what you "
                                   "need; Reset, a new landscape or an opened state starts a new history.");
    market.Reset();
    EXPECT_EQ(market.RunCycles(3), 3) << "a reset starts a new history";
}

TEST(PageMarket, OnlyTheBarsThatActOnCyclesChangeALandscape)
{
    PageMarket market;
    market.SetUp(TwoChurches(), {}, 5);
    market.StoreBar(NoneAttract, 8);
    EXPECT_EQ(market.State().Parameters()[NoneAttract], 8);
    EXPECT_THROW(market.StoreBar(NoneAttract, 9), std::invalid_argument);
    // The share religious shapes only the next landscape: the state file must
    // keep the one this landscape was set up with, or it would not read back.
    EXPECT_THROW(market.StoreBar(Religious, 80), std::invalid_argument);
    EXPECT_NO_THROW(PageMarket().OpenState(market.StateText()));
}

// The page runs the default generator only: the other's states are refused
// before anything changes.
TEST(PageMarket, RefusesAStateOfTheOtherGenerator)
{
    MarketState other;
    other.Random.SetKind(GeneratorKind::Pcg32);
    other.SetUp(TwoChurches(), {}, 5);
    PageMarket market;
    market.SetUp(TwoChurches(), {}, 6);
    const SavedState before = market.State().Saved();
    try {
        market.OpenState(StateText(other.Saved()));
        ADD_FAILURE() << "a pcg32 state was opened";
    } catch (const StateFileError& error) {
        EXPECT_STREQ(error.what(), "this state was run with the pcg32 generator, which only the batch program and the "
                                   "Python package run; this program runs the lcg32 generator only");
    }
    EXPECT_TRUE(market.State().Saved() == before);
}

}  // namespace
