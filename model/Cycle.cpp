// One cycle: every person in row-major order weighs the pull of the
// affiliations around it against its own investment, may convert, and may
// lose religion under a plausibility challenge.
#include "ClassValues.h"
#include "MarketState.h"
#include "NeighbourTally.h"
#include "SizeClassRules.h"
#include "TurnScreen.h"

namespace {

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
    Neighbours = {above[left], above[column], above[right],  here[left],
                  here[right], below[left],   below[column], below[right]};
}

void MarketState::ApplyLossRule(int church)
{
    SizeClass[church] = ClassAfterLoss(*this, SizeClass[church], Census[church]);
}

void MarketState::ApplyGainRule(int church)
{
    SizeClass[church] = ClassAfterGain(*this, SizeClass[church], Census[church]);
}

void MarketState::RunCycle()
{
    const ClassValues values(*this);
    // The tallies follow every change a cycle makes. Anything else that wrote
    // the landscape since (a set-up, a reset, a caller) shows as a difference
    // from the landscape they count, and then they are counted afresh.
    if (TalliedLandscape != Landscape) RecountTallies();
    Changed = 0;
    FullTurns = 0;
    if (KindlewickOn) ChangedInScan.reset();
    TurnScreen screen(*this, values);
    if (IndivVaryOn) {
        if (screen.ChallengePossible())
            ScanTurns<true, true>(values, screen);
        else
            ScanTurns<true, false>(values, screen);
    } else {
        if (screen.ChallengePossible())
            ScanTurns<false, true>(values, screen);
        else
            ScanTurns<false, false>(values, screen);
    }

    if (KindlewickOn) SpontaneousConversion();
    ++Cycle;
    RequestPaintScreen();
    RequestDisplaySize();
}

// Every person in row-major order; the tallies already hold every conversion
// made earlier in the cycle, as the in-place update requires. Only the turns
// the screen cannot rule out are taken in full.
template <bool Vary, bool Challenge>
void MarketState::ScanTurns(const ClassValues& values, TurnScreen& screen)
{
    for (int row = 0, cell = 0; row < GridSide; ++row) {
        for (int column = 0; column < GridSide; ++column, ++cell) {
            const char code = Landscape[cell];
            const std::uint64_t tally = Tallies[cell];
            if (screen.MayAct(tally, code, Vary ? Susceptibility[row][column] : 0) ||
                (Challenge && screen.MayBeChallenged(tally, code)))
                TakeScreenedTurn(cell, values, screen);
        }
    }
}

// Kept out of line: the scan's loop stays small, and most turns never come here.
[[gnu::noinline]] void MarketState::TakeScreenedTurn(int cell, const ClassValues& values, TurnScreen& screen)
{
    ++FullTurns;
    const char beforeCode = Landscape[cell];
    const int before = AffiliationOf(beforeCode);
    WeighAndConvert(cell / GridSide, cell % GridSide, Tallies[cell], values);
    const int after = AffiliationOf(Landscape[cell]);
    // A turn changes only its own person, once: a conversion followed by a
    // challenge back to where it started is no change.
    if (after != before) {
        RetallyAround(cell);
        ++Changed;
        if (KindlewickOn) {
            ChangedInScan.set(static_cast<std::size_t>(cell));
            CodeBeforeScan[cell] = beforeCode;
        }
    }
    screen.Follow(before, after);
}

void MarketState::RecountTallies()
{
    // Running column sums: per row, each column's three cells are counted
    // once and each tally is three sums less the person itself.
    std::array<std::uint64_t, GridSide> columnTally;
    for (int row = 0; row < GridSide; ++row) {
        const char* above = &Landscape[Previous(row) * GridSide];
        const char* here = &Landscape[row * GridSide];
        const char* below = &Landscape[Next(row) * GridSide];
        for (int column = 0; column < GridSide; ++column)
            columnTally[column] =
                tally::UnitOf(above[column]) + tally::UnitOf(here[column]) + tally::UnitOf(below[column]);
        for (int column = 0; column < GridSide; ++column)
            Tallies[row * GridSide + column] = columnTally[Previous(column)] + columnTally[column] +
                                               columnTally[Next(column)] - tally::UnitOf(here[column]);
    }
    TalliedLandscape = Landscape;
}

