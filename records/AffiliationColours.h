// The colour in which every front end shows each affiliation (the map, the
// key, the charts, pictures and movies), as plain red, green and blue values
// so that programs without a windowing toolkit draw with the same table.
#pragma once

#include "MarketState.h"

#include <array>
#include <cstdint>

struct Rgb {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;

    bool operator==(const Rgb&) const = default;
};

// Indexed by affiliation: white for no religion, then churches 1 to 11.
inline constexpr std::array<Rgb, NumAffiliations> AffiliationRgb = {{
    {255, 255, 255},
    {0, 0, 255},
    {0, 128, 0},
    {255, 0, 0},
    {255, 255, 0},
    {0, 255, 255},
    {0, 255, 0},
    {255, 0, 255},
    {128, 0, 0},
    {128, 0, 128},
    {0, 128, 128},
    {0, 0, 128},
}};

// The charts' line of no religion: grey, since white would not show on a chart.
inline constexpr Rgb NoReligionLineRgb{128, 128, 128};

// The colour of a Landscape code. A byte that is no code (the landscape
// before the first set-up) shows as no religion.
inline const Rgb& CodeRgb(char code)
{
    const int affiliation = AffiliationOf(code);
    return AffiliationRgb[affiliation < 0 ? 0 : affiliation];
}
