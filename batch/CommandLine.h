// Reading the batch program's command line into its settings. Every value
// is checked here, so that a bad command line stops before anything runs or
// is written.
#pragma once

#include "RunCommand.h"
#include "SweepPlan.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

inline constexpr unsigned MaxJobs = 1024;

// What the command line falls back on where it is silent.
struct CommandLineDefaults {
    std::uint32_t Seed = 0;  // the clock value that a reseed would set now
    unsigned Jobs = 1;       // the machine's hardware threads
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
