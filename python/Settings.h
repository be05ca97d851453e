// The core's parameters and options as the module passes them: checked
// values, and the options as a list of switches in the order of OptionTable.
#pragma once

#include "Parameters.h"

#include <stdexcept>
#include <string>
#include <vector>

// The package checks every value first; this keeps a direct caller of the
// module from handing the model a value it does not allow.
inline void CheckAllowed(int parameter, int value)
{
    if (const std::string reason = NotAllowedReason(parameter, value); !reason.empty())
        throw std::invalid_argument(reason);
}

inline RuleOptions OptionsOf(const std::vector<bool>& switches)
{
    if (switches.size() != OptionTable.size()) throw std::invalid_argument("a setting for every option is needed");
    RuleOptions options;
    for (std::size_t i = 0; i < OptionTable.size(); ++i) options.*OptionTable[i].Field = switches[i];
    return options;
}

inline std::vector<bool> SwitchesOf(const RuleOptions& options)
{
    std::vector<bool> switches;
    for (const OptionInfo& option : OptionTable) switches.push_back(options.*option.Field);
    return switches;
}
