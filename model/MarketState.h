// The one record of a religious market: 10,000 people on a 100 x 100 torus,
// the parameters chosen for it, the counts and size classes of its
// affiliations, and the procedures that set it up and run it.
#pragma once

#include "ClassValues.h"
#include "MarketView.h"
#include "Parameters.h"
#include "RandomSource.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

class TurnScreen;

inline constexpr int GridSide = 100;
inline constexpr int NumCells = GridSide * GridSide;
inline constexpr int NumAffiliations = 12;  // 0 is no religion, 1 to 11 the churches

// Affiliation k is stored in a cell as ColourCodes[k].
inline constexpr std::array<char, NumAffiliations> ColourCodes = {'w', 'b', 'g', 'r', 'y', 'a',
                                                                  'l', 'f', 'm', 'p', 't', 'n'};

// Size classes: a separate alphabet from the colour codes.
inline constexpr char NoReligionClass = 'n';
inline constexpr char LargeClass = 'l';
inline constexpr char UpperMiddleClass = 'm';
inline constexpr char LowerMiddleClass = 'k';
inline constexpr char SmallClass = 's';

using Grid = std::array<char, NumCells>;               // colour codes by cell index
using Positions = std::array<std::int32_t, NumCells>;  // entry i (from 0) holds a position 1 to 10,000
using CountTable = std::array<std::int32_t, NumAffiliations>;
using ClassTable = std::array<char, NumAffiliations>;

// What a market must keep to run on exactly as it would have without a pause:
// everything else in the record follows from it.
struct SavedState {
    ParameterValues Values{};
    RuleOptions Options;
    std::uint32_t PlacementSeed = 0;
    std::int64_t Cycle = 0;
    std::uint32_t Generator = 0;  // the random source's seed
    CountTable Census{};
    ClassTable SizeClass{};
    CountTable StartCensus{};
    ClassTable StartSizeClass{};
    Grid Landscape{};
    Grid StartLandscape{};

    bool operator==(const SavedState&) const = default;
};

namespace detail {
constexpr std::array<std::int8_t, 256> MakeAffiliationTable()
{
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    for (int k = 0; k < NumAffiliations; ++k)
        table[static_cast<unsigned char>(ColourCodes[k])] = static_cast<std::int8_t>(k);
    return table;
}
inline constexpr auto AffiliationTable = MakeAffiliationTable();
}  // namespace detail

// The affiliation whose colour code is `code`, or -1 for a byte that is none.
// A table lookup: the cycle asks it on every turn.
inline int AffiliationOf(char code)
{
    return detail::AffiliationTable[static_cast<unsigned char>(code)];
}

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
    std::array<std::array<std::int32_t, GridSide>, GridSide> Susceptibility{};  // [row][column], 1 to 8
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

    // Registers the windows' link (nullptr to run headless again).
    void SetView(MarketView* view) { View = view; }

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
    // neighbours' tally packed as NeighbourTally.h describes.
    void WeighAndConvert(int row, int column, std::uint64_t tally, const ClassValues& values);
    // The fast cycle's scan, and the full turn it gives a person whose turn
    // may change something.
    template <bool Vary, bool Challenge>
    void ScanTurns(const ClassValues& values, TurnScreen& screen);
    void TakeScreenedTurn(int cell, const ClassValues& values, TurnScreen& screen);
    // The tallies of TalliedLandscape: counted afresh, or moved along after
    // one person changed in Landscape.
    void RecountTallies();
    void RetallyAround(int cell);
    void ApplyLossRule(int church);
    void ApplyGainRule(int church);
    void SpontaneousConversion();
    void RequestPaintScreen();
    void RequestDisplaySize();

    MarketView* View = nullptr;

    // Each person's neighbour tally, kept up to date by every change the
    // cycle makes, and the landscape it counts.
    std::array<std::uint64_t, NumCells> Tallies{};
    Grid TalliedLandscape{};

    // With KindlewickOn: who this cycle's scan changed and what they were
    // before, so that a spontaneous conversion of the same person counts
    // against the cycle's start: it may undo the change, or make a second one.
    std::bitset<NumCells> ChangedInScan;
    Grid CodeBeforeScan{};
};
