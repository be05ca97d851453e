// Movies of a run: the GIF's frames decoded by a reader of its own and
// compared with the landscapes of the same run, the compression at its
// limits, the video module loaded for videos alone, and the refusals.
#include "TestSupport.h"

#include "GifFile.h"
#include "MovieFile.h"
#include "MovieFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// The frames of an animated GIF as this project writes it (a global palette,
// whole frames), decoded independently of the writer.
struct DecodedGif {
    int Width = 0;
    int Height = 0;
    std::vector<Rgb> Palette;
    // One palette index per pixel, row by row from the top left.
    std::vector<std::vector<std::uint8_t>> Frames;
    // In hundredths of a second, the GIF format's unit, one for each graphic control block.
    std::vector<int> Delays;
};

// Turns the codes of one image back into palette indices. It rebuilds the writer's code table as
// it reads, so an entry added too early or too late would spoil everything after it. Data without
// an end code, or with a code that the table cannot explain yet, throws.
std::vector<std::uint8_t> DecodeLzw(const std::string& data, int minCodeSize)
{
    // The codes below this stand for single colours, this one clears the table and the next ends
    // the data. With a minimum size of 4, colours are 0 to 15, clear is 16, end is 17, and new
    // entries start at 18 with codes of 5 bits.
    const int clear = 1 << minCodeSize;
    std::vector<std::vector<std::uint8_t>> table;
    const auto reset = [&] {
        // The two extra entries stay empty. They hold the places of the clear and end codes, so
        // that an entry's index is its code.
        table.assign(static_cast<std::size_t>(clear + 2), {});
        for (int c = 0; c < clear; ++c) table[static_cast<std::size_t>(c)] = {static_cast<std::uint8_t>(c)};
    };
    reset();
    int codeSize = minCodeSize + 1;
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> previous;
    std::size_t bit = 0;
    for (;;) {
        // Checked before the bits are read, so a cut-off image never reads beyond its data.
        if (bit + static_cast<std::size_t>(codeSize) > data.size() * 8) throw std::runtime_error("no end code");
        int code = 0;
        // Codes are packed from the lowest bit of each byte upwards and may run across bytes.
        for (int i = 0; i < codeSize; ++i, ++bit)
            code |= ((static_cast<unsigned char>(data[bit / 8]) >> (bit % 8)) & 1) << i;
        if (code == clear) {
            reset();
            codeSize = minCodeSize + 1;
            // The first code after a clear has nothing before it to extend, so it adds no entry.
            previous.clear();
            continue;
        }
        if (code == clear + 1) return out;
        std::vector<std::uint8_t> entry;
        // A code may name the entry that is only about to be added, which is the previous string
        // and its own first colour. For pixels 5 5 5 the codes are 5 and 18: at 18 the table has
        // 18 entries, so the entry is made from {5} as {5, 5}, and the step below then stores it
        // as number 18.
        if (code < static_cast<int>(table.size()))
            entry = table[static_cast<std::size_t>(code)];
        else if (code == static_cast<int>(table.size()) && !previous.empty())
            (entry = previous).push_back(previous.front());
        else
            throw std::runtime_error("code out of the table");
        out.insert(out.end(), entry.begin(), entry.end());
        // Codes have at most 12 bits, so the table stops at 4096 entries and stays as it is until
        // a clear. Before that, the width grows as soon as the table fills it: with the 32nd
        // entry, the next code has 6 bits instead of 5.
        if (!previous.empty() && table.size() < 4096) {
            previous.push_back(entry.front());
            table.push_back(previous);
            if (table.size() == (std::size_t{1} << codeSize) && codeSize < 12) ++codeSize;
        }
        previous = entry;
    }
}

