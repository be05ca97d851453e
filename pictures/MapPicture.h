// The map of a landscape as the landscape view paints it: one square per
// person in the colour of its affiliation, with no line between squares.
#pragma once

#include "MarketState.h"

#include <QByteArray>
#include <QImage>

// The cell size of the map's designed layout, and its grid lines.
inline constexpr int DesignedCellSize = 5;
inline constexpr int GridLineWidth = 1;

// The map's pixels each way: 100 cells and their lines, plus one spare pixel.
inline constexpr int MapExtent(int cellSize)
{
    return GridSide * (cellSize + GridLineWidth) + 1;
}

// Fills `block` of `canvas` with `colour`; what lies outside the canvas is cut off.
void FillBlock(QImage& canvas, const QRect& block, QRgb colour);

// Paints the person of colour code `code` in cell (column, row), whose
// rectangle is `cell`: the cell and the grid lines to its right and below,
// and in the last column and row also the map's spare pixel at the far edge.
void PaintPerson(QImage& canvas, char code, int column, int row, const QRect& cell);

// The whole map of `landscape` with cells of `cellSize` pixels, without the
// spare pixel: each person is a square of cellSize + 1 pixels.
QImage MapPicture(const Grid& landscape, int cellSize);

// `image` as the contents of a PNG file.
QByteArray PngFile(const QImage& image);
