// One run as its output names it: its number, its seed, its point and its rule options.
#pragma once

#include "Parameters.h"
#include "RandomSource.h"

#include <cstdint>
#include <optional>

struct RunSettings {
    std::uint64_t Index = 0;
    std::uint32_t Seed = 0;
    ParameterValues Values{};
    RuleOptions Options;
    // Named in the rows as GeneratorColumn says.
    std::optional<GeneratorKind> Generator;
};

// The generator that rows name in a generator column, if any: always one
// other than the default, or rows that are re-run would silently be drawn
// from the default; the default only when asked for by name, so that the
// columns of those who do not ask stay as they were.
inline std::optional<GeneratorKind> GeneratorColumn(GeneratorKind generator, bool askedFor = false)
{
    if (generator == GeneratorKind::Lcg32 && !askedFor) return std::nullopt;
    return generator;
}

// The seed that rows name when they continue a generator where it stands
// (a saved state, a reset): its state, for the first generator; a 64-bit
// state, which a seed cannot hold, by the placement seed of its landscape.
inline std::uint32_t ContinuedSeed(GeneratorKind generator, std::uint32_t lcg32State, std::uint32_t placementSeed)
{
    return generator == GeneratorKind::Lcg32 ? lcg32State : placementSeed;
}