// Walks through the file block by block until the trailer, with `at` as the position shared by the
// small readers below. A wrong header or descriptor is reported as a failed expectation and
// reading goes on; a file that ends too early throws.
DecodedGif DecodeGif(const std::string& file)
{
    DecodedGif gif;
    std::size_t at = 0;
    const auto byte = [&] { return static_cast<unsigned char>(file.at(at++)); };
    const auto word = [&] {
        // The low byte comes first in the file. It is read in a statement of its own because C++
        // does not fix the order in which the two sides of | are evaluated.
        const int low = byte();
        return low | byte() << 8;
    };
    // Joins a chain of blocks, each a size byte and that many bytes, up to the block of size 0.
    const auto subBlocks = [&] {
        std::string data;
        for (int size = byte(); size != 0; size = byte()) {
            data += file.substr(at, static_cast<std::size_t>(size));
            at += static_cast<std::size_t>(size);
        }
        return data;
    };
    EXPECT_EQ(file.substr(0, 6), "GIF89a");
    at = 6;
    gif.Width = word();
    gif.Height = word();
    const int flags = byte();
    // Skips the background colour and the pixel aspect ratio.
    at += 2;
    EXPECT_TRUE(flags & 0x80) << "a global palette";
    // The low three bits give the palette's size as a power of two: 3 means 2 << 3 = 16 colours.
    for (int i = 0; i < 2 << (flags & 7); ++i) {
        const std::uint8_t r = byte(), g = byte(), b = byte();
        gif.Palette.push_back({r, g, b});
    }
    for (;;) {
        const int block = byte();
        if (block == 0x3b) return gif;
        // Extensions are read to their end whatever they hold, but only the graphic control block,
        // f9, is used. Its delay follows one byte of flags, low byte first.
        if (block == 0x21) {
            const int label = byte();
            const std::string data = subBlocks();
            if (label == 0xf9) gif.Delays.push_back(static_cast<unsigned char>(data[1]) | data[2] << 8);
            continue;
        }
        EXPECT_EQ(block, 0x2c);
        EXPECT_EQ(word(), 0);
        EXPECT_EQ(word(), 0);
        EXPECT_EQ(word(), gif.Width);
        EXPECT_EQ(word(), gif.Height);
        EXPECT_EQ(byte(), 0) << "no palette of the frame's own, not interlaced";
        // Read before the call below, as it stands before the data in the file and the order of a
        // call's arguments is not fixed.
        const int minCodeSize = byte();
        gif.Frames.push_back(DecodeLzw(subBlocks(), minCodeSize));
    }
}

// The landscape and counts at each cycle that a run records.
struct Shown {
    std::int64_t Cycle;
    Grid Landscape;
    CountTable Census;
};

// Makes the movie with the program and runs the same market by hand from the same seed, then
// compares them frame by frame.
TEST(Movie, GifFramesAreTheLandscapesOfTheRecordedCycles)
{
    const ScratchDirectory directory;
    // The ending in capitals must be taken as GIF too.
    const std::string movie = directory.File("run.GIF");
    const ProgramResult result = RunInProcess({"--large", "1", "--small", "4", "--cycles", "12", "--every", "5",
                                               "--seed", "77", "--kindlewick", "--movie", movie, "--quiet"});
    ASSERT_EQ(result.Status, 0) << result.Err;

    MarketState market;
    DescribeWithBatchDefaults(market, 1, 4);
    market.KindlewickOn = true;
    market.SetUpFromSeed(77);
    std::vector<Shown> expected{{0, market.Landscape, market.Census}};
    for (int cycle = 1; cycle <= 12; ++cycle) {
        market.RunCycle();
        // Every fifth cycle and the last: with the start, the frames show cycles 0, 5, 10 and 12.
        if (cycle % 5 == 0 || cycle == 12) expected.push_back({cycle, market.Landscape, market.Census});
    }

    const DecodedGif gif = DecodeGif(ReadFile(movie));
    EXPECT_EQ(gif.Width, MovieWidth);
    EXPECT_EQ(gif.Height, MovieHeight);
    ASSERT_EQ(gif.Frames.size(), expected.size());
    EXPECT_EQ(gif.Delays, std::vector<int>(expected.size(), 100 / MovieFramesPerSecond));
    for (std::size_t f = 0; f < expected.size(); ++f) {
        SCOPED_TRACE("frame of cycle " + std::to_string(expected[f].Cycle));
        const std::vector<std::uint8_t>& pixels = gif.Frames[f];
        ASSERT_EQ(pixels.size(), std::size_t{MovieWidth} * MovieHeight);
        // Counted and checked once per frame, so that a wrong frame gives one failure and not
        // thousands.
        int wrongCells = 0;
        for (int row = 0; row < GridSide; ++row)
            for (int column = 0; column < GridSide; ++column) {
                // Looks at one pixel of each cell and goes through the palette read from the file,
                // so the colour itself is compared and not just its index.
                const Rgb& shown = gif.Palette.at(pixels[MovieCellY(row) * MovieWidth + MovieCellX(column)]);
                wrongCells += !(shown == CodeRgb(expected[f].Landscape[row * GridSide + column]));
            }
        EXPECT_EQ(wrongCells, 0);
        // The title and the key drawn as well, pixel for pixel.
        EXPECT_TRUE(pixels == DrawMovieFrame(expected[f].Landscape, expected[f].Census, 5, expected[f].Cycle).Pixels);
    }
    // The frames differ where the cycle and the counts do.
    EXPECT_NE(gif.Frames.front(), gif.Frames.back());
}

