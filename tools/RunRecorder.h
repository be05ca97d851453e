// One run of a sweep on a market: set up from the run's seed and point, run
// the cycles, and write its CSV rows.
#pragma once

#include "Sweep.h"

#include "MarketState.h"

#include <string>
#include <vector>

// Writes the run's parameters and options into `market` and sets up its
// starting landscape from the run's seed, exactly as the landscape dialog's
// OK does after its shuffle.
void SetUpRun(MarketState& market, const RunSettings& run, const RuleOptions& options);

// What SetUpRun writes, read back from a market: its parameters and options.
ParameterValues ParametersOf(const MarketState& market);
RuleOptions OptionsOf(const MarketState& market);

// Sets up and runs `run` on `market` and returns its CSV rows: one per
// recorded cycle, or the one summary row. `market` is left as the last cycle
// left it. Any earlier contents of `market` play no part. `everyCycle`, when
// given, receives the counts of every cycle, 0 first, whatever is recorded.
std::string RecordRun(MarketState& market, const SweepPlan& plan, const RunSettings& run,
                      std::vector<CountTable>* everyCycle = nullptr);

// The landscape as 100 lines of 100 colour codes.
std::string LandscapeText(const Grid& landscape);
