#include "TurnScreen.h"

#include "Parameters.h"
#include "SizeClassRules.h"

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

}  // namespace

TurnScreen::TurnScreen(const MarketState& market, const ClassValues& values)
    : Market(market), Values(values), FirstFactor(market.IndivVaryOn ? 1 : 0),
      LastFactor(market.IndivVaryOn ? MaxValue : 0)
{
    int lowestInvest = MaxValue;
    for (char sizeClass : {LargeClass, UpperMiddleClass, LowerMiddleClass, SmallClass})
        lowestInvest = std::min(lowestInvest, values.InvestOf(sizeClass));
    Challengeable = market.PlausRate > lowestInvest;

    DistinctToChallenge.fill(NumAffiliations + 1);  // more than can be present
    for (int k = 0; k < NumAffiliations; ++k) {
        Class[k] = market.SizeClass[k];
        Attract[k] = values.AttractOf(Class[k]);
        Invest[k] = values.InvestOf(Class[k]);
        SetDistinctToChallenge(k);
    }
    for (int own = 0; own < NumAffiliations; ++own) {
        for (int factor = FirstFactor; factor <= LastFactor; ++factor) SetRow(factor, own);
        SetSecondRow(own);
        SetActing(own);
    }
}

// A challenge needs present + PlausRate - investment > 8; no religion has
// nothing to lose.
void TurnScreen::SetDistinctToChallenge(int own)
{
    if (own != 0) DistinctToChallenge[SlotOfAffiliation(own)] = 9 + Invest[own] - Market.PlausRate;
}

int TurnScreen::Threshold(int factor, int own) const
{
    return 2 * (factor == 0 ? Invest[own] : factor) * Invest[own];
}

// With the strict-church option joining a church costs its investment (see
// docs/model.md, 'The second gate').
int TurnScreen::SecondThreshold(int target, int own) const
{
    return 2 * (Market.BarrierOn && target != 0 ? Invest[target] : Invest[own]) * Invest[own];
}

void TurnScreen::SetSecondRow(int own)
{
    std::uint64_t addend = 0;
    for (int k = 0; k < NumAffiliations; ++k) addend |= Addends[SecondThreshold(k, own)][Attract[k]] * tally::Field(k);
    SecondAddend[SlotOfAffiliation(own)] = addend;
}

void TurnScreen::SetRow(int factor, int own)
{
    const auto& addends = Addends[Threshold(factor, own)];
    std::uint64_t addend = 0;
    for (int k = 0; k < NumAffiliations; ++k) addend |= addends[Attract[k]] * tally::Field(k);
    Addend[factor][SlotOfAffiliation(own)] = addend;
}

// Joining one's own church leaves count and person as they are but runs both
// class rules on the count; when that keeps the class, passing the gate for
// one's own church alone changes nothing. For no religion it always does.
void TurnScreen::SetActing(int own)
{
    const int count = Market.Census[own];
    const bool quiet =
        own == 0 || ClassAfterGain(Market, ClassAfterLoss(Market, Class[own], count), count) == Class[own];
    Acting[SlotOfAffiliation(own)] = tally::CarryBits & ~(quiet ? tally::Field(own) << tally::CarryBit : 0);
}

void TurnScreen::TakeClass(int affiliation)
{
    Class[affiliation] = Market.SizeClass[affiliation];
    Attract[affiliation] = Values.AttractOf(Class[affiliation]);
    Invest[affiliation] = Values.InvestOf(Class[affiliation]);
    SetDistinctToChallenge(affiliation);

    // Its attractiveness is one field of every row, and so is its
    // investment in the second gate's; its investment is in every threshold
    // of its own rows.
    const int shift = tally::FieldBits * affiliation;
    auto setField = [&](std::uint64_t& addend, int threshold) {
        addend &= ~(std::uint64_t{31} << shift);
        addend |= std::uint64_t{Addends[threshold][Attract[affiliation]]} << shift;
    };
    for (int own = 0; own < NumAffiliations; ++own) {
        if (own == affiliation) continue;
        for (int factor = FirstFactor; factor <= LastFactor; ++factor)
            setField(Addend[factor][SlotOfAffiliation(own)], Threshold(factor, own));
        setField(SecondAddend[SlotOfAffiliation(own)], SecondThreshold(affiliation, own));
    }
    for (int factor = FirstFactor; factor <= LastFactor; ++factor) SetRow(factor, affiliation);
    SetSecondRow(affiliation);
}

// The person converts only to an affiliation past both gates. Failing that,
// nothing changes, but a tie at the top still draws a number, and the tied
// all pass the first gate (the others attract no more than its threshold).
bool TurnScreen::PassingMayAct(std::uint64_t tally, char code, int factor) const
{
    const int slot = SlotOf(code);
    const std::uint64_t passing = (tally + Addend[factor][slot]) & tally::CarryBits;
    if ((tally + SecondAddend[slot]) & passing & Acting[slot]) return true;
    const std::uint64_t others = passing & (passing - 1);
    if (others == 0) return false;           // one alone: no tie
    if (others & (others - 1)) return true;  // three or more: the full turn sorts them out
    const int a = tally::LowestAffiliation(passing);
    const int b = tally::LowestAffiliation(others);
    return tally::CountOf(tally, a) * Attract[a] == tally::CountOf(tally, b) * Attract[b];
}

void TurnScreen::Follow(int from, int to)
{
    if (std::memcmp(Market.SizeClass.data(), Class.data(), sizeof Class) != 0) {
        for (int k = 0; k < NumAffiliations; ++k) {
            if (Market.SizeClass[k] == Class[k]) continue;
            TakeClass(k);
            SetActing(k);
        }
    }
    if (from == to) return;  // no count changed
    SetActing(from);
    SetActing(to);
}
