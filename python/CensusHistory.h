// A market's counts over the cycles since its set-up, load or reset, with the
// rules in force at each, written as the batch program's per-cycle CSV rows.
// Recording a cycle only keeps its counts, so that it costs next to nothing
// beside the cycle itself; the rows are written when asked for.
#pragma once

#include "MarketState.h"

#include <cstdint>
#include <string>
#include <vector>

class CensusHistory {
public:
    // A new history from the market's current cycle. `seed` fills the seed column.
    void Start(const MarketState& market, std::uint32_t seed);
    // The market has run a cycle.
    void RecordCycle(const MarketState& market)
    {
        Counts.push_back(market.Census);
        Changes.push_back(market.Changed);
    }
    // The market's bars or options have changed: they hold from its next cycle.
    void NoteRules(const MarketState& market);
    // Every cycle's row, header excluded.
    std::string Rows() const;

private:
    struct RulesFrom {
        std::int64_t Cycle = 0;
        ParameterValues Values{};
        RuleOptions Options;
    };

    std::uint32_t Seed = 0;
    std::int64_t FirstCycle = 0;
    std::vector<CountTable> Counts;     // Counts[i] after cycle FirstCycle + i
    std::vector<std::int32_t> Changes;  // Changes[i]: the people that cycle changed, 0 for the first
    std::vector<RulesFrom> Rules;       // Rules[0] from FirstCycle, one more for each change
};
