// The page's map pixels.
#include "PageMarket.h"

// Refills the one Map at each call, so the returned reference shows the latest colours only.
const PageMarket::MapPixels& PageMarket::Pixels(const std::array<Rgb, NumAffiliations>& colours)
{
    for (int cell = 0; cell < NumCells; ++cell) {
        const Rgb& colour = CodeRgb(Market().Landscape[cell], colours);
        // Four bytes a cell: cell 101 starts at byte 404.
        std::uint8_t* pixel = &Map[static_cast<std::size_t>(cell) * 4];
        pixel[0] = colour.Red;
        pixel[1] = colour.Green;
        pixel[2] = colour.Blue;
        pixel[3] = 255;
    }
    return Map;
}
