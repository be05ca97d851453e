// The CSV a sweep writes: the same counts as the model driven by hand, the
// same rows whatever the number of jobs, shards that join to the whole, runs
// chosen that are those of the whole, and the cycles that are recorded.
#include "TestSupport.h"

#include "MarketState.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Every row of `text` but the header.
std::vector<std::string> Rows(const std::string& text)
{
    std::vector<std::string> lines = Lines(text);
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
}

// The counts in the order of Census, each with its comma in front, so the text can follow a cycle
// number directly: counts of 60 and 40 give ",60,40".
std::string CensusFields(const MarketState& market)
{
    std::string fields;
    for (const int count : market.Census) {
        fields += ',';
        fields += std::to_string(count);
    }
    return fields;
}

TEST(BatchOutput, RunRepeatsTheModelDrivenDirectlyFromItsSeed)
{
    const ScratchDirectory directory;
    // The run compared is the second of its worker, so anything that the
    // first left in the worker's market would show.
    std::vector<std::string> arguments = {"--large",        "2",  "--small",         "8,3",    "--ratio",         "5",
                                          "--religious",    "70", "--large-attract", "4",      "--small-attract", "6",
                                          "--none-attract", "2",  "--large-invest",  "6",      "--small-invest",  "4",
                                          "--none-invest",  "3",  "--plausibility",  "2",      "--cycles",        "12",
                                          "--every",        "5",  "--seed",          "123456", "--jobs",          "1"};
    // Switches on each option in the table, so an option added there is covered without a change
    // here.
    for (const OptionInfo& option : OptionTable) arguments.push_back("--" + std::string(option.Option));
    const ProgramResult result = RunInProcess(arguments);
    ASSERT_EQ(result.Status, 0) << result.Err;

    MarketState market;
    market.NumLgRels = 2;
    // The second value of --small 8,3, which makes this the sweep's run 1.
    market.NumSmRels = 3;
    market.SizeRatio = 5;
    // The program takes the share of religious people and the model the rest: 70 becomes 30.
    market.PctNonRelig = 30;
    market.LgRelAttract = 4;
    market.SmRelAttract = 6;
    // The counterpart of --none-attract; --none-invest goes to NORelInvest and --plausibility to
    // PlausRate.
    market.SecRate = 2;
    market.LgRelInvest = 6;
    market.SmRelInvest = 4;
    market.NORelInvest = 3;
    market.PlausRate = 2;
    market.StoreOptions(EveryOption());
    // Run 1 has the sweep's own seed too: only replicates add to it, not the step from one
    // parameter value to the next.
    market.Random.SetSeed(123456);
    // From here on the order of calls is part of what is compared: a step that draws random
    // numbers at another point than in the program would shift the later draws and give another
    // landscape.
    market.ShufflePositions(market.PlacementOrder);
    market.CountChurches();
    market.ClearGrid();
    market.PlaceStartLandscape();

    // Run number and seed, then the parameters in the order of the CSV's columns. The text of
    // OptionFields brings its own closing comma, so the cycle number is appended without one.
    const std::string runColumns = "1,123456,2,3,5,70,4,6,2,6,4,3,2," + OptionFields(EveryOption());
    // Cycle 0 is the landscape as placed, before any cycle has run, so its count of changed people
    // is 0.
    std::vector<std::string> expected = {runColumns + "0" + CensusFields(market) + ",0"};
    for (int cycle = 1; cycle <= 12; ++cycle) {
        market.RunCycle();
        // Every fifth cycle gives 5 and 10; 12 is no multiple of 5 but is recorded as the last.
        if (cycle == 5 || cycle == 10 || cycle == 12)
            expected.push_back(runColumns + std::to_string(cycle) + CensusFields(market) + "," +
                               std::to_string(market.Changed));
    }
    const std::vector<std::string> rows = Rows(result.Out);
    // Two runs with four rows each, for cycles 0, 5, 10 and 12, so the second run's rows begin at
    // index 4.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 4, rows.end()), expected);
}

