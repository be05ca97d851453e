// Judges from a person's neighbour tally alone what its turn would do: act
// (draw a number, convert, or lose religion), convert to its own church only
// (which changes something only when that reclassifies the church), or
// nothing. The cycle keeps each person's verdict until its neighbourhood,
// its affiliation or these tables change (ActiveCells.h), and takes in full
// only the turns that act, so a verdict must be exact.
#pragma once

#include "ClassValues.h"
#include "MarketBasics.h"
#include "NeighbourTally.h"
#include "Parameters.h"

#include <array>
#include <cstdint>
#include <optional>

struct MarketState;

// The tables are indexed by the low five bits of a colour code, which tell
// the twelve codes apart, so that screening needs no lookup of the affiliation.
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
static_assert(CodeSlotsAreDistinct());

class TurnScreen {
public:
    struct Verdict {
        bool Acts = false;           // the turn draws, converts to another affiliation, or is challenged
        bool OwnChurchOnly = false;  // it converts to the person's own church and does nothing else
    };

    // What the tables are made from, besides the churches' classes and which
    // churches are unsettled (those the screen follows as the cycle changes
    // them). Compared whole, so that no setting can change unseen: the
    // set-up-only parameters and the spontaneous conversion too, which the
    // tables do not read; a needless rebuild costs little.
    struct Inputs {
        RuleOptions Options;
        ParameterValues Values{};

        bool operator==(const Inputs&) const = default;
    };

    // At the start of a cycle: takes the market's options, parameters and
    // classes. Whether anything changed since the screen last looked.
    bool Update(const MarketState& market);
    // The class values of the parameters at the last Update: the cycle's.
    const ClassValues& Values() const { return Values_; }

    // After a full turn (the screen made by Update): takes the classes that
    // changed. Whether the values of any did.
    bool Follow(const MarketState& market);

    // What the churches bring to every verdict: each one's attractiveness and
    // investment (a byte, as Worth), and which are unsettled. A class change
    // that keeps both changes no verdict.
    struct ChurchBasis {
        std::array<std::uint8_t, NumAffiliations> Worth{};
        std::uint16_t Unsettled = 0;
        std::uint32_t Version = 0;  // counts the changes to the two, so that an unchanged basis shows at once
    };
    const ChurchBasis& Basis() const { return Basis_; }

    // Whether the person may act at all: some affiliation other than its own
    // settled church passes the first gate, or (when `Challengeable`) it may
    // lose religion. Most people never pass this; the verdict decides for
    // those who do. `factor` is the person's susceptibility (1 to 8) with
    // conversion variability, 0 without.
    template <bool Challengeable>
    bool MayAct(std::uint64_t tally, char code, int factor) const
    {
        const Row& row = Rows[factor][CodeSlot(code)];
        return ((tally + row.FirstGate) & row.MayActMask) != 0 ||
               (Challengeable && tally::CountFields(tally::PresentIn(tally)) >= row.ChallengedFrom);
    }
    bool MayAct(std::uint64_t tally, char code, int factor) const
    {
        return Challengeable_ ? MayAct<true>(tally, code, factor) : MayAct<false>(tally, code, factor);
    }
    // Whether the rate of plausibility challenge exceeds some church's investment now.
    bool Challengeable() const { return Challengeable_; }

    // Takes the churches, a bit each, whose class a conversion to their own
    // church would change: their members may act when their own church
    // passes the gates.
    void SetUnsettled(std::uint16_t unsettled);

    // The verdict for a person of affiliation `own` with neighbour tally
    // `tally`, and whether its turn acts when it converts to its own church
    // only: when that church is unsettled.
    Verdict Judge(std::uint64_t tally, int own, int factor) const;
    bool Acts(std::uint64_t tally, char code, int factor) const
    {
        const int own = AffiliationOf(code);
        const Verdict verdict = Judge(tally, own, factor);
        return verdict.Acts || (verdict.OwnChurchOnly && ((Basis_.Unsettled >> own) & 1) != 0);
    }

private:
    // One own affiliation and factor of the first gate (0 for the own
    // investment, 1 to 8 for a susceptibility). The gates' addends hold in
    // every field 16 - the count that affiliation needs to pass (0 where no
    // count is enough), so that the carry bits of tally + addend mark the
    // affiliations that pass.
    struct alignas(32) Row {
        std::uint64_t FirstGate = 0;
        std::uint64_t SecondGate = 0;
        std::uint64_t MayActMask = 0;  // every carry bit but the own one's while the own church is settled
        // The plausibility challenge comes at this many distinct affiliations around.
        int ChallengedFrom = 0;
    };
    static_assert(sizeof(Row) == 32, "a row is found by a shift");
    static constexpr int Factors = 9;

    void Rebuild(const Inputs& inputs, const MarketState& market);
    void TakeClass(int affiliation, char sizeClass);
    void SetValues(int affiliation, char sizeClass);
    void SetRows(int own);
    int Threshold(int factor, int own) const;
    int SecondThreshold(int target, int own) const;

    // What the tables were made from (nothing before the first Update), and
    // the class values that follow from it.
    std::optional<Inputs> Made;
    ClassValues Values_{};
    bool Challengeable_ = false;
    ChurchBasis Basis_;
    int FirstFactor = 0;
    int LastFactor = 0;
    ClassTable Class{};
    std::array<int, NumAffiliations> Attract{};
    std::array<int, NumAffiliations> Invest{};

    std::array<std::array<Row, CodeSlots>, Factors> Rows{};
};
