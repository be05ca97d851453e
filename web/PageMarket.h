// One market session for the browser page, with the census history that a
// browser's memory allows, and its landscape as the pixels of the map.
#pragma once

#include "AffiliationColours.h"
#include "MarketSession.h"

#include <array>
#include <cstdint>

class PageMarket : public MarketSession {
public:
    // A history of this many cycles holds about 300 MB, within what a
    // browser gives a page on a tablet; Go at its fastest reaches it in
    // some minutes.
    static constexpr std::int64_t MostHistoryCycles = 5000000;

    explicit PageMarket(std::int64_t mostHistoryCycles = MostHistoryCycles)
        : MarketSession({.MostHistoryCycles = mostHistoryCycles, .DefaultGeneratorOnly = true})
    {
    }

    // Runs up to `cycles` cycles, fewer at the cycle limit or where the
    // census history would outgrow what the page keeps (FullReason says
    // which); returns how many ran.
    int RunCycles(int cycles) { return static_cast<int>(Run(cycles).Ran); }

    // The landscape as 100 x 100 RGBA pixels, row 0 first, in the colours
    // that `colours` gives the affiliations.
    using MapPixels = std::array<std::uint8_t, NumCells * 4>;
    const MapPixels& Pixels(const std::array<Rgb, NumAffiliations>& colours);

private:
    MapPixels Map{};
};
