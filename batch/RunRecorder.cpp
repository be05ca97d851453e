// Running one run of a sweep and recording its counts.
#include "RunRecorder.h"

#include "CsvFormat.h"

std::string RecordRun(MarketState& market, const SweepPlan& plan, const RunSettings& run,
                      std::vector<CountTable>* everyCycle)
{
    std::string runColumns;
    AppendRunColumns(runColumns, run, plan.Options);
    market.SetUp(run.Values, plan.Options, run.Seed);
    const auto runCycle = [&] {
        market.RunCycle();
        if (everyCycle) everyCycle->push_back(market.Census);
    };
    if (everyCycle) everyCycle->assign(1, market.Census);

    std::string rows;
    if (plan.Summary) {
        for (std::int64_t cycle = 1; cycle <= plan.Cycles; ++cycle) runCycle();
        rows = runColumns;
        AppendNumber(rows, plan.Cycles);
        AppendCensus(rows, market.Census);
        AppendStatistics(rows, MeasureMarket(market));
        rows += '\n';
        return rows;
    }

    const auto appendRow = [&](std::int64_t cycle) {
        rows += runColumns;
        AppendNumber(rows, cycle);
        AppendCensus(rows, market.Census);
        rows += '\n';
    };
    appendRow(0);
    for (std::int64_t cycle = 1; cycle <= plan.Cycles; ++cycle) {
        runCycle();
        if (cycle % plan.Every == 0 || cycle == plan.Cycles) appendRow(cycle);
    }
    return rows;
}
