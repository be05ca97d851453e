// Which turns of a cycle can change anything, judged from the neighbour tally
// alone. In a settled landscape nearly every person passes the first gate for
// no affiliation, or for its own church only, where the turn changes nothing;
// the cycle skips those turns and gives the rest the full turn.
#pragma once

#include "ClassValues.h"
#include "MarketState.h"
#include "NeighbourTally.h"

#include <array>
#include <cstdint>

class TurnScreen {
public:
    // Built at the start of a cycle; Follow keeps it up to date within it.
    TurnScreen(const MarketState& market, const ClassValues& values);

    // Whether the first gate may let the person act: some affiliation passes
    // it, other than the person's own church when joining that changes
    // nothing. `factor` is the person's susceptibility with conversion
    // variability, 0 without. When this and MayBeChallenged are false, the
    // turn changes nothing and draws nothing.
    bool MayPassFirstGate(std::uint64_t tally, int own, int factor) const
    {
        const Row& row = Rows[factor][own];
        return ((tally + row.Addend) & row.Acting) != 0;
    }

    // Whether a plausibility challenge can come at all this cycle: the rate
    // must exceed some investment (there are at most eight affiliations around).
    bool ChallengePossible() const { return Challengeable; }

    bool MayBeChallenged(std::uint64_t tally, int own) const
    {
        return tally::CountFields(tally::PresentIn(tally)) >= DistinctToChallenge[own];
    }

    // Catches up after a full turn that moved a person from affiliation
    // `from` to `to`: their counts changed, and any class may have.
    void Follow(int from, int to);

private:
    // For one own affiliation and factor: the first gate, per affiliation,
    // is "count >= needed" (see docs/model.md, 'The first gate'); Addend
    // holds 16 - needed in every field (0 where none is enough), so that the
    // carry bits of tally + Addend mark the affiliations that pass.
    struct Row {
        std::uint64_t Addend = 0;
        std::uint64_t Acting = 0;  // the carry bits that call for a full turn
    };
    static constexpr int FactorRows = 9;  // 0: own investment; 1 to 8: susceptibility

    void TakeClass(int affiliation);
    void SetRow(int factor, int own);
    void SetActing(int own);
    int Threshold(int factor, int own) const;

    const MarketState& Market;
    const ClassValues& Values;
    int FirstFactor;
    int LastFactor;
    bool Challengeable;
    ClassTable Class{};
    std::array<int, NumAffiliations> Attract{};
    std::array<int, NumAffiliations> Invest{};
    std::array<int, NumAffiliations> DistinctToChallenge{};
    std::array<std::array<Row, NumAffiliations>, FactorRows> Rows{};
};
