// Runs that save their final state and runs that start from one: a run
// continued from its saved state gives the rows and the state of running on.
#include "TestSupport.h"

#include "StateFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The fields of a CSV row from `first` on.
std::vector<std::string> FieldsFrom(const std::string& row, std::size_t first)
{
    // first must not be greater than the number of fields; if it is equal, the result is empty.
    const std::vector<std::string> fields = Fields(row);
    return {fields.begin() + static_cast<std::ptrdiff_t>(first), fields.end()};
}

// The twelve counts of a row, after the run columns and the cycle.
std::vector<std::string> Counts(const std::string& row)
{
    // CycleColumn holds for rows without the generator column, which would push the counts along
    // by one. The tests that call this use the default generator and do not name it.
    const std::vector<std::string> fields = FieldsFrom(row, CycleColumn + 1);
    return {fields.begin(), fields.begin() + NumAffiliations};
}

// A single run with two options on and one bar away from its default.
const std::vector<std::string> SavedRun = {"--large",         "2", "--small",       "3",
                                           "--small-attract", "7", "--variability", "--kindlewick",
                                           "--seed",          "9", "--every",       "5"};

// The first list is taken by value, so SavedRun stays as it is for the next call. The added
// arguments come last.
std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Compares 25 cycles in one run with 10 cycles, a saved state and 15 more.
TEST(StateRun, ContinuingASavedRunIsRunningOn)
{
    const ScratchDirectory directory;
    const std::string whole = directory.File("whole.state");
    const std::string half = directory.File("half.state");
    const std::string continued = directory.File("continued.state");
    const ProgramResult straight = RunInProcess(With(SavedRun, {"--cycles", "25", "--save-state", whole}));
    ASSERT_EQ(straight.Status, 0) << straight.Err;
    ASSERT_EQ(RunInProcess(With(SavedRun, {"--cycles", "10", "--save-state", half})).Status, 0);
    // --every is given again because it belongs to the command, not to the state; without it the
    // rows would not line up with those of the straight run.
    const ProgramResult onward =
        RunInProcess({"--start", half, "--cycles", "15", "--every", "5", "--save-state", continued});
    ASSERT_EQ(onward.Status, 0) << onward.Err;

    // The whole files are compared, so the maps, the counts and the generator must all agree at
    // cycle 25.
    EXPECT_EQ(ReadFile(continued), ReadFile(whole));
    // The same parameters, options, cycles and counts from cycle 10 on; the
    // seed column holds the generator as the saved state left it. The first
    // row is where the continued run starts: nothing has changed in it yet.
    const std::vector<std::string> straightRows = Lines(straight.Out);
    const std::vector<std::string> onwardRows = Lines(onward.Out);
    // The header and the cycles 10, 15, 20 and 25.
    ASSERT_EQ(onwardRows.size(), 5u);
    EXPECT_EQ(onwardRows[0], straightRows[0]);
    // The straight run's rows are the header and the cycles 0, 5, 10 and on, so index 3 is cycle
    // 10. The first two fields, the run and the seed, are left out.
    std::vector<std::string> start = FieldsFrom(straightRows[3], 2);
    // The last field tells of change since the row before. The continued run has no row before
    // this one, so it must give 0 where the straight run may not.
    start.back() = "0";
    EXPECT_EQ(FieldsFrom(onwardRows[1], 2), start);
    // The straight run has two more rows in front, for cycles 0 and 5: row 2 here is cycle 15,
    // which is row 4 there.
    for (std::size_t i = 2; i < onwardRows.size(); ++i)
        EXPECT_EQ(FieldsFrom(onwardRows[i], 2), FieldsFrom(straightRows[i + 2], 2)) << onwardRows[i];
    EXPECT_EQ(Fields(onwardRows[1]).at(1), std::to_string(ReadStateFile(half).Generator));
}

