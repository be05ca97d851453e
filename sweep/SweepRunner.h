// Runs a shard of a sweep on worker threads, each with a market of its own,
// and hands the runs' rows over in run order as they come, so the output is
// the same whatever the number of workers, and memory is bounded by the
// workers and their buffers, not by the cycles or the runs.
#pragma once

#include "Progress.h"
#include "RunRecorder.h"
#include "Sweep.h"

#include "MarketState.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// What a finished run leaves besides its rows.
struct RunOutput {
    std::uint64_t Index = 0;
    Grid Landscape{};                // the final landscape, when asked for
    std::vector<CountTable> Counts;  // every cycle's counts, when asked for
    std::string State;               // the final state as a state file, when asked for
    std::uint64_t Draws = 0;         // the random draws its cycles made
};

struct SweepWork {
    const Sweep& Runs;
    ShardRuns Part;
    unsigned Jobs = 1;
    bool KeepLandscape = false;
    bool KeepCounts = false;
    bool KeepState = false;
    ProgressCounters* Progress = nullptr;   // when given, counts the runs and cycles done for a progress display
    const RowObserver* Observer = nullptr;  // when given, looks at every run's market (see RecordRun)
};

// What the calling thread does with a sweep's output, run after run in run order.
class SweepOutput {
public:
    // The longest the caller waits for rows before Waiting() is called.
    static constexpr std::chrono::milliseconds WaitInterval{50};

    virtual ~SweepOutput() = default;
    // A block of the run's rows, as soon as it is made.
    virtual void Rows(const RunSettings& run, const RowsBlock& rows) = 0;
    // The run has ended; `output` holds what the work asked to keep.
    virtual void RunFinished(RunOutput& output) { (void)output; }
    // Called while no rows are ready; may throw to end the sweep.
    virtual void Waiting() {}
    // Whether Waiting() does anything. When it does not, a sweep of a single
    // run is made on the calling thread, and Waiting() is never called.
    virtual bool WaitsActively() const { return false; }
};

// Runs `work` and hands its output to `output` on the calling thread. When
// `output` or a worker throws, the workers abandon their runs within a cycle
// and the exception passes on.
void RunSweep(const SweepWork& work, SweepOutput& output);
