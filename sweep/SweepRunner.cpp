// Worker threads for a sweep and the hand-over that puts their output in order.
#include "SweepRunner.h"

#include "StateFile.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// What the caller takes of a run at a time: the rows made since it last
// looked, and the run's end once it has come.
struct RunPiece {
    std::vector<RowsBlock> Rows;
    std::optional<RunOutput> Finished;
};

// Positions 0, 1, ... of the shard: claimed by workers in order, made in any
// order, taken by the caller in order. A worker waits before claiming a
// position too far ahead of the caller, and while the rows its run has
// waiting exceed a buffer, so neither a slow run nor a long one makes output
// pile up: the caller drains the run it is at.
class InOrderHandOver {
public:
    static constexpr std::size_t RunBufferBytes = 2 * RowsPerBlock * sizeof(CycleRow);

    InOrderHandOver(std::uint64_t count, std::uint64_t window) : Count(count), Window(window) {}

    // Set once the sweep stops: runs in the making end within a cycle.
    const std::atomic<bool>& StopFlag() const { return Stopping; }

    std::optional<std::uint64_t> Claim()
    {
        std::unique_lock lock(Mutex);
        Changed.wait(lock, [&] { return Stopped || NextClaim == Count || NextClaim < NextTake + Window; });
        if (Stopped || NextClaim == Count) return std::nullopt;
        InFlight[NextClaim];
        return NextClaim++;
    }

    // Throws RunStopped.
    void AddRows(std::uint64_t position, RowsBlock&& rows)
    {
        std::unique_lock lock(Mutex);
        Run& run = InFlight.at(position);
        run.Bytes += rows.Bytes();
        run.Piece.Rows.push_back(std::move(rows));
        Changed.notify_all();
        Changed.wait(lock, [&] { return Stopped || run.Bytes <= RunBufferBytes; });
        if (Stopped) throw RunStopped{};
    }

    void Finish(std::uint64_t position, RunOutput output)
    {
        {
            std::lock_guard lock(Mutex);
            InFlight.at(position).Piece.Finished = std::move(output);
        }
        Changed.notify_all();
    }

    // What the run at the caller's position has ready, or nothing when
    // `patience` passes first. Rethrows what a worker threw.
    std::optional<RunPiece> Take(std::chrono::milliseconds patience)
    {
        std::unique_lock lock(Mutex);
        const auto ready = [&] {
            const auto run = InFlight.find(NextTake);
            return run != InFlight.end() && (!run->second.Piece.Rows.empty() || run->second.Piece.Finished);
        };
        if (!Changed.wait_for(lock, patience, [&] { return Failure || ready(); })) return std::nullopt;
        if (Failure) std::rethrow_exception(Failure);
        const auto run = InFlight.find(NextTake);
        RunPiece piece = std::move(run->second.Piece);
        run->second.Piece = {};
        run->second.Bytes = 0;
        if (piece.Finished) {
            InFlight.erase(run);
            ++NextTake;
        }
        lock.unlock();
        Changed.notify_all();
        return piece;
    }

    void Stop(std::exception_ptr failure = nullptr)
    {
        {
            std::lock_guard lock(Mutex);
            Stopped = true;
            Stopping = true;
            if (!Failure) Failure = failure;
        }
        Changed.notify_all();
    }

private:
    struct Run {
        RunPiece Piece;
        std::size_t Bytes = 0;  // of the rows waiting
    };

    const std::uint64_t Count;
    const std::uint64_t Window;
    std::mutex Mutex;
    std::condition_variable Changed;
    std::map<std::uint64_t, Run> InFlight;
    std::uint64_t NextClaim = 0;
    std::uint64_t NextTake = 0;
    bool Stopped = false;
    std::atomic<bool> Stopping = false;  // Stopped, for runs to read without the lock
    std::exception_ptr Failure;          // what a worker threw, for the caller
};

// Makes the run at `position` of the shard on `market`, handing its rows to
// `rows` as they come, and returns what the work asked to keep.
RunOutput MakeRun(const SweepWork& work, std::uint64_t position, MarketState& market, const RowsSink& rows,
                  const std::atomic<bool>* stop)
{
    RunOutput output;
    output.Index = work.Part.RunIndex(position);
    output.Draws = RecordRun(market, work.Runs.Plan(), work.Runs.RunAt(output.Index), rows,
                             work.KeepCounts ? &output.Counts : nullptr, stop, work.Observer,
                             work.Progress ? &work.Progress->Cycles : nullptr);
    if (work.KeepLandscape) output.Landscape = market.Landscape;
    if (work.KeepState) output.State = StateText(market.Saved());
    return output;
}

void Work(const SweepWork& work, InOrderHandOver& handOver)
{
    try {
        // About 220 KB: on the heap rather than on a worker's stack.
        const auto market = std::make_unique<MarketState>();
        while (const auto position = handOver.Claim()) {
            RunOutput output = MakeRun(
                work, *position, *market, [&](RowsBlock&& rows) { handOver.AddRows(*position, std::move(rows)); },
                &handOver.StopFlag());
            handOver.Finish(*position, std::move(output));
            if (work.Progress) ++work.Progress->Runs;
        }
    } catch (const RunStopped&) {
        // The caller stopped the sweep and has its reason.
    } catch (...) {
        handOver.Stop(std::current_exception());  // running out of memory, above all
    }
}

// A single run whose caller has nothing to do while it waits: made on the
// calling thread, which spares starting a worker (about a millisecond, a
// good part of a short run's whole time).
void RunOnCallingThread(const SweepWork& work, SweepOutput& output)
{
    const auto market = std::make_unique<MarketState>();
    const RunSettings run = work.Runs.RunAt(work.Part.RunIndex(0));
    RunOutput finished = MakeRun(
        work, 0, *market, [&](RowsBlock&& rows) { output.Rows(run, rows); }, nullptr);
    if (work.Progress) ++work.Progress->Runs;
    output.RunFinished(finished);
}

}  // namespace

void RunSweep(const SweepWork& work, SweepOutput& output)
{
    const std::uint64_t count = work.Part.Count();
    if (count == 1 && !output.WaitsActively()) {
        RunOnCallingThread(work, output);
        return;
    }
    // No more workers than runs, and at least one.
    const auto jobs = static_cast<unsigned>(std::clamp<std::uint64_t>(count, 1, std::max(work.Jobs, 1u)));
    InOrderHandOver handOver(count, 4ull * jobs);
    std::vector<std::jthread> workers;
    try {
        for (unsigned j = 0; j < jobs; ++j) workers.emplace_back([&] { Work(work, handOver); });
        for (std::uint64_t position = 0; position < count;) {
            std::optional<RunPiece> piece = handOver.Take(SweepOutput::WaitInterval);
            if (!piece) {
                output.Waiting();
                continue;
            }
            const RunSettings run = work.Runs.RunAt(work.Part.RunIndex(position));
            for (const RowsBlock& rows : piece->Rows) output.Rows(run, rows);
            if (piece->Finished) {
                output.RunFinished(*piece->Finished);
                ++position;
            }
        }
    } catch (...) {
        handOver.Stop();
        throw;  // the workers end their runs and join as they go out of scope
    }
}
