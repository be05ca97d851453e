// How a run is named for people: the batch command line that repeats it, the
// chart title of its last cycle and seed, and the file endings that choose a
// picture's format.
#pragma once

#include "Parameters.h"
#include "RandomSource.h"

#include <cstdint>
#include <string>

inline constexpr const char* ProgramName = "steeplewood-batch";

// The cycles a run has when a command line or a link names none.
inline constexpr std::int64_t DefaultCycles = 50;
// The most cycles a front end that paints them runs on being started (the
// desktop program's command line, the page's link): more is taken for a slip
// of the keyboard.
inline constexpr std::int64_t MostStartCycles = 1000000;
inline ValueRange StartCyclesRange()
{
    return {0, MostStartCycles, 1, "0 to " + std::to_string(MostStartCycles)};
}

// The command line that repeats one run: every parameter and option spelled
// out, so that it does not depend on the defaults, then the cycles, the seed
// and a generator other than the default.
std::string RunCommandLine(const ParameterValues& values, const RuleOptions& options, std::uint32_t seed,
                           std::int64_t cycles, GeneratorKind generator = GeneratorKind::Lcg32);

// "Cycle 37   Seed 49530250": a run's last cycle and its seed, the chart's title.
std::string CycleAndSeed(std::int64_t cycle, std::uint32_t seed);

// Whether `path` ends in `ending`, in upper or lower case.
bool HasEnding(const std::string& path, const std::string& ending);