// The compression at its limits: one long run of a colour, noise that fills
// the code table many times over, and 15 colours that end it just as the
// codes widen.
TEST(Movie, GifCompressionRoundTrips)
{
    // A fixed seed gives the same noise in every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::uint8_t> noise(std::size_t{MovieWidth} * MovieHeight);
    for (auto& pixel : noise) pixel = static_cast<std::uint8_t>(random() % 16);
    std::vector<std::uint8_t> stripes(noise.size());
    // Runs of 4099 pixels in the colours 0, 1 and 2 by turns: pixel 4098 is still 0, pixel 4099 is
    // 1, and pixel 12297 is 0 again.
    for (std::size_t i = 0; i < stripes.size(); ++i) stripes[i] = static_cast<std::uint8_t>(i / 4099 % 3);
    // In the last frame no colour repeats. With a minimum code size of 4 the decoder's table
    // starts at 18 entries and the colours after the first add 14, which makes 32, so the end code
    // must already be 6 bits wide.
    const std::vector<std::vector<std::uint8_t>> frames = {std::vector<std::uint8_t>(noise.size(), 5),
                                                           noise,
                                                           stripes,
                                                           {9},
                                                           {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}};
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.size());
        // The tiny frames become a single row, 1 or 15 pixels wide; the others have the movie's
        // own width.
        const int width = frame.size() < 100 ? static_cast<int>(frame.size()) : MovieWidth;
        const GifFile gif(width, static_cast<int>(frame.size()) / width, MoviePalette, 10);
        const DecodedGif decoded = DecodeGif(gif.Start() + gif.Frame(frame) + GifFile::End());
        ASSERT_EQ(decoded.Frames.size(), 1u);
        EXPECT_TRUE(decoded.Frames[0] == frame);
        // Only as many colours as MoviePalette has are compared, because a GIF's palette is a
        // power of two long and may be padded.
        EXPECT_TRUE(std::equal(MoviePalette.begin(), MoviePalette.end(), decoded.Palette.begin()));
    }
}

// A program whose video module is missing or cannot be loaded refuses
// videos before the run, saying what to install, and still writes GIF.
TEST(Movie, ExecutableWithoutItsVideoModuleRefusesVideosOnly)
{
    if (!VideosAvailable()) GTEST_SKIP() << "this build has no FFmpeg libraries";
    for (const bool brokenModule : {false, true}) {
        SCOPED_TRACE(brokenModule ? "a broken module" : "no module");
        const ScratchDirectory directory;
        const std::string folder = directory.Path().string();
        // The copy runs from a folder that has no module or only a text file in its place. The &&
        // lets the MP4 run start only when the GIF run has succeeded, so the script's status is
        // that of the refusal.
        const ProgramResult result = RunShellScript(
            directory, std::string("cp $B alone && ") + (brokenModule ? "echo text >steeplewood-video.so && " : "") +
                           "./alone --small 1 --cycles 2 --quiet --movie run.gif --out o.csv && "
                           "./alone --small 1 --cycles 2 --quiet --movie run.mp4 --out o.csv");
        EXPECT_EQ(result.Status, 2);
        const std::string start = "steeplewood-batch: --movie \"run.mp4\": MP4 and WebM movies are not available: ";
        const std::string reason = brokenModule ? folder + "/steeplewood-video.so: "
                                                : "steeplewood-video.so is missing from " + folder + " and " + folder +
                                                      "/" + MODULE_FOLDER_FROM_PROGRAM;
        const std::string end = " (they need FFmpeg's libraries: apt-get install " FFMPEG_PACKAGES
                                "); allowed: a file name ending in .gif\n";
        // Only the start and the end are compared, since the dynamic loader's own words stand
        // between them when the module is broken.
        EXPECT_EQ(result.Err.rfind(start + reason, 0), 0u) << result.Err;
        EXPECT_TRUE(result.Err.ends_with(end)) << result.Err;
        EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1) << result.Err;
        EXPECT_EQ(ReadFile(directory.File("run.gif")).substr(0, 6), "GIF89a");
        // The first run's files; a run.mp4 among them would mean that the refused run had begun to
        // write.
        std::vector<std::string> files = {"alone", "o.csv", "o.csv.json", "run.gif"};
        if (brokenModule) files.push_back("steeplewood-video.so");
        EXPECT_EQ(directory.Listing(), files);
    }
}

