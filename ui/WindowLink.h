// The market's link to the windows: a cycle's end, a set-up and a cleared
// grid repaint the map and refresh the key through it, and a cycle's counts
// go into the census history.
#pragma once

#include "MarketView.h"

class TWindowLink : public MarketView {
public:
    void PaintScreen() override;
    void DisplaySize() override;
};
