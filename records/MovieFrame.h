// One frame of a movie of a run: the map of a landscape as the map window
// paints it, under a title with its cycle and over a key of each
// affiliation's colour and count. Drawn without a windowing toolkit, in a
// palette of a few colours, so that every front end (the batch program before
// it loads any toolkit, the Python package) draws the same frames.
#pragma once

#include "AffiliationColours.h"
#include "MarketState.h"

#include <array>
#include <cstdint>
#include <vector>

// The palette: the affiliations' colours by affiliation, then the text and the background.
inline constexpr std::uint8_t TextColourIndex = NumAffiliations;
inline constexpr std::uint8_t BackgroundColourIndex = NumAffiliations + 1;
inline constexpr std::array<Rgb, 16> MoviePalette = [] {
    std::array<Rgb, 16> palette{};
    for (int k = 0; k < NumAffiliations; ++k) palette[k] = AffiliationRgb[k];
    palette[BackgroundColourIndex] = {224, 224, 224};
    return palette;
}();

// A person is a square of this many pixels, as in the map's designed layout.
inline constexpr int MovieCellPitch = 6;
inline constexpr int MovieWidth = GridSide * MovieCellPitch;
inline constexpr int MovieTitleHeight = 28;
inline constexpr int MovieKeyHeight = 48;
inline constexpr int MovieHeight = MovieTitleHeight + MovieWidth + MovieKeyHeight;

struct MovieFrame {
    // Palette indices, row by row, MovieWidth x MovieHeight.
    std::vector<std::uint8_t> Pixels;
};

// The frame of `landscape` at `cycle`, with the counts of no religion and of
// churches 1 to `numChurches` in its key.
MovieFrame DrawMovieFrame(const Grid& landscape, const CountTable& census, int numChurches, std::int64_t cycle);

// The pixel (x, y) of the frame at the middle of cell (column, row) of the map.
inline constexpr int MovieCellX(int column)
{
    return column * MovieCellPitch + MovieCellPitch / 2;
}
inline constexpr int MovieCellY(int row)
{
    return MovieTitleHeight + row * MovieCellPitch + MovieCellPitch / 2;
}
