// One cycle: every person in row-major order weighs the pull of the
// affiliations around it against its own investment, may convert, and may
// lose religion under a plausibility challenge.
#include "ClassValues.h"
#include "MarketState.h"

#include <bit>

namespace {

// A neighbour tally packed four bits per affiliation: adding one unit per
// neighbour counts all twelve affiliations at once, without a chain of
// increments through memory, which would dominate the turn.
constexpr std::array<std::uint64_t, 256> MakeTallyUnits()
{
    std::array<std::uint64_t, 256> units{};
    for (int k = 0; k < NumAffiliations; ++k) units[static_cast<unsigned char>(ColourCodes[k])] = std::uint64_t{1} << (4 * k);
    return units;
}
constexpr auto TallyUnits = MakeTallyUnits();

std::uint64_t UnitOf(char code)
{
    return TallyUnits[static_cast<unsigned char>(code)];
}

int TallyOf(std::uint64_t tally, int affiliation)
{
    return static_cast<int>((tally >> (4 * affiliation)) & 0xF);
}

constexpr std::uint64_t NibbleOnes = 0x111111111111u;

// The lowest bit of every non-zero nibble: the affiliations present.
std::uint64_t PresentIn(std::uint64_t tally)
{
    return (tally | tally >> 1 | tally >> 2 | tally >> 3) & NibbleOnes;
}

// How many affiliations are present: the bits summed into the top nibble by a
// multiplication (twelve fit in four bits).
int CountPresent(std::uint64_t present)
{
    return static_cast<int>(((present * NibbleOnes) >> 44) & 0xF);
}

// The (pick + 1)-th affiliation, in index order, whose attraction is `highest`.
int NthTie(const std::array<int, NumAffiliations>& attraction, int highest, int pick)
{
    for (int k = 0;; ++k)
        if (attraction[k] == highest && pick-- == 0) return k;
}

int Previous(int index)
{
    return index == 0 ? GridSide - 1 : index - 1;
}

int Next(int index)
{
    return index == GridSide - 1 ? 0 : index + 1;
}

}  // namespace

void MarketState::GetNeighbours(int row, int column)
{
    const char* above = &Landscape[Previous(row) * GridSide];
    const char* here = &Landscape[row * GridSide];
    const char* below = &Landscape[Next(row) * GridSide];
    const int left = Previous(column);
    const int right = Next(column);
    Neighbours = {above[left], above[column], above[right], here[left], here[right], below[left], below[column], below[right]};
}

void MarketState::ApplyLossRule(int church)
{
    const int count = Census[church];
    if (count < LargeSize) SizeClass[church] = UpperMiddleClass;
    if (count < HalfLargeSize) SizeClass[church] = LowerMiddleClass;
    if (count < SmallSize) SizeClass[church] = SmallClass;
}

void MarketState::ApplyGainRule(int church)
{
    const int count = Census[church];
    if (count > SmallSize) SizeClass[church] = LowerMiddleClass;
    if (count > HalfLargeSize) SizeClass[church] = UpperMiddleClass;
    if (count > LargeSize) SizeClass[church] = LargeClass;
}

// Flattened: the turn is the inner loop of the whole program.
[[gnu::flatten]] void MarketState::RunCycle()
{
    const ClassValues values(*this);

    // The same tallies as GetNeighbours gives, from running column sums: per
    // row, each column's three cells are counted once, and a conversion
    // updates its column at once, so later turns see it as the rules require.
    std::array<std::uint64_t, GridSide> columnTally;
    for (int row = 0; row < GridSide; ++row) {
        const char* above = &Landscape[Previous(row) * GridSide];
        char* here = &Landscape[row * GridSide];
        const char* below = &Landscape[Next(row) * GridSide];
        for (int column = 0; column < GridSide; ++column)
            columnTally[column] = UnitOf(above[column]) + UnitOf(here[column]) + UnitOf(below[column]);

        for (int column = 0; column < GridSide; ++column) {
            const char before = here[column];
            const std::uint64_t tally = columnTally[Previous(column)] + columnTally[column] +
                                        columnTally[Next(column)] - UnitOf(before);
            WeighAndConvert(row, column, tally, values);
            if (here[column] != before) columnTally[column] += UnitOf(here[column]) - UnitOf(before);
        }
    }

    if (KindlewickOn) SpontaneousConversion();
    ++Cycle;
    RequestPaintScreen();
    RequestDisplaySize();
}

void MarketState::TakeTurn(int row, int column, const ClassValues& values)
{
    GetNeighbours(row, column);
    std::uint64_t tally = 0;
    for (char code : Neighbours) tally += UnitOf(code);
    WeighAndConvert(row, column, tally, values);
}

void MarketState::WeighAndConvert(int row, int column, std::uint64_t tally, const ClassValues& values)
{
    char& person = Landscape[row * GridSide + column];
    const int own = AffiliationOf(person);
    const std::uint64_t present = PresentIn(tally);

    // 2. to 4. Attractions, own investment, the highest attraction. Only the
    // affiliations present can attract; the others stay at 0, which can never
    // pass the first gate, so they need not be counted among the ties.
    std::array<int, NumAffiliations> attraction{};
    int highest = 0;
    int ties = 0;       // affiliations present whose attraction equals `highest`
    int firstTie = 0;   // the lowest index among them
    for (std::uint64_t bits = present; bits != 0; bits &= bits - 1) {
        const int k = std::countr_zero(bits) / 4;
        attraction[k] = TallyOf(tally, k) * values.AttractOf(SizeClass[k]);
        if (attraction[k] > highest) {
            highest = attraction[k];
            ties = 1;
            firstTie = k;
        } else if (attraction[k] == highest) {
            ++ties;
        }
    }
    const int ownInvest = values.InvestOf(SizeClass[own]);

    // 5. First gate, in whole numbers: M > 0.4 * factor * OwnInvest.
    const int factor = IndivVaryOn ? Susceptibility[row][column] : ownInvest;
    if (5 * highest > 2 * factor * ownInvest) {
        // 6. Tie-break: every tied affiliation equally likely; one top
        // affiliation leaves the random source untouched.
        const int target = ties == 1 ? firstTie
                                     : NthTie(attraction, highest,
                                              static_cast<int>(Random.RandomBelow(static_cast<std::uint32_t>(ties))));

        // 7. Second gate; with BarrierOn joining a church costs its investment.
        const int targetInvest = (BarrierOn && target != 0) ? values.InvestOf(SizeClass[target]) : ownInvest;
        if (5 * attraction[target] > 2 * targetInvest * ownInvest) {
            // 8. Conversion; a conversion to one's own church still runs both
            // size-class rules on its unchanged count.
            --Census[own];
            person = ColourCode[target];
            ++Census[target];
            if (own != 0) ApplyLossRule(own);
            if (target != 0) ApplyGainRule(target);
        }
    }

    // 9. Plausibility challenge, judged with the investment held at the start
    // of the turn.
    if (CountPresent(present) + PlausRate - ownInvest > 8 && person != ColourCode[0]) {
        const int church = AffiliationOf(person);
        --Census[church];
        ApplyLossRule(church);
        person = ColourCode[0];
        ++Census[0];
    }
}