TEST(StateRun, CommandLineReplacesBarsAndOptionsAndSeedReseedsEachReplicate)
{
    const ScratchDirectory directory;
    const std::string state = directory.File("start.state");
    ASSERT_EQ(RunInProcess(With(SavedRun, {"--cycles", "6", "--save-state", state})).Status, 0);

    // Two values of --large-attract with two replicates each make 4 runs, and --summary leaves one
    // row for each: 5 lines with the header.
    const ProgramResult sweep = RunInProcess({"--start", state, "--large-attract", "0,1", "--strict", "--seed", "40",
                                              "--replicates", "2", "--cycles", "3", "--summary"});
    ASSERT_EQ(sweep.Status, 0) << sweep.Err;
    const std::vector<std::string> rows = Lines(sweep.Out);
    ASSERT_EQ(rows.size(), 5u);
    // The saved landscape's parameters, its bars and options unless given,
    // each replicate's seed, and the cycles counted on from the saved state's 6.
    const std::string options = OptionFields({.Variability = true, .Strict = true, .Kindlewick = true}) + "9,";
    // The seeds go 40, 41 and begin again at 40 for the second value of large-attract. The 7 for
    // small-attract comes from the state. Strict comes from the command line, the other two
    // options from the state, and the 9 after them is the cycle, 6 + 3.
    const std::string runColumns[] = {
        "0,40,2,3,4,60,0,7,1,5,5,5,1," + options, "1,41,2,3,4,60,0,7,1,5,5,5,1," + options,
        "2,40,2,3,4,60,1,7,1,5,5,5,1," + options, "3,41,2,3,4,60,1,7,1,5,5,5,1," + options};
    for (int run = 0; run < 4; ++run) EXPECT_TRUE(rows[run + 1].starts_with(runColumns[run])) << rows[run + 1];
    // These two runs differ only in their seed, so different counts show that the seed is used and
    // not just printed.
    EXPECT_NE(Counts(rows[1]), Counts(rows[2]));

    // Replicate 1 of the second point is the saved market reseeded to 41.
    MarketState market;
    // Restore comes first because it brings in the saved bars, options and generator; the next
    // three lines then replace what the command line replaces. In the other order they would be
    // lost.
    market.Restore(ReadStateFile(state));
    market.LgRelAttract = 1;
    market.BarrierOn = true;
    market.Random.SetSeed(41);
    for (int cycle = 0; cycle < 3; ++cycle) market.RunCycle();
    std::vector<std::string> counts;
    for (const int count : market.Census) counts.push_back(std::to_string(count));
    // Row 4 is run 3, the second replicate with large-attract 1, seeded with 40 + 1.
    EXPECT_EQ(Counts(rows[4]), counts);
}

TEST(StateRun, WithoutSeedEveryRunContinuesTheSavedGenerator)
{
    const ScratchDirectory directory;
    const std::string state = directory.File("start.state");
    ASSERT_EQ(RunInProcess(With(SavedRun, {"--cycles", "4", "--save-state", state})).Status, 0);
    const ProgramResult replicates = RunInProcess({"--start", state, "--replicates", "2", "--cycles", "3"});
    ASSERT_EQ(replicates.Status, 0) << replicates.Err;
    const std::vector<std::string> rows = Lines(replicates.Out);
    // The header and two runs of four rows each, for the starting cycle and the three after it.
    ASSERT_EQ(rows.size(), 9u);
    // Only the run number is left out, so the seed column must agree too. Both replicates start
    // from the same generator state and therefore repeat each other.
    for (int cycle = 0; cycle < 4; ++cycle) EXPECT_EQ(FieldsFrom(rows[1 + cycle], 1), FieldsFrom(rows[5 + cycle], 1));
    EXPECT_EQ(Fields(rows[1]).at(1), std::to_string(ReadStateFile(state).Generator));
}

