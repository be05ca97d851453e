// The model's inputs, defined once for every front end: the eleven parameters
// and the rule options with their names, words, ranges and defaults,
// the check that a set of values is admissible, and the conversion between
// the share a person sets (percent religious) and the record's PctNonRelig.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// The parameters in the order in which a sweep varies them (the first
// slowest) and in which they appear as CSV columns.
enum Parameter {
    Large,
    Small,
    Ratio,
    Religious,
    LargeAttract,
    SmallAttract,
    NoneAttract,
    LargeInvest,
    SmallInvest,
    NoneInvest,
    Plausibility,
    NumParameters
};

struct ParameterInfo {
    const char* Option;  // command-line option, without the dashes
    const char* Column;  // CSV column
    const char* Words;   // what it means, for help texts and messages
    int Min;
    int Max;
    int Step;     // allowed values are Min, Min + Step, ..., Max
    int Default;  // the landscape dialog's starting value
    // It shapes the landscape, so it acts only at set-up; the others (the
    // bars) may change between cycles.
    bool SetUpOnly;
};

inline constexpr std::array<ParameterInfo, NumParameters> ParameterTable = {{
    {"large", "large", "large churches", 0, 3, 1, 0, true},
    {"small", "small", "small churches", 0, 8, 1, 0, true},
    {"ratio", "ratio", "members of a large church per member of a small one", 4, 9, 1, 4, true},
    {"religious", "religious", "percent religious at start", 20, 80, 10, 60, true},
    {"large-attract", "large_attract", "attractiveness of a large church", 0, 8, 1, 3, false},
    {"small-attract", "small_attract", "attractiveness of a small church", 0, 8, 1, 5, false},
    {"none-attract", "none_attract", "attractiveness of no religion", 0, 8, 1, 1, false},
    {"large-invest", "large_invest", "personal investment in a large church", 2, 8, 1, 5, false},
    {"small-invest", "small_invest", "personal investment in a small church", 2, 8, 1, 5, false},
    {"none-invest", "none_invest", "personal investment in no religion", 2, 8, 1, 5, false},
    {"plausibility", "plausibility", "rate of plausibility challenge", 0, 8, 1, 1, false},
}};

// A value for every parameter, indexed by Parameter.
using ParameterValues = std::array<int, NumParameters>;

// The most cycles a market ever counts, from its set-up: a saved state
// beyond it is refused and no run goes past it, so that cycle numbers
// never overflow (at the fastest a market takes centuries to get there).
inline constexpr std::int64_t MostCycles = 1'000'000'000'000'000;

// The dialog's starting values. They have no church, so they are not
// admissible until a church count is set.
constexpr ParameterValues DefaultParameterValues()
{
    ParameterValues values{};
    for (int p = 0; p < NumParameters; ++p) values[p] = ParameterTable[p].Default;
    return values;
}

// Whether `value` is one of the values that parameter `p` allows.
constexpr bool IsAllowedValue(int p, std::int64_t value)
{
    const ParameterInfo& info = ParameterTable[p];
    return value >= info.Min && value <= info.Max && (value - info.Min) % info.Step == 0;
}

// "0 to 8", "20, 30, ..., 80": the values that parameter `p` allows.
std::string AllowedValues(int p);

// The whole numbers that a value may be: Min, Min + Step, ..., Max, and
// those values in words, for messages.
struct ValueRange {
    std::int64_t Min = 0;
    std::int64_t Max = 0;
    std::int64_t Step = 1;
    std::string Allowed;

    bool Allows(std::int64_t value) const { return value >= Min && value <= Max && (value - Min) % Step == 0; }
};

ValueRange ParameterRange(int p);

// The one message for a value that is not allowed: "9 is not allowed;
// allowed: 0 to 8". `value` is the number as written.
std::string NotAllowedText(std::string_view value, const ValueRange& range);

// Empty when `range` (or parameter `p`) allows `value`; otherwise NotAllowedText.
std::string NotAllowedReason(const ValueRange& range, std::int64_t value);
std::string NotAllowedReason(int p, std::int64_t value);

// The rule options, each off unless switched on.
struct RuleOptions {
    bool Variability = false;  // conversion variability: a person's own susceptibility
    bool Strict = false;       // strict church: joining costs the target's investment
    bool Kindlewick = false;   // spontaneous conversion of 1% a cycle

    bool operator==(const RuleOptions&) const = default;
};

struct OptionInfo {
    const char* Option;  // command-line option and CSV column
    const char* Words;   // the options dialog's caption
    const char* Box;     // the object name of its box in the options dialog, on the desktop and in the page
    bool RuleOptions::*Field;
};

inline constexpr int NumOptions = 3;
inline constexpr std::array<OptionInfo, NumOptions> OptionTable = {{
    {"variability", "Conversion Variability Factor", "IndivVaryCheckBox", &RuleOptions::Variability},
    {"strict", "Strict Church Factor", "BarrierCheckBox", &RuleOptions::Strict},
    {"kindlewick", "Kindlewick Factor", "KindlewickCheckBox", &RuleOptions::Kindlewick},
}};

// An option's name is at once a command-line option, a CSV column and a
// Python keyword, so it is one lower-case word: a '-' cannot be in a Python
// keyword, and the command lines do not spell words with '_'.
// (Loops, not std::ranges: the browser build's standard library lacks them.)
constexpr bool OptionNamesAreOneLowerCaseWord()
{
    for (const OptionInfo& option : OptionTable) {
        const std::string_view name = option.Option;
        if (name.empty()) return false;
        for (const char c : name)
            if (c < 'a' || c > 'z') return false;
    }
    return true;
}
static_assert(OptionNamesAreOneLowerCaseWord());

// Empty when `values` can set a landscape up; otherwise what is wrong and
// what is allowed, naming the parameter by its option name ("large: 4 is not
// allowed; allowed: 0 to 3").
std::string InadmissibleReason(const ParameterValues& values);

// Values that cannot set a landscape up; what() is InadmissibleReason.
class InadmissibleSettings : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The record keeps the share without religion; a person sets the share with one.
constexpr int PctNonReligOf(int religiousPercent)
{
    return 100 - religiousPercent;
}

constexpr int ReligiousPercentOf(int pctNonRelig)
{
    return 100 - pctNonRelig;
}
