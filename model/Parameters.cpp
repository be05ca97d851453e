// The admissibility check and its messages.
#include "Parameters.h"

// Checks values against ParameterTable and words the refusal; an empty string means allowed.
// InadmissibleReason takes the parameters in table order, building a range for each and testing
// its value. Parameter indices go unchecked, so they must lie from 0 to NumParameters - 1.
std::string AllowedValues(int p)
{
    const ParameterInfo& info = ParameterTable[p];
    if (info.Step == 1) return std::to_string(info.Min) + " to " + std::to_string(info.Max);
    return std::to_string(info.Min) + ", " + std::to_string(info.Min + info.Step) + ", ..., " +
           std::to_string(info.Max);
}

ValueRange ParameterRange(int p)
{
    const ParameterInfo& info = ParameterTable[p];
    return {info.Min, info.Max, info.Step, AllowedValues(p)};
}

std::string NotAllowedText(std::string_view value, const ValueRange& range)
{
    return std::string(value) + " is not allowed; allowed: " + range.Allowed;
}

std::string NotAllowedReason(const ValueRange& range, std::int64_t value)
{
    // A religious share of 45 lies within 20 to 80 but fails on the step: 25 is no multiple of 10.
    if (range.Allows(value)) return {};
    return NotAllowedText(std::to_string(value), range);
}

std::string NotAllowedReason(int p, std::int64_t value)
{
    return NotAllowedReason(ParameterRange(p), value);
}

std::string InadmissibleReason(const ParameterValues& values)
{
    // The first refused parameter ends the check, so later ones go unreported.
    for (int p = 0; p < NumParameters; ++p)
        if (std::string reason = NotAllowedReason(p, values[p]); !reason.empty())
            return std::string(ParameterTable[p].Option) + ": " + reason;
    // The church sizes are the religious people divided by the churches' weight.
    if (values[Large] == 0 && values[Small] == 0) return "large and small are both 0; at least one church is needed";
    return {};
}
