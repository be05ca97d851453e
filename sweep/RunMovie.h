// A movie of one run, made by running it again from its start: nothing of
// the run needs to be kept while it first runs.
#pragma once

#include "MovieFile.h"
#include "SweepPlan.h"

#include "RunSettings.h"

#include <atomic>

// Runs `run` of `plan` again as RecordRun runs it and adds to `movie` the
// frame of every cycle that it records: the first, every plan.Every-th and
// the last (a summary plan records them all the same). Once `stop` is set,
// throws RunStopped within a cycle.
void RecordMovie(const SweepPlan& plan, const RunSettings& run, MovieFile& movie,
                 const std::atomic<bool>* stop = nullptr);
