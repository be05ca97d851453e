// Design files: the points of a file run as the same points swept, the forms
// that other programs write are read, and every bad header, value or row is
// refused before anything runs.
#include "Design.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The temporary stream is closed at the end of the statement, so the file is complete before a
// program run reads it. Binary mode keeps the bytes as given.
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The sweep --small 1,3 --ratio 5 --strict 0,1, point by point in the sweep's order.
const char* SweptPoints = "small,strict\n1,0\n1,1\n3,0\n3,1\n";

// Runs each command line twice, with the points once as lists and once as a file, and wants the
// same output to the byte. The order of the rows matters for this: strict changes fastest, so 1,0
// and 1,1 come before 3,0.
TEST(Design, RunsEqualTheSamePointsGivenAsASweep)
{
    const ScratchDirectory directory;
    const std::string design = directory.File("points.csv");
    WriteText(design, SweptPoints);
    // Each way adds its options to both commands, so that the summary, the thinned rows and a
    // shard must also agree between the two forms.
    const std::vector<std::vector<std::string>> ways = {
        {}, {"--summary", "--jobs", "2"}, {"--every", "4", "--kindlewick"}, {"--shard", "2/3", "--summary"}};
    for (const auto& way : ways) {
        SCOPED_TRACE(testing::PrintToString(way));
        std::vector<std::string> common = {"--large",      "1", "--ratio", "5", "--cycles", "9",
                                           "--replicates", "2", "--seed",  "77"};
        common.insert(common.end(), way.begin(), way.end());
        std::vector<std::string> swept = common;
        swept.insert(swept.end(), {"--small", "1,3", "--strict", "0,1"});
        std::vector<std::string> designed = common;
        designed.insert(designed.end(), {"--design", design});
        const ProgramResult sweep = RunInProcess(swept);
        const ProgramResult fromFile = RunInProcess(designed);
        // A failed run ends the test here with its own message, before its output is compared.
        ASSERT_EQ(sweep.Status, 0) << sweep.Err;
        ASSERT_EQ(fromFile.Status, 0) << fromFile.Err;
        // Two empty outputs would be equal as well; more than two lines show that there are rows
        // to compare.
        EXPECT_GT(Lines(sweep.Out).size(), 2u);
        EXPECT_EQ(fromFile.Out, sweep.Out);
    }
}

// Reads a table held in memory over a base of values and options. A column of the table replaces
// the base's value, and whatever has no column must come through from the base unchanged.
TEST(Design, ReadsQuotedHeadersCrLfWordsForOptionsAndSeeds)
{
    // As R's write.csv(row.names = FALSE) and pandas' to_csv(index = False) write them.
    ParameterValues base = DefaultParameterValues();
    // The table has no small column, so both points must keep this 3.
    base[Small] = 3;
    // The last argument holds the base's options. Only the third has a column here, kindlewick, so
    // TRUE turns it on for the first point while the first option stays true from the base.
    const Design design = ReadDesign(
        DesignTableOf(
            "\"large\",\"kindlewick\",\"seed\",\"religious\"\r\n2,TRUE,42,30\r\n0,False,4294967295,80\r\n\r\n"),
        base, {true, false, false});
    ParameterValues first = base;
    first[Large] = 2;
    first[Religious] = 30;
    // Large is not set here although the row gives 0: the comparison below holds because the
    // default is 0 too.
    ParameterValues second = base;
    second[Religious] = 80;
    // The blank line at the end of the table makes no third point. The test stops if the count is
    // wrong, since both points are indexed below.
    ASSERT_EQ(design.Points.size(), 2u);
    EXPECT_EQ(design.Points[0], (DesignPoint{first, {true, false, true}, 42}));
    // These flags tell which columns the table has, not which values differ from the base. The
    // command line needs them to refuse an option that the file sets as well.
    EXPECT_FALSE(design.SetsParameter[Small]);
    EXPECT_TRUE(design.SetsParameter[Large] && design.SetsParameter[Religious] && design.SetsOption[2]);
    EXPECT_FALSE(design.SetsOption[0]);
    // The largest seed, 2^32 - 1, which a signed 32-bit number could not hold.
    EXPECT_EQ(design.Points[1].Seed, 4294967295u);
    EXPECT_EQ(design.Points[1].Values, second);
}

