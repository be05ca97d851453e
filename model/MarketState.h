// The one record of a religious market: 10,000 people on a 100 x 100 torus,
// the parameters chosen for it, the counts and size classes of its
// affiliations, and the procedures that set it up and run it.
#pragma once

#include "ActiveCells.h"
#include "ClassValues.h"
#include "MarketBasics.h"
#include "MarketView.h"
#include "Parameters.h"
#include "RandomSource.h"
#include "TurnScreen.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

// What a market must keep to run on exactly as it would have without a pause:
// everything else in the record follows from it.
struct SavedState {
    ParameterValues Values{};
    RuleOptions Options;
    std::uint32_t PlacementSeed = 0;
    std::int64_t Cycle = 0;
    GeneratorKind Kind = GeneratorKind::Lcg32;
    std::uint64_t Generator = 0;  // the random source's whole state
    CountTable Census{};
    ClassTable SizeClass{};
    CountTable StartCensus{};
    ClassTable StartSizeClass{};
    Grid Landscape{};
    Grid StartLandscape{};

    bool operator==(const SavedState&) const = default;
};

struct MarketState {
    MarketState() { SetStartUpValues(); }

    // --- the record ---
    std::int32_t PctNonRelig = 0;
    std::int32_t LgRelAttract = 0;
    std::int32_t SmRelAttract = 0;
    std::int32_t PlausRate = 0;
    std::int32_t SecRate = 0;
    std::int32_t LgRelInvest = 0;
    std::int32_t SmRelInvest = 0;
    std::int32_t NORelInvest = 0;
    std::int32_t NumLgRels = 0;
    std::int32_t NumSmRels = 0;
    std::int32_t SizeRatio = 0;

    std::int32_t NumReligious = 0;
    std::int32_t BaseSize = 0;
    std::int32_t LargeSize = 0;
    std::int32_t SmallSize = 0;
    std::int32_t HalfLargeSize = 0;

    bool BarrierOn = false;
    bool IndivVaryOn = false;
    bool KindlewickOn = false;

    CountTable Census{};
    CountTable StartCensus{};
    ClassTable SizeClass{};
    ClassTable StartSizeClass{};
    std::int32_t NumChurches = 0;
    ClassTable ColourCode{};

    Grid Landscape{};
    Grid StartLandscape{};
    Grid BlankLandscape{};
    // [row][column], 1 to 8: the fixed pattern that set-up and Restore write,
    // the same every time. The cycle keeps verdicts made with it and never
    // looks at it again; it could not tell by the landscape, which either may
    // leave as the cycle counted it.
    std::array<std::array<std::int32_t, GridSide>, GridSide> Susceptibility{};
    Positions PlacementOrder{};

    RandomSource Random;
    // The seed PlacementOrder was drawn from: with the parameters and options
    // it reproduces the landscape and every cycle run since its set-up.
    std::uint32_t PlacementSeed = 0;
    // Cycles run since the last set-up or reset.
    std::int64_t Cycle = 0;
    // People whose affiliation differs from what it was before the last
    // cycle; 0 after a set-up, a reset or a restore.
    std::int32_t Changed = 0;
    // People whose turn the last cycle took in full; every other turn could
    // change nothing and draw nothing, and was passed over.
    std::int32_t FullTurns = 0;

    // The eight codes around the cell last passed to GetNeighbours, in the
    // order NW, N, NE, W, E, SW, S, SE.
    std::array<char, 8> Neighbours{};

    // --- start-up ---
    // The values every process starts from.
    void SetStartUpValues();

    // Registers the windows' link (nullptr to run headless again). A copy of
    // the record does not take it along.
    void SetView(MarketView* view) { Link.View = view; }

    // --- set-up and reset ---
    // Fills `order` with a random permutation of the positions 1 to 10,000,
    // drawing on from the random source as it stands.
    void ShufflePositions(Positions& order);
    // What opening the landscape dialog does: reseed from the clock, then
    // draw a fresh PlacementOrder.
    void ReseedAndDrawPlacementOrder();
    void CountChurches();
    void ClearGrid();
    void PlaceStartLandscape();
    void ResetToStart();

    // The one way to set a landscape up, for every front end. Refuses values
    // that are not admissible (InadmissibleSettings) before changing
    // anything; otherwise stores the values and options and places the
    // population along a placement order: drawn from `seed` when given (the
    // same seed and values always give the same landscape), else the one
    // ReseedAndDrawPlacementOrder drew when the landscape dialog opened.
    void SetUp(const ParameterValues& values, const RuleOptions& options, std::optional<std::uint32_t> seed);
    // SetUp with the parameters and options the record holds.
    void SetUpFromSeed(std::uint32_t seed) { SetUp(Parameters(), Options(), seed); }

