// Where a CSV file came from: the program's version and source revision, the
// command that made it, what its input files held, when, how many runs, from
// which seed and generator. Written beside the CSV as FILE.json, and by the
// Python package's sweep(record=...).
#pragma once

#include "RunCommand.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// "steeplewood-batch 1.0 (source revision 5dcff02)": the program's name, then
// the version and the source revision of its build.
std::string VersionText(const std::string& program);

// The version as the Python package gives it, valid for Python's packaging:
// the version with the source revision's commit as a local label, "1.0+g5dcff02"
// ("1.0+g5dcff02.dirty" for uncommitted changes); the bare version for a tag
// or a build outside git.
std::string PackageVersion();
// The same for any version and revision as `git describe --always --tags --dirty` gives it.
std::string PackageVersion(const std::string& version, const std::string& revision);

// An input file as it was read: what it was given for ("design", "start"),
// its path as given and the SHA-256 of its bytes, so that a file changed
// after the run is told apart.
struct InputFileRecord {
    std::string Role;
    std::string Path;
    std::string Sha256;
};

struct RunRecord {
    std::string Program = ProgramName;
    std::vector<std::string> CommandLine;  // the program's name, then its arguments
    std::vector<InputFileRecord> Inputs;
    std::chrono::system_clock::time_point Start;
    std::chrono::system_clock::time_point End;
    std::uint64_t Runs = 0;
    std::optional<std::uint32_t> Seed;  // none when the runs continue a saved generator
    std::string Generator = "lcg32";    // the name of the runs' generator
};

// The record as a JSON object, ending in a newline: program, version,
// revision, command_line (an array of the arguments as given), inputs (an
// array of {role, path, sha256}), start and end (UTC, ISO 8601 with
// milliseconds), runs, seed and generator.
std::string RecordJson(const RunRecord& record);
