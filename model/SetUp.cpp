// Building a starting landscape from the parameters, and Reset.
#include "MarketState.h"
#include "Shuffle.h"

void MarketState::ShufflePositions(Positions& order)
{
    ShufflePositionsWith(Random, order);
}

void MarketState::ReseedAndDrawPlacementOrder()
{
    Random.ReseedFromClock();
    PlacementSeed = Random.CurrentSeed();
    ShufflePositions(PlacementOrder);
}

void MarketState::CountChurches()
{
    NumReligious = 10000 - 100 * PctNonRelig;
    // Rounds down: 9100 religious with 2 large churches, 3 small and ratio 4 give 9100 / 11 = 827,
    // so large ones get 3308 and 3 people are left over.
    BaseSize = NumReligious / (NumLgRels * SizeRatio + NumSmRels);
    NumChurches = NumSmRels + NumLgRels;
    LargeSize = BaseSize * SizeRatio;
    HalfLargeSize = LargeSize / 2;
    SmallSize = BaseSize;

    // Clears entries that an earlier set-up with more churches may have filled; class '\0' marks a
    // church not in use.
    Census.fill(0);
    SizeClass.fill('\0');
    SizeClass[0] = NoReligionClass;
    for (int k = 1; k <= NumLgRels; ++k) {
        Census[k] = LargeSize;
        SizeClass[k] = LargeClass;
    }
    for (int k = NumLgRels + 1; k <= NumChurches; ++k) {
        Census[k] = SmallSize;
        SizeClass[k] = SmallClass;
    }
    // Everyone not placed in a church is without religion, the remainder of
    // the division above included, so the counts match the map.
    Census[0] = NumCells - (NumLgRels * LargeSize + NumSmRels * SmallSize);

    StartCensus = Census;
    StartSizeClass = SizeClass;
}

void MarketState::ClearGrid()
{
    // Placement writes only church members, so everyone else keeps the blank landscape's code.
    Landscape = BlankLandscape;
    RequestPaintScreen();
}

void MarketState::PlaceStartLandscape()
{
    int placed = 0;
    for (int k = 1; k <= NumChurches; ++k) {
        // Each church takes the next Census[k] entries of the order; positions count from 1, cells
        // from 0.
        for (int i = 0; i < Census[k]; ++i) Landscape[PlacementOrder[placed + i] - 1] = ColourCode[k];
        placed += Census[k];
    }
    SetSusceptibility();
    StartLandscape = Landscape;
    RequestPaintScreen();
}

void MarketState::SetSusceptibility()
{
    // Values cycle from 1 to 8 in row order: cell 7 gets 8, cell 8 gets 1 again.
    for (int row = 0; row < GridSide; ++row)
        for (int column = 0; column < GridSide; ++column)
            Susceptibility[row][column] = (row * GridSide + column) % 8 + 1;
}

void MarketState::ResetToStart()
{
    // The generator is not rewound, so cycles run after a reset draw new numbers.
    Landscape = StartLandscape;
    Census = StartCensus;
    SizeClass = StartSizeClass;
    Cycle = 0;
    Changed = 0;
}

void MarketState::SetUp(const ParameterValues& values, const RuleOptions& options, std::optional<std::uint32_t> seed)
{
    // Checked first, so that a refused set-up leaves the market as it was.
    if (const std::string reason = InadmissibleReason(values); !reason.empty()) throw InadmissibleSettings(reason);
    StoreParameters(values);
    StoreOptions(options);
    // Without a seed the placement order held now is used again, and the generator is left where
    // it stands.
    if (seed) {
        Random.Start(*seed);
        PlacementSeed = *seed;
        ShufflePositions(PlacementOrder);
    }
    // Must come before placing, which reads the church counts set here.
    CountChurches();
    ClearGrid();
    PlaceStartLandscape();
    Cycle = 0;
    Changed = 0;
}
