// The runs of a sweep: the Cartesian product of the parameters' values, the
// first parameter slowest, then of the rule options' values, times the
// replicates, without the points that have no church; or the points of a
// design, in order, times the replicates. Runs are numbered from 0 in that
// order and made on demand, so a sweep of any size costs no memory.
#pragma once

#include "RunSettings.h"
#include "SweepPlan.h"
#include "ValueList.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A sweep with more runs than a signed 64-bit run number can count.
class SweepTooLarge : public std::runtime_error {
public:
    SweepTooLarge() : std::runtime_error("the sweep has more runs than can be counted") {}
};

// "skipped 2 points without any church (large 0 and small 0)": what a sweep
// says of the points it leaves out.
std::string SkippedPointsText(std::uint64_t skipped);

class Sweep {
public:
    // Throws SweepTooLarge.
    explicit Sweep(const SweepPlan& plan);

    const SweepPlan& Plan() const { return Description; }
    std::uint64_t RunCount() const { return Runs; }
    // Points left out because they have neither a large nor a small church.
    std::uint64_t SkippedPoints() const { return Skipped; }
    // Replicate r of every point uses the seed (the plan's or the design
    // point's seed + r) mod 2^32; a run that continues a saved state without
    // reseeding, its generator.
    RunSettings RunAt(std::uint64_t index) const;

private:
    SweepPlan Description;
    // The (large, small) pairs kept, in order, without listing them all: the
    // pairs kept before each large value, and the small values other than 0,
    // the only ones kept with a large 0.
    std::vector<std::uint64_t> PairsBefore;
    std::vector<std::size_t> NonzeroSmalls;
    std::uint64_t PointsPerChurchCount = 1;  // combinations of the other parameters and the options
    std::uint64_t OptionCombinations = 1;
    std::uint64_t Runs = 0;
    std::uint64_t Skipped = 0;
};

// The numbers that runs of a sweep of `runCount` runs may be chosen by: 0
// to runCount - 1, each once, in increasing order.
ValueRange RunNumberRange(std::uint64_t runCount);

// Runs of a sweep chosen by their numbers, in increasing order, so that
// their rows come in the order of the whole sweep's.
class ChosenRuns {
public:
    // `spans` of run numbers that RunNumberRange(runCount) allows, or none
    // for every run. Throws ValueError when a span does not begin after the
    // one before it.
    explicit ChosenRuns(std::uint64_t runCount, std::vector<ValueSpan> spans = {});
    std::uint64_t Count() const { return PositionsBefore.back(); }
    // The number of the run at `position` (0, 1, ...) of the chosen ones.
    std::uint64_t RunIndex(std::uint64_t position) const;

private:
    std::vector<ValueSpan> Spans;
    std::vector<std::uint64_t> PositionsBefore;  // of each span, and of all of them last
};

// The chosen runs that `part` takes: its positions 0, 1, ... in increasing
// run order, each mapped to its run's number.
class ShardRuns {
public:
    ShardRuns(ChosenRuns chosen, Shard part);
    std::uint64_t Count() const { return Size; }
    std::uint64_t RunIndex(std::uint64_t position) const { return Chosen.RunIndex(First + position * Stride); }

private:
    ChosenRuns Chosen;
    std::uint64_t First;
    std::uint64_t Stride;
    std::uint64_t Size;
};
