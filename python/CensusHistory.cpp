// Keeping a market's counts and the rules in force.
#include "CensusHistory.h"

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
    // Changes made between two cycles replace one another: at cycle 10, two edits both give Cycle
    // 11, and the later one takes the earlier one's place.
    if (Rules.back().Cycle == next.Cycle)
        Rules.back() = next;
    else
        Rules.push_back(next);
}
