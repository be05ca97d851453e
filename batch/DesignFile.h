// Reading a design: a CSV file made elsewhere (a Latin hypercube, a Sobol'
// sample) whose header names some of the output's parameter and option
// columns and perhaps `seed`, one point per row.
#pragma once

#include "SweepPlan.h"

#include <stdexcept>
#include <string>
#include <string_view>

// A design that cannot be run; what() names the line, and the column where
// there is one, and what is allowed.
class DesignFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Design {
    std::vector<DesignPoint> Points;
    // Which parameters and options the file sets; the others take the base values.
    std::array<bool, NumParameters> SetsParameter{};
    std::array<bool, OptionTable.size()> SetsOption{};
};

// The points of `text`, the columns it does not name taken from `values` and
// `options`. Every value is checked, and every point must be able to set a
// landscape up. Fields may be quoted ("large"), lines may end in CR LF, and
// blank lines are passed over. Throws DesignFileError.
Design ReadDesign(std::string_view text, const ParameterValues& values, const RuleOptions& options);

// ReadDesign on the file at `path`; a file that cannot be read throws DesignFileError too.
Design ReadDesignFile(const std::string& path, const ParameterValues& values, const RuleOptions& options);