TEST(StateRun, BadStartsAndStateFilesAreRefusedWritingNothing)
{
    const ScratchDirectory directory;
    const std::string state = directory.File("start.state");
    ASSERT_EQ(RunInProcess(With(SavedRun, {"--cycles", "4", "--save-state", state})).Status, 0);
    const std::string bad = directory.File("bad.state");
    std::vector<std::string> lines = Lines(ReadFile(state));
    lines[4] = "religious 85";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a run reads it.
    std::ofstream(bad) << JoinLines(lines);
    const std::string out = directory.File("out.csv");
    // Status 2 goes with arguments or a start that are refused, status 1 with an output that
    // cannot be written. In the case of too many cycles, the limit of 1000000000000000 is for the
    // total: less the 4 already run, 999999999999996 are left.
    const struct {
        std::vector<std::string> Arguments;
        int Status;
        std::string Message;
    } cases[] = {
        {{"--start", state, "--large", "2"},
         2,
         "--large \"2\": --start fixes large, small, ratio and religious; allowed: no --large with --start"},
        {{"--start", state, "--religious", "40:60:10"},
         2,
         "--religious \"40:60:10\": --start fixes large, small, ratio and religious; allowed: no --religious with "
         "--start"},
        {{"--start", bad},
         2,
         "--start \"" + bad + "\": line 5: religious \"85\": 85 is not allowed; allowed: 20, 30, ..., 80"},
        {{"--start", directory.File("none")},
         2,
         "--start \"" + directory.File("none") + "\": cannot read it: No such file or directory"},
        {{"--start", state, "--cycles", "1000000000000000"},
         2,
         "--cycles \"1000000000000000\": the saved state is at cycle 4; allowed: 0 to 999999999999996 with "
         "this --start"},
        {{"--start", state, "--save-state", directory.File("none") + "/end.state"},
         1,
         "cannot write " + directory.File("none") + "/end.state: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Arguments));
        // Each case also asks for a CSV, so that a file written before the refusal would show in
        // the listing.
        const ProgramResult result = RunInProcess(With(c.Arguments, {"--out", out}));
        EXPECT_EQ(result.Status, c.Status);
        EXPECT_EQ(result.Err, "steeplewood-batch: " + c.Message + "\n");
        // The listing must hold just the two files made above: no CSV, no record beside it and no
        // state.
        EXPECT_EQ(directory.Listing(), (std::vector<std::string>{"bad.state", "start.state"}));
    }
}

TEST(StateRun, APcg32RunContinuedFromItsStateIsRunningOn)
{
    const ScratchDirectory directory;
    const std::string whole = directory.File("whole.state");
    const std::string half = directory.File("half.state");
    const std::string continued = directory.File("continued.state");
    const std::vector<std::string> pcgRun = With(SavedRun, {"--generator", "pcg32"});
    const ProgramResult straight = RunInProcess(With(pcgRun, {"--cycles", "25", "--save-state", whole}));
    ASSERT_EQ(straight.Status, 0) << straight.Err;
    ASSERT_EQ(RunInProcess(With(pcgRun, {"--cycles", "10", "--save-state", half})).Status, 0);
    // Without --generator the state's own generator goes on; with it, it must be the same.
    for (const std::vector<std::string>& generator : {std::vector<std::string>{}, {"--generator", "pcg32"}}) {
        const ProgramResult onward =
            RunInProcess(With({"--start", half, "--cycles", "15", "--save-state", continued}, generator));
        ASSERT_EQ(onward.Status, 0) << onward.Err;
        EXPECT_EQ(ReadFile(continued), ReadFile(whole));
    }
    // And it is not the default generator's run.
    const ProgramResult lcg =
        RunInProcess(With(SavedRun, {"--cycles", "25", "--save-state", directory.File("lcg.state")}));
    ASSERT_EQ(lcg.Status, 0) << lcg.Err;
    // Without this, the test would also pass if --generator were ignored and both runs used the
    // default.
    EXPECT_NE(ReadFile(directory.File("lcg.state")), ReadFile(whole));
}

TEST(StateRun, AStateOfOneGeneratorIsRefusedToTheOther)
{
    const ScratchDirectory directory;
    const std::string lcg = directory.File("lcg.state");
    const std::string pcg = directory.File("pcg.state");
    ASSERT_EQ(RunInProcess(With(SavedRun, {"--cycles", "2", "--save-state", lcg})).Status, 0);
    ASSERT_EQ(RunInProcess(With(SavedRun, {"--cycles", "2", "--generator", "pcg32", "--save-state", pcg})).Status, 0);
    // Each state is tried with the other's generator, so the refusal is checked in both
    // directions.
    const struct {
        std::string State, Saved, Asked;
    } cases[] = {{lcg, "lcg32", "pcg32"}, {pcg, "pcg32", "lcg32"}};
    for (const auto& c : cases) {
        const ProgramResult result = RunInProcess({"--start", c.State, "--generator", c.Asked, "--cycles", "1"});
        EXPECT_EQ(result.Status, 2);
        EXPECT_EQ(result.Err, "steeplewood-batch: --start \"" + c.State + "\" holds a state of the " + c.Saved +
                                  " generator; --generator " + c.Asked +
                                  " cannot continue it (leave --generator out, "
                                  "or give --generator " +
                                  c.Saved + ")\n");
        // No --out is given, so any rows would have gone to standard output.
        EXPECT_TRUE(result.Out.empty());
    }
    // The same two files check the function directly: it throws for a pcg32 state and accepts an
    // lcg32 one.
    EXPECT_THROW(RequireDefaultGenerator(ReadStateFile(pcg)), StateFileError);
    EXPECT_NO_THROW(RequireDefaultGenerator(ReadStateFile(lcg)));
}

// The CSV names the generator when it is not the default, a state's
// included, and when --generator is given; otherwise the columns stay as
// they were. The JSON record always names it.
TEST(StateRun, TheCsvAndTheRecordNameTheGenerator)
{
    const ScratchDirectory directory;
    const std::string out = directory.File("runs.csv");
    const std::string lcg = directory.File("lcg.state");
    const std::string pcg = directory.File("pcg.state");
    ASSERT_EQ(RunInProcess(With(SavedRun, {"--cycles", "2", "--save-state", lcg})).Status, 0);
    ASSERT_EQ(RunInProcess(With(SavedRun, {"--cycles", "2", "--generator", "pcg32", "--save-state", pcg})).Status, 0);
    // The second case names the default generator and so gets the column, which the first case
    // does not. The last shows that a new seed changes the state's numbers but not its kind of
    // generator.
    const struct {
        std::vector<std::string> Arguments;
        std::string Column;  // the generator column's header and value, if any
        std::string Record;
    } cases[] = {
        {{"--small", "2", "--seed", "3"}, "", "lcg32"},
        {{"--small", "2", "--seed", "3", "--generator", "lcg32"}, "lcg32", "lcg32"},
        {{"--small", "2", "--seed", "3", "--generator", "pcg32"}, "pcg32", "pcg32"},
        {{"--start", lcg}, "", "lcg32"},
        {{"--start", pcg}, "pcg32", "pcg32"},
        {{"--start", pcg, "--seed", "3"}, "pcg32", "pcg32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(JoinLines(c.Arguments));
        // Each case writes over the CSV and the record of the one before.
        const ProgramResult result = RunInProcess(With({"--cycles", "1", "--out", out}, c.Arguments));
        ASSERT_EQ(result.Status, 0) << result.Err;
        const std::vector<std::string> rows = Lines(ReadFile(out));
        // The header, the starting cycle and the one cycle run.
        ASSERT_EQ(rows.size(), 3u);
        // The column comes third, after the run and the seed. Without it, large stands in that
        // place.
        EXPECT_EQ(Fields(rows[0]).at(2), c.Column.empty() ? "large" : "generator");
        if (!c.Column.empty()) {
            EXPECT_EQ(Fields(rows[2]).at(2), c.Column);
        }
        // The closing brace right after the value, with no comma between, makes the generator the
        // last field of the record.
        EXPECT_NE(ReadFile(out + ".json").find("\n  \"generator\": \"" + c.Record + "\"\n}"), std::string::npos);
    }
}

}  // namespace
