// The page's market: the census history's limit.
#include "PageMarket.h"

#include <gtest/gtest.h>

namespace {

// Checks that a market stops running once its census history is full, says why, and runs again
// after a reset.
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
    // After 4 cycles the history holds 0 to 4, five entries, so just 5 of the 20 cycles asked for
    // still fit.
    EXPECT_EQ(market.RunCycles(20), 5) << "cycles 0 to 9 fill a history of 10";
    EXPECT_EQ(market.Market().Cycle, 9);
    EXPECT_EQ(market.RunCycles(1), 0);
    EXPECT_EQ(market.FullReason(), "The census history holds 10 cycles, as many as the page keeps. Save what you "
                                   "need; Reset, a new landscape or an opened state starts a new history.");
    market.Reset();
    EXPECT_EQ(market.RunCycles(3), 3) << "a reset starts a new history";
}

}  // namespace
