#include "TurnScreen.h"

#include "MarketState.h"
#include "Parameters.h"

#include <algorithm>
#include <cstring>

namespace {

// Attractiveness, investment and susceptibility all run up to 8, so a
// threshold 2 x factor x investment is at most 128.
constexpr int MaxValue = 8;
static_assert(ParameterTable[LargeAttract].Max <= MaxValue && ParameterTable[SmallAttract].Max <= MaxValue &&
              ParameterTable[NoneAttract].Max <= MaxValue);
static_assert(ParameterTable[LargeInvest].Max <= MaxValue && ParameterTable[SmallInvest].Max <= MaxValue &&
              ParameterTable[NoneInvest].Max <= MaxValue);
constexpr int MaxThreshold = 2 * MaxValue * MaxValue;

// The addend of one field: the first gate 5 x count x attract > threshold
// holds, in whole numbers, exactly when count >= threshold / (5 x attract) + 1.
// That is at least 1, so an absent affiliation never passes; nothing passes
// with attractiveness 0, nor when more than eight neighbours would be needed.
constexpr auto MakeAddends()
{
    std::array<std::array<std::uint8_t, MaxValue + 1>, MaxThreshold + 1> addends{};
    for (int threshold = 0; threshold <= MaxThreshold; ++threshold) {
        for (int attract = 1; attract <= MaxValue; ++attract) {
            const int needed = threshold / (5 * attract) + 1;
            if (needed <= tally::MaxCount) addends[threshold][attract] = static_cast<std::uint8_t>(16 - needed);
        }
    }
    return addends;
}
constexpr auto Addends = MakeAddends();

constexpr int SlotOf(int affiliation)
{
    return CodeSlot(ColourCodes[affiliation]);
}

// More distinct affiliations than a person can have around it.
constexpr int Never = NumAffiliations + 1;

}  // namespace

bool TurnScreen::Update(const MarketState& market)
{
    const Inputs now{.Options = market.Options(), .Values = market.Parameters()};
    if (Made == now) return Follow(market);
    Rebuild(now, market);
    return true;
}

void TurnScreen::Rebuild(const Inputs& inputs, const MarketState& market)
{
    Made = inputs;
    Values_ = ClassValues(inputs.Values);
    const bool variability = inputs.Options.Variability;
    FirstFactor = variability ? 1 : 0;
    LastFactor = variability ? MaxValue : 0;
    for (int k = 0; k < NumAffiliations; ++k) {
        Class[k] = market.SizeClass[k];
        SetValues(k, Class[k]);
    }
    for (int own = 0; own < NumAffiliations; ++own) SetRows(own);
    SetUnsettled(Basis_.Unsettled);
}

void TurnScreen::SetValues(int affiliation, char sizeClass)
{
    Attract[affiliation] = Values_.AttractOf(sizeClass);
    Invest[affiliation] = Values_.InvestOf(sizeClass);
    static_assert(MaxValue < 16, "a value fits half a byte");
    Basis_.Worth[affiliation] = static_cast<std::uint8_t>(Attract[affiliation] << 4 | Invest[affiliation]);
    ++Basis_.Version;
}

void TurnScreen::SetUnsettled(std::uint16_t unsettled)
{
    Basis_.Unsettled = unsettled;
    ++Basis_.Version;
    for (int factor = FirstFactor; factor <= LastFactor; ++factor) {
        for (int own = 0; own < NumAffiliations; ++own) {
            Row& row = Rows[factor][SlotOf(own)];
            const std::uint64_t ownCarry = tally::Field(own) << tally::CarryBit;
            row.MayActMask = tally::CarryBits & ~(((unsettled >> own) & 1) != 0 ? 0 : ownCarry);
        }
    }
}

bool TurnScreen::Follow(const MarketState& market)
{
    if (std::memcmp(market.SizeClass.data(), Class.data(), sizeof Class) == 0) return false;
    bool changed = false;
    for (int k = 0; k < NumAffiliations; ++k) {
        const char sizeClass = market.SizeClass[k];
        if (sizeClass == Class[k]) continue;
        Class[k] = sizeClass;
        if (Values_.AttractOf(sizeClass) == Attract[k] && Values_.InvestOf(sizeClass) == Invest[k]) continue;
        TakeClass(k, sizeClass);
        changed = true;
    }
    return changed;
}

