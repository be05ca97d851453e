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

inline constexpr int CodeSlots = 32;
constexpr int CodeSlot(char code)
{
    return static_cast<unsigned char>(code) & (CodeSlots - 1);
}
constexpr bool CodeSlotsAreDistinct()
{
    for (int a = 0; a < NumAffiliations; ++a)
        for (int b = 0; b < a; ++b)
            if (CodeSlot(ColourCodes[a]) == CodeSlot(ColourCodes[b])) return false;
    return true;
}
static_assert(CodeSlotsAreDistinct(), "the low five bits of a colour code tell its affiliation");

class TurnScreen {
public:
    // Built at the start of a cycle; Follow keeps it up to date within it.
    TurnScreen(const MarketState& market, const ClassValues& values);

    // Whether the gates may let the person act: some affiliation passes the
    // first gate, other than the person's own church when joining that
    // changes nothing, and either passes the second gate too or may tie for
    // the top and so draw a number. `code` is the person's colour code;
    // `factor` its susceptibility (1 to 8) with conversion variability, 0
    // without. When this and MayBeChallenged are false, the turn changes
    // nothing and draws nothing.
    bool MayAct(std::uint64_t tally, char code, int factor) const
    {
        const int slot = SlotOf(code);
        return ((tally + Addend[factor][slot]) & Acting[slot]) != 0 && PassingMayAct(tally, code, factor);
    }

    // Whether a plausibility challenge can come at all this cycle: the rate
    // must exceed some investment (there are at most eight affiliations around).
    bool ChallengePossible() const { return Challengeable; }

    bool MayBeChallenged(std::uint64_t tally, char code) const
    {
        return tally::CountFields(tally::PresentIn(tally)) >= DistinctToChallenge[SlotOf(code)];
    }

    // Catches up after a full turn that moved a person from affiliation
    // `from` to `to`: their counts changed, and any class may have.
    void Follow(int from, int to);

private:
    // The tables are indexed by the low five bits of a colour code, which
    // tell the twelve codes apart, so the turn needs no lookup of the
    // affiliation. Slots of no code stay 0 and never call for a turn.
    static constexpr int Slots = CodeSlots;
    static int SlotOf(char code) { return CodeSlot(code); }
    static int SlotOfAffiliation(int affiliation) { return CodeSlot(ColourCodes[affiliation]); }

    // For one own affiliation and factor, the first gate is, per affiliation,
    // "count >= needed" (see docs/model.md, 'The first gate'). Addend holds
    // 16 - needed in every field (0 where no count is enough), so that the
    // carry bits of tally + Addend mark the affiliations that pass; Acting
    // keeps the carry bits that call for a full turn. SecondAddend does the
    // same for the second gate, which takes no factor.
    static constexpr int Factors = 9;  // 0: own investment; 1 to 8: susceptibility

    // The rest of MayAct, for the few whose first gate may let them act.
    bool PassingMayAct(std::uint64_t tally, char code, int factor) const;

    void TakeClass(int affiliation);
    void SetRow(int factor, int own);
    void SetSecondRow(int own);
    void SetActing(int own);
    void SetDistinctToChallenge(int own);
    int Threshold(int factor, int own) const;
    int SecondThreshold(int target, int own) const;

    const MarketState& Market;
    const ClassValues& Values;
    int FirstFactor;
    int LastFactor;
    bool Challengeable;
    ClassTable Class{};
    std::array<int, NumAffiliations> Attract{};
    std::array<int, NumAffiliations> Invest{};
    std::array<int, Slots> DistinctToChallenge{};
    std::array<std::array<std::uint64_t, Slots>, Factors> Addend{};
    std::array<std::uint64_t, Slots> SecondAddend{};
    std::array<std::uint64_t, Slots> Acting{};
};
