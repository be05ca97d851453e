// One run as its output names it: its number, its seed, its point and its rule options.
#pragma once

#include "Parameters.h"

#include <cstdint>

struct RunSettings {
    std::uint64_t Index = 0;
    std::uint32_t Seed = 0;
    ParameterValues Values{};
    RuleOptions Options;
};
