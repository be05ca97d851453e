// One run of a sweep on a market: set up from the run's seed and point (or
// continue the plan's saved state), run the cycles, and write its CSV rows.
#pragma once

#include "Sweep.h"

#include "MarketState.h"

#include <string>
#include <vector>

// Sets up and runs `run` on `market` and returns its CSV rows: one per
// recorded cycle, or the one summary row; cycles are numbered on from a saved
// state's. `market` is left as the last cycle left it. Any earlier contents of
// `market` play no part. `everyCycle`, when given, receives the counts of
// every cycle in order, the first included, whatever is recorded.
std::string RecordRun(MarketState& market, const SweepPlan& plan, const RunSettings& run,
                      std::vector<CountTable>* everyCycle = nullptr);
