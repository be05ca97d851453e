// Running one run of a sweep and recording its counts.
#include "RunRecorder.h"

#include "GeneratorCycle.h"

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

std::uint64_t RecordRun(MarketState& market, const SweepPlan& plan, const RunSettings& run, const RowsSink& rows,
                        std::vector<CountTable>* everyCycle, const std::atomic<bool>* stop,
                        const MarketWatcher& eachRow)
{
    StartRun(market, plan, run);
    const std::int64_t firstCycle = market.Cycle;
    const std::int64_t lastCycle = market.Cycle + plan.Cycles;
    std::int64_t unchangedCycles = 0;
    generator_cycle::DrawCount draws(market.Random.CurrentSeed());
    // With UntilStable, a run ends early once its landscape has stood still that long.
    const auto runEnds = [&] {
        return market.Cycle == lastCycle || (plan.UntilStable > 0 && unchangedCycles >= plan.UntilStable);
    };
    const auto runCycle = [&] {
        if (stop && stop->load(std::memory_order_relaxed)) throw RunStopped{};
        market.RunCycle();
        draws.Look(market.Random.CurrentSeed());
        unchangedCycles = market.Changed == 0 ? unchangedCycles + 1 : 0;
        if (everyCycle) everyCycle->push_back(market.Census);
    };
    if (everyCycle) everyCycle->assign(1, market.Census);

    RowsBlock block;
    if (plan.Summary) {
        while (!runEnds()) runCycle();
        block.Summaries.push_back({market.Cycle, market.Census, MeasureMarket(market), market.Cycle - firstCycle});
        rows(std::move(block));
        return draws.Draws;
    }

    // The first row shows the run's start: nothing has changed yet.
    const auto addRow = [&](std::int32_t changed) {
        block.Cycles.push_back({market.Cycle, market.Census, changed});
        if (eachRow) eachRow(market);
        if (block.Cycles.size() == RowsPerBlock || runEnds()) {
            rows(std::move(block));
            block = {};
        }
    };
    block.Cycles.reserve(RowsPerBlock);
    addRow(0);
    while (!runEnds()) {
        runCycle();
        if (market.Cycle % plan.Every == 0 || runEnds()) addRow(market.Changed);
    }
    return draws.Draws;
}
