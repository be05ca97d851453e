// Running one run of a sweep and recording its counts.
#include "RunRecorder.h"

#include "GeneratorCycle.h"

namespace {

// Sets the run's landscape up from its seed, or continues the plan's saved
// state under the run's parameters and options, reseeded to the run's seed
// when the plan says so.
void StartRun(MarketState& market, const SweepPlan& plan, const RunSettings& run)
{
    if (!plan.Start) {
        market.Random.SetKind(plan.Generator);
        market.SetUp(run.Values, run.Options, run.Seed);
        return;
    }
    // The saved state goes in first, and the run's own parameters and options are then stored over
    // it.
    market.Restore(*plan.Start);
    market.StoreParameters(run.Values);
    market.StoreOptions(run.Options);
    // Without reseeding, the generator goes on from where the saved state left it.
    if (plan.ReseedStart) market.Random.Start(run.Seed);
}

}  // namespace

RowLayout LayoutOf(const Sweep& sweep)
{
    const SweepPlan& plan = sweep.Plan();
    const std::int64_t firstCycle = plan.Start ? plan.Start->Cycle : 0;
    // The last two entries are the highest run number and the highest cycle: 10 runs of 500 cycles
    // from a state saved at cycle 200 give 9 and 700.
    return {plan.Summary,
            plan.Measures,
            plan.UntilStable > 0,
            GeneratorColumn(plan.Generator, plan.GeneratorAskedFor),
            static_cast<std::int64_t>(sweep.RunCount()) - 1,
            firstCycle + plan.Cycles};
}

std::uint64_t RecordRun(MarketState& market, const SweepPlan& plan, const RunSettings& run, const RowsSink& rows,
                        std::vector<CountTable>* everyCycle, const std::atomic<bool>* stop, const RowObserver* observer,
                        std::atomic<std::uint64_t>* cyclesDone)
{
    StartRun(market, plan, run);
    // Read after StartRun, because a restored market may begin at a later cycle than 0.
    const std::int64_t firstCycle = market.Cycle;
    const std::int64_t lastCycle = market.Cycle + plan.Cycles;
    StableRule stable(plan.UntilStable, plan.Tolerance);
    // The draws count towards the period of Lcg32 only; the other's is 2^64.
    const bool countDraws = market.Random.Kind() == GeneratorKind::Lcg32;
    generator_cycle::DrawCount draws(market.Random.CurrentSeed());
    const auto runEnds = [&] { return market.Cycle == lastCycle || stable.Reached(); };
    const auto runCycle = [&] {
        // Looked at before each cycle. The throw drops the rows gathered in the current block;
        // blocks already handed on stay with the receiver.
        if (stop && stop->load(std::memory_order_relaxed)) throw RunStopped{};
        market.RunCycle();
        if (countDraws) draws.Look(market.Random.CurrentSeed());
        // Must come before the progress count below and the next runEnds, which both ask whether
        // the rule has been reached.
        stable.Count(market.Changed);
        if (everyCycle) everyCycle->push_back(market.Census);
        if (cyclesDone) {
            // A run of 500 cycles from 0 that turns stable at cycle 120 has counted 119 so far and
            // now adds 380 + 1, so every finished run adds exactly its planned cycles to the
            // total.
            const bool spared = market.Cycle != lastCycle && stable.Reached();
            cyclesDone->fetch_add(spared ? static_cast<std::uint64_t>(lastCycle - market.Cycle) + 1 : 1,
                                  std::memory_order_relaxed);
        }
    };
    const auto observe = [&](bool always) {
        if (observer && (always || market.Cycle % observer->Every == 0)) observer->Observe(run, market);
    };
    // Replaces whatever the caller's vector held with the starting counts, so it ends up with one
    // entry more than the cycles run.
    if (everyCycle) everyCycle->assign(1, market.Census);

    RowsBlock block;
    if (plan.Summary) {
        while (!runEnds()) runCycle();
        SummaryRow row{market.Cycle, market.Census, MeasureMarket(market, plan.ViableAbove), market.Cycle - firstCycle,
                       std::nullopt};
        // Stays empty when the plan has no stop rule, which differs from a run that had one and
        // did not meet it.
        if (plan.UntilStable > 0) row.EndedStable = stable.Reached();
        observe(true);
        block.Summaries.push_back(row);
        rows(std::move(block));
        return draws.Draws;
    }

    // The first row shows the run's start: nothing has changed yet.
    const auto addRow = [&](std::int32_t changed) {
        CycleRow row{market.Cycle, market.Census, changed, std::nullopt};
        if (plan.Measures) row.Measures = MeasureMarket(market, plan.ViableAbove);
        observe(false);
        block.Cycles.push_back(row);
        // Asking runEnds here hands on the last, partly filled block too. A plan of 0 cycles sends
        // its single row this way.
        if (block.Cycles.size() == RowsPerBlock || runEnds()) {
            rows(std::move(block));
            // A moved-from vector has unspecified contents, so the block is made empty again
            // before it is refilled.
            block = {};
        }
    };
    block.Cycles.reserve(RowsPerBlock);
    addRow(0);
    while (!runEnds()) {
        runCycle();
        // Multiples are of the cycle's own number, not of the cycles since the start: from a state
        // saved at 250 with Every 100, rows come at 250, 300, 400 and so on, and at the end.
        if (market.Cycle % plan.Every == 0 || runEnds()) addRow(market.Changed);
    }
    return draws.Draws;
}
