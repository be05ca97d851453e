// The GIF format's blocks and its variable-length LZW compression.
#include "GifFile.h"

#include <vector>

namespace {

constexpr int MinCodeSize = 4;  // 16 colours
constexpr int MaxCodes = 4096;  // codes are at most 12 bits

void AppendWord(std::string& out, int value)
{
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

// Codes packed least significant bit first, cut into sub-blocks of at most 255 bytes.
class CodeWriter {
public:
    void Write(int code, int size)
    {
        Bits |= static_cast<std::uint32_t>(code) << BitCount;
        BitCount += size;
        while (BitCount >= 8) {
            Bytes += static_cast<char>(Bits & 0xff);
            Bits >>= 8;
            BitCount -= 8;
        }
    }

    void FinishInto(std::string& out)
    {
        if (BitCount > 0) Bytes += static_cast<char>(Bits & 0xff);
        for (std::size_t at = 0; at < Bytes.size(); at += 255) {
            const std::size_t size = std::min<std::size_t>(255, Bytes.size() - at);
            out += static_cast<char>(size);
            out.append(Bytes, at, size);
        }
        out += '\0';
    }

private:
    std::string Bytes;
    std::uint32_t Bits = 0;
    int BitCount = 0;
};

void Compress(std::span<const std::uint8_t> pixels, std::string& out)
{
    constexpr int Clear = 1 << MinCodeSize;
    constexpr int EndOfData = Clear + 1;
    // The code of each string followed by each colour; 0 where none is assigned yet.
    std::vector<std::uint16_t> next(std::size_t{MaxCodes} << MinCodeSize);
    int nextCode = EndOfData + 1;
    int codeSize = MinCodeSize + 1;
    CodeWriter writer;
    writer.Write(Clear, codeSize);
    int current = pixels.empty() ? -1 : pixels[0];
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        const std::size_t slot = (std::size_t(current) << MinCodeSize) | pixels[i];
        if (next[slot] != 0) {
            current = next[slot];
            continue;
        }
        writer.Write(current, codeSize);
        // A reader adds each code one code later than the writer, so it widens
        // its codes when its next code reaches the power of two; the writer
        // when its last added code does.
        next[slot] = static_cast<std::uint16_t>(nextCode);
        if (nextCode >= (1 << codeSize) && codeSize < 12) ++codeSize;
        if (++nextCode == MaxCodes) {
            writer.Write(Clear, codeSize);
            std::fill(next.begin(), next.end(), 0);
            nextCode = EndOfData + 1;
            codeSize = MinCodeSize + 1;
        }
        current = pixels[i];
    }
    if (current >= 0) {
        writer.Write(current, codeSize);
        // The reader adds a code for this last one before it reads the end.
        if (nextCode == (1 << codeSize) && codeSize < 12) ++codeSize;
    }
    writer.Write(EndOfData, codeSize);
    writer.FinishInto(out);
}

}  // namespace

GifFile::GifFile(int width, int height, const std::array<Rgb, 16>& palette, int delay)
    : Width(width), Height(height), Palette(palette), Delay(delay)
{
}

std::string GifFile::Start() const
{
    std::string out = "GIF89a";
    AppendWord(out, Width);
    AppendWord(out, Height);
    // A global palette of 2^(3 + 1) colours, 8 bits a primary.
    out += static_cast<char>(0x80 | 0x70 | (MinCodeSize - 1));
    out += '\0';  // background colour
    out += '\0';  // no aspect ratio
    for (const Rgb& colour : Palette) {
        out += static_cast<char>(colour.Red);
        out += static_cast<char>(colour.Green);
        out += static_cast<char>(colour.Blue);
    }
    // Repeat forever.
    out += "\x21\xff\x0bNETSCAPE2.0\x03\x01";
    AppendWord(out, 0);
    out += '\0';
    return out;
}

std::string GifFile::Frame(std::span<const std::uint8_t> pixels) const
{
    std::string out;
    // The frame's delay; it stays in place under the next one.
    out += "\x21\xf9\x04\x04";
    AppendWord(out, Delay);
    out += '\0';
    out += '\0';
    // The whole picture, without a palette of its own.
    out += '\x2c';
    AppendWord(out, 0);
    AppendWord(out, 0);
    AppendWord(out, Width);
    AppendWord(out, Height);
    out += '\0';
    out += static_cast<char>(MinCodeSize);
    Compress(pixels, out);
    return out;
}
