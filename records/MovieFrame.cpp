// Drawing a movie frame: blocks of colour and a small bitmap font for the
// few characters that the title and the key use.
#include "MovieFrame.h"

#include <string>

namespace {

// Paints a frame into a buffer of one palette index per pixel: the title, then the map, then the
// key below it. DrawMovieFrame works on a Canvas that starts out in the background colour, and
// both text and squares end as calls of Fill, later ones painting over earlier ones. Fill does not
// clip, so a caller must keep its rectangles inside the frame.
constexpr int GlyphWidth = 5;
constexpr int GlyphHeight = 7;

struct Glyph {
    char Character;
    std::array<std::uint8_t, GlyphHeight> Rows;  // the leftmost pixel is bit 4
};

constexpr Glyph Glyphs[] = {
    {'0', {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110}},
    {'1', {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'2', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}},
    {'3', {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110}},
    {'4', {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010}},
    {'5', {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110}},
    {'6', {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110}},
    {'7', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000}},
    {'8', {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110}},
    {'9', {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100}},
    {'C', {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}},
    {'y', {0b00000, 0b00000, 0b10001, 0b10001, 0b01111, 0b00001, 0b01110}},
    {'c', {0b00000, 0b00000, 0b01110, 0b10000, 0b10000, 0b10001, 0b01110}},
    {'l', {0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'e', {0b00000, 0b00000, 0b01110, 0b10001, 0b11111, 0b10000, 0b01110}},
};

class Canvas {
public:
    Canvas() : Frame{std::vector<std::uint8_t>(std::size_t{MovieWidth} * MovieHeight, BackgroundColourIndex)} {}

    void Fill(int left, int top, int width, int height, std::uint8_t colour)
    {
        for (int y = top; y < top + height; ++y)
            std::fill_n(Frame.Pixels.begin() + y * MovieWidth + left, width, colour);
    }

    // `text` in the text colour, each font pixel a square of `scale` pixels;
    // a character the font lacks is left blank.
    void Write(const std::string& text, int left, int top, int scale)
    {
        for (const char c : text) {
            for (const Glyph& glyph : Glyphs) {
                if (glyph.Character != c) continue;
                // Bit 4 is column 0, so the shift is 4 - column: the top row of 'l', 0b01100,
                // paints columns 1 and 2.
                for (int row = 0; row < GlyphHeight; ++row)
                    for (int column = 0; column < GlyphWidth; ++column)
                        if (glyph.Rows[row] >> (GlyphWidth - 1 - column) & 1)
                            Fill(left + column * scale, top + row * scale, scale, scale, TextColourIndex);
            }
            // Moves on for a character without a glyph too, which is how the space in the title
            // comes out as a gap. At scale 2 the step is 6 * 2 = 12 pixels.
            left += (GlyphWidth + 1) * scale;
        }
    }

    static int TextWidth(const std::string& text, int scale)
    {
        // The gap after the last character is not counted, so that centred text sits in the
        // middle: "Cycle 37" at scale 2 is 8 * 6 * 2 - 2 = 94 pixels wide.
        return static_cast<int>(text.size()) * (GlyphWidth + 1) * scale - scale;
    }

    MovieFrame Frame;
};

}  // namespace

MovieFrame DrawMovieFrame(const Grid& landscape, const CountTable& census, int numChurches, std::int64_t cycle)
{
    Canvas canvas;
    const std::string title = "Cycle " + std::to_string(cycle);
    const int titleScale = 2;
    canvas.Write(title, (MovieWidth - Canvas::TextWidth(title, titleScale)) / 2,
                 (MovieTitleHeight - GlyphHeight * titleScale) / 2, titleScale);

    for (int row = 0; row < GridSide; ++row)
        for (int column = 0; column < GridSide; ++column) {
            // A code of no affiliation gives a negative number; it is painted as index 0, since a
            // cast of -1 would give 255, far outside the palette of 16.
            const int affiliation = AffiliationOf(landscape[row * GridSide + column]);
            canvas.Fill(column * MovieCellPitch, MovieTitleHeight + row * MovieCellPitch, MovieCellPitch,
                        MovieCellPitch, static_cast<std::uint8_t>(affiliation < 0 ? 0 : affiliation));
        }

    // Two rows of six: a swatch with an outline (no religion is white) and the count.
    constexpr int EntriesPerRow = 6;
    constexpr int EntryWidth = MovieWidth / EntriesPerRow;
    constexpr int Swatch = 14;
    for (int k = 0; k <= numChurches && k < NumAffiliations; ++k) {
        const int left = (k % EntriesPerRow) * EntryWidth + 6;
        // The key's rows are 48 / 2 = 24 pixels apart; entries 0 to 5 go in the first and 6 to 11
        // in the second.
        const int top = MovieTitleHeight + MovieWidth + 4 + (k / EntriesPerRow) * (MovieKeyHeight / 2);
        canvas.Fill(left, top, Swatch, Swatch, TextColourIndex);
        canvas.Fill(left + 1, top + 1, Swatch - 2, Swatch - 2, static_cast<std::uint8_t>(k));
        // At scale 2 a digit is 7 * 2 = 14 pixels high, the same as the swatch, so both share one
        // top.
        canvas.Write(std::to_string(census[k]), left + Swatch + 6, top, 2);
    }
    // A member of a local variable is not moved by a plain return, which would copy all the
    // pixels.
    return std::move(canvas.Frame);
}
