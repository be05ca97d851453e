// Running one run of a sweep and recording its counts.
#include "RunRecorder.h"

#include "CsvFormat.h"

void RecordRun(MarketState& market, const SweepPlan& plan, const RunSettings& run, const RowsSink& rows,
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

    std::string block;
    if (plan.Summary) {
        for (std::int64_t cycle = 1; cycle <= plan.Cycles; ++cycle) runCycle();
        block = runColumns;
        AppendNumber(block, plan.Cycles);
        AppendCensus(block, market.Census);
        AppendStatistics(block, MeasureMarket(market));
        block += '\n';
        rows(std::move(block));
        return;
    }

    const auto appendRow = [&](std::int64_t cycle) {
        block += runColumns;
        AppendNumber(block, cycle);
        AppendCensus(block, market.Census);
        block += '\n';
        if (block.size() >= RowsBlockBytes || cycle == plan.Cycles) {
            rows(std::move(block));
            block.clear();
        }
    };
    appendRow(0);
    for (std::int64_t cycle = 1; cycle <= plan.Cycles; ++cycle) {
        runCycle();
        if (cycle % plan.Every == 0 || cycle == plan.Cycles) appendRow(cycle);
    }
}
