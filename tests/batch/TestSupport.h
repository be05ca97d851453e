// Helpers for the batch program's tests: a scratch directory, running the
// program in-process or as the built executable, and reading CSV rows.
#pragma once

#include "BatchProgram.h"
#include "MarketState.h"

#include <filesystem>
#include <string>
#include <vector>

// A fresh empty directory, removed with everything in it at the end of the test.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return Root; }
    std::string File(const std::string& name) const { return (Root / name).string(); }
    // The names of the files in the directory, sorted.
    std::vector<std::string> Listing() const;

private:
    std::filesystem::path Root;
};

struct ProgramResult {
    int Status = -1;
    std::string Out;
    std::string Err;
    long PeakKilobytes = 0;  // the highest resident memory, when run as a process
};

// Runs the program in-process with a fixed default seed and jobs, its
// streams taken for terminals or not as told.
ProgramResult RunInProcess(const std::vector<std::string>& arguments, bool errIsTerminal = false,
                           bool outIsTerminal = false);

// Runs the built steeplewood-batch with `arguments` through the shell, after
// `shellSetUp` (limits, traps); standard error is not a terminal.
ProgramResult RunExecutable(const std::vector<std::string>& arguments, const std::string& shellSetUp = "");

// Runs `script` with bash in `directory`, $B naming the built program and
// $AS_USER a prefix that runs a command as an ordinary user when the test
// runs as root. The peak memory is the program's when the script ends in
// `exec $B ...`.
ProgramResult RunShellScript(const ScratchDirectory& directory, const std::string& script);

std::string ReadFile(const std::string& path);

// The CSV text split into lines, the header first.
std::vector<std::string> Lines(const std::string& text);

// The lines, each ended by a line feed.
std::string JoinLines(const std::vector<std::string>& lines);

// The comma-separated fields of one line.
std::vector<std::string> Fields(const std::string& line);

// The CSV column after the run, the seed, the parameters and the options: the
// cycle of a per-cycle row, the cycles of a summary row.
inline constexpr std::size_t CycleColumn = 2 + NumParameters + OptionTable.size();

// The option columns of a row with `options`, each followed by a comma; and
// their names as the header has them.
std::string OptionFields(const RuleOptions& options);
std::string OptionHeader();

// Every rule option on.
RuleOptions EveryOption();

// The batch program's default parameters, with the given churches.
void DescribeWithBatchDefaults(MarketState& market, int large, int small);