int TurnScreen::Threshold(int factor, int own) const
{
    return 2 * (factor == 0 ? Invest[own] : factor) * Invest[own];
}

// With the strict-church option joining a church costs its investment (see
// docs/model.md, 'The second gate').
int TurnScreen::SecondThreshold(int target, int own) const
{
    return 2 * (Made->Options.Strict && target != 0 ? Invest[target] : Invest[own]) * Invest[own];
}

// The rows of one own affiliation under the classes held now.
void TurnScreen::SetRows(int own)
{
    const int plausRate = Made->Values[Plausibility];
    std::uint64_t second = 0;
    for (int k = 0; k < NumAffiliations; ++k) second |= Addends[SecondThreshold(k, own)][Attract[k]] * tally::Field(k);
    for (int factor = FirstFactor; factor <= LastFactor; ++factor) {
        const auto& addends = Addends[Threshold(factor, own)];
        Row& row = Rows[factor][SlotOf(own)];
        row.FirstGate = 0;
        for (int k = 0; k < NumAffiliations; ++k) row.FirstGate |= addends[Attract[k]] * tally::Field(k);
        row.SecondGate = second;
        // A challenge needs distinct + PlausRate - investment > 8; no religion has nothing to lose.
        row.ChallengedFrom = own == 0 ? Never : 9 + Invest[own] - plausRate;
    }
    // There are at most eight affiliations around. A church not in use has no members to challenge.
    Challengeable_ = false;
    for (int k = 1; k < NumAffiliations; ++k)
        Challengeable_ |= Class[k] != '\0' && 9 + Invest[k] - plausRate <= tally::MaxCount;
}

void TurnScreen::TakeClass(int affiliation, char sizeClass)
{
    SetValues(affiliation, sizeClass);

    // Its attractiveness is one field of every row, and so is its
    // investment in the second gate's; its investment is in every threshold
    // of its own rows.
    const int shift = tally::FieldBits * affiliation;
    const auto setField = [&](std::uint64_t& addend, int threshold) {
        addend &= ~(std::uint64_t{31} << shift);
        addend |= std::uint64_t{Addends[threshold][Attract[affiliation]]} << shift;
    };
    for (int own = 0; own < NumAffiliations; ++own) {
        if (own == affiliation) continue;
        for (int factor = FirstFactor; factor <= LastFactor; ++factor) {
            Row& row = Rows[factor][SlotOf(own)];
            setField(row.FirstGate, Threshold(factor, own));
            setField(row.SecondGate, SecondThreshold(affiliation, own));
        }
    }
    SetRows(affiliation);
}

// The person converts only to the highest attraction, which passes the first
// gate; a tie at the top draws a number, whatever follows.
TurnScreen::Verdict TurnScreen::Judge(std::uint64_t tally, int own, int factor) const
{
    const Row& row = Rows[factor][SlotOf(own)];
    const std::uint64_t passing = (tally + row.FirstGate) & tally::CarryBits;
    const bool challenged = tally::CountFields(tally::PresentIn(tally)) >= row.ChallengedFrom;
    if (passing == 0) return {.Acts = challenged};

    // The top of those that pass, and whether another reaches it; without
    // a branch, as which one leads is close to a coin toss.
    std::uint64_t top = passing & (0 - passing);
    if (std::uint64_t rest = passing ^ top; rest != 0) {
        const auto attractionOf = [&](std::uint64_t bit) {
            const int k = tally::LowestAffiliation(bit);
            return tally::CountOf(tally, k) * Attract[k];
        };
        int highest = attractionOf(top);
        bool tied = false;
        for (; rest != 0; rest &= rest - 1) {
            const std::uint64_t next = rest & (0 - rest);
            const int attraction = attractionOf(next);
            tied = attraction == highest || (tied && attraction < highest);
            top = attraction > highest ? next : top;
            highest = std::max(highest, attraction);
        }
        if (tied) return {.Acts = true};
    }
    const bool joins = ((tally + row.SecondGate) & top) != 0;
    if (top == tally::Field(own) << tally::CarryBit) return {.Acts = challenged, .OwnChurchOnly = joins};
    return {.Acts = challenged || joins};
}