TEST(BatchOutput, LandscapeFileHoldsTheFinalLandscape)
{
    const ScratchDirectory directory;
    const std::string landscape = directory.File("end.txt");
    const ProgramResult result =
        RunInProcess({"--large", "1", "--small", "4", "--cycles", "3", "--seed", "77", "--landscape", landscape});
    ASSERT_EQ(result.Status, 0) << result.Err;

    MarketState market;
    // The market has to match the program's defaults for everything the command line leaves out;
    // the expected CSV row below spells them out.
    DescribeWithBatchDefaults(market, 1, 4);
    market.SetUpFromSeed(77);
    for (int cycle = 0; cycle < 3; ++cycle) market.RunCycle();

    const std::vector<std::string> lines = Lines(ReadFile(landscape));
    ASSERT_EQ(lines.size(), 100u);
    // The landscape is one flat array stored row by row, so row 2 starts at 2 * GridSide; the file
    // has one line for each row.
    for (int row = 0; row < GridSide; ++row)
        EXPECT_EQ(lines[row], std::string(market.Landscape.data() + row * GridSide, GridSide)) << "row " << row;
    // The CSV's last row holds the counts of the same landscape.
    EXPECT_EQ(Rows(result.Out).back(), "0,77,1,4,4,60,3,5,1,5,5,5,1," + OptionFields({}) + "3" + CensusFields(market) +
                                           "," + std::to_string(market.Changed));
}

// Two values each for large, small and religious, times two replicates, make 16 runs. The seed is
// the largest 32-bit value, so the second replicate of every point wraps round to seed 0.
const std::vector<std::string> SmallSweep = {"--large",      "0:1",          "--small",   "1:2",      "--religious",
                                             "40,80",        "--replicates", "2",         "--cycles", "4",
                                             "--kindlewick", "--seed",       "4294967295"};

// Takes the arguments by value, so the shared SmallSweep stays as it is. The additions go at the
// end.
std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST(BatchOutput, SameOutputWhateverTheJobs)
{
    for (const bool summary : {false, true}) {
        SCOPED_TRACE(summary ? "summary" : "per cycle");
        const auto arguments = summary ? With(SmallSweep, {"--summary"}) : SmallSweep;
        const ProgramResult one = RunInProcess(With(arguments, {"--jobs", "1"}));
        ASSERT_EQ(one.Status, 0);
        // A summary has one row for each of the 16 runs; otherwise each run has five, for cycles 0
        // to 4, which makes 80.
        EXPECT_EQ(Rows(one.Out).size(), summary ? 16u : 80u);
        for (const char* jobs : {"2", "3"})
            EXPECT_EQ(RunInProcess(With(arguments, {"--jobs", jobs})).Out, one.Out) << jobs;
    }
}

// Runs whose rows outgrow what a run may hold back while an earlier one is
// still being written: workers wait their turn, and the rows stay in order.
TEST(BatchOutput, LongRunsComeOutInOrderWhateverTheJobs)
{
    const std::vector<std::string> arguments = {"--small",  "1:3",  "--replicates", "2",
                                                "--cycles", "1000", "--seed",       "9"};
    const ProgramResult one = RunInProcess(With(arguments, {"--jobs", "1"}));
    ASSERT_EQ(one.Status, 0);
    // Three values of small times two replicates are 6 runs, each with rows for cycles 0 to 1000.
    EXPECT_EQ(Rows(one.Out).size(), 6u * 1001u);
    EXPECT_GT(one.Out.size() / 6, 64u * 1024u);  // each run's rows more than its buffer
    // With 2 jobs the claim window is 4 * 2 = 8 positions, more than the 6 runs, so claiming never
    // waits. What holds a worker back is the limit on waiting bytes in InOrderHandOver::AddRows,
    // until the caller reaches its run.
    for (const char* jobs : {"2", "4"}) EXPECT_EQ(RunInProcess(With(arguments, {"--jobs", jobs})).Out, one.Out) << jobs;
}

TEST(BatchOutput, ShardsSortedByRunJoinToTheWhole)
{
    const ProgramResult whole = RunInProcess(SmallSweep);
    std::vector<std::string> joined;
    // Shard 1/3 makes runs 0, 3, 6 and so on to 15, shard 2/3 those from 1, and shard 3/3 those
    // from 2: 6, 5 and 5 runs.
    for (const char* shard : {"1/3", "2/3", "3/3"}) {
        const ProgramResult part = RunInProcess(With(SmallSweep, {"--shard", shard}));
        ASSERT_EQ(part.Status, 0);
        EXPECT_EQ(Lines(part.Out).front(), Lines(whole.Out).front()) << "every shard has the header";
        for (const std::string& row : Rows(part.Out)) joined.push_back(row);
    }
    // The shards' runs interleave, so the joined rows are sorted by run number. The sort must be
    // stable: the key says nothing of the cycle, and the rows of one run have to keep their order.
    std::stable_sort(joined.begin(), joined.end(), [](const std::string& a, const std::string& b) {
        return std::stoull(Fields(a)[0]) < std::stoull(Fields(b)[0]);
    });
    EXPECT_EQ(joined, Rows(whole.Out));
}

