// Running one run of a sweep and recording its counts.
#include "RunRecorder.h"

#include "CsvFormat.h"

// Carries out one run of a sweep: fills a market from the run's values, sets it up from the seed,
// runs the cycles and returns the rows as text. ParametersOf and OptionsOf mirror the set-up, so a
// parameter added on one side must be added on the other. The market is the shared state, and each
// row is read from its Census before the next cycle changes it.
void SetUpRun(MarketState& market, const RunSettings& run, const RuleOptions& options)
{
    const ParameterValues& v = run.Values;
    market.NumLgRels = v[Large];
    market.NumSmRels = v[Small];
    market.SizeRatio = v[Ratio];
    // The market keeps the share without religion, so 60 percent religious is stored as 40;
    // ParametersOf turns it back.
    market.PctNonRelig = 100 - v[Religious];
    market.LgRelAttract = v[LargeAttract];
    market.SmRelAttract = v[SmallAttract];
    market.SecRate = v[NoneAttract];
    market.LgRelInvest = v[LargeInvest];
    market.SmRelInvest = v[SmallInvest];
    market.NORelInvest = v[NoneInvest];
    market.PlausRate = v[Plausibility];
    market.IndivVaryOn = options.Variability;
    market.BarrierOn = options.Strict;
    market.KindlewickOn = options.Kindlewick;
    market.SetUpFromSeed(run.Seed);
}

ParameterValues ParametersOf(const MarketState& market)
{
    ParameterValues v{};
    v[Large] = market.NumLgRels;
    v[Small] = market.NumSmRels;
    v[Ratio] = market.SizeRatio;
    v[Religious] = 100 - market.PctNonRelig;
    v[LargeAttract] = market.LgRelAttract;
    v[SmallAttract] = market.SmRelAttract;
    v[NoneAttract] = market.SecRate;
    v[LargeInvest] = market.LgRelInvest;
    v[SmallInvest] = market.SmRelInvest;
    v[NoneInvest] = market.NORelInvest;
    v[Plausibility] = market.PlausRate;
    return v;
}

RuleOptions OptionsOf(const MarketState& market)
{
    // The order must match the members of RuleOptions; all three are bool there, so a swap would
    // still compile.
    return {market.IndivVaryOn, market.BarrierOn, market.KindlewickOn};
}

std::string RecordRun(MarketState& market, const SweepPlan& plan, const RunSettings& run,
                      std::vector<CountTable>* everyCycle)
{
    std::string runColumns;
    AppendRunColumns(runColumns, run, plan.Options);
    SetUpRun(market, run, plan.Options);
    const auto runCycle = [&] {
        market.RunCycle();
        if (everyCycle) everyCycle->push_back(market.Census);
    };
    // assign drops what the vector held before, so entry n is the census after cycle n.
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
        // The last cycle is recorded even when it is off the step: 50 cycles with Every at 20 give
        // rows 0, 20, 40 and 50. Every must not be 0.
        if (cycle % plan.Every == 0 || cycle == plan.Cycles) appendRow(cycle);
    }
    return rows;
}

std::string LandscapeText(const Grid& landscape)
{
    std::string text;
    text.reserve(NumCells + GridSide);
    for (int row = 0; row < GridSide; ++row) {
        // The rows lie end to end without a terminator, so the length has to be given.
        text.append(landscape.data() + row * GridSide, GridSide);
        text += '\n';
    }
    return text;
}