void MarketState::RetallyAround(int cell)
{
    // One unit moves between two fields of each neighbour's tally. As an
    // unsigned sum the move is exact: the field that loses holds at least 1,
    // so no borrow crosses into the next field.
    const std::uint64_t move = tally::UnitOf(Landscape[cell]) - tally::UnitOf(TalliedLandscape[cell]);
    TalliedLandscape[cell] = Landscape[cell];
    const int row = cell / GridSide;
    const int column = cell % GridSide;
    for (int r : {Previous(row), row, Next(row)})
        for (int c : {Previous(column), column, Next(column)})
            if (r != row || c != column) Tallies[r * GridSide + c] += move;
}

void MarketState::TakeTurn(int row, int column, const ClassValues& values)
{
    GetNeighbours(row, column);
    std::uint64_t tally = 0;
    for (char code : Neighbours) tally += tally::UnitOf(code);
    WeighAndConvert(row, column, tally, values);
}

void MarketState::WeighAndConvert(int row, int column, std::uint64_t tally, const ClassValues& values)
{
    char& person = Landscape[row * GridSide + column];
    const int own = AffiliationOf(person);
    const std::uint64_t present = tally::PresentIn(tally);

    // 2. to 4. Attractions, own investment, the highest attraction (see
    // docs/model.md, 'Attraction'). Only the affiliations present can
    // attract; the others stay at 0, which can never pass the first gate, so
    // they need not be counted among the ties.
    std::array<int, NumAffiliations> attraction{};
    int highest = 0;
    int ties = 0;      // affiliations present whose attraction equals `highest`
    int firstTie = 0;  // the lowest index among them
    for (std::uint64_t bits = present; bits != 0; bits &= bits - 1) {
        const int k = tally::LowestAffiliation(bits);
        attraction[k] = tally::CountOf(tally, k) * values.AttractOf(SizeClass[k]);
        if (attraction[k] > highest) {
            highest = attraction[k];
            ties = 1;
            firstTie = k;
        } else if (attraction[k] == highest) {
            ++ties;
        }
    }
    const int ownInvest = values.InvestOf(SizeClass[own]);

    // 5. First gate, in whole numbers: M > 0.4 * factor * OwnInvest (see
    // docs/model.md, 'The first gate').
    const int factor = IndivVaryOn ? Susceptibility[row][column] : ownInvest;
    if (5 * highest > 2 * factor * ownInvest) {
        // 6. Tie-break: every tied affiliation equally likely; one top
        // affiliation leaves the random source untouched (see docs/model.md,
        // 'The tie-break').
        const int target = ties == 1 ? firstTie
                                     : NthTie(attraction, highest,
                                              static_cast<int>(Random.RandomBelow(static_cast<std::uint32_t>(ties))));

        // 7. Second gate; with BarrierOn joining a church costs its
        // investment (see docs/model.md, 'The second gate').
        const int targetInvest = (BarrierOn && target != 0) ? values.InvestOf(SizeClass[target]) : ownInvest;
        if (5 * attraction[target] > 2 * targetInvest * ownInvest) {
            // 8. Conversion; a conversion to one's own church still runs both
            // size-class rules on its unchanged count (see docs/model.md,
            // 'Conversion and size classes').
            --Census[own];
            person = ColourCode[target];
            ++Census[target];
            if (own != 0) ApplyLossRule(own);
            if (target != 0) ApplyGainRule(target);
        }
    }

    // 9. Plausibility challenge, judged with the investment held at the start
    // of the turn (see docs/model.md, 'Plausibility').
    if (tally::CountFields(present) + PlausRate - ownInvest > 8 && person != ColourCode[0]) {
        const int church = AffiliationOf(person);
        --Census[church];
        ApplyLossRule(church);
        person = ColourCode[0];
        ++Census[0];
    }
}
