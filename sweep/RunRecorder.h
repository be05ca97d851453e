// One run of a sweep on a market: set up from the run's seed and point (or
// continue the plan's saved state), run the cycles, and hand its rows on as
// values.
#pragma once

#include "CsvFormat.h"
#include "Sweep.h"

#include "MarketState.h"
#include "StableRule.h"

#include <atomic>
#include <functional>
#include <vector>

// A block of one run's rows, in order: per-cycle rows, or its summary row.
struct RowsBlock {
    std::vector<CycleRow> Cycles;
    std::vector<SummaryRow> Summaries;

    std::size_t Bytes() const { return Cycles.size() * sizeof(CycleRow) + Summaries.size() * sizeof(SummaryRow); }
};

// Receives a run's rows in order, a block at a time, and may take them.
using RowsSink = std::function<void(RowsBlock&& rows)>;

// Rows are handed on in blocks of this many, so a run of any length holds
// little of its output at a time.
inline constexpr std::size_t RowsPerBlock = 256;

// Thrown when a run is abandoned on request.
struct RunStopped {};

// The columns of a sweep's rows.
RowLayout LayoutOf(const Sweep& sweep);

// Looks at the market at its recorded rows whose cycle is a multiple of
// Every (at the summary's row, whatever its cycle), on the run's thread.
struct RowObserver {
    std::int64_t Every = 1;
    std::function<void(const RunSettings& run, const MarketState& market)> Observe;
};

// Sets up and runs `run` on `market` and hands its rows to `rows`: one per
// recorded cycle, or the one summary row; cycles are numbered on from a
// saved state's. The run ends after the plan's cycles, or earlier once at
// most the plan's Tolerance people changed in each of its UntilStable
// cycles in a row. `market` is
// left as the last cycle left it; any earlier contents of `market` play no
// part. `everyCycle`, when given, receives the counts of every cycle in
// order, the first included, whatever is recorded. Once `stop` is set, the
// run ends within a cycle by throwing RunStopped. `observer`, when given,
// looks at the market as it says. `cyclesDone`, when given, counts every
// cycle up as it ends, and at an early end the cycles that the run spared.
// Returns the random draws that the run's cycles made, which may go beyond
// the generator's period.
std::uint64_t RecordRun(MarketState& market, const SweepPlan& plan, const RunSettings& run, const RowsSink& rows,
                        std::vector<CountTable>* everyCycle = nullptr, const std::atomic<bool>* stop = nullptr,
                        const RowObserver* observer = nullptr, std::atomic<std::uint64_t>* cyclesDone = nullptr);
