// The record beside a CSV file: its fields, what its input files held,
// written with the CSV or not at all, and none for standard output or a
// device; the version as the Python package gives it; and the SHA-256 the
// record takes of its input files.
#include "TestSupport.h"

#include "BuildVersion.h"
#include "Provenance.h"
#include "Sha256.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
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
    EXPECT_EQ(FieldOf(json, "inputs"), "[]");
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

// A design or a state rewritten after a run no longer matches its record.
TEST(Record, HoldsTheSha256OfEveryInputFile)
{
    const ScratchDirectory directory;
    const std::string out = directory.File("runs.csv");
    const std::string design = directory.File("design.csv");
    const std::string state = directory.File("at2.state");
    std::ofstream(design) << "small\n2\n";
    ASSERT_EQ(RunInProcess({"--small", "2", "--cycles", "2", "--seed", "1", "--save-state", state}).Status, 0);
    const struct {
        std::string Role, Path;  // the role is the option's name
        std::function<void()> Rewrite;
    } cases[] = {
        {"design", design, [&] { std::ofstream(design) << "small\n2\n3\n"; }},
        {"start", state,
         [&] {
             RunInProcess({"--start", state, "--cycles", "1", "--save-state", state});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Role);
        std::vector<std::string> digests;
        for (int run = 0; run < 2; ++run) {
            if (run == 1) c.Rewrite();
            const ProgramResult result = RunInProcess({"--" + c.Role, c.Path, "--cycles", "1", "--out", out});
            ASSERT_EQ(result.Status, 0) << result.Err;
            digests.push_back(Sha256Hex(ReadFile(c.Path)));
            EXPECT_EQ(FieldOf(ReadFile(out + ".json"), "inputs"), "[{\"role\": \"" + c.Role + "\", \"path\": \"" +
                                                                      c.Path + "\", \"sha256\": \"" + digests.back() +
                                                                      "\"}]");
        }
        EXPECT_NE(digests[0], digests[1]);
    }
}

// Vectors of FIPS 180-4's examples and lengths around the padding's bounds.
TEST(Record, Sha256MatchesKnownDigests)
{
    std::string bytes;
    for (int i = 0; i < 768; ++i) bytes += static_cast<char>(i % 256);
    const struct {
        std::string Text, Digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {bytes, "f3a25aa93aa2fbba28d79260535bbd6a5eb0fc1c24a8b0f04e12b484c1dfe363"},
    };
    for (const auto& c : cases) EXPECT_EQ(Sha256Hex(c.Text), c.Digest) << c.Text.size() << " bytes";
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
