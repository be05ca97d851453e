// Reading the batch program's command line into its settings. Every value
// is checked here, so that a bad command line stops before anything runs or
// is written.
#pragma once

#include "Provenance.h"
#include "RunCommand.h"
#include "SweepPlan.h"
#include "ValueList.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The whole invocation: the sweep and how this process carries it out.
struct BatchSettings {
    SweepPlan Sweep;
    std::vector<ValueSpan> Runs;  // the runs to do by their numbers, in increasing order; empty: every run
    Shard Part;
    std::string OutPath;        // empty: standard output
    std::string RecordPath;     // the CSV file's record (OutPath.json); empty for a device or standard output
    std::string LandscapePath;  // empty: no landscape file
    std::string PlotPath;       // empty: no chart; else ends in .png or .svg
    std::string MapPath;        // empty: no map picture; else ends in .png
    std::string SaveStatePath;  // empty: no state file
    std::string MoviePath;      // empty: no movie; else ends in a movie format this build writes
    unsigned Jobs = 1;
    bool Quiet = false;                    // no progress display
    bool Progress = false;                 // a progress display wherever standard error goes
    std::vector<std::string> CommandLine;  // the program's name and its arguments, for the record
    std::vector<InputFileRecord> Inputs;   // the files read, for the record
};

// What the command line falls back on where it is silent.
struct CommandLineDefaults {
    std::uint32_t Seed = 0;  // the clock value that a reseed would set now
    unsigned Jobs = 1;       // DefaultJobs()
};

// A command line that leads to no sweep: --help (status 0, the help text for
// standard output) or a bad command line (status 2, one line for standard
// error that names the option, the value and what is allowed).
struct CommandLineExit {
    int Status = 0;
    std::string Text;
};

// `arguments` without the program's name.
std::variant<BatchSettings, CommandLineExit> ParseCommandLine(const std::vector<std::string>& arguments,
                                                              const CommandLineDefaults& defaults);
