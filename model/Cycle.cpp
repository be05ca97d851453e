// One cycle: every person in row-major order weighs the pull of the
// affiliations around it against its own investment, may convert, and may
// lose religion under a plausibility challenge.
#include "ClassValues.h"
#include "MarketState.h"
#include "NeighbourTally.h"
#include "SizeClassRules.h"

#include <algorithm>
#include <bit>

namespace {

// The (pick + 1)-th affiliation, in index order, of those in `tied`, a bit each.
int NthTie(std::uint32_t tied, int pick)
{
    for (; pick > 0; --pick) tied &= tied - 1;
    return std::countr_zero(tied);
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

std::uint16_t MarketState::ApplyLossRule(int church)
{
    const char before = SizeClass[church];
    SizeClass[church] = ClassAfterLoss(*this, before, Census[church]);
    return static_cast<std::uint16_t>((SizeClass[church] != before) << church);
}

std::uint16_t MarketState::ApplyGainRule(int church)
{
    const char before = SizeClass[church];
    SizeClass[church] = ClassAfterGain(*this, before, Census[church]);
    return static_cast<std::uint16_t>((SizeClass[church] != before) << church);
}

// The row from a column on, each person screened when the scan reaches it:
// a row whose verdicts are stale, or the rest of a row after the tables
// changed. The verdicts are kept on the way, a word at a time. Returns the
// column after a turn from which on somebody may be challenged where nobody
// could before (the screen made without the challenge would miss them),
// else GridSide.
template <bool Variability, bool Challengeable>
int MarketState::ScreenAsTheScanGoes(int row, int from, const ClassValues& values)
{
    Active.Unmark(row, from);  // all judged now; marks from the turns below stay
    for (int word = from / 64; word < ActiveCells::WordsPerRow; ++word) {
        std::uint64_t acting = 0;
        const int first = std::max(from, word * 64);
        const int last = std::min(GridSide, word * 64 + 64);
        for (int column = first; column < last; ++column) {
            const int cell = row * GridSide + column;
            const int factor = Variability ? Susceptibility[row][column] : 0;
            if (!Tables.MayAct<Challengeable>(Tallies[cell], Landscape[cell], factor)) [[likely]]
                continue;
            if (!Tables.Acts(Tallies[cell], Landscape[cell], factor)) continue;
            acting |= std::uint64_t{1} << (column % 64);
            TakeActingTurn(row, column, values);
            if (!Challengeable && Tables.Challengeable()) {
                // The later verdicts of the word are made again by the caller.
                Active.KeepWord(row, word, first, acting);
                return column + 1;
            }
        }
        Active.KeepWord(row, word, first, acting);
    }
    return GridSide;
}

void MarketState::RunRow(int row, const ClassValues& values)
{
    if (TakeBasis(row)) Active.RowChanged(row);
    int column = 0;
    if (Active.RowCurrent(row)) {
        // The kept verdicts: only those who act take a turn.
        if (Active.Quiet(row)) return;
        ScreenMarked(row, 0);
        for (column = Active.NextActing(row, 0); column < GridSide; column = Active.NextActing(row, column + 1)) {
            const TurnEffect effect = TakeActingTurn(row, column, values);
            if (effect.TablesChanged) break;
            // The people marked behind the scan wait for the next cycle.
            if (effect.PersonChanged) ScreenMarked(row, column + 1);
        }
        if (column >= GridSide) return;
        ++column;
    } else {
        Active.MarkCurrent(row);  // stale again should the tables change within it
    }
    while (column < GridSide) {
        if (Tables.Challengeable())
            column = IndivVaryOn ? ScreenAsTheScanGoes<true, true>(row, column, values)
                                 : ScreenAsTheScanGoes<false, true>(row, column, values);
        else
            column = IndivVaryOn ? ScreenAsTheScanGoes<true, false>(row, column, values)
                                 : ScreenAsTheScanGoes<false, false>(row, column, values);
    }
}

void MarketState::ScreenMarked(int row, int column)
{
    Active.ScreenMarked(row, column, [this, row](int word, std::uint64_t people) {
        // The people among `bits` for whom holds(tally, code, factor), a bit by column.
        const auto those = [&](std::uint64_t bits, auto holds) {
            std::uint64_t found = 0;
            for (; bits != 0; bits &= bits - 1) {
                const int c = word * 64 + std::countr_zero(bits);
                const int cell = row * GridSide + c;
                const int factor = IndivVaryOn ? Susceptibility[row][c] : 0;
                found |= std::uint64_t{holds(Tallies[cell], Landscape[cell], factor)} << (c % 64);
            }
            return found;
        };
        // Those who may act, without a branch (near a change that is close to
        // a coin toss); then the verdicts of those.
        const std::uint64_t mayAct = those(
            people, [this](std::uint64_t tally, char code, int factor) { return Tables.MayAct(tally, code, factor); });
        return those(mayAct,
                     [this](std::uint64_t tally, char code, int factor) { return Tables.Acts(tally, code, factor); });
    });
}

void MarketState::RunCycle()
{
    // The tallies and verdicts follow every change a cycle makes. Anything
    // else that changed the landscape since (a set-up, a reset, a restore, a
    // caller) shows as a difference from the landscape they count, and then
    // they are made afresh; so are the verdicts when the screen's tables
    // changed. The susceptibilities need no such check: set-up and Restore
    // write them, but always the same fixed pattern.
    bool stale = Tables.Update(*this);
    const ClassValues& values = Tables.Values();  // of this cycle's parameters, worked out once
    if (TalliedLandscape != Landscape) {
        RecountTallies();
        stale = true;
    }
    LookAgainAtUnsettled(0xFFF);  // a spontaneous conversion may have left a church unsettled
    if (stale) Active.TablesChanged();

    Changed = 0;
    FullTurns = 0;
    if (KindlewickOn) ChangedInScan.reset();
    // Every person in row-major order, as the in-place update requires; the
    // verdicts hold every change made earlier in the cycle once the row's
    // stale ones are made again.
    for (int row = 0; row < GridSide; ++row) RunRow(row, values);

    if (KindlewickOn) SpontaneousConversion();
    ++Cycle;
    RequestPaintScreen();
    RequestDisplaySize();
}

// Kept out of line: the scan's loops stay small.
[[gnu::noinline]] MarketState::TurnEffect MarketState::TakeActingTurn(int row, int column, const ClassValues& values)
{
    ++FullTurns;
    const int cell = row * GridSide + column;
    const char beforeCode = Landscape[cell];
    const int before = AffiliationOf(beforeCode);
    const std::uint16_t reclassified = WeighAndConvert(row, column, Tallies[cell], values);
    const int after = AffiliationOf(Landscape[cell]);

    // A draw that kept the person and every class changes nothing else.
    if (after == before && reclassified == 0) return {};
    // The churches whose count or class changed may have become settled or unsettled.
    const auto touched = static_cast<std::uint16_t>(1 << before | 1 << after | reclassified);
    const bool valuesChanged = reclassified != 0 && Tables.Follow(*this);
    const bool tablesChanged = LookAgainAtUnsettled(touched) || valuesChanged;

    // A turn changes only its own person, once: a conversion followed by a
    // challenge back to where it started is no change.
    if (after != before) {
        RetallyAround(row, column);
        Active.MarkAround(row, column);
        ++Changed;
        if (KindlewickOn) {
            ChangedInScan.set(static_cast<std::size_t>(cell));
            CodeBeforeScan[cell] = beforeCode;
        }
    }
    if (tablesChanged) {
        // The row's verdicts are made with the tables as they are now from
        // here on; those made before wait for the next cycle. The rows
        // below catch up as the scan reaches them, those above in the next cycle.
        TakeBasis(row);
        Active.RowChanged(row);
    }
    return {.PersonChanged = after != before, .TablesChanged = tablesChanged};
}

bool MarketState::TakeBasis(int row)
{
    const TurnScreen::ChurchBasis& now = Tables.Basis();
    TurnScreen::ChurchBasis& then = RowBasis[row];
    if (then.Version == now.Version) return false;
    // Classes that changed and changed back leave the verdicts as they were.
    const bool changed = then.Worth != now.Worth || then.Unsettled != now.Unsettled;
    then = now;
    return changed;
}

bool MarketState::Unsettled(int church) const
{
    const char sizeClass = SizeClass[church];
    const int count = Census[church];
    return church != 0 && ClassAfterGain(*this, ClassAfterLoss(*this, sizeClass, count), count) != sizeClass;
}

bool MarketState::LookAgainAtUnsettled(std::uint16_t affiliations)
{
    const std::uint16_t before = UnsettledChurches;
    for (; affiliations != 0; affiliations &= affiliations - 1) {
        const int k = std::countr_zero(affiliations);
        const auto bit = static_cast<std::uint16_t>(1 << k);
        UnsettledChurches = Unsettled(k) ? UnsettledChurches | bit : UnsettledChurches & ~bit;
    }
    if (UnsettledChurches == before) return false;
    Tables.SetUnsettled(UnsettledChurches);
    return true;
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

void MarketState::RetallyAround(int row, int column)
{
    // One unit moves between two fields of each neighbour's tally. As an
    // unsigned sum the move is exact: the field that loses holds at least 1,
    // so no borrow crosses into the next field.
    const int cell = row * GridSide + column;
    const std::uint64_t move = tally::UnitOf(Landscape[cell]) - tally::UnitOf(TalliedLandscape[cell]);
    TalliedLandscape[cell] = Landscape[cell];
    const int left = Previous(column);
    const int right = Next(column);
    for (int r : {Previous(row) * GridSide, row * GridSide, Next(row) * GridSide}) {
        Tallies[r + left] += move;
        Tallies[r + right] += move;
    }
    Tallies[Previous(row) * GridSide + column] += move;
    Tallies[Next(row) * GridSide + column] += move;
}

void MarketState::TakeTurn(int row, int column, const ClassValues& values)
{
    GetNeighbours(row, column);
    std::uint64_t tally = 0;
    for (char code : Neighbours) tally += tally::UnitOf(code);
    WeighAndConvert(row, column, tally, values);
}

std::uint16_t MarketState::WeighAndConvert(int row, int column, std::uint64_t tally, const ClassValues& values)
{
    std::uint16_t reclassified = 0;
    char& person = Landscape[row * GridSide + column];
    const int own = AffiliationOf(person);
    const std::uint64_t present = tally::PresentIn(tally);

    // 2. to 4. Attractions, own investment, the highest attraction (see
    // docs/model.md, 'Attraction'). Only the affiliations present can
    // attract; the others stay at 0, which can never pass the first gate, so
    // they need not be counted among the ties. Which of them leads is close
    // to a coin toss, so the tally goes without a branch.
    int highest = 0;
    int ties = 0;            // affiliations present whose attraction equals `highest`
    std::uint32_t tied = 0;  // those, a bit each
    for (std::uint64_t bits = present; bits != 0; bits &= bits - 1) {
        const int k = tally::LowestAffiliation(bits);
        const int attraction = tally::CountOf(tally, k) * values.AttractOf(SizeClass[k]);
        const std::uint32_t bit = 1u << k;
        tied = attraction > highest ? bit : attraction == highest ? tied | bit : tied;
        ties = attraction > highest ? 1 : ties + (attraction == highest);
        highest = std::max(highest, attraction);
    }
    const int ownInvest = values.InvestOf(SizeClass[own]);

    // 5. First gate, in whole numbers: M > 0.4 * factor * OwnInvest (see
    // docs/model.md, 'The first gate').
    const int factor = IndivVaryOn ? Susceptibility[row][column] : ownInvest;
    if (5 * highest > 2 * factor * ownInvest) {
        // 6. Tie-break: every tied affiliation equally likely; one top
        // affiliation leaves the random source untouched (see docs/model.md,
        // 'The tie-break').
        const int target =
            NthTie(tied, ties == 1 ? 0 : static_cast<int>(Random.RandomBelow(static_cast<std::uint32_t>(ties))));

        // 7. Second gate; with BarrierOn joining a church costs its
        // investment (see docs/model.md, 'The second gate').
        const int targetInvest = (BarrierOn && target != 0) ? values.InvestOf(SizeClass[target]) : ownInvest;
        if (5 * highest > 2 * targetInvest * ownInvest) {
            // 8. Conversion; a conversion to one's own church still runs both
            // size-class rules on its unchanged count (see docs/model.md,
            // 'Conversion and size classes').
            --Census[own];
            person = ColourCode[target];
            ++Census[target];
            if (own != 0) reclassified |= ApplyLossRule(own);
            if (target != 0) reclassified |= ApplyGainRule(target);
        }
    }

    // 9. Plausibility challenge, judged with the investment held at the start
    // of the turn (see docs/model.md, 'Plausibility').
    if (tally::CountFields(present) + PlausRate - ownInvest > 8 && person != ColourCode[0]) {
        const int church = AffiliationOf(person);
        --Census[church];
        reclassified |= ApplyLossRule(church);
        person = ColourCode[0];
        ++Census[0];
    }
    return reclassified;
}