TEST(Design, BadFilesAreRefusedNamingLineAndColumn)
{
    ParameterValues base = DefaultParameterValues();
    // With one small church in the base, the rows that set only strict or seed are not short of a
    // church. The case of 0,0 sets both columns itself.
    base[Small] = 1;
    std::string columns = "large, small, ratio, religious, large_attract, small_attract, none_attract, large_invest, "
                          "small_invest, none_invest, plausibility, ";
    // The options' names come from the program's own table, in its order, so a new option needs no
    // change to the expected text.
    for (const OptionInfo& option : OptionTable) columns += std::string(option.Option) + ", ";
    columns += "seed";
    const struct {
        const char* Text;
        std::string Message;
    } cases[] = {
        {"", "the file is empty; allowed: a header, then one line per point"},
        {"large,small\n", "line 2: the design has no points; allowed: one line per point after the header"},
        {"large,colour\n1,2\n", "line 1, column 2: \"colour\" is not a column; allowed: " + columns},
        {"\"\",large\n\"1\",2\n", "line 1, column 1: \"\" is not a column; allowed: " + columns},
        {"large,large\n1,2\n", "line 1, column 2: \"large\" is named twice; allowed: once"},
        {"large,small\n1,2\n1\n", "line 3: 1 fields; allowed: 2, one per column of the header"},
        {"large,small\n1,2,3\n", "line 2: 3 fields; allowed: 2, one per column of the header"},
        {"small,religious\n1,25\n", "line 2, column religious: \"25\": 25 is not allowed; allowed: 20, 30, ..., 80"},
        {"small,ratio\n1,4.0\n", "line 2, column ratio: \"4.0\": not a whole number; allowed: 4 to 9"},
        {"strict\n2\n", "line 2, column strict: \"2\": 2 is not allowed; allowed: 0 or 1 (or FALSE and TRUE)"},
        {"strict\nyes\n", "line 2, column strict: \"yes\": not a whole number; allowed: 0 or 1 (or FALSE and TRUE)"},
        {"seed\n-1\n", "line 2, column seed: \"-1\": -1 is not allowed; allowed: 0 to 4294967295"},
        {"large,small\n1,1\n0,0\n", "line 3: large and small are both 0; at least one church is needed"},
        {"small\n1\x1b\n", "line 2, column small: \"1\\x1b\": not a whole number; allowed: 0 to 8"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.Text);
        try {
            ReadDesign(DesignTableOf(bad.Text), base, {});
            // Reached only when the bad text is read without an exception. An exception of another
            // type is not caught below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const DesignError& error) {
            EXPECT_EQ(error.what(), bad.Message);
        }
    }
}

// Runs the built program with a valid design beside an option that conflicts with it, or with a
// design that cannot be read. Each case must end with status 2 and exactly one message.
TEST(Design, CommandLineConflictsAreRefusedAndNothingIsWritten)
{
    const ScratchDirectory directory;
    const std::string design = directory.File("points.csv");
    WriteText(design, SweptPoints);
    const std::string out = directory.File("out.csv");
    const struct {
        std::vector<std::string> Arguments;
        std::string Message;
    } cases[] = {
        {{"--design", design, "--small", "2"},
         "--small \"2\": the design file sets column small; allowed: no --small when the design has its column"},
        {{"--design", design, "--strict"},
         "--strict: the design file sets column strict; allowed: no --strict when the design has its column"},
        {{"--design", directory.Path().string()},
         "--design \"" + directory.Path().string() + "\": cannot read it: Is a directory"},
        {{"--design", design, "--ratio", "4,5"},
         "--ratio \"4,5\": --design gives the points to run; allowed: one value with --design"},
        {{"--design", design, "--start", design},
         "--design \"" + design +
             "\": a design sets its landscapes up itself; allowed: no "
             "--start with --design"},
        {{"--design", directory.File("none.csv")},
         "--design \"" + directory.File("none.csv") + "\": cannot read it: No such file or directory"},
    };
    for (const auto& bad : cases) {
        std::vector<std::string> arguments = bad.Arguments;
        // Every case names the same output, so a file written before the refusal would show up in
        // the listing at the end.
        arguments.insert(arguments.end(), {"--out", out});
        const ProgramResult result = RunExecutable(arguments);
        EXPECT_EQ(result.Status, 2);
        EXPECT_EQ(result.Err, "steeplewood-batch: " + bad.Message + "\n");
    }
    // Checked once after all the cases: neither out.csv nor a record beside it may exist, only the
    // design.
    EXPECT_EQ(directory.Listing(), std::vector<std::string>{"points.csv"});
}

// Gives a seed both by column and by option, then looks for the column's in the record and in the
// rows.
TEST(Design, TheRecordsSeedIsTheSeedColumns)
{
    const ScratchDirectory directory;
    const std::string design = directory.File("points.csv");
    WriteText(design, "small,seed\n1,42\n2,7\n");
    const std::string out = directory.File("runs.csv");
    // The column wins over --seed, as it does for the runs.
    const ProgramResult result = RunInProcess({"--design", design, "--seed", "5", "--cycles", "0", "--out", out});
    ASSERT_EQ(result.Status, 0) << result.Err;
    // The record is named after the output with .json added. The line break, the indent and the
    // comma make the match a whole line, so 421 would not pass for 42.
    EXPECT_NE(ReadFile(out + ".json").find("\n  \"seed\": 42,\n"), std::string::npos);
    EXPECT_EQ(Fields(Lines(ReadFile(out))[1])[1], "42");
}

}  // namespace
