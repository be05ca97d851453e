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

// A second table for colour-blind eyes, white for no religion as in the
// first: any two of its colours differ by a CIEDE2000 difference of at least
// 15 in normal sight and in simulated protanopia, deuteranopia and
// tritanopia (the first table's green and red differ by 7.7 in protanopia).
inline constexpr std::array<Rgb, NumAffiliations> ColourBlindRgb = {{
    {255, 255, 255},
    {34, 17, 238},
    {136, 170, 34},
    {153, 85, 17},
    {187, 238, 17},
    {51, 221, 255},
    {255, 221, 187},
    {204, 136, 170},
    {68, 51, 0},
    {136, 119, 221},
    {17, 119, 102},
    {51, 51, 85},
}};

// Its chart line of no religion: black, which no church's colour comes near.
inline constexpr Rgb ColourBlindNoReligionLineRgb{0, 0, 0};

// The tables a person may choose from, the first the one every program starts with.
struct Palette {
    const char* Name;
    const std::array<Rgb, NumAffiliations>& Colours;
    Rgb NoReligionLine;
};
inline constexpr std::array<Palette, 2> Palettes = {{
    {"Standard", AffiliationRgb, NoReligionLineRgb},
    {"Colour-blind safe", ColourBlindRgb, ColourBlindNoReligionLineRgb},
}};

// The colour of a Landscape code in `colours`. A byte that is no code (the
// landscape before the first set-up) shows as no religion.
inline const Rgb& CodeRgb(char code, const std::array<Rgb, NumAffiliations>& colours = AffiliationRgb)
{
    const int affiliation = AffiliationOf(code);
    return colours[affiliation < 0 ? 0 : affiliation];
}
