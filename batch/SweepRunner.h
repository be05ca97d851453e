// Runs a shard of a sweep on worker threads, each with a market of its own,
// and hands the runs' output over in run order, so the output is the same
// whatever the number of workers.
#pragma once

#include "Sweep.h"

#include "MarketState.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct RunOutput {
    std::uint64_t Index = 0;
    std::string Rows;                // CSV rows, header excluded
    Grid Landscape{};                // the final landscape, when asked for
    std::vector<CountTable> Counts;  // every cycle's counts, when asked for
    std::string State;               // the final state as a state file, when asked for
};

struct SweepWork {
    const Sweep& Runs;
    ShardRuns Part;
    unsigned Jobs = 1;
    bool KeepLandscape = false;
    bool KeepCounts = false;
    bool KeepState = false;
};

// Calls `deliver` on the calling thread once per run of `work.Part`, in run
// order. `runsDone`, when given, counts finished runs for a progress
// display. When `deliver` throws, the workers stop and the exception passes on.
void RunSweep(const SweepWork& work, const std::function<void(RunOutput&)>& deliver,
              std::atomic<std::uint64_t>* runsDone = nullptr);
