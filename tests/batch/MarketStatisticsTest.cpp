// The summary's measures on landscapes small enough to count by hand.
#include "MarketStatistics.h"

#include "CensusHistory.h"
#include "CsvFormat.h"
#include "RunRecorder.h"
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
    const MarketStatistics statistics = MeasureMarket(HandLandscape(), DefaultViableAbove);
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
    const MarketStatistics statistics = MeasureMarket(market, DefaultViableAbove);
    EXPECT_EQ(statistics.ReligiousPeople, 0);
    EXPECT_EQ(statistics.ChurchesAlive, 0);
    EXPECT_EQ(statistics.Hhi, 0);
    EXPECT_EQ(statistics.LargestShare, 0);
    EXPECT_EQ(statistics.Similarity, 1);
}

// Churches with more members than the threshold are viable, the large ones
// (set up as large: churches 1 to NumLgRels) and the small ones counted apart.
TEST(MarketStatistics, ViableChurchesHaveMoreMembersThanTheThreshold)
{
    // Large churches of 100 and 101 members, small ones of 0, 1 and 5,000.
    const CountTable census = {4798, 100, 101, 0, 1, 5000, 0, 0, 0, 0, 0, 0};
    struct Case {
        int ViableAbove, Viable, Large, Small;
    };
    for (const Case& c : {Case{100, 2, 1, 1}, Case{99, 3, 2, 1}, Case{0, 4, 2, 2}, Case{1, 3, 2, 1},
                          Case{4999, 1, 0, 1}, Case{9999, 0, 0, 0}}) {
        SCOPED_TRACE(c.ViableAbove);
        const MarketStatistics statistics = MeasureCensus(census, {2, 5}, 0, c.ViableAbove);
        EXPECT_EQ(statistics.ChurchesViable, c.Viable);
        EXPECT_EQ(statistics.LargeViable, c.Large);
        EXPECT_EQ(statistics.SmallViable, c.Small);
        EXPECT_EQ(statistics.ChurchesAlive, 4);
    }
}

TEST(MarketStatistics, WrittenAsPercentAndSixDecimalFractions)
{
    const auto written = [](const MarketState& market) {
        std::string line;
        AppendRow(line, {}, SummaryRow{0, market.Census, MeasureMarket(market, DefaultViableAbove), 0, std::nullopt});
        // The eight measures come just before the last field, cycles_run.
        const auto fields = Fields(line.substr(0, line.size() - 1));
        return std::vector<std::string>(fields.end() - 9, fields.end() - 1);
    };
    EXPECT_EQ(written(HandLandscape()),
              (std::vector<std::string>{"0.05", "2", "0", "0", "0", "0.680000", "0.800000", "0.999300"}));

    MarketState everyone;
    everyone.NumChurches = 1;
    everyone.Landscape.fill('b');
    everyone.Census = {0, 10000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(written(everyone),
              (std::vector<std::string>{"100.00", "1", "1", "0", "1", "1.000000", "1.000000", "1.000000"}));
}

// A run's per-cycle rows with measures, as the sweep records them and as the
// census history gives them, against the measures of each cycle's landscape
// taken from a market run cycle by cycle; the last row against the summary.
TEST(MarketStatistics, EveryCycleRowCarriesItsOwnLandscapesMeasures)
{
    SweepPlan plan;
    plan.Values[Large] = {2};
    plan.Values[Small] = {4};
    plan.Cycles = 40;
    plan.Measures = true;
    const RunSettings run{0,
                          7,
                          [] {
                              ParameterValues values = DefaultParameterValues();
                              values[Large] = 2;
                              values[Small] = 4;
                              return values;
                          }(),
                          {},
                          std::nullopt};
    const auto record = [&](const SweepPlan& asked) {
        RowsBlock all;
        MarketState market;
        RecordRun(market, asked, run, [&](RowsBlock&& rows) {
            all.Cycles.insert(all.Cycles.end(), rows.Cycles.begin(), rows.Cycles.end());
            all.Summaries.insert(all.Summaries.end(), rows.Summaries.begin(), rows.Summaries.end());
        });
        return all;
    };
    const std::vector<CycleRow> recorded = record(plan).Cycles;
    ASSERT_EQ(recorded.size(), 41u);

    MarketState market;
    market.SetUp(run.Values, run.Options, run.Seed);
    CensusHistory history;
    history.Start(market, HistoryStart::SeededSetUp);
    std::string expected;
    for (int cycle = 0; cycle <= 40; ++cycle) {
        if (cycle > 0) {
            market.RunCycle();
            history.RecordCycle(market);
        }
        AppendRow(expected, run,
                  CycleRow{market.Cycle, market.Census, cycle > 0 ? market.Changed : 0,
                           MeasureMarket(market, DefaultViableAbove)});
    }
    std::string fromRecorder;
    for (const CycleRow& row : recorded) AppendRow(fromRecorder, run, row);
    EXPECT_EQ(fromRecorder, expected);
    std::string fromHistory;
    history.ForEachRow([&](const RunSettings& settings, const CycleRow& row) { AppendRow(fromHistory, settings, row); },
                       true);
    EXPECT_EQ(fromHistory, expected);
    EXPECT_EQ(history.Measures().back().Similarity, MeasureMarket(market, DefaultViableAbove).Similarity);
    // The measures change over the cycles: rows that repeated one landscape's would not.
    EXPECT_NE(recorded.front().Measures->Similarity, recorded.back().Measures->Similarity);

    plan.Summary = true;
    const SummaryRow summary = record(plan).Summaries.at(0);
    const auto measuresText = [](const MarketStatistics& statistics) {
        std::string text;
        VisitMeasures(statistics, [&](const char*, auto value) {
            if constexpr (std::is_same_v<decltype(value), Decimal>)
                text += std::to_string(value.Units) + "/" + std::to_string(value.Places) + " ";
            else
                text += std::to_string(value.Value) + " ";
        });
        return text;
    };
    EXPECT_EQ(measuresText(summary.Statistics), measuresText(*recorded.back().Measures));
}

}  // namespace
