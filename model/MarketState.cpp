// Start-up values of the record and its requests to the views.
#include "MarketState.h"

void MarketState::SetStartUpValues()
{
    BarrierOn = false;
    IndivVaryOn = false;
    PctNonRelig = 40;
    BlankLandscape.fill(ColourCodes[0]);
    ColourCode = ColourCodes;
}

void MarketState::RequestPaintScreen()
{
    if (View) View->PaintScreen();
}

void MarketState::RequestDisplaySize()
{
    if (View) View->DisplaySize();
}
