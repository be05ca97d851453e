// The model's only link to the windows. The user interface registers one on
// the market; with none registered the model runs headless.
#pragma once

class MarketView {
public:
    virtual ~MarketView() = default;

    // Redraw every cell from Landscape. Requested after ClearGrid, after
    // PlaceStartLandscape and at the end of every cycle.
    virtual void PaintScreen() {}

    // Show the twelve counts of Census. Requested at the end of every cycle,
    // after PaintScreen.
    virtual void DisplaySize() {}
};

// The link a market record holds to its view. It belongs to the record it was
// registered on: a copy of the record runs headless, and a record given
// another's contents keeps its own link.
class MarketViewLink {
public:
    MarketViewLink() = default;
    MarketViewLink(const MarketViewLink&) {}
    MarketViewLink& operator=(const MarketViewLink&) { return *this; }

    MarketView* View = nullptr;
};
