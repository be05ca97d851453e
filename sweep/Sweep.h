// The runs of a sweep: the Cartesian product of the parameters' values, the
// first parameter slowest, then of the rule options' values, times the
// replicates, without the points that have no church; or the points of a
// design, in order, times the replicates. Runs are numbered from 0 in that
// order and made on demand, so a sweep of any size costs no memory.
#pragma once

#include "RunSettings.h"
#include "SweepPlan.h"

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

// A sweep with more runs than a signed 64-bit run number can count.
class SweepTooLarge : public std::runtime_error {
public:
    SweepTooLarge() : std::runtime_error("the sweep has more runs than can be counted") {}
};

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

// The runs of a sweep of `runCount` runs that `part` takes: its positions
// 0, 1, ... in increasing run order, each mapped to its run's index.
class ShardRuns {
public:
    ShardRuns(std::uint64_t runCount, Shard part);
    std::uint64_t Count() const { return Size; }
    std::uint64_t RunIndex(std::uint64_t position) const { return First + position * Stride; }

private:
    std::uint64_t First;
    std::uint64_t Stride;
    std::uint64_t Size;
};
