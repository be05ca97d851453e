// Keeping a market's counts and writing them as CSV rows.
#include "CensusHistory.h"

#include "CsvFormat.h"

void CensusHistory::Start(const MarketState& market, std::uint32_t seed)
{
    Seed = seed;
    FirstCycle = market.Cycle;
    Counts.assign(1, market.Census);
    Changes.assign(1, 0);
    Rules.assign(1, {market.Cycle, market.Parameters(), market.Options()});
}

void CensusHistory::NoteRules(const MarketState& market)
{
    const RulesFrom next{market.Cycle + 1, market.Parameters(), market.Options()};
    if (Rules.back().Cycle == next.Cycle)
        Rules.back() = next;
    else
        Rules.push_back(next);
}

std::string CensusHistory::Rows() const
{
    std::string rows;
    auto rules = Rules.begin();
    for (std::size_t i = 0; i < Counts.size(); ++i) {
        const std::int64_t cycle = FirstCycle + static_cast<std::int64_t>(i);
        while (rules + 1 != Rules.end() && (rules + 1)->Cycle <= cycle) ++rules;
        AppendRunColumns(rows, {0, Seed, rules->Values, rules->Options});
        AppendCycleColumns(rows, cycle, Counts[i], Changes[i]);
    }
    return rows;
}
