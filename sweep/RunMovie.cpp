// Replaying a run for its movie.
#include "RunMovie.h"

#include "CensusHistory.h"
#include "RunRecorder.h"

#include <memory>
#include <optional>

void RecordMovie(const SweepPlan& plan, const RunSettings& run, MovieFile& movie, const MovieProgress& progress)
{
    SweepPlan perCycle = plan;
    // With a summary RecordRun would call the observer just once, at the end, so per-cycle rows
    // are needed to get a frame for each recorded cycle.
    perCycle.Summary = false;
    // A market is too large for the stack of a worker thread.
    const auto market = std::make_unique<MarketState>();
    // The rows are thrown away below, so measuring the market for them would be wasted work.
    perCycle.Measures = false;
    // An interval of 1 lets every recorded row through; plan.Every has already thinned them out in
    // RecordRun.
    const RowObserver frames{1, [&](const RunSettings&, const MarketState& shown) {
                                 movie.Add(
                                     DrawMovieFrame(shown.Landscape, shown.Census, shown.NumChurches, shown.Cycle));
                                 if (progress) progress(shown.Cycle);
                             }};
    // No stop flag is passed, so an exception, such as one from `progress`, is what ends the
    // replay early.
    RecordRun(
        *market, perCycle, run, [](RowsBlock&&) {}, nullptr, nullptr, &frames);
}

void RecordHistoryMovie(const CensusHistory& history, std::int64_t every, MovieFile& movie,
                        const MovieProgress& progress)
{
    const std::optional<RunSettings> run = history.RepeatedRun();
    if (!run) throw MovieError("this history cannot be run again from its seed: " + history.NotRepeatableReason());
    SweepPlan plan;
    // A length, not a cycle number: RecordRun adds it to the cycle at which the market starts.
    plan.Cycles = history.LastCycle() - history.FirstCycle();
    plan.Every = every;
    plan.Generator = history.Generator();
    RecordMovie(plan, *run, movie, progress);
}
