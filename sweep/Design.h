// Reading a design: points made elsewhere (a Latin hypercube, a Sobol'
// sample) whose columns are some of the output's parameter and option
// columns and perhaps `seed`, one point per row. A CSV file and a Python
// DataFrame both come here as a table of texts, so that both are read and
// checked alike.
#pragma once

#include "SweepPlan.h"

#include <stdexcept>
#include <string>
#include <string_view>

// A design that cannot be run; what() names the row, and the column where
// there is one, and what is allowed.
class DesignError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A design as its source gives it: the column names and each row's fields,
// with the names by which messages point at them.
struct DesignTable {
    struct Row {
        std::string Place;  // "line 7" in a file, "design row 6" in a DataFrame
        std::vector<std::string> Fields;
    };
    std::string HeaderPlace;  // what precedes "column 2" in a message about the header: "line 1, "
    std::vector<std::string> Columns;
    std::vector<Row> Rows;
};

struct Design {
    std::vector<DesignPoint> Points;
    // Which parameters and options the design sets; the others take the base values.
    std::array<bool, NumParameters> SetsParameter{};
    std::array<bool, OptionTable.size()> SetsOption{};
};

// The points of `table`, the columns it does not name taken from `values`
// and `options`. Every name and value is checked (options may read 0 and 1
// or TRUE and FALSE in any case), and every point must be able to set a
// landscape up. Throws DesignError.
Design ReadDesign(const DesignTable& table, const ParameterValues& values, const RuleOptions& options);

// The table of a CSV text: fields may be quoted ("large"), lines may end in
// CR LF, and blank lines are passed over. Throws DesignError for an empty
// text, a header without points or a line with too few or too many fields.
DesignTable DesignTableOf(std::string_view text);

// ReadDesign on the CSV file at `path`; a file that cannot be read throws
// DesignError too. `sha256`, when given, receives the SHA-256 of the bytes read.
Design ReadDesignFile(const std::string& path, const ParameterValues& values, const RuleOptions& options,
                      std::string* sha256 = nullptr);
