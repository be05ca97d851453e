// Running one run of a sweep and recording its counts.
#include "RunRecorder.h"

#include "CsvFormat.h"

namespace {

// Sets the run's landscape up from its seed, or continues the plan's saved
// state under the run's parameters and options, reseeded to the run's seed.
void StartRun(MarketState& market, const SweepPlan& plan, const RunSettings& run)
{
    if (!plan.Start) {
        market.SetUp(run.Values, plan.Options, run.Seed);
        return;
    }
    market.Restore(*plan.Start);
    market.StoreParameters(run.Values);
    market.StoreOptions(plan.Options);
    market.Random.SetSeed(run.Seed);
}

}  // namespace

void RecordRun(MarketState& market, const SweepPlan& plan, const RunSettings& run, const RowsSink& rows,
               std::vector<CountTable>* everyCycle)
{
    std::string runColumns;
    AppendRunColumns(runColumns, run, plan.Options);
    StartRun(market, plan, run);
    const std::int64_t lastCycle = market.Cycle + plan.Cycles;
    const auto runCycle = [&] {
        market.RunCycle();
        if (everyCycle) everyCycle->push_back(market.Census);
    };
    if (everyCycle) everyCycle->assign(1, market.Census);

    std::string block;
    if (plan.Summary) {
        while (market.Cycle < lastCycle) runCycle();
        block = runColumns;
        AppendNumber(block, market.Cycle);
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
        if (block.size() >= RowsBlockBytes || cycle == lastCycle) {
            rows(std::move(block));
            block.clear();
        }
    };
    appendRow(market.Cycle);
    while (market.Cycle < lastCycle) {
        runCycle();
        if (market.Cycle % plan.Every == 0 || market.Cycle == lastCycle) appendRow(market.Cycle);
    }
}
