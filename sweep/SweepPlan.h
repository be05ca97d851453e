// What a sweep asks for: the values of every model parameter to sweep over,
// the rule options or a design's points, and how to run and record.
#pragma once

#include "MarketStatistics.h"
#include "Parameters.h"
#include "RandomSource.h"
#include "RunCommand.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct SavedState;

// One row of a design file: every parameter and option, and the seed of its
// first replicate when the file gives one.
struct DesignPoint {
    ParameterValues Values{};
    RuleOptions Options;
    std::optional<std::uint32_t> Seed;  // otherwise the plan's

    bool operator==(const DesignPoint&) const = default;
};

// Everything that decides the rows of a sweep's output.
struct SweepPlan {
    std::array<std::vector<int>, NumParameters> Values;  // none empty
    // The values of each rule option, in OptionTable's order; none empty,
    // each off unless asked for.
    std::array<std::vector<bool>, OptionTable.size()> OptionValues = [] {
        std::array<std::vector<bool>, OptionTable.size()> off;
        off.fill({false});
        return off;
    }();
    std::int64_t Cycles = DefaultCycles;
    std::uint32_t Seed = 0;
    std::int64_t Replicates = 1;
    std::int64_t Every = 1;  // record every Every-th cycle, and always the first and the last
    // When above 0, a run ends once at most Tolerance people have changed in
    // each of this many cycles in a row (and still after Cycles at most).
    std::int64_t UntilStable = 0;
    std::int32_t Tolerance = 0;
    bool Summary = false;   // one row per run instead of one per recorded cycle
    bool Measures = false;  // the summary's measures in every per-cycle row too
    // In the measures, a church with more members than this is viable.
    std::int32_t ViableAbove = DefaultViableAbove;
    // When not empty, the runs are these points in order, each repeated
    // Replicates times, and Values and OptionValues play no part.
    std::vector<DesignPoint> Design;
    // When given, every run continues this state instead of setting a landscape up.
    std::shared_ptr<const SavedState> Start;
    // With Start: replicate r reseeds the generator to Seed + r; otherwise
    // every run continues the saved generator.
    bool ReseedStart = false;
    // The generator of every run; with Start, the state's.
    GeneratorKind Generator = GeneratorKind::Lcg32;
    bool GeneratorAskedFor = false;  // given by name, so named in every row even when the default
};

// Which runs of a sweep this process does: those whose index mod Count is Index - 1.
struct Shard {
    std::uint64_t Index = 1;
    std::uint64_t Count = 1;
};
