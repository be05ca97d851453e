// The record of a sweep's rows (Provenance.h), as every front end that writes
// one makes it.
#pragma once

#include "Provenance.h"
#include "Sweep.h"

#include <cstdint>
#include <string>
#include <vector>

// The record of `runs` runs of `sweep`, made by `commandLine` (the program,
// then its arguments) and starting now; its end time and input files are
// the caller's. Its seed is the first run's: the sweep's, or the design's
// seed column; none when the runs continue a saved generator.
RunRecord SweepRecord(const Sweep& sweep, std::uint64_t runs, std::vector<std::string> commandLine);
