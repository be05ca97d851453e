// Worker threads for a sweep and the hand-over that puts their output in order.
#include "SweepRunner.h"

#include "RunRecorder.h"
#include "StateFile.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Positions 0, 1, ... of the shard: claimed by workers in order, finished in
// any order, taken by the caller in order. A worker waits before claiming a
// position too far ahead of the caller, so that a slow run cannot make the
// finished ones pile up without bound.
class InOrderHandOver {
public:
    InOrderHandOver(std::uint64_t count, std::uint64_t window) : Count(count), Window(window) {}

    std::optional<std::uint64_t> Claim()
    {
        std::unique_lock lock(Mutex);
        Changed.wait(lock, [&] { return Stopped || NextClaim == Count || NextClaim < NextTake + Window; });
        if (Stopped || NextClaim == Count) return std::nullopt;
        return NextClaim++;
    }

    void Finish(std::uint64_t position, RunOutput output)
    {
        {
            std::lock_guard lock(Mutex);
            Finished.emplace(position, std::move(output));
        }
        Changed.notify_all();
    }

    RunOutput Take()
    {
        std::unique_lock lock(Mutex);
        Changed.wait(lock, [&] { return Finished.contains(NextTake); });
        auto entry = Finished.extract(NextTake++);
        lock.unlock();
        Changed.notify_all();
        return std::move(entry.mapped());
    }

    void Stop()
    {
        {
            std::lock_guard lock(Mutex);
            Stopped = true;
        }
        Changed.notify_all();
    }

private:
    const std::uint64_t Count;
    const std::uint64_t Window;
    std::mutex Mutex;
    std::condition_variable Changed;
    std::map<std::uint64_t, RunOutput> Finished;
    std::uint64_t NextClaim = 0;
    std::uint64_t NextTake = 0;
    bool Stopped = false;
};

void Work(const SweepWork& work, InOrderHandOver& handOver, std::atomic<std::uint64_t>* runsDone)
{
    // About 110 KB: on the heap rather than on a worker's stack.
    const auto market = std::make_unique<MarketState>();
    while (const auto position = handOver.Claim()) {
        RunOutput output;
        output.Index = work.Part.RunIndex(*position);
        output.Rows = RecordRun(*market, work.Runs.Plan(), work.Runs.RunAt(output.Index),
                                work.KeepCounts ? &output.Counts : nullptr);
        if (work.KeepLandscape) output.Landscape = market->Landscape;
        if (work.KeepState) output.State = StateText(market->Saved());
        handOver.Finish(*position, std::move(output));
        if (runsDone) ++*runsDone;
    }
}

}  // namespace

void RunSweep(const SweepWork& work, const std::function<void(RunOutput&)>& deliver,
              std::atomic<std::uint64_t>* runsDone)
{
    const std::uint64_t count = work.Part.Count();
    // No more workers than runs, and at least one.
    const auto jobs = static_cast<unsigned>(std::clamp<std::uint64_t>(count, 1, std::max(work.Jobs, 1u)));
    InOrderHandOver handOver(count, 4ull * jobs);
    std::vector<std::jthread> workers;
    try {
        for (unsigned j = 0; j < jobs; ++j) workers.emplace_back([&] { Work(work, handOver, runsDone); });
        for (std::uint64_t position = 0; position < count; ++position) {
            RunOutput output = handOver.Take();
            deliver(output);
        }
    } catch (...) {
        handOver.Stop();
        throw;  // the workers finish their runs and join as they go out of scope
    }
}
