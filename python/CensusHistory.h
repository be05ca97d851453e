// A market's counts over the cycles since its set-up, load or reset, with the
// rules in force at each, as the batch program's per-cycle rows. Recording a
// cycle only keeps its counts, so that it costs next to nothing beside the
// cycle itself; the rows are made when asked for.
#pragma once

#include "CsvFormat.h"
#include "MarketState.h"

#include <cstdint>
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
    // Calls `row(run, row)` for every cycle in order, `run` holding the rules in force.
    template <class RowCallback>
    void ForEachRow(RowCallback&& row) const
    {
        auto rules = Rules.begin();
        for (std::size_t i = 0; i < Counts.size(); ++i) {
            const std::int64_t cycle = FirstCycle + static_cast<std::int64_t>(i);
            while (rules + 1 != Rules.end() && (rules + 1)->Cycle <= cycle) ++rules;
            row(RunSettings{0, Seed, rules->Values, rules->Options}, CycleRow{cycle, Counts[i], Changes[i]});
        }
    }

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
