// Where the module meets the sweep library: a sweep request in, its rows out
// as NumPy columns, in run order, exactly as the batch program writes them.
#pragma once

#include "RunRecorder.h"
#include "SweepPlan.h"
#include "ValueList.h"

#include <pybind11/pybind11.h>

// A checked plan as a plain dict, so that it travels to Dask workers as it is.
pybind11::dict RequestOf(const SweepPlan& plan);
// The plan of a request that RequestOf made. Throws ValueError on a value
// that the model does not allow.
SweepPlan PlanOf(const pybind11::dict& request);

// Chosen runs as a plain list of (first, last, stride), to travel with a request; and back.
pybind11::list RunsRequest(const std::vector<ValueSpan>& chosen);
std::vector<ValueSpan> ChosenOf(const pybind11::list& runs);

// The columns (see ColumnBuilder::Take) of the runs of `plan` that `part`
// takes of those `chosen` (all when empty), run on `jobs` threads without
// the GIL. Ctrl-C stops it within a cycle of every run. `observer`, when
// given, looks at every run's market (see RecordRun); `progress`, when not
// None, is shown the runs and cycles done (see ProgressCalls).
pybind11::list SweepColumns(const SweepPlan& plan, const std::vector<ValueSpan>& chosen, Shard part, unsigned jobs,
                            const RowObserver* observer, pybind11::handle progress);
