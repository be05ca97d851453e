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
    // Named in the rows only when asked for, so that the columns stay as
    // they were for those who do not ask.
    std::optional<GeneratorKind> Generator;
};
