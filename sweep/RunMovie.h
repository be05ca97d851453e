// A movie of one run, made by running it again from its start: nothing of
// the run needs to be kept while it first runs.
#pragma once

#include "MovieFile.h"
#include "SweepPlan.h"

#include "RunSettings.h"

#include <cstdint>
#include <functional>

class CensusHistory;

// Called after each frame with its cycle; may throw to stop the movie.
using MovieProgress = std::function<void(std::int64_t cycle)>;

// Runs `run` of `plan` again as RecordRun runs it and adds to `movie` the
// frame of every cycle that it records: the first, every plan.Every-th and
// the last (a summary plan records them all the same).
void RecordMovie(const SweepPlan& plan, const RunSettings& run, MovieFile& movie, const MovieProgress& progress = {});

// The movie of a market's census history, made by running it again from its
// seed: the frame of its first cycle, of every `every`-th and of its last.
// Throws MovieError when the history cannot be run again, saying why.
void RecordHistoryMovie(const CensusHistory& history, std::int64_t every, MovieFile& movie,
                        const MovieProgress& progress = {});
