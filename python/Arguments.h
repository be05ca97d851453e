// The arguments that a person gives in Python, read with the core's one
// reader of values: every refusal names the argument, the value and what is
// allowed. Whole numbers may be ints, integer NumPy scalars or floats without
// a fraction (2.0, np.float64(3)); options True or False, or 1 and 0 as the
// batch program takes them. A value of the wrong kind raises TypeError, a
// value out of range or with a fraction ValueError.
#pragma once

#include "Parameters.h"
#include "SweepPlan.h"
#include "ValueList.h"

#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Readies the NumPy types that the readers tell apart; called when the module loads.
void RecogniseNumpyScalars();

std::int64_t WholeNumberArgument(const std::string& name, pybind11::handle value, const ValueRange& range);
bool SwitchArgument(const std::string& name, pybind11::handle value);

// One value, or an iterable of them in the order given (a list, a range, an array).
std::vector<int> ValuesArgument(const std::string& name, pybind11::handle value, const ValueRange& range);
std::vector<bool> SwitchesArgument(const std::string& name, pybind11::handle value);

// A seed, or the clock's when `value` is None.
std::uint32_t SeedArgument(pybind11::handle value);
// A generator by its name: the default one when `value` is missing or None.
GeneratorKind GeneratorArgument(pybind11::handle value);
// A tolerance for until_stable (`untilStable`, 0 when not given): 0 when
// `value` is missing or None, refused without until_stable.
std::int64_t ToleranceArgument(pybind11::handle value, std::int64_t untilStable);

// The members above which a church is viable in the measures: the default
// when `value` is missing or None, refused when no row has the `measures`
// (`measuresAllowed` says how to ask for them).
std::int32_t ViableAboveArgument(pybind11::handle value, bool measures, const std::string& measuresAllowed);

// The settings of one market from Market()'s keyword arguments; those left
// out take the parameter table's defaults, the options are off.
struct MarketSettings {
    ParameterValues Values = DefaultParameterValues();
    RuleOptions Options;
    std::uint32_t Seed = 0;
    GeneratorKind Generator = GeneratorKind::Lcg32;
};
MarketSettings ReadMarketSettings(const pybind11::dict& arguments);

// The plan of sweep()'s keyword arguments (jobs and client aside). A design
// comes as (column names, one list of cells per column), read as a design
// file's table. Throws TypeError or ValueError.
SweepPlan ReadSweepArguments(const pybind11::dict& arguments);

// The runs of a sweep of `runCount` runs that sweep(runs=...) chooses: one
// run number, or an iterable of them in increasing order, each once.
std::vector<ValueSpan> RunsArgument(pybind11::handle value, std::uint64_t runCount);

// The number of worker threads: the machine's hardware threads for None.
unsigned JobsArgument(pybind11::handle value);
