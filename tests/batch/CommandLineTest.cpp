// Reading the command line: defaults, lists and ranges, and every kind of
// bad command line with its message and exit status.
#include "CommandLine.h"

#include "TestSupport.h"

#include "Provenance.h"
#include "RandomSource.h"

#include <gtest/gtest.h>

namespace {

// The parser takes its seed and job count from the caller. Fixed values here let the tests compare
// exact results, which a seed from the clock would not allow.
const CommandLineDefaults Defaults{.Seed = 12345, .Jobs = 2};

// For command lines that should be accepted. It unwraps the settings from the variant that the
// parser returns, so that a test can check fields at once.
BatchSettings Parsed(const std::vector<std::string>& arguments)
{
    auto parsed = ParseCommandLine(arguments, Defaults);
    // ADD_FAILURE records the parser's message but does not leave the function, and an ASSERT
    // macro cannot be used where a value is returned. With an exit in the variant, the std::get
    // below then throws std::bad_variant_access, which ends the test with the message already on
    // record.
    if (const auto* exit = std::get_if<CommandLineExit>(&parsed)) ADD_FAILURE() << exit->Text;
    return std::get<BatchSettings>(parsed);
}

TEST(CommandLine, DefaultsWithoutArguments)
{
    const BatchSettings settings = Parsed({});
    // A sweep keeps a list of values for each parameter, so even an untouched default is a list of
    // one. The option's name in the output tells which parameter differs, as the loop index alone
    // would not.
    for (int p = 0; p < NumParameters; ++p)
        EXPECT_EQ(settings.Sweep.Values[p], std::vector<int>{ParameterTable[p].Default}) << ParameterTable[p].Option;
    EXPECT_EQ(settings.Sweep.Values[Religious], std::vector<int>{60});
    EXPECT_EQ(settings.Sweep.Cycles, 50);
    EXPECT_EQ(settings.Sweep.Seed, Defaults.Seed);
    EXPECT_EQ(settings.Sweep.Replicates, 1);
    EXPECT_EQ(settings.Sweep.Every, 1);
    EXPECT_FALSE(settings.Sweep.Summary);
    // The threshold has its default even though neither --summary nor --measures is on. Giving
    // --viable-above without one of them is an error, as the table of bad cases shows.
    EXPECT_EQ(settings.Sweep.ViableAbove, 100);
    for (const auto& values : settings.Sweep.OptionValues) EXPECT_EQ(values, std::vector<bool>{false});
    EXPECT_EQ(settings.Jobs, Defaults.Jobs);
    // Shards count from 1, so 1 of 1 is the whole sweep.
    EXPECT_EQ(settings.Part.Index, 1u);
    EXPECT_EQ(settings.Part.Count, 1u);
    EXPECT_TRUE(settings.OutPath.empty());
    EXPECT_TRUE(settings.LandscapePath.empty());
    EXPECT_FALSE(settings.Quiet);
}

TEST(CommandLine, ListsRangesAndSingleValues)
{
    // Values come both as the next argument and attached with an equals sign. --strict stands
    // directly before --kindlewick, and --summary before --quiet, so each must be read as a switch
    // on its own and not swallow the option after it.
    const BatchSettings settings =
        Parsed({"--large",        "0:3",     "--small=2,4,6", "--ratio", "4,7:9",    "--religious",  "20:80",
                "--plausibility", "8",       "--none-invest", "2:8:3",   "--strict", "--kindlewick", "--seed",
                "4294967295",     "--shard", "2/5",           "--jobs",  "3",        "--every",      "10",
                "--summary",      "--quiet", "--out",         "a.csv"});
    const auto& values = settings.Sweep.Values;
    EXPECT_EQ(values[Large], (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(values[Small], (std::vector<int>{2, 4, 6}));
    // A list may mix single values and ranges: 4,7:9 gives 4 and then 7, 8 and 9.
    EXPECT_EQ(values[Ratio], (std::vector<int>{4, 7, 8, 9}));
    // A range without a step uses the parameter's own spacing, which is 10 here, so 20:80 gives
    // seven values. A step of 1 would reach 21, which is not allowed.
    EXPECT_EQ(values[Religious], (std::vector<int>{20, 30, 40, 50, 60, 70, 80}));
    EXPECT_EQ(values[Plausibility], std::vector<int>{8});
    // Here the third number is the step: 2, 2 + 3 = 5, 5 + 3 = 8, with the upper end included.
    EXPECT_EQ(values[NoneInvest], (std::vector<int>{2, 5, 8}));
    // Going through the whole table also checks that the options not named on the command line
    // stay off. The braces make a list of one truth value, on for the two names given.
    for (std::size_t o = 0; o < OptionTable.size(); ++o) {
        const std::string name = OptionTable[o].Option;
        EXPECT_EQ(settings.Sweep.OptionValues[o], std::vector<bool>{name == "strict" || name == "kindlewick"}) << name;
    }
    // The largest 32-bit value must come through unchanged; one more is rejected in the table of
    // bad cases.
    EXPECT_EQ(settings.Sweep.Seed, 4294967295u);
    EXPECT_EQ(settings.Part.Index, 2u);
    EXPECT_EQ(settings.Part.Count, 5u);
    EXPECT_EQ(settings.Jobs, 3u);
    EXPECT_EQ(settings.Sweep.Every, 10);
    EXPECT_TRUE(settings.Sweep.Summary && settings.Quiet);
    EXPECT_EQ(settings.OutPath, "a.csv");
    // 9999 is the highest threshold allowed, and --summary is there because the threshold is
    // refused when no row has the measures.
    EXPECT_EQ(Parsed({"--summary", "--viable-above", "9999"}).Sweep.ViableAbove, 9999);
}

TEST(CommandLine, RuleOptionsAreSwitchesOrLists)
{
    // Four readings side by side: --variability alone because another option follows, --strict
    // with a list as the next argument, --kindlewick with an attached list, and an ordinary
    // parameter after them that must still get its own value.
    const BatchSettings settings = Parsed({"--variability", "--strict", "0,1", "--kindlewick=1,0", "--large", "1"});
    // The indexes 0, 1 and 2 rely on the order of OptionTable: variability, strict, kindlewick.
    // Reordering that table means changing these three lines.
    EXPECT_EQ(settings.Sweep.OptionValues[0], std::vector<bool>{true});
    EXPECT_EQ(settings.Sweep.OptionValues[1], (std::vector<bool>{false, true}));
    // The list keeps the order as typed, so 1,0 gives on before off and is not sorted.
    EXPECT_EQ(settings.Sweep.OptionValues[2], (std::vector<bool>{true, false}));
    EXPECT_EQ(settings.Sweep.Values[Large], std::vector<int>{1});

    // Every option in every form, the others staying off.
    const struct {
        // Joined to the name without a space, so an attached value brings its own equals sign:
        // "=0,1" turns --strict into the single argument --strict=0,1. Empty leaves the bare name.
        const char* Attached;  // to the option's name
        // Separate arguments that follow the option; empty when the form has none.
        std::vector<std::string> After;
        std::vector<bool> Values;
    } forms[] = {
        {"", {}, {true}},   {"", {"0"}, {false}},         {"", {"1"}, {true}},
        {"=1", {}, {true}}, {"", {"1,0"}, {true, false}}, {"=0,1", {}, {false, true}},
    };
    for (std::size_t o = 0; o < OptionTable.size(); ++o)
        for (const auto& form : forms) {
            // The form {"", {"1,0"}} gives two arguments, the name and then 1,0, while {"=1", {}}
            // gives one. Both ways of writing a value thus go through the same check.
            std::vector<std::string> arguments{"--" + std::string(OptionTable[o].Option) + form.Attached};
            arguments.insert(arguments.end(), form.After.begin(), form.After.end());
            SCOPED_TRACE(testing::PrintToString(arguments));
            const BatchSettings parsed = Parsed(arguments);
            // Only the option under test may differ from a list holding just off, so a value
            // stored under the wrong table entry shows here.
            for (std::size_t other = 0; other < OptionTable.size(); ++other)
                EXPECT_EQ(parsed.Sweep.OptionValues[other], other == o ? form.Values : std::vector<bool>{false});
        }
}

// The run's switches: on alone or with 1, off with 0 or when not given.
TEST(CommandLine, RunSwitchesAreOnAloneOrOneAndOffWithZero)
{
    // Gathers the four switches into one list so that a single comparison covers the one being set
    // and the three that must stay off. The order must match that of the names below.
    const auto switches = [](const BatchSettings& settings) {
        return std::vector<bool>{settings.Sweep.Summary, settings.Sweep.Measures, settings.Quiet, settings.Progress};
    };
    const std::vector<std::string> names = {"--summary", "--measures", "--quiet", "--progress"};
    // Each form is paired with the state it should leave. The last form is an empty command line,
    // which should leave the switch off.
    for (std::size_t s = 0; s < names.size(); ++s)
        for (const auto& [form, on] : std::vector<std::pair<std::vector<std::string>, bool>>{{{names[s]}, true},
                                                                                             {{names[s] + "=1"}, true},
                                                                                             {{names[s], "1"}, true},
                                                                                             {{names[s] + "=0"}, false},
                                                                                             {{names[s], "0"}, false},
                                                                                             {{}, false}}) {
            SCOPED_TRACE(testing::PrintToString(form));
            // Starts with all four off and sets the one under test. The switches are tried one at
            // a time, which also keeps --progress and --quiet apart, since the parser refuses them
            // together.
            std::vector<bool> expected(names.size(), false);
            expected[s] = on;
            EXPECT_EQ(switches(Parsed(form)), expected);
        }
}

// --run chooses runs by their numbers as spans, long ranges costing nothing.
TEST(CommandLine, RunChoosesRunsByNumber)
{
    // Eight values of --small times 1000 replicates make 8000 runs, numbered 0 to 7999, so the
    // last number chosen is the last run there is.
    const BatchSettings settings = Parsed({"--small", "1:8", "--replicates", "1000", "--run", "3,10:7992:7,7999"});
    // A span holds first, last and step. Its last is the number really reached, not the end as
    // typed: from 10 in steps of 7, 1140 steps lead to 7990, and the next would be 7997, past
    // 7992. A single number is a span with equal ends and step 1.
    EXPECT_EQ(settings.Runs, (std::vector<ValueSpan>{{3, 3, 1}, {10, 7990, 7}, {7999, 7999, 1}}));
    // An empty list stands for no choice made with --run, not for a choice of no runs.
    EXPECT_TRUE(Parsed({"--small", "1:8"}).Runs.empty());
    // One run of a sweep may have the files of a single run.
    EXPECT_EQ(Parsed({"--small", "1:8", "--run", "5", "--map", "m.png"}).MapPath, "m.png");
}

// One rejected command line and the complaint it must produce.
struct BadCase {
    std::vector<std::string> Arguments;
    // Without the program's name and colon, which the test puts in front. The rest is compared
    // whole, so any change of wording in the parser has to be made here too.
    std::string Message;
};

// Endings shared by many messages below. They are objects built at start-up in the order they
// stand in the file, so they must stay above the table that joins them to its texts.
const std::string OptionForms = "the option alone (on), 0, 1 or a list such as 0,1";
const std::string SwitchForms = "the option alone (on), 0 or 1";
const std::string SingleRun = "a single run: a sweep of one, or one chosen with --run";
// Fits the sweeps with --small 1:3, whose three runs are numbered from 0.
const std::string RunsOfThree = "0 to 2 in increasing order, each once";

// Most messages quote the whole value and then name the first part that fails: 5,3,6 fails at 3,
// and 20:80:5 at 25. A number too long for 64 bits counts as not allowed, not as unreadable.
// Control characters are quoted as escapes, so they cannot act on a terminal. Options that write
// one run's files depend on the number of runs: --strict 0,1 doubles it, Large and Small both 0
// leave none, and shard 2/2 of a single run is empty.
const BadCase BadCases[] = {
    {{"--colour", "3"}, "unknown option \"--colour\"; see --help for the options"},
    {{"-x"}, "unknown option \"-x\"; see --help for the options"},
    {{"--large", "1", "2"}, "unexpected argument \"2\"; a value follows its option, as in --large 2"},
    {{"--large"}, "--large needs a value; allowed: 0 to 3"},
    {{"--small", "--quiet"}, "--small needs a value; allowed: 0 to 8"},
    {{"--ratio="}, "--ratio needs a value; allowed: 4 to 9"},
    {{"--out"}, "--out needs a value; allowed: a file name"},
    {{"--large", "4"}, "--large \"4\": 4 is not allowed; allowed: 0 to 3"},
    {{"--small", "0:9"}, "--small \"0:9\": 9 is not allowed; allowed: 0 to 8"},
    {{"--ratio", "5,3,6"}, "--ratio \"5,3,6\": 3 is not allowed; allowed: 4 to 9"},
    {{"--religious", "25:80"}, "--religious \"25:80\": 25 is not allowed; allowed: 20, 30, ..., 80"},
    {{"--religious", "20:80:5"}, "--religious \"20:80:5\": 25 is not allowed; allowed: 20, 30, ..., 80"},
    {{"--religious", "90"}, "--religious \"90\": 90 is not allowed; allowed: 20, 30, ..., 80"},
    {{"--large-attract", "-1"}, "--large-attract \"-1\": -1 is not allowed; allowed: 0 to 8"},
    {{"--none-invest", "1"}, "--none-invest \"1\": 1 is not allowed; allowed: 2 to 8"},
    {{"--plausibility", "two"}, "--plausibility \"two\": not a number, list or range; allowed: 0 to 8"},
    {{"--small", "1,,2"}, "--small \"1,,2\": not a number, list or range; allowed: 0 to 8"},
    {{"--small", "1:2:3:4"}, "--small \"1:2:3:4\": not a number, list or range; allowed: 0 to 8"},
    {{"--small", "5:2"}, "--small \"5:2\": a range must not run downwards; allowed: 0 to 8"},
    {{"--small", "2:5:0"}, "--small \"2:5:0\": the step of a range must be 1 or more; allowed: 0 to 8"},
    {{"--large", "99999999999999999999"},
     "--large \"99999999999999999999\": 99999999999999999999 is not allowed; allowed: 0 to 3"},
    {{"--cycles", "-1"}, "--cycles \"-1\": -1 is not allowed; allowed: 0 to 1000000000000000"},
    {{"--cycles", "1:5"}, "--cycles \"1:5\": not a whole number; allowed: 0 to 1000000000000000"},
    {{"--seed", "4294967296"}, "--seed \"4294967296\": 4294967296 is not allowed; allowed: 0 to 4294967295"},
    {{"--replicates", "0"}, "--replicates \"0\": 0 is not allowed; allowed: 1 or more"},
    {{"--every", "0"}, "--every \"0\": 0 is not allowed; allowed: 1 or more"},
    {{"--until-stable", "0"}, "--until-stable \"0\": 0 is not allowed; allowed: 1 or more"},
    {{"--tolerance", "5"},
     "--tolerance \"5\": it loosens --until-stable, which is not given; allowed: --tolerance with --until-stable"},
    {{"--until-stable", "3", "--tolerance", "10001"},
     "--tolerance \"10001\": 10001 is not allowed; allowed: 0 to 10000"},
    {{"--viable-above", "50"},
     "--viable-above \"50\": it sets a measure, and no row has the measures; allowed: --viable-above with "
     "--summary or --measures"},
    {{"--summary", "--viable-above", "10000"}, "--viable-above \"10000\": 10000 is not allowed; allowed: 0 to 9999"},
    {{"--measures", "--viable-above", "-1"}, "--viable-above \"-1\": -1 is not allowed; allowed: 0 to 9999"},
    {{"--jobs", "0"}, "--jobs \"0\": 0 is not allowed; allowed: 1 to 1024"},
    {{"--shard", "3/2"}, "--shard \"3/2\": K must be 1 to 2; allowed: K/N with 1 <= K <= N"},
    {{"--shard", "0/2"}, "--shard \"0/2\": K must be 1 to 2; allowed: K/N with 1 <= K <= N"},
    {{"--shard", "1/0"}, "--shard \"1/0\": N must be 1 or more; allowed: K/N with 1 <= K <= N"},
    {{"--shard", "2"}, "--shard \"2\": not of the form K/N; allowed: K/N with 1 <= K <= N"},
    {{"--large", "1", "--replicates", "2", "--landscape", "end.txt"},
     "--landscape \"end.txt\": the sweep has 2 runs; allowed: " + SingleRun},
    {{"--small", "1:2", "--landscape", "end.txt"},
     "--landscape \"end.txt\": the sweep has 2 runs; allowed: " + SingleRun},
    {{"--small", "1:2", "--plot", "chart.svg"}, "--plot \"chart.svg\": the sweep has 2 runs; allowed: " + SingleRun},
    {{"--small", "1", "--replicates", "3", "--map", "map.png"},
     "--map \"map.png\": the sweep has 3 runs; allowed: " + SingleRun},
    {{"--small", "1:2", "--save-state", "end.state"},
     "--save-state \"end.state\": the sweep has 2 runs; allowed: " + SingleRun},
    {{"--small", "1:3", "--run", "0,2", "--movie", "m.gif"},
     "--movie \"m.gif\": --run chooses 2 runs; allowed: " + SingleRun},
    {{"--save-state"}, "--save-state needs a value; allowed: a file name"},
    {{"--start"}, "--start needs a value; allowed: a file name"},
    {{"--large", "0", "--small", "0", "--map", "map.png"},
     "--map \"map.png\": the sweep has no runs; allowed: " + SingleRun},
    {{"--small", "1", "--shard", "2/2", "--plot", "chart.png"},
     "--plot \"chart.png\": shard 2/2 has no runs; allowed: a sweep of a single run, in the shard that runs it"},
    {{"--small", "1\n\x1b[2J"}, "--small \"1\\n\\x1b[2J\": not a number, list or range; allowed: 0 to 8"},
    {{"--colour\t\xc2\x9b"}, "unknown option \"--colour\\t\\u009b\"; see --help for the options"},
    {{"--plot", "chart.jpg"},
     "--plot \"chart.jpg\": unknown picture format; allowed: a file name ending in .png or .svg"},
    {{"--plot", "png"}, "--plot \"png\": unknown picture format; allowed: a file name ending in .png or .svg"},
    {{"--map", "map.svg"}, "--map \"map.svg\": unknown picture format; allowed: a file name ending in .png"},
    {{"--map"}, "--map needs a value; allowed: a file name ending in .png"},
    {{"--strict", "2"}, "--strict \"2\": 2 is not allowed; allowed: " + OptionForms},
    {{"--kindlewick=on"}, "--kindlewick \"on\": not a number, list or range; allowed: " + OptionForms},
    {{"--variability", "0;1"}, "--variability \"0;1\": not a number, list or range; allowed: " + OptionForms},
    {{"--small", "1", "--strict", "0,1", "--map", "m.png"},
     "--map \"m.png\": the sweep has 2 runs; allowed: " + SingleRun},
    // Each option once, whatever its form.
    {{"--small", "1", "--small", "2"}, "--small is given twice; allowed: once"},
    {{"--movie", "a.gif", "--movie", "b.gif"}, "--movie is given twice; allowed: once"},
    {{"--out=a.csv", "--out", "b.csv"}, "--out is given twice; allowed: once"},
    {{"--strict", "--large", "1", "--strict=0"}, "--strict is given twice; allowed: once"},
    {{"--summary", "--summary=1", "--summary", "0"}, "--summary is given 3 times; allowed: once"},
    {{"--quiet", "--quiet"}, "--quiet is given twice; allowed: once"},
    // The run's switches take 0 or 1 only.
    {{"--measures=2"}, "--measures \"2\": 2 is not allowed; allowed: " + SwitchForms},
    {{"--summary=yes"}, "--summary \"yes\": not a whole number; allowed: " + SwitchForms},
    {{"--quiet", "5"}, "--quiet \"5\": 5 is not allowed; allowed: " + SwitchForms},
    {{"--progress", "0,1"}, "--progress \"0,1\": not a whole number; allowed: " + SwitchForms},
    {{"--progress", "--quiet"},
     "--progress: --quiet turns the progress display off; allowed: --progress or --quiet, "
     "not both"},
    // --run: runs of the sweep, each once, in increasing order.
    {{"--small", "1:3", "--run", "3"}, "--run \"3\": 3 is not allowed; allowed: " + RunsOfThree},
    {{"--small", "1:3", "--run", "1:9"}, "--run \"1:9\": 3 is not allowed; allowed: " + RunsOfThree},
    {{"--small", "1:3", "--run", "2,1"}, "--run \"2,1\": 1 does not come after 2; allowed: " + RunsOfThree},
    {{"--small", "1:3", "--run", "0:2,1"}, "--run \"0:2,1\": 1 does not come after 2; allowed: " + RunsOfThree},
    {{"--small", "1:3", "--run", "1,1"}, "--run \"1,1\": 1 does not come after 1; allowed: " + RunsOfThree},
    {{"--small", "1:3", "--run", "-1"}, "--run \"-1\": -1 is not allowed; allowed: " + RunsOfThree},
    {{"--small", "1:3", "--run", "x"}, "--run \"x\": not a number, list or range; allowed: " + RunsOfThree},
    {{"--small", "1:3", "--run"}, "--run needs a value; allowed: " + RunsOfThree},
    {{"--large", "0", "--small", "0", "--run", "0"},
     "--run \"0\": 0 is not allowed; allowed: none, the sweep has no runs"},
    {{"--small", "1:3", "--run", "1", "--shard", "1/2"},
     "--run \"1\": --shard chooses runs too; allowed: --run or --shard, not both"},
};

// A file name may begin with a dash, so these options take what follows without looking at it.
// Parameters differ: --small followed by --quiet is reported as lacking a value.
TEST(CommandLine, FileOptionTakesTheNextArgumentWhateverItIs)
{
    // Taken as options, -h and --quiet would change the outcome; here they are the two file names.
    // --small 1 makes the sweep a single run, which --landscape requires.
    const BatchSettings settings = Parsed({"--small", "1", "--out", "-h", "--landscape", "--quiet"});
    EXPECT_EQ(settings.OutPath, "-h");
    EXPECT_EQ(settings.LandscapePath, "--quiet");
    // Shows that --quiet was used up as a file name and did not also act as a switch.
    EXPECT_FALSE(settings.Quiet);
}

TEST(CommandLine, PicturesOfASingleRunByTheirEnding)
{
    // The ending is compared without regard to case, while the path itself is kept exactly as
    // typed.
    const BatchSettings settings = Parsed({"--small", "2", "--plot", "out/Chart.SVG", "--map", "end.PNG"});
    EXPECT_EQ(settings.PlotPath, "out/Chart.SVG");
    EXPECT_EQ(settings.MapPath, "end.PNG");
    EXPECT_EQ(Parsed({"--small", "1", "--plot", "c.png"}).PlotPath, "c.png");
    EXPECT_TRUE(Parsed({}).PlotPath.empty());
    EXPECT_TRUE(Parsed({}).MapPath.empty());
}

// The command that repeats a run reads back as that run, every value spelled out.
TEST(CommandLine, RunCommandLineReadsBackAsTheSameRun)
{
    const struct {
        // In the order of ParameterTable. The first run takes values from the low ends and the
        // second from the high ends, such as 4 and 9 for the ratio or 20 and 80 for the share
        // religious. The first has a 1 among its zeros because Large and Small both 0 would make a
        // sweep without runs.
        ParameterValues Values;
        RuleOptions Options;
        std::uint32_t Seed;
        std::int64_t Cycles;
    } runs[] = {
        {{0, 1, 4, 20, 0, 0, 0, 2, 2, 2, 0}, {}, 0, 0},
        {{3, 8, 9, 80, 8, 8, 8, 8, 8, 8, 8}, EveryOption(), 4294967295u, 1000},
        {{2, 4, 6, 70, 6, 5, 1, 5, 5, 3, 2}, {false, true, false}, 49530250, 37},
    };
    for (const auto& run : runs) {
        const std::string command = RunCommandLine(run.Values, run.Options, run.Seed, run.Cycles);
        SCOPED_TRACE(command);
        std::vector<std::string> arguments;
        // Splits at single spaces. After the last word, find returns npos, substr cuts the
        // overlong count to what is left, and the condition ends the loop before the wrapped start
        // is used. For "a b" the passes give "a" from 0 and "b" from 2. Two spaces in a row would
        // yield an empty argument.
        for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
            end = command.find(' ', start);
            arguments.push_back(command.substr(start, end - start));
        }
        // The command begins with the program's name, which the parser does not expect among its
        // arguments, so it is checked and then removed.
        ASSERT_EQ(arguments.front(), "steeplewood-batch");
        arguments.erase(arguments.begin());
        const BatchSettings settings = Parsed(arguments);
        for (int p = 0; p < NumParameters; ++p)
            EXPECT_EQ(settings.Sweep.Values[p], std::vector<int>{run.Values[p]}) << ParameterTable[p].Option;
        // Field is a pointer to a member of RuleOptions, so each table entry picks its own flag
        // out of the run's options.
        for (std::size_t o = 0; o < OptionTable.size(); ++o)
            EXPECT_EQ(settings.Sweep.OptionValues[o], std::vector<bool>{run.Options.*OptionTable[o].Field});
        EXPECT_EQ(settings.Sweep.Seed, run.Seed);
        EXPECT_EQ(settings.Sweep.Cycles, run.Cycles);
        // One replicate, together with the one-value lists above, means that the command describes
        // a single run and not a sweep.
        EXPECT_EQ(settings.Sweep.Replicates, 1);
    }
}

TEST(CommandLine, BadCommandLinesNameOptionValueAndWhatIsAllowed)
{
    for (const BadCase& bad : BadCases) {
        SCOPED_TRACE(testing::PrintToString(bad.Arguments));
        const auto parsed = ParseCommandLine(bad.Arguments, Defaults);
        // Needed before std::get, which would throw if the parser had accepted the line. As an
        // ASSERT it ends the whole test, so the cases after a wrongly accepted one are not tried;
        // a wrong status or text lets the loop go on.
        ASSERT_TRUE(std::holds_alternative<CommandLineExit>(parsed));
        const auto& exit = std::get<CommandLineExit>(parsed);
        EXPECT_EQ(exit.Status, 2);
        // The text has no line break at its end; the executable adds one when it prints it.
        EXPECT_EQ(exit.Text, "steeplewood-batch: " + bad.Message);
    }
}

TEST(CommandLine, HelpListsEveryOptionAndExitsZero)
{
    // --large 9 is out of range and comes first, yet --help wins: the result is the help text with
    // status 0, not an error with status 2.
    const auto parsed = ParseCommandLine({"--large", "9", "--help"}, Defaults);
    ASSERT_TRUE(std::holds_alternative<CommandLineExit>(parsed));
    const auto& exit = std::get<CommandLineExit>(parsed);
    EXPECT_EQ(exit.Status, 0);
    // Written out by hand, so a new option of this kind must be added here to be checked. The rule
    // options are appended from their table and need no upkeep.
    std::vector<std::string> options = {
        "--large-attract", "--religious",  "--plausibility", "--cycles",     "--until-stable",
        "--tolerance",     "--measures",   "--seed",         "--replicates", "--every",
        "--summary",       "--out",        "--landscape",    "--plot",       "--map",
        "--start",         "--save-state", "--design",       "--jobs",       "--shard",
        "--quiet",         "--version",    "--run",          "--progress",   "--viable-above"};
    for (const OptionInfo& option : OptionTable) options.push_back("--" + std::string(option.Option));
    for (const std::string& option : options) EXPECT_NE(exit.Text.find(option), std::string::npos) << option;
    // The help shows the spacing of the allowed values and the default, the same 60 that the test
    // of the defaults expects.
    EXPECT_NE(exit.Text.find("20, 30, ..., 80 (default 60)"), std::string::npos);
}

// The executable itself: status, one line on standard error, nothing written.
TEST(CommandLine, ExecutableRejectsBadInputWritingNothing)
{
    const ScratchDirectory directory;
    const std::string out = directory.File("out.csv");
    // The value 9 is refused while the command line is read, before the output file is created;
    // the empty listing at the end proves it.
    const ProgramResult result = RunExecutable({"--small", "1:9", "--out", out});
    EXPECT_EQ(result.Status, 2);
    // The same message as the parser's, now with the line break that the executable adds.
    EXPECT_EQ(result.Err, "steeplewood-batch: --small \"1:9\": 9 is not allowed; allowed: 0 to 8\n");
    EXPECT_EQ(result.Out, "");
    EXPECT_TRUE(directory.Listing().empty());
}

TEST(CommandLine, ExecutableSeedsFromTheClockWithoutSeed)
{
    // The clock is read before and after the run, so the seed the program took must lie between
    // the two readings.
    const std::uint32_t before = ClockSeed(SystemTimeOfDayUtc());
    // No cycles keeps the run short, and the output still has a row that carries the seed.
    const ProgramResult result = RunExecutable({"--small", "1", "--cycles", "0"});
    const std::uint32_t after = ClockSeed(SystemTimeOfDayUtc());
    ASSERT_EQ(result.Status, 0);
    const auto seed = static_cast<std::uint32_t>(std::stoul(Fields(Lines(result.Out).at(1)).at(1)));
    // The seed comes from the time of day and drops back at midnight. The later reading is then
    // the smaller one, no seed can lie between them, and the test is skipped instead of failing.
    if (after < before) GTEST_SKIP() << "the clock passed midnight";
    EXPECT_TRUE(before <= seed && seed <= after) << before << " " << seed << " " << after;
}

TEST(CommandLine, ExecutableVersionNamesVersionAndRevision)
{
    const ProgramResult result = RunExecutable({"--version"});
    EXPECT_EQ(result.Status, 0);
    // The test builds the same text from the shared function, so this checks that the executable
    // prints it unaltered with a line break.
    EXPECT_EQ(result.Out, VersionText(ProgramName) + "\n");
    // This and the next check pin the wording itself, which the comparison above would miss if
    // VersionText changed, since both sides would change together.
    EXPECT_TRUE(result.Out.starts_with("steeplewood-batch 1.")) << result.Out;
    EXPECT_NE(result.Out.find("(source revision "), std::string::npos);
}

// Help that was asked for is output, not an error: it leaves standard error empty, where the
// message about a bad command line goes.
TEST(CommandLine, ExecutableHelpGoesToStandardOutput)
{
    const ProgramResult result = RunExecutable({"--help"});
    EXPECT_EQ(result.Status, 0);
    EXPECT_NE(result.Out.find("Usage: steeplewood-batch"), std::string::npos);
    EXPECT_EQ(result.Err, "");
}

}  // namespace
