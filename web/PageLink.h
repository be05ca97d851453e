// The page's address after '#': a landscape in the batch program's model
// options, for example
// large=2&small=4&ratio=5&religious=60&kindlewick=1&seed=49530250&cycles=37,
// which the page sets up as the landscape dialog's OK would with that seed and
// then runs for that many cycles.
#pragma once

#include "Parameters.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct LinkedLandscape {
    ParameterValues Values = DefaultParameterValues();
    RuleOptions Options;
    std::optional<std::uint32_t> Seed;  // none: the clock's, as when the dialog opens
    std::int64_t Cycles = 0;
};

// A link the page cannot set up; what() is one line naming the item, the
// value and what is allowed.
class BadLink : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Reads the text after '#'. Parameters it leaves out take the dialog's
// starting values, options are off unless given as 1, and the cycles are 50
// unless given, as in the batch program. An empty text asks for nothing.
std::optional<LinkedLandscape> ReadLink(std::string_view fragment);

// The text after '#' that sets up this landscape and runs these cycles: every
// parameter spelled out, so that it does not depend on the defaults.
std::string LinkText(const ParameterValues& values, const RuleOptions& options, std::uint32_t seed,
                     std::int64_t cycles);
