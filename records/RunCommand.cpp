// How a run is named for people.
#include "RunCommand.h"

#include <algorithm>
#include <cctype>

// Builds the texts that name a run and compares file endings, each from its arguments alone. The
// command line follows the order of ParameterTable, then OptionTable: a parameter is written with
// its value even when that is the default, a rule option as a bare switch and only when it is on.
std::string RunCommandLine(const ParameterValues& values, const RuleOptions& options, std::uint32_t seed,
                           std::int64_t cycles, GeneratorKind generator)
{
    std::string command = ProgramName;
    for (int p = 0; p < NumParameters; ++p)
        command += " --" + std::string(ParameterTable[p].Option) + ' ' + std::to_string(values[p]);
    for (const OptionInfo& option : OptionTable)
        if (options.*option.Field) command += " --" + std::string(option.Option);
    command += " --cycles " + std::to_string(cycles) + " --seed " + std::to_string(seed);
    if (generator != GeneratorKind::Lcg32) command += " --generator " + std::string(GeneratorName(generator));
    return command;
}

std::string CycleAndSeed(std::int64_t cycle, std::uint32_t seed)
{
    return "Cycle " + std::to_string(cycle) + "   Seed " + std::to_string(seed);
}

bool HasEnding(const std::string& path, const std::string& ending)
{
    // Without this, `last` would lie before the start of a path shorter than the ending.
    if (path.size() < ending.size()) return false;
    const auto last = path.end() - static_cast<std::ptrdiff_t>(ending.size());
    // std::tolower is undefined for negative values, which a char beyond ASCII can have, hence the
    // casts.
    return std::equal(last, path.end(), ending.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}
