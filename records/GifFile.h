// An animated GIF file written a frame at a time: a palette of up to 16
// colours, every frame the whole picture, shown in a loop.
#pragma once

#include "AffiliationColours.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

class GifFile {
public:
    // `delay` in hundredths of a second per frame.
    GifFile(int width, int height, const std::array<Rgb, 16>& palette, int delay);

    // The bytes that open the file: the header, the palette and the loop.
    std::string Start() const;
    // The bytes of one frame of width x height palette indices, each below 16.
    std::string Frame(std::span<const std::uint8_t> pixels) const;
    // The byte that ends the file.
    static std::string End() { return ";"; }

private:
    int Width;
    int Height;
    std::array<Rgb, 16> Palette;
    int Delay;
};