// The runs that --run chooses are those rows of the whole sweep, numbered as there.
TEST(BatchOutput, ChosenRunsAreThoseRowsOfTheWhole)
{
    for (const bool summary : {false, true}) {
        const auto sweep = summary ? With(SmallSweep, {"--summary"}) : SmallSweep;
        const ProgramResult whole = RunInProcess(sweep);
        ASSERT_EQ(whole.Status, 0);
        const struct {
            const char* Runs;
            // Single numbers and ranges can be mixed, and both ends of a range count: 3:9:3 goes
            // from 3 to 9 in steps of 3, and 14:15 is two runs.
            std::vector<std::uint64_t> Numbers;
        } choices[] = {{"5", {5}}, {"0,3:9:3,15", {0, 3, 6, 9, 15}}, {"14:15", {14, 15}}};
        for (const auto& choice : choices) {
            SCOPED_TRACE(std::string(summary ? "summary, " : "") + choice.Runs);
            // Filtering the whole output keeps its order and its run numbers, so chosen runs that
            // were renumbered from 0 would not match.
            std::vector<std::string> expected;
            for (const std::string& row : Rows(whole.Out))
                if (std::ranges::find(choice.Numbers, std::stoull(Fields(row)[0])) != choice.Numbers.end())
                    expected.push_back(row);
            const ProgramResult chosen = RunInProcess(With(sweep, {"--run", choice.Runs, "--jobs", "2"}));
            ASSERT_EQ(chosen.Status, 0) << chosen.Err;
            EXPECT_EQ(Lines(chosen.Out).front(), Lines(whole.Out).front());
            EXPECT_EQ(Rows(chosen.Out), expected);
        }
    }
}

TEST(BatchOutput, ReplicateUsesTheSeedPlusItsNumber)
{
    const ProgramResult sweep =
        RunInProcess({"--small", "2", "--replicates", "3", "--seed", "4294967295", "--summary"});
    const std::vector<std::string> rows = Rows(sweep.Out);
    ASSERT_EQ(rows.size(), 3u);
    // The sum is taken in 32 bits: replicate 0 has the largest seed, replicate 1 wraps round to 0
    // and replicate 2 has 1.
    const char* seeds[] = {"4294967295", "0", "1"};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const ProgramResult alone = RunInProcess({"--small", "2", "--seed", seeds[r], "--summary"});
        // Identical but for the run number.
        std::vector<std::string> fields = Fields(Rows(alone.Out).at(0));
        // A run made alone is number 0, so the number is set to the replicate's before the two
        // rows are compared.
        fields[0] = std::to_string(r);
        EXPECT_EQ(Fields(rows[r]), fields);
        EXPECT_EQ(Fields(rows[r])[1], seeds[r]);
    }
}

