// Small helpers for building markets by hand in the model tests.
#pragma once

#include "MarketState.h"

#include <string_view>

// A cell far from the grid's edges, for fixtures built around one person.
inline constexpr int MidRow = 50;
inline constexpr int MidColumn = 50;

struct LandscapeParams {
    int Large;
    int Small;
    int Ratio;
    int PctNonRelig;
};

// The landscape dialog's first bar settings, with the given churches.
inline void Describe(MarketState& m, LandscapeParams p)
{
    m.NumLgRels = p.Large;
    m.NumSmRels = p.Small;
    m.SizeRatio = p.Ratio;
    m.PctNonRelig = p.PctNonRelig;
    m.LgRelAttract = 3;
    m.SmRelAttract = 5;
    m.SecRate = 1;
    m.PlausRate = 1;
    m.LgRelInvest = m.SmRelInvest = m.NORelInvest = 5;
}

// The counts the landscape really holds.
inline CountTable Recount(const MarketState& m)
{
    CountTable counts{};
    for (char code : m.Landscape) ++counts[AffiliationOf(code)];
    return counts;
}

inline char& Cell(MarketState& m, int row, int column)
{
    return m.Landscape[row * GridSide + column];
}

// Sets the eight cells around (row, column), in the order NW, N, NE, W, E, SW, S, SE.
inline void SetNeighbours(MarketState& m, int row, int column, std::string_view codes)
{
    static constexpr int Offsets[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    for (int slot = 0; slot < 8; ++slot)
        Cell(m, (row + Offsets[slot][0] + GridSide) % GridSide, (column + Offsets[slot][1] + GridSide) % GridSide) =
            codes[slot];
}
