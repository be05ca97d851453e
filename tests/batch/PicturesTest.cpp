// The pictures of a single run: what the painter is given, the files written
// whole or not at all, and a program without a painter refusing them.
#include "TestSupport.h"

#include "MarketState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>

namespace {

// A painter that keeps what it is asked to draw and answers with a text.
class RecordingPictures : public RunPictures {
public:
    // Keeps only the latest call. The answer differs with svg, so a test can tell from the written
    // file which format was asked for.
    std::string Chart(const std::vector<CountTable>& counts, std::int64_t firstCycle, int numChurches,
                      const std::string& title, bool svg) override
    {
        // A copy, because the reference need not outlive the call and the tests look at the counts
        // after the program has returned.
        ChartCounts = counts;
        FirstCycle = firstCycle;
        Churches = numChurches;
        Title = title;
        return svg ? "svg chart" : "png chart";
    }

    std::string Map(const Grid& landscape) override
    {
        MapLandscape = landscape;
        return "png map";
    }

    std::vector<CountTable> ChartCounts;
    // The -1 here and in Churches means that Chart was never called; no real run gives either
    // value.
    std::int64_t FirstCycle = -1;
    int Churches = -1;
    std::string Title;
    // Empty until Map is called, which tells a map never asked for from one of an empty landscape.
    std::optional<Grid> MapLandscape;
};

// Runs the program inside the test process, so that a painter can be handed to it and inspected
// afterwards. A null painter stands for a build that draws no pictures.
ProgramResult RunWithPainter(RunPictures* pictures, const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    ProgramResult result;
    result.Status = RunBatchProgram(arguments, {.Seed = 1000, .Jobs = 2}, {out, err}, pictures);
    result.Out = out.str();
    result.Err = err.str();
    return result;
}

// The width and height in the header of a PNG file's contents.
std::pair<int, int> PngSize(const std::string& png)
{
    const auto number = [&](std::size_t at) {
        int value = 0;
        // The bytes come highest first: 0, 0, 3, 192 give 3 * 256 + 192 = 960. Without the cast a
        // byte above 127 could count as negative. On a file cut short, at() throws instead of
        // reading past the end.
        for (std::size_t i = at; i < at + 4; ++i) value = value * 256 + static_cast<unsigned char>(png.at(i));
        return value;
    };
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The signature takes 8 bytes, then the first chunk's length and type 4 each, so the width
    // starts at byte 16 and the height at byte 20.
    return {number(16), number(20)};
}

TEST(Pictures, PainterGetsEveryCycleAndTheFinalLandscape)
{
    const ScratchDirectory directory;
    RecordingPictures painter;
    // Every cycle is drawn, whatever --every records in the CSV.
    const ProgramResult result =
        RunWithPainter(&painter, {"--large", "1", "--small", "4", "--cycles", "12", "--every", "5", "--seed", "77",
                                  "--kindlewick", "--plot", directory.File("c.SVG"), "--map", directory.File("m.png")});
    ASSERT_EQ(result.Status, 0) << result.Err;

    // The same market is run here directly, with the options given above, to have counts and a
    // landscape that do not come from the batch program.
    MarketState market;
    DescribeWithBatchDefaults(market, 1, 4);
    market.KindlewickOn = true;
    market.SetUpFromSeed(77);
    // The census before the first cycle is drawn too, so 12 cycles make 13 tables.
    std::vector<CountTable> expected{market.Census};
    for (int cycle = 0; cycle < 12; ++cycle) {
        market.RunCycle();
        expected.push_back(market.Census);
    }
    EXPECT_EQ(painter.ChartCounts, expected);
    EXPECT_EQ(painter.FirstCycle, 0);
    // One large and four small.
    EXPECT_EQ(painter.Churches, 5);
    EXPECT_EQ(painter.Title, "Cycle 12   Seed 77");
    // Stops here if no map was drawn, since the next line dereferences the optional.
    ASSERT_TRUE(painter.MapLandscape);
    EXPECT_TRUE(*painter.MapLandscape == market.Landscape);
    // The capital extension must still choose SVG.
    EXPECT_EQ(ReadFile(directory.File("c.SVG")), "svg chart");
    EXPECT_EQ(ReadFile(directory.File("m.png")), "png map");
    // Without --out no CSV file or .json record appears beside the pictures.
    EXPECT_EQ(directory.Listing(), (std::vector<std::string>{"c.SVG", "m.png"}));
}

// A run continued from a saved state is drawn at the cycles its rows give,
// and titled with its last one and its seed column.
TEST(Pictures, ContinuedRunIsDrawnAtTheCyclesOfItsRows)
{
    const ScratchDirectory directory;
    RecordingPictures painter;
    const std::string state = directory.File("at7.state");
    // This run asks for no picture, so whatever the painter holds later comes from the continued
    // run alone.
    ASSERT_EQ(RunWithPainter(&painter, {"--small", "2", "--cycles", "7", "--kindlewick", "--save-state", state, "--out",
                                        directory.File("first.csv")})
                  .Status,
              0);
    const ProgramResult result = RunWithPainter(&painter, {"--start", state, "--cycles", "4", "--plot",
                                                           directory.File("c.png"), "--out", directory.File("o.csv")});
    ASSERT_EQ(result.Status, 0) << result.Err;

    const std::vector<std::string> rows = Lines(ReadFile(directory.File("o.csv")));
    const std::vector<std::string> header = Fields(rows.front());
    // Finds the field by its header name, so the test does not depend on the order of the columns.
    // The name must be one in the header.
    const auto column = [&](const std::string& row, const std::string& name) {
        return Fields(row)[static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin())];
    };
    EXPECT_EQ(painter.FirstCycle, std::stoll(column(rows[1], "cycle")));
    // The fixed number catches what the line above cannot: rows and chart both starting again from
    // 0.
    EXPECT_EQ(painter.FirstCycle, 7);
    // One table for each row, the header left out: cycles 7 to 11, five in all.
    EXPECT_EQ(painter.ChartCounts.size(), rows.size() - 1);
    EXPECT_EQ(painter.Title, "Cycle " + column(rows.back(), "cycle") + "   Seed " + column(rows.back(), "seed"));
}

