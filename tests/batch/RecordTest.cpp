// The record beside a CSV file: its fields, written with the CSV or not at
// all, and none for standard output or a device; and the version as the
// Python package gives it.
#include "TestSupport.h"

#include "BuildVersion.h"
#include "Provenance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace {

// The value of `field` in the record's JSON text, as written.
std::string FieldOf(const std::string& json, const std::string& field)
{
    std::smatch match;
    const std::regex line("\n  \"" + field + "\": (.*?),?\n");
    return std::regex_search(json, match, line) ? match[1].str() : "(missing)";
}

TEST(Record, NamesVersionCommandTimesRunsAndSeed)
{
    const ScratchDirectory directory;
    const std::string out = directory.File("runs.csv");
    const ProgramResult result = RunInProcess(
        {"--small", "1:3", "--shard", "1/2", "--cycles", "3", "--seed", "9", "--out", out, "--large-attract", "4"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    const std::string json = ReadFile(out + ".json");
    EXPECT_TRUE(json.starts_with("{\n") && json.ends_with("\n}\n")) << json;
    EXPECT_EQ(FieldOf(json, "program"), "\"steeplewood-batch\"");
    EXPECT_EQ(FieldOf(json, "version"), std::string("\"") + ProgramVersion + '"');
    EXPECT_EQ(FieldOf(json, "revision"), std::string("\"") + SourceRevision + '"');
    EXPECT_EQ(FieldOf(json, "command_line"), "[\"steeplewood-batch\", \"--small\", \"1:3\", \"--shard\", \"1/2\", "
                                             "\"--cycles\", \"3\", \"--seed\", \"9\", \"--out\", \"" +
                                                 out + "\", \"--large-attract\", \"4\"]");
    EXPECT_EQ(FieldOf(json, "runs"), "2");  // runs 0 and 2 of the three
    EXPECT_EQ(FieldOf(json, "seed"), "9");
    const std::regex time("\"\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z\"");
    const std::string start = FieldOf(json, "start");
    const std::string end = FieldOf(json, "end");
    EXPECT_TRUE(std::regex_match(start, time)) << start;
    EXPECT_TRUE(std::regex_match(end, time)) << end;
    EXPECT_LE(start, end);
}

TEST(Record, QuotesWhatJsonMustQuote)
{
    const ScratchDirectory directory;
    const std::string out = directory.File("a \"b\" \\c\td.csv");
    const ProgramResult result = RunInProcess({"--small", "1", "--cycles", "0", "--out", out});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(ReadFile(out + ".json").find("a \\\"b\\\" \\\\c\\u0009d.csv\""), std::string::npos);
}

TEST(Record, PackageVersionLabelsTheCommitAsPythonAllows)
{
    const struct {
        const char* Revision;
        const char* Version;
    } cases[] = {
        {"5dcff02", "1.0+g5dcff02"},
        {"5dcff02-dirty", "1.0+g5dcff02.dirty"},
        {"0123456", "1.0+g0123456"},  // digits alone stay a label, not a number
        {"v1.0-3-g5dcff02", "1.0+g5dcff02"},
        {"v1.0-3-g5dcff02-dirty", "1.0+g5dcff02.dirty"},
        {"beef-good-2", "1.0"},  // a tag, not a commit
        {"v1.0", "1.0"},
        {"v1.0-dirty", "1.0+dirty"},
        {"unknown", "1.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(PackageVersion("1.0", c.Revision), c.Version) << c.Revision;
}

TEST(Record, WrittenWithTheCsvOrNeither)
{
    const ScratchDirectory directory;
    const std::string out = directory.File("runs.csv");
    // Standard output and a device get no record.
    EXPECT_EQ(RunInProcess({"--small", "1", "--cycles", "0"}).Status, 0);
    EXPECT_EQ(RunInProcess({"--small", "1", "--cycles", "0", "--out", "/dev/null"}).Status, 0);
    EXPECT_TRUE(directory.Listing().empty());

    // A record that cannot be written leaves the CSV unwritten too.
    std::filesystem::create_directory(out + ".json");
    const ProgramResult blocked = RunInProcess({"--small", "1", "--cycles", "0", "--out", out});
    EXPECT_EQ(blocked.Status, 1);
    EXPECT_EQ(blocked.Err, "steeplewood-batch: cannot write " + out + ".json: Is a directory\n");
    EXPECT_EQ(directory.Listing(), std::vector<std::string>{"runs.csv.json"});

    // Another output may not take the record's name.
    const ProgramResult clash =
        RunInProcess({"--small", "1", "--cycles", "0", "--out", out, "--landscape", out + ".json"});
    EXPECT_EQ(clash.Status, 2);
    EXPECT_EQ(clash.Err, "steeplewood-batch: --landscape \"" + out + ".json\": the same file as --out \"" + out +
                             ".json\"; allowed: a file that no other output writes\n");
}

}  // namespace
