// The admissibility check and its messages.
#include "Parameters.h"

std::string AllowedValues(int p)
{
    const ParameterInfo& info = ParameterTable[p];
    if (info.Step == 1) return std::to_string(info.Min) + " to " + std::to_string(info.Max);
    return std::to_string(info.Min) + ", " + std::to_string(info.Min + info.Step) + ", ..., " +
           std::to_string(info.Max);
}

std::string NotAllowedReason(int p, int value)
{
    if (IsAllowedValue(p, value)) return {};
    return std::string(ParameterTable[p].Option) + " is " + std::to_string(value) + "; allowed: " + AllowedValues(p);
}

std::string InadmissibleReason(const ParameterValues& values)
{
    for (int p = 0; p < NumParameters; ++p)
        if (std::string reason = NotAllowedReason(p, values[p]); !reason.empty()) return reason;
    // The church sizes are the religious people divided by the churches' weight.
    if (values[Large] == 0 && values[Small] == 0) return "large and small are both 0; at least one church is needed";
    return {};
}
