/*
 * Copies the grid row by row, each row's GridSide characters followed by a newline.
 */
#include "LandscapeText.h"

std::string LandscapeText(const Grid& landscape)
{
    std::string text;
    text.reserve(NumCells + GridSide);
    for (int row = 0; row < GridSide; ++row) {
        text.append(landscape.data() + row * GridSide, GridSide);
        text += '\n';
    }
    return text;
}
