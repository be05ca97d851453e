// Running a sweep's runs through the batch program's own machinery.
#include "SweepRows.h"

#include "Interruption.h"
#include "Settings.h"
#include "Sweep.h"
#include "SweepRunner.h"

#include <pybind11/stl.h>

#include <stdexcept>

namespace py = pybind11;

SweepPlan PlanOf(const py::dict& request)
{
    SweepPlan plan;
    const auto values = request["values"].cast<std::vector<std::vector<int>>>();
    if (values.size() != NumParameters) throw std::invalid_argument("a value list for every parameter is needed");
    for (int p = 0; p < NumParameters; ++p) {
        if (values[p].empty()) throw std::invalid_argument(std::string(ParameterTable[p].Option) + " has no value");
        for (const int value : values[p]) CheckAllowed(p, value);
        plan.Values[p] = values[p];
    }
    const RuleOptions options = OptionsOf(request["options"].cast<std::vector<bool>>());
    for (std::size_t o = 0; o < OptionTable.size(); ++o) plan.OptionValues[o] = {options.*OptionTable[o].Field};
    plan.Cycles = request["cycles"].cast<std::int64_t>();
    plan.Seed = request["seed"].cast<std::uint32_t>();
    plan.Replicates = request["replicates"].cast<std::int64_t>();
    plan.Every = request["every"].cast<std::int64_t>();
    plan.Summary = request["summary"].cast<bool>();
    if (plan.Cycles < 0 || plan.Replicates < 1 || plan.Every < 1)
        throw std::invalid_argument("cycles must be 0 or more, replicates and every 1 or more");
    return plan;
}

std::string SweepRows(const SweepPlan& plan, Shard part, unsigned jobs)
{
    const Sweep sweep(plan);
    const ShardRuns runs(sweep.RunCount(), part);
    std::string rows;
    py::gil_scoped_release release;
    Interruption interruption;
    RunSweep(
        {sweep, runs, jobs}, [&](std::string_view text) { rows += text; },
        [&](RunOutput&) { interruption.ThrowIfPending(); });
    return rows;
}
