// Runs a shard of a sweep on worker threads, each with a market of its own,
// and hands the runs' output over in run order as it comes, so the output is
// the same whatever the number of workers, and memory is bounded by the
// workers and their buffers, not by the cycles or the runs.
#pragma once

#include "Sweep.h"

#include "MarketState.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// What a finished run leaves besides its rows.
struct RunOutput {
    std::uint64_t Index = 0;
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

// On the calling thread, for every run of `work.Part` in run order: calls
// `writeRows` with its CSV rows (header excluded) as they are made, then
// `finishRun` once. `runsDone`, when given, counts finished runs for a
// progress display. When a callback or a worker throws, the workers stop
// and the exception passes on.
void RunSweep(const SweepWork& work, const std::function<void(std::string_view)>& writeRows,
              const std::function<void(RunOutput&)>& finishRun, std::atomic<std::uint64_t>* runsDone = nullptr);
