// The summary's measures on landscapes small enough to count by hand.
#include "MarketStatistics.h"

#include "CsvFormat.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Everyone without religion but a 2 x 2 block of church 1 across the corner
// of the torus (rows 99 and 0, columns 99 and 0), one member of church 2 at
// (50, 50), and church 3 in use but empty.
MarketState HandLandscape()
{
    MarketState market;
    market.NumChurches = 3;
    market.Landscape.fill('w');
    for (const int cell : {0, 99, 99 * 100, 99 * 100 + 99}) market.Landscape[cell] = 'b';
    market.Landscape[50 * 100 + 50] = 'g';
    market.Census = {9995, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return market;
}

TEST(MarketStatistics, CountedByHand)
{
    const MarketStatistics statistics = MeasureMarket(HandLandscape());
    EXPECT_EQ(statistics.ReligiousPeople, 5);
    EXPECT_EQ(statistics.ChurchesAlive, 2);
    EXPECT_DOUBLE_EQ(statistics.Hhi, 0.8 * 0.8 + 0.2 * 0.2);
    EXPECT_DOUBLE_EQ(statistics.LargestShare, 0.8);
    // Each corner member has 3 fellows among its 8 neighbours and 5 people
    // without religion; the lone member has none. The 9,995 without religion
    // have 8 each, less the 4 * 5 + 8 = 28 neighbourships with a member.
    const double same = 4 * 3 + 0 + (9995 * 8 - 28);
    EXPECT_DOUBLE_EQ(statistics.Similarity, same / 80000);
}

TEST(MarketStatistics, NobodyReligiousGivesNoConcentration)
{
    MarketState market;
    market.NumChurches = 2;
    market.Landscape.fill('w');
    market.Census = {10000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const MarketStatistics statistics = MeasureMarket(market);
    EXPECT_EQ(statistics.ReligiousPeople, 0);
    EXPECT_EQ(statistics.ChurchesAlive, 0);
    EXPECT_EQ(statistics.Hhi, 0);
    EXPECT_EQ(statistics.LargestShare, 0);
    EXPECT_EQ(statistics.Similarity, 1);
}

TEST(MarketStatistics, WrittenAsPercentAndSixDecimalFractions)
{
    const auto written = [](const MarketState& market) {
        std::string line;
        AppendRow(line, {}, SummaryRow{0, market.Census, MeasureMarket(market), 0});
        // The five measures come just before the last field, cycles_run.
        const auto fields = Fields(line.substr(0, line.size() - 1));
        return std::vector<std::string>(fields.end() - 6, fields.end() - 1);
    };
    EXPECT_EQ(written(HandLandscape()), (std::vector<std::string>{"0.05", "2", "0.680000", "0.800000", "0.999300"}));

    MarketState everyone;
    everyone.NumChurches = 1;
    everyone.Landscape.fill('b');
    everyone.Census = {0, 10000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(written(everyone), (std::vector<std::string>{"100.00", "1", "1.000000", "1.000000", "1.000000"}));
}

}  // namespace