TEST(BatchOutput, RecordsEveryKthCycleTheFirstAndTheLast)
{
    struct Case {
        const char* Cycles;
        const char* Every;
        std::vector<std::string> Recorded;
    };
    // Seven cycles by threes end on 7, which is no multiple. Six by threes record 6 once, though
    // it is both a multiple and the last. Two by fives have no multiple after 0, and a run of no
    // cycles still records its starting landscape.
    const Case cases[] = {
        {"7", "1", {"0", "1", "2", "3", "4", "5", "6", "7"}},
        {"7", "3", {"0", "3", "6", "7"}},
        {"6", "3", {"0", "3", "6"}},
        {"2", "5", {"0", "2"}},
        {"0", "1", {"0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Cycles << " cycles, every " << c.Every);
        const ProgramResult result = RunInProcess({"--small", "1", "--cycles", c.Cycles, "--every", c.Every});
        std::vector<std::string> recorded;
        for (const std::string& row : Rows(result.Out)) recorded.push_back(Fields(row)[CycleColumn]);
        EXPECT_EQ(recorded, c.Recorded);
    }
}

TEST(BatchOutput, SummaryRowEndsWhereThePerCycleRowsEnd)
{
    const std::vector<std::string> arguments = {"--large", "1", "--small", "2", "--cycles", "6", "--seed", "5"};
    const ProgramResult cycles = RunInProcess(arguments);
    const ProgramResult summary = RunInProcess(With(arguments, {"--summary"}));
    const std::string runColumns =
        "run,seed,large,small,ratio,religious,large_attract,small_attract,none_attract,large_invest,small_invest,"
        "none_invest,plausibility," +
        OptionHeader();
    EXPECT_EQ(Lines(summary.Out).front(),
              runColumns + "cycles,none,church1,church2,church3,church4,church5,church6,church7,church8,church9,"
                           "church10,church11,religious_pct,churches_alive,churches_viable,large_viable,small_viable,"
                           "hhi,largest_share,similarity,cycles_run");
    EXPECT_EQ(Lines(cycles.Out).front(),
              runColumns + "cycle,none,church1,church2,church3,church4,church5,church6,church7,church8,church9,"
                           "church10,church11,changed");
    std::vector<std::string> last = Fields(Rows(cycles.Out).back());
    last.pop_back();  // the people changed
    const std::vector<std::string> row = Fields(Rows(summary.Out).at(0));
    // The two kinds of row agree from the run number through the cycle and one count for each
    // affiliation; after that their columns differ.
    const std::size_t countsEnd = CycleColumn + 1 + NumAffiliations;
    ASSERT_EQ(row.size(), countsEnd + 9);  // the eight measures and cycles_run
    EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + countsEnd), last);  // cycle 6 reads as cycles 6
    EXPECT_EQ(row.back(), "6");
}

// A run ends at the K-th cycle in a row that changed nobody; with
// spontaneous conversion the landscape never stands still and runs on.
TEST(BatchOutput, UntilStableEndsARunOnceItsLandscapeStandsStill)
{
    const std::vector<std::string> settles = {"--large", "1", "--small", "2", "--seed", "4", "--cycles", "600"};
    const std::vector<std::string> full = Rows(RunInProcess(settles).Out);
    const std::vector<std::string> stopped = Rows(RunInProcess(With(settles, {"--until-stable", "3"})).Out);
    // The run must stop neither at its start nor at the cap, or the checks on its last four rows
    // and on the rows cut off would prove little.
    ASSERT_GT(stopped.size(), 10u);
    ASSERT_LT(stopped.size(), full.size());
    // The rule may only cut a run short: up to the stop, the rows are those of the run without it.
    EXPECT_EQ(stopped, std::vector<std::string>(full.begin(), full.begin() + static_cast<long>(stopped.size())));
    const auto changed = [](const std::string& row) { return Fields(row).back(); };
    const std::size_t last = stopped.size() - 1;
    // The last column of the three final rows, joined into one text: three quiet cycles, as many
    // as were asked for.
    EXPECT_EQ(changed(stopped[last]) + changed(stopped[last - 1]) + changed(stopped[last - 2]), "000");
    // A fourth quiet cycle before these would mean that the run went on a cycle too long.
    EXPECT_NE(changed(stopped[last - 3]), "0");
    // The uncut run changes nobody after that point either, so stopping left out only rows that
    // repeat the same landscape.
    for (std::size_t i = stopped.size(); i < full.size(); ++i) EXPECT_EQ(changed(full[i]), "0") << full[i];

    // The summary and a sparse record end at the same cycle.
    const std::string lastCycle = Fields(stopped[last])[CycleColumn];
    // With --until-stable the summary gains a last column, ended_stable, so cycles_run is now the
    // last but one.
    const std::vector<std::string> summary =
        Fields(Rows(RunInProcess(With(settles, {"--until-stable", "3", "--summary"})).Out).at(0));
    EXPECT_EQ(summary[CycleColumn], lastCycle);
    EXPECT_EQ(summary.end()[-2], lastCycle);  // cycles_run
    EXPECT_EQ(summary.back(), "1");           // ended_stable: the rule ended it
    // A step of 1000 is beyond the cap of 600, so after cycle 0 only the last cycle is recorded,
    // and that has to be the one where the rule stopped the run.
    EXPECT_EQ(
        Fields(Rows(RunInProcess(With(settles, {"--until-stable", "3", "--every", "1000"})).Out).back())[CycleColumn],
        lastCycle);

    // With K = 1 a single quiet cycle is enough to stop, so reaching the cap means that none
    // before cycle 600 was quiet.
    const std::vector<std::string> never =
        Fields(Rows(RunInProcess(With(settles, {"--kindlewick", "--until-stable", "1", "--summary"})).Out).at(0));
    EXPECT_EQ(never[CycleColumn], "600");
    EXPECT_EQ(never.end()[-2], "600");
    EXPECT_EQ(never.back(), "0");  // the cap ended it
}

