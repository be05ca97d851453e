// Running a sweep's runs through the batch program's own machinery.
#include "SweepRows.h"

#include "Interruption.h"
#include "Settings.h"
#include "Sweep.h"
#include "SweepRunner.h"

#include <pybind11/stl.h>

#include <optional>
#include <stdexcept>
#include <tuple>

namespace py = pybind11;

namespace {

// A design's points as the package sends them: [values, switches, seed or None] each.
std::vector<DesignPoint> DesignOf(const py::list& points)
{
    // Its size doubles as the row number in messages, counted from 0: while the third point is
    // checked it holds two, so the text begins "design row 2: ".
    std::vector<DesignPoint> design;
    for (const py::handle item : points) {
        const auto [values, switches, seed] =
            item.cast<std::tuple<ParameterValues, std::vector<bool>, std::optional<std::uint32_t>>>();
        const std::string row = "design row " + std::to_string(design.size()) + ": ";
        // Each value is checked alone before the values are checked together below, so a single
        // bad number is reported with its column, the value given and the values allowed.
        for (int p = 0; p < NumParameters; ++p) {
            if (!IsAllowedValue(p, values[p]))
                throw std::invalid_argument(row + std::string(ParameterTable[p].Column) + " is " +
                                            std::to_string(values[p]) + "; allowed: " + AllowedValues(p));
        }
        if (const std::string reason = InadmissibleReason(values); !reason.empty())
            throw std::invalid_argument(row + reason);
        // Added only after both checks pass. A seed of None stays an empty optional, apart from
        // the plan's own Seed.
        design.push_back({values, OptionsOf(switches), seed});
    }
    return design;
}

}  // namespace

SweepPlan PlanOf(const py::dict& request)
{
    SweepPlan plan;
    const auto values = request["values"].cast<std::vector<std::vector<int>>>();
    // Refused before the loop, which indexes `values` up to NumParameters and would read past the
    // end of a shorter list.
    if (values.size() != NumParameters) throw std::invalid_argument("a value list for every parameter is needed");
    for (int p = 0; p < NumParameters; ++p) {
        if (values[p].empty()) throw std::invalid_argument(std::string(ParameterTable[p].Option) + " has no value");
        // Throws on the first value not allowed, so a list reaches the plan only when all of it
        // has passed.
        for (const int value : values[p]) CheckAllowed(p, value);
        plan.Values[p] = values[p];
    }
    const auto options = request["options"].cast<std::vector<std::vector<bool>>>();
    if (options.size() != OptionTable.size()) throw std::invalid_argument("a value list for every option is needed");
    // Switch lists are matched to options by position, in the order of OptionTable; an empty list
    // is refused with that option's name.
    for (std::size_t o = 0; o < OptionTable.size(); ++o) {
        if (options[o].empty()) throw std::invalid_argument(std::string(OptionTable[o].Option) + " has no value");
        plan.OptionValues[o] = options[o];
    }
    plan.Design = DesignOf(request["design"].cast<py::list>());
    plan.Cycles = request["cycles"].cast<std::int64_t>();
    plan.Seed = request["seed"].cast<std::uint32_t>();
    plan.Replicates = request["replicates"].cast<std::int64_t>();
    plan.Every = request["every"].cast<std::int64_t>();
    plan.Summary = request["summary"].cast<bool>();
    plan.UntilStable = request["until_stable"].cast<std::int64_t>();
    // The lower limits differ: 0 cycles is a valid request and so is an `until_stable` of 0, but
    // replicates and `every` start at 1.
    if (plan.Cycles < 0 || plan.Replicates < 1 || plan.Every < 1 || plan.UntilStable < 0)
        throw std::invalid_argument("cycles and until_stable must be 0 or more, replicates and every 1 or more");
    return plan;
}

std::string SweepRows(const SweepPlan& plan, Shard part, unsigned jobs)
{
    const Sweep sweep(plan);
    const ShardRuns runs(sweep.RunCount(), part);
    std::string rows;
    // Released until the function returns. What follows may touch no Python object: the rows
    // gather in a std::string for that reason.
    py::gil_scoped_release release;
    Interruption interruption;
    // The first callback appends each piece of text in the order it is handed over; the second
    // looks for Ctrl-C, and its exception leaves through RunSweep, so the rows gathered so far are
    // dropped and not returned in part.
    RunSweep(
        {sweep, runs, jobs}, [&](std::string_view text) { rows += text; },
        [&](RunOutput&) { interruption.ThrowIfPending(); });
    return rows;
}