    // The parameters and options as a person sets them, read from the record
    // and written into it.
    ParameterValues Parameters() const;
    void StoreParameters(const ParameterValues& values);
    RuleOptions Options() const;
    void StoreOptions(const RuleOptions& options);

    // --- pausing and continuing ---
    SavedState Saved() const;
    // Takes `saved` over and rebuilds everything derived from it (church
    // sizes, susceptibilities, the placement order), then asks the views to
    // show it. `saved` must be consistent, as a market saves it; a state file's
    // reader checks that first.
    void Restore(const SavedState& saved);

    // --- the cycle ---
    void GetNeighbours(int row, int column);
    void RunCycle();
    // One person's turn of a cycle, under the class values of that cycle.
    void TakeTurn(int row, int column, const ClassValues& values);

private:
    // The fixed pattern that set-up gives every person.
    void SetSusceptibility();
    // Steps 2 to 9 of a turn (see docs/model.md, 'Submodels'), given the
    // neighbours' tally packed as NeighbourTally.h describes. Returns the
    // churches, a bit each, that a size-class rule reclassified on the way.
    std::uint16_t WeighAndConvert(int row, int column, std::uint64_t tally, const ClassValues& values);
    // One row of the scan: by the kept verdicts while they are current,
    // else screening each person as the scan reaches it.
    void RunRow(int row, const ClassValues& values);
    template <bool Variability, bool Challengeable>
    int ScreenAsTheScanGoes(int row, int from, const ClassValues& values);
    // Keeps the verdicts of the marked people of a row from a column on.
    void ScreenMarked(int row, int column);
    // The full turn the cycle gives a person whose verdict says it acts.
    struct TurnEffect {
        bool PersonChanged = false;
        bool TablesChanged = false;  // the screen's tables: the row's verdicts so far are stale
    };
    TurnEffect TakeActingTurn(int row, int column, const ClassValues& values);
    // The tallies of TalliedLandscape: counted afresh, or moved along after
    // one person changed in Landscape.
    void RecountTallies();
    void RetallyAround(int row, int column);
    // Whether converting to its own church would reclassify `church`; and
    // looking again at that for some affiliations, a bit each: whether any changed.
    bool Unsettled(int church) const;
    bool LookAgainAtUnsettled(std::uint16_t affiliations);
    // Takes the churches' basis of the verdicts as it is now for a row:
    // whether it differs from the one the row's verdicts were made with.
    bool TakeBasis(int row);
    // Each returns the church's bit when its class changed, else 0.
    std::uint16_t ApplyLossRule(int church);
    std::uint16_t ApplyGainRule(int church);
    void SpontaneousConversion();
    void RequestPaintScreen();
    void RequestDisplaySize();

    MarketViewLink Link;

    // Each person's neighbour tally, kept up to date by every change the
    // cycle makes, and the landscape it counts.
    std::array<std::uint64_t, NumCells> Tallies{};
    Grid TalliedLandscape{};

    // Every person's verdict, kept from cycle to cycle, and the tables it comes from.
    TurnScreen Tables;
    ActiveCells Active;
    // What each row's kept verdicts were made with.
    std::array<TurnScreen::ChurchBasis, GridSide> RowBasis{};
    // The churches, a bit each, that a conversion to their own church would reclassify.
    std::uint16_t UnsettledChurches = 0;

    // With KindlewickOn: who this cycle's scan changed and what they were
    // before, so that a spontaneous conversion of the same person counts
    // against the cycle's start: it may undo the change, or make a second one.
    std::bitset<NumCells> ChangedInScan;
    Grid CodeBeforeScan{};
};

// Where the record keeps each rule option: the record's names are its own,
// so each option is paired with its flag here once, and Options() and
// StoreOptions() go through the pairs.
struct OptionFlag {
    bool RuleOptions::*Option;
    bool MarketState::*Flag;
};

inline constexpr std::array<OptionFlag, NumOptions> OptionFlags = {{
    {&RuleOptions::Variability, &MarketState::IndivVaryOn},
    {&RuleOptions::Strict, &MarketState::BarrierOn},
    {&RuleOptions::Kindlewick, &MarketState::KindlewickOn},
}};

// A row of OptionTable without its flag (or with two) would leave the option
// unstored; a missing pair here is a null pointer.
constexpr bool EveryOptionHasOneFlag()
{
    for (const OptionInfo& info : OptionTable) {
        int pairs = 0;
        for (const OptionFlag& pair : OptionFlags) pairs += pair.Option == info.Field && pair.Flag != nullptr;
        if (pairs != 1) return false;
    }
    return true;
}
static_assert(EveryOptionHasOneFlag());