// With a tolerance, a run ends at the K-th cycle in a row that changed at most
// N people, as read off the same run's per-cycle rows; or at the cap.
TEST(BatchOutput, ToleranceEndsARunAtItsKthQuietCycleInARow)
{
    const std::vector<std::string> churning = {"--large", "2", "--small", "4", "--seed", "1", "--cycles", "300"};
    std::vector<int> changed;  // changed[c - 1]: the people cycle c changed
    for (const std::string& row : Rows(RunInProcess(churning).Out)) changed.push_back(std::stoi(Fields(row).back()));
    // The first row is cycle 0, which is not the result of a cycle; left in, its 0 would count as
    // a quiet one.
    changed.erase(changed.begin());
    // Replays the rule on the recorded numbers: a cycle with at most n changes lengthens the
    // streak, and a busier one sets it back to 0. For changes of 120, 80, 95 and 70 with k = 3 and
    // n = 100 the streak goes 0, 1, 2, 3, and the end is cycle 4. Cycles count from 1, so 0 is
    // free to mean that the streak never got that long.
    const auto expectedEnd = [&](int k, int n) {
        int quiet = 0;
        for (std::size_t c = 0; c < changed.size(); ++c)
            if ((quiet = changed[c] <= n ? quiet + 1 : 0) == k) return static_cast<int>(c) + 1;
        return 0;  // never: the cap
    };
    // From the loosest rule, one cycle with up to 10000 changes, to the strictest, ten cycles in a
    // row with none.
    const struct {
        int K, N;
    } cases[] = {{1, 10000}, {3, 100}, {5, 90}, {10, 0}};
    for (const auto& [k, n] : cases) {
        const int end = expectedEnd(k, n);
        const std::vector<std::string> summary =
            Fields(Rows(RunInProcess(With(churning, {"--until-stable", std::to_string(k), "--tolerance",
                                                     std::to_string(n), "--summary"}))
                            .Out)
                       .at(0));
        // Where the rule is never met, the run has to end at the cap of 300 and say so with a 0 in
        // the last column.
        EXPECT_EQ(summary.end()[-2], std::to_string(end == 0 ? 300 : end)) << k << " " << n;
        EXPECT_EQ(summary.back(), end == 0 ? "0" : "1") << k << " " << n;
    }
    // Keeps the cases telling: the rule has to stop the second one, and the third only after cycle
    // 5, so at least one of its first five cycles was too busy and the streak did not simply start
    // at cycle 1.
    EXPECT_NE(expectedEnd(3, 100), 0);
    EXPECT_GT(expectedEnd(5, 90), 5);
}

TEST(BatchOutput, ChurchlessPointsAreSkippedWithOneLine)
{
    // No cycles means one row for each run, the starting landscape, so the rows below can be read
    // as a list of runs.
    const ProgramResult result = RunInProcess({"--large", "0:1", "--small", "0:1", "--ratio", "4,5", "--cycles", "0"});
    EXPECT_EQ(result.Status, 0);
    // Large 0 with small 0 comes up once for each of the two ratios, and both are reported in a
    // single line.
    EXPECT_EQ(result.Err, "steeplewood-batch: skipped 2 points without any church (large 0 and small 0)\n");
    std::vector<std::string> runs;
    for (const std::string& row : Rows(result.Out)) {
        const std::vector<std::string> fields = Fields(row);
        // Run number, then the large and small columns: "2:10" is run 2 with one large church and
        // no small one.
        runs.push_back(fields[0] + ":" + fields[2] + fields[3]);
    }
    // Of the 2 * 2 * 2 = 8 points 6 remain, each pair twice for the two ratios. The skipped points
    // use up no run numbers, so these go from 0 to 5 without a gap.
    EXPECT_EQ(runs, (std::vector<std::string>{"0:01", "1:01", "2:10", "3:10", "4:11", "5:11"}));
}

}  // namespace
