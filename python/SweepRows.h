// Where the module meets the batch program's sweeps: a sweep request in, its
// CSV rows out, in run order, exactly as the batch program writes them.
#pragma once

#include "SweepPlan.h"

#include <pybind11/pybind11.h>

#include <string>

// A sweep request as the package sends it (a dict, so that it travels to
// Dask workers as it is), read into a plan. Throws ValueError on a value
// that the model does not allow.
SweepPlan PlanOf(const pybind11::dict& request);

// The CSV rows, header excluded, of the runs of `plan` that `part` takes,
// run on `jobs` threads without the GIL. Ctrl-C stops it between runs.
std::string SweepRows(const SweepPlan& plan, Shard part, unsigned jobs);
