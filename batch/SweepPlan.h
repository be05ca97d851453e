// What one invocation of the batch program asks for: the values of every
// model parameter to sweep over, the rule options, and how to run and record.
#pragma once

#include "Parameters.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SavedState;

// Everything that decides the rows of a sweep's output.
struct SweepPlan {
    std::array<std::vector<int>, NumParameters> Values;  // none empty
    RuleOptions Options;
    std::int64_t Cycles = 50;
    std::uint32_t Seed = 0;
    std::int64_t Replicates = 1;
    std::int64_t Every = 1;  // record every Every-th cycle, and always the first and the last
    bool Summary = false;    // one row per run instead of one per recorded cycle
    // When given, every run continues this state instead of setting a landscape up.
    std::shared_ptr<const SavedState> Start;
    // With Start: replicate r reseeds the generator to Seed + r; otherwise
    // every run continues the saved generator.
    bool ReseedStart = false;
};

// Which runs of a sweep this process does: those whose index mod Count is Index - 1.
struct Shard {
    std::uint64_t Index = 1;
    std::uint64_t Count = 1;
};

// The whole invocation: the sweep and how this process carries it out.
struct BatchSettings {
    SweepPlan Sweep;
    Shard Part;
    std::string OutPath;        // empty: standard output
    std::string LandscapePath;  // empty: no landscape file
    std::string PlotPath;       // empty: no chart; else ends in .png or .svg
    std::string MapPath;        // empty: no map picture; else ends in .png
    std::string SaveStatePath;  // empty: no state file
    unsigned Jobs = 1;
    bool Quiet = false;
};
