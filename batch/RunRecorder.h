// One run of a sweep on a market: set up from the run's seed and point (or
// continue the plan's saved state), run the cycles, and write its CSV rows.
#pragma once

#include "Sweep.h"

#include "MarketState.h"

#include <functional>
#include <string>
#include <vector>

// Receives a run's CSV rows in order, a block of whole rows at a time, and
// may take the text.
using RowsSink = std::function<void(std::string&& rows)>;

// Rows are handed on in blocks of about this size, so a run of any length
// holds little of its output at a time.
inline constexpr std::size_t RowsBlockBytes = 16 * 1024;

// Sets up and runs `run` on `market` and hands its CSV rows to `rows`: one
// per recorded cycle, or the one summary row; cycles are numbered on from a
// saved state's. `market` is left as the last cycle left it. Any earlier
// contents of `market` play no part. `everyCycle`, when given, receives the
// counts of every cycle in order, the first included, whatever is recorded.
void RecordRun(MarketState& market, const SweepPlan& plan, const RunSettings& run, const RowsSink& rows,
               std::vector<CountTable>* everyCycle = nullptr);
