// Helpers for the batch program's tests.
#include "TestSupport.h"

#include "SignalCleanup.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The tests run the program in-process, so they take its signal handling as
// its main does: a write past the file size limit fails instead of ending the
// process.
const bool SignalsHandled = [] {
    // Called from the initialiser of a namespace-scope constant, so it takes effect at start-up
    // without a call from any test. The lambda returns a value because the constant needs one.
    EndCleanlyOnSignals();
    return true;
}();

}  // namespace

ScratchDirectory::ScratchDirectory()
{
    std::random_device random;
    Root = fs::temp_directory_path() / ("steeplewood-batch-test-" + std::to_string(random()));
    fs::create_directories(Root);
}

ScratchDirectory::~ScratchDirectory()
{
    // With an error code, remove_all reports a failure here instead of throwing; an exception
    // leaving a destructor would end the whole test process.
    std::error_code ignored;
    fs::remove_all(Root, ignored);
}

std::vector<std::string> ScratchDirectory::Listing() const
{
    std::vector<std::string> names;
    // Looks at the top level only, and names a symbolic link by its own name, not its target's.
    for (const auto& entry : fs::directory_iterator(Root)) names.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no set order; sorting lets tests compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

ProgramResult RunInProcess(const std::vector<std::string>& arguments, bool errIsTerminal, bool outIsTerminal)
{
    std::ostringstream out;
    std::ostringstream err;
    ProgramResult result;
    // Seed 1000 and two jobs are the defaults handed to the program, which keeps runs without a
    // seed argument repeatable.
    result.Status = RunBatchProgram(arguments, {.Seed = 1000, .Jobs = 2}, {out, err, errIsTerminal, outIsTerminal});
    result.Out = out.str();
    result.Err = err.str();
    return result;
}

ProgramResult RunExecutable(const std::vector<std::string>& arguments, const std::string& shellSetUp)
{
    // The captured streams get a directory of their own, so they never appear in the listing of a
    // test's directory. It must outlive the reads below.
    const ScratchDirectory streams;
    // The set-up text stands directly before the program, so it is either a prefix such as
    // "taskset -c 0" or commands ending in a separator such as "ulimit -f 64;".
    std::string command = shellSetUp + " '" BATCH_EXECUTABLE "'";
    // Single quotes keep spaces and $ literal, but an argument must not contain a single quote
    // itself.
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    command += " >'" + streams.File("out") + "' 2>'" + streams.File("err") + "'";
    const int status = std::system(command.c_str());
    ProgramResult result;
    // The status is the shell's; -1 means that the shell did not exit normally.
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Out = ReadFile(streams.File("out"));
    result.Err = ReadFile(streams.File("err"));
    return result;
}

ProgramResult RunShellScript(const ScratchDirectory& directory, const std::string& script)
{
    const ScratchDirectory streams;
    // Several words in one variable: scripts must use $AS_USER unquoted, so that bash splits it
    // into a command and its options. For an ordinary user it is empty and vanishes.
    const std::string asUser = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    const std::string full = "cd \"$1\" && B='" BATCH_EXECUTABLE "' && AS_USER='" + asUser + "' && " + script;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, streams.File("out").c_str(), O_WRONLY | O_CREAT, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, streams.File("err").c_str(), O_WRONLY | O_CREAT, 0644);
    const std::string where = directory.Path().string();
    // The word after the script becomes $0 and the directory $1, so the directory's path needs no
    // escaping inside the script text.
    const char* arguments[] = {"/bin/bash", "-c", full.c_str(), "bash", where.c_str(), nullptr};
    pid_t child = 0;
    ProgramResult result;
    // When the spawn fails there is no child to wait for: the status stays -1 and the peak 0.
    if (posix_spawn(&child, "/bin/bash", &actions, nullptr, const_cast<char* const*>(arguments), environ) == 0) {
        int status = 0;
        rusage usage{};
        // Unlike getrusage for all children, wait4 reports the usage of this child alone, so
        // earlier runs cannot raise the peak. Linux gives ru_maxrss in kilobytes.
        wait4(child, &status, 0, &usage);
        result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.PeakKilobytes = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&actions);
    result.Out = ReadFile(streams.File("out"));
    result.Err = ReadFile(streams.File("err"));
    return result;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened gives an empty string, just as an empty file does, so callers
    // that care must check the program's status first.
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // A final line feed adds no empty line: "a\nb\n" and "a\nb" both give two lines, while empty
    // lines in the middle are kept.
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream stream(line);
    // Splits at every comma and knows no quoting. Empty fields in the middle are kept, but nothing
    // follows a trailing comma: "1,,3," gives "1", "" and "3".
    for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
    return fields;
}

std::string OptionFields(const RuleOptions& options)
{
    std::string fields;
    // Goes through OptionTable in the same order as OptionHeader, so values and names line up
    // column by column.
    for (const OptionInfo& option : OptionTable) fields += options.*option.Field ? "1," : "0,";
    return fields;
}

std::string OptionHeader()
{
    std::string names;
    for (const OptionInfo& option : OptionTable) names += std::string(option.Option) + ',';
    return names;
}

RuleOptions EveryOption()
{
    RuleOptions options;
    // Setting the fields through the table means that an option added there is switched on here
    // too.
    for (const OptionInfo& option : OptionTable) options.*option.Field = true;
    return options;
}

void DescribeWithBatchDefaults(MarketState& market, int large, int small)
{
    // Fields not assigned here, the rule options among them, keep what the caller put in them.
    market.NumLgRels = large;
    market.NumSmRels = small;
    market.SizeRatio = 4;
    market.PctNonRelig = 40;
    market.LgRelAttract = 3;
    market.SmRelAttract = 5;
    market.SecRate = 1;
    market.LgRelInvest = market.SmRelInvest = market.NORelInvest = 5;
    market.PlausRate = 1;
}
