// Running one run of a sweep and recording its counts.
#include "RunRecorder.h"

#include "CsvFormat.h"

namespace {

// Sets the run's landscape up from its seed, or continues the plan's saved
// state under the run's parameters and options, reseeded to the run's seed.
void StartRun(MarketState& market, const SweepPlan& plan, const RunSettings& run)
{
    if (!plan.Start) {
        market.SetUp(run.Values, run.Options, run.Seed);
        return;
    }
    market.Restore(*plan.Start);
    market.StoreParameters(run.Values);
    market.StoreOptions(run.Options);
    market.Random.SetSeed(run.Seed);
}

}  // namespace

void RecordRun(MarketState& market, const SweepPlan& plan, const RunSettings& run, const RowsSink& rows,
               std::vector<CountTable>* everyCycle)
{
    std::string runColumns;
    AppendRunColumns(runColumns, run);
    StartRun(market, plan, run);
    const std::int64_t firstCycle = market.Cycle;
    const std::int64_t lastCycle = market.Cycle + plan.Cycles;
    std::int64_t unchangedCycles = 0;
    // With UntilStable, a run ends early once its landscape has stood still that long.
    const auto runEnds = [&] {
        return market.Cycle == lastCycle || (plan.UntilStable > 0 && unchangedCycles >= plan.UntilStable);
    };
    const auto runCycle = [&] {
        market.RunCycle();
        unchangedCycles = market.Changed == 0 ? unchangedCycles + 1 : 0;
        if (everyCycle) everyCycle->push_back(market.Census);
    };
    if (everyCycle) everyCycle->assign(1, market.Census);

    std::string block;
    if (plan.Summary) {
        while (!runEnds()) runCycle();
        block = runColumns;
        AppendNumber(block, market.Cycle);
        AppendCensus(block, market.Census);
        AppendStatistics(block, MeasureMarket(market));
        block += ',';
        AppendNumber(block, market.Cycle - firstCycle);
        block.back() = '\n';
        rows(std::move(block));
        return;
    }

    // The first row shows the run's start: nothing has changed yet.
    const auto appendRow = [&](std::int32_t changed) {
        block += runColumns;
        AppendCycleColumns(block, market.Cycle, market.Census, changed);
        const bool last = runEnds();
        if (block.size() >= RowsBlockBytes || last) {
            rows(std::move(block));
            block.clear();
        }
    };
    appendRow(0);
    while (!runEnds()) {
        runCycle();
        if (market.Cycle % plan.Every == 0 || runEnds()) appendRow(market.Changed);
    }
}
