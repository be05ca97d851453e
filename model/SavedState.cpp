// Pausing a market and continuing it: what is kept, and what is rebuilt.
#include "MarketState.h"

SavedState MarketState::Saved() const
{
    // The share religious as the landscape was set up with it: the landscape
    // dialog's bar writes its parameter before OK sets a new landscape up.
    ParameterValues values = Parameters();
    values[Religious] = NumReligious / 100;
    return {.Values = values,
            .Options = Options(),
            .PlacementSeed = PlacementSeed,
            .Cycle = Cycle,
            .Kind = Random.Kind(),
            .Generator = Random.State(),
            .Census = Census,
            .SizeClass = SizeClass,
            .StartCensus = StartCensus,
            .StartSizeClass = StartSizeClass,
            .Landscape = Landscape,
            .StartLandscape = StartLandscape};
}

void MarketState::Restore(const SavedState& saved)
{
    StoreParameters(saved.Values);
    StoreOptions(saved.Options);
    CountChurches();  // for the derived sizes; its counts and classes give way to the saved ones
    Census = saved.Census;
    SizeClass = saved.SizeClass;
    StartCensus = saved.StartCensus;
    StartSizeClass = saved.StartSizeClass;
    Landscape = saved.Landscape;
    StartLandscape = saved.StartLandscape;
    SetSusceptibility();
    // The placement order is drawn from its seed as the set-up drew it.
    PlacementSeed = saved.PlacementSeed;
    Random.SetKind(saved.Kind);
    Random.Start(PlacementSeed);
    ShufflePositions(PlacementOrder);
    Random.SetState(saved.Generator);
    Cycle = saved.Cycle;
    Changed = 0;
    RequestPaintScreen();
    RequestDisplaySize();
}