TEST(Pictures, WithoutPainterTheyAreRefusedBeforeAnything)
{
    const ScratchDirectory directory;
    for (const std::string option : {"--plot", "--map"}) {
        SCOPED_TRACE(option);
        const ProgramResult result = RunWithPainter(
            nullptr, {"--small", "1", option, directory.File("p.png"), "--out", directory.File("out.csv")});
        EXPECT_EQ(result.Status, 2);
        EXPECT_EQ(result.Err, "steeplewood-batch: --plot and --map are not available: this build draws no pictures "
                              "(built without Qt)\n");
        // Checked within the loop: both options share the directory, which must still be empty
        // when the second is tried.
        EXPECT_TRUE(directory.Listing().empty());
    }
}

TEST(Pictures, UnwritablePictureStopsTheProgramBeforeAnyRun)
{
    const ScratchDirectory directory;
    RecordingPictures painter;
    // The folder "missing" is never made, so the picture cannot be created there.
    const std::string plot = directory.File("missing/c.png");
    const ProgramResult result =
        RunWithPainter(&painter, {"--small", "1", "--plot", plot, "--out", directory.File("out.csv")});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, "steeplewood-batch: cannot write " + plot + ": No such file or directory\n");
    // Still the initial value, so the failure came before the painter was asked for a chart.
    EXPECT_EQ(painter.Churches, -1);
    EXPECT_TRUE(directory.Listing().empty());
}

// The built program draws with Qt when it was built with it, and says otherwise.
TEST(Pictures, ExecutableDrawsThePicturesOrRefusesThem)
{
    const ScratchDirectory directory;
    const ProgramResult result =
        RunExecutable({"--large", "2", "--small", "3", "--cycles", "5", "--seed", "3", "--plot",
                       directory.File("c.png"), "--map", directory.File("m.png"), "--out", directory.File("o.csv")});
    // A build without Qt takes this branch and must refuse the same command line, leaving no CSV
    // either.
    if (!BATCH_DRAWS_PICTURES) {
        EXPECT_EQ(result.Status, 2);
        EXPECT_NE(result.Err.find("built without Qt"), std::string::npos) << result.Err;
        EXPECT_TRUE(directory.Listing().empty());
        return;
    }
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Err, "");  // no notes of Qt's on the program's standard error
    EXPECT_EQ(PngSize(ReadFile(directory.File("c.png"))), std::make_pair(960, 600));
    EXPECT_EQ(PngSize(ReadFile(directory.File("m.png"))), std::make_pair(600, 600));  // 6 pixels per person

    // A run of its own because the format follows from the file's extension and the run above drew
    // its chart as PNG.
    const ProgramResult svg =
        RunExecutable({"--small", "1", "--cycles", "2", "--plot", directory.File("c.svg"), "--quiet"});
    ASSERT_EQ(svg.Status, 0) << svg.Err;
    const std::string text = ReadFile(directory.File("c.svg"));
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the XML declaration.
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("</svg>"), std::string::npos);
    // Covers both runs: the second has no --out and adds only c.svg.
    EXPECT_EQ(directory.Listing(), (std::vector<std::string>{"c.png", "c.svg", "m.png", "o.csv", "o.csv.json"}));
}

// Without its pictures module the program still runs, and refuses pictures
// before the run with one line.
TEST(Pictures, ExecutableWithoutItsModuleRefusesPicturesBeforeTheRun)
{
    if (!BATCH_DRAWS_PICTURES) GTEST_SKIP() << "this build draws no pictures";
    const ScratchDirectory directory;
    // The copy sits in a folder without the module. The && lets the second command run only if the
    // first succeeded, so the status and the error checked below belong to the run with --map.
    const ProgramResult result = RunShellScript(
        directory, "cp $B alone; ./alone --small 1 --cycles 2 --quiet --out o.csv && ./alone --small 1 --cycles "
                   "100000 --map m.png --out o.csv");
    const std::string folder = directory.Path().string();
    // Status 1, where a build without a painter gives 2: here the option is known, but its module
    // cannot be found.
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, "steeplewood-batch: --plot and --map cannot be drawn: steeplewood-pictures.so is missing "
                          "from " +
                              folder + " and " + folder + "/" + MODULE_FOLDER_FROM_PROGRAM + "\n");
    // The CSV and its record are from the first run; the refused one adds neither m.png nor a
    // temporary file.
    EXPECT_EQ(directory.Listing(), (std::vector<std::string>{"alone", "o.csv", "o.csv.json"}));
}

}  // namespace
