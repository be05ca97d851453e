// What one invocation of the batch program asks for: the values of every
// model parameter to sweep over, the rule options, and how to run and record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The model parameters that a sweep can vary, in the order in which they
// vary (the first slowest) and in which they appear as CSV columns.
enum Parameter {
    Large,
    Small,
    Ratio,
    Religious,
    LargeAttract,
    SmallAttract,
    NoneAttract,
    LargeInvest,
    SmallInvest,
    NoneInvest,
    Plausibility,
    NumParameters
};

struct ParameterInfo {
    const char* Option;  // long option, without the dashes
    const char* Help;
    int Min;
    int Max;
    int Step;  // allowed values are Min, Min + Step, ..., Max
    int Default;
};

// Option names double as CSV column names with '-' read as '_'.
inline constexpr std::array<ParameterInfo, NumParameters> ParameterTable = {{
    {"large", "large churches", 0, 3, 1, 0},
    {"small", "small churches", 0, 8, 1, 0},
    {"ratio", "members of a large church per member of a small one", 4, 9, 1, 4},
    {"religious", "percent religious at start", 20, 80, 10, 60},
    {"large-attract", "attractiveness of a large church", 0, 8, 1, 3},
    {"small-attract", "attractiveness of a small church", 0, 8, 1, 5},
    {"none-attract", "attractiveness of no religion", 0, 8, 1, 1},
    {"large-invest", "personal investment in a large church", 2, 8, 1, 5},
    {"small-invest", "personal investment in a small church", 2, 8, 1, 5},
    {"none-invest", "personal investment in no religion", 2, 8, 1, 5},
    {"plausibility", "rate of plausibility challenge", 0, 8, 1, 1},
}};

// One point of a sweep: a value for every parameter.
using ParameterValues = std::array<int, NumParameters>;

struct RuleOptions {
    bool Variability = false;  // "Conversion Variability Factor"
    bool Strict = false;       // "Strict Church Factor"
    bool Kindlewick = false;   // "Kindlewick Factor"

    bool operator==(const RuleOptions&) const = default;
};

// Everything that decides the rows of a sweep's output.
struct SweepPlan {
    std::array<std::vector<int>, NumParameters> Values;  // none empty
    RuleOptions Options;
    std::int64_t Cycles = 50;
    std::uint32_t Seed = 0;
    std::int64_t Replicates = 1;
    std::int64_t Every = 1;  // record every Every-th cycle, and always cycle 0 and the last
    bool Summary = false;    // one row per run instead of one per recorded cycle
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
    unsigned Jobs = 1;
    bool Quiet = false;
};