// FFmpeg's libraries are loaded for a video alone: the dynamic loader's log
// of every library the program loads, at its start and later, names them
// only then.
TEST(Movie, ExecutableLoadsFfmpegForVideosAlone)
{
    const ScratchDirectory directory;
    for (const std::string movie : {"", "--movie run.gif", "--movie run.mp4"}) {
        SCOPED_TRACE(movie);
        const bool video = movie.ends_with(".mp4");
        if (video && !VideosAvailable()) continue;
        // With LD_DEBUG=files the GNU loader logs to standard error, which is where the checks
        // below look.
        const ProgramResult result =
            RunShellScript(directory, "LD_DEBUG=files $B --small 1 --cycles 2 --quiet --out o.csv " + movie);
        ASSERT_EQ(result.Status, 0) << result.Err;
        // Without this, an empty log would pass as proof that FFmpeg was not loaded.
        EXPECT_NE(result.Err.find("file=libc.so"), std::string::npos) << "the log names what is loaded";
        const bool ffmpegLoaded = result.Err.find("file=libavcodec") != std::string::npos ||
                                  result.Err.find("file=libavformat") != std::string::npos ||
                                  result.Err.find("file=libswscale") != std::string::npos;
        EXPECT_EQ(ffmpegLoaded, video);
    }
}

TEST(Movie, RefusalsLeaveNothingWritten)
{
    const ScratchDirectory directory;
    const std::string videos = VideosAvailable() ? ".gif, .mp4 or .webm" : ".gif";
    struct Case {
        std::vector<std::string> Arguments;
        int Status;
        std::string Err;
    };
    const std::string avi = directory.File("run.avi");
    const std::string gif = directory.File("run.gif");
    const std::string missing = directory.File("missing/run.gif");
    // The missing folder gives status 1, a failure to write; the other cases are faults of the
    // command line and give 2.
    const std::vector<Case> cases = {
        {{"--movie", avi},
         2,
         "--movie \"" + avi + "\": unknown movie format; allowed: a file name ending in " + videos},
        {{"--movie", gif, "--replicates", "2"},
         2,
         "--movie \"" + gif +
             "\": the sweep has 2 runs; allowed: a single run: a sweep of one, or one chosen with --run"},
        {{"--movie", missing}, 1, "cannot write " + missing + ": No such file or directory"},
        {{"--movie", gif, "--landscape", gif},
         2,
         "--movie \"" + gif + "\": the same file as --landscape \"" + gif +
             "\"; allowed: a file that no other output writes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Err);
        std::vector<std::string> arguments = {
            "--small", "1", "--cycles", "3", "--quiet", "--out", directory.File("o.csv")};
        arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
        const ProgramResult result = RunInProcess(arguments);
        EXPECT_EQ(result.Status, c.Status);
        EXPECT_EQ(result.Err, "steeplewood-batch: " + c.Err + "\n");
        // The directory is shared by all the cases and checked after each, so not even the CSV
        // that every command line names may be left behind.
        EXPECT_TRUE(directory.Listing().empty());
    }
}

}  // namespace
