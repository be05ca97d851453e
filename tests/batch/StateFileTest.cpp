// State files: a market saved and read back runs on exactly as it would have,
// and text that is not a state it could have reached is refused by line.
#include "StateFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using Pick = std::mt19937;

// Both ends are included, and low must not exceed high. Each call advances pick, so an added,
// dropped or reordered draw changes the cases that follow. The same seed may also give other cases
// with another standard library, because the standard leaves the distribution's method open.
int In(Pick& pick, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(pick);
}

// One draw for each entry of OptionTable, stored through the entry's pointer to member, so an
// option added to the table is covered here without a change. It also shifts the draws after it.
RuleOptions RandomOptions(Pick& pick)
{
    RuleOptions options;
    for (const OptionInfo& option : OptionTable) options.*option.Field = In(pick, 0, 1) == 1;
    return options;
}

// What changes between cycles in the window: the bars and the options.
struct Change {
    ParameterValues Values;
    RuleOptions Options;
};

// Begins with the market's present parameters so that those before LargeAttract, which belong to
// the landscape, keep their values. Only the bars from LargeAttract on and the options are drawn
// anew.
Change RandomChange(const MarketState& market, Pick& pick)
{
    Change change{market.Parameters(), {}};
    for (int p = LargeAttract; p < NumParameters; ++p)
        change.Values[p] = In(pick, ParameterTable[p].Min, ParameterTable[p].Max);
    change.Options = RandomOptions(pick);
    return change;
}

// Both stores come before RunCycle so that the cycle runs under the new values. Two markets stay
// comparable only if both are given the same Change.
void RunCycleAfter(MarketState& market, const Change& change)
{
    market.StoreParameters(change.Values);
    market.StoreOptions(change.Options);
    market.RunCycle();
}

// Everything of the record that the cycle and Reset read.
void ExpectSameMarket(const MarketState& a, const MarketState& b)
{
    // A failed ASSERT leaves only this helper, not the test that called it: the comparisons below
    // are skipped, but the caller goes on.
    ASSERT_TRUE(a.Saved() == b.Saved());
    // These members are compared beside Saved(), so that a market which saves the same text but
    // was restored with, say, another placement order or other size limits is still noticed before
    // it runs on.
    EXPECT_EQ(a.Susceptibility, b.Susceptibility);
    EXPECT_EQ(a.PlacementOrder, b.PlacementOrder);
    EXPECT_EQ(a.NumChurches, b.NumChurches);
    EXPECT_EQ(a.LargeSize, b.LargeSize);
    EXPECT_EQ(a.HalfLargeSize, b.HalfLargeSize);
    EXPECT_EQ(a.SmallSize, b.SmallSize);
}

// Takes each random market through text into a second market, then runs both side by side and
// resets both, comparing them at each stage.
TEST(StateFile, SavedLoadedAndRunOnEqualsRunningOn)
{
    // A fixed seed makes the 80 runs repeat from one test run to the next. This generator only
    // picks the cases; the markets draw from their own Random.
    Pick pick(31);
    auto runOn = std::make_unique<MarketState>();
    auto loaded = std::make_unique<MarketState>();
    for (int run = 0; run < 80; ++run) {
        // The first 40 runs with the default generator, the others with pcg32.
        runOn->Random.SetKind(run < 40 ? GeneratorKind::Lcg32 : GeneratorKind::Pcg32);
        // A landscape parameter must lie on its step, or ReadState would refuse the state. The
        // draw is therefore a number of steps: religious runs from 20 to 80 by 10, so 0 to 6 is
        // drawn, and 4 gives 20 + 10 * 4 = 60.
        ParameterValues values{};
        for (int p = 0; p < NumParameters; ++p) {
            const ParameterInfo& info = ParameterTable[p];
            values[p] = info.Min + info.Step * In(pick, 0, (info.Max - info.Min) / info.Step);
        }
        // A market without any church is refused on reading, so at least one small church is put
        // in when both draws are 0.
        if (values[Large] == 0 && values[Small] == 0) values[Small] = In(pick, 1, 8);
        const auto seed = static_cast<std::uint32_t>(pick());
        const int cyclesBefore = In(pick, 0, 40);
        SCOPED_TRACE(testing::Message() << "run " << run << " seed " << seed << " cycles " << cyclesBefore);
        // The generator's kind is chosen before this call, so the set-up already draws from the
        // generator under test. The options are drawn here, after the seed and the number of
        // cycles.
        runOn->SetUp(values, RandomOptions(pick), seed);
        // New bars and options before each cycle give the saved state a mixed past. With 0 cycles
        // the state is saved straight from the set-up.
        for (int cycle = 0; cycle < cyclesBefore; ++cycle) RunCycleAfter(*runOn, RandomChange(*runOn, pick));

        const std::string text = StateText(runOn->Saved());
        // Only the other generator's states have the line, so the default's read as they always did.
        ASSERT_EQ(run >= 40, text.find("\ngenerator-kind pcg32\n") != std::string::npos);
        // The round trip is checked both ways: the value read equals the value saved, and writing
        // it again gives the same text, so nothing is lost or reformatted.
        const SavedState read = ReadState(text);
        ASSERT_TRUE(read == runOn->Saved());
        ASSERT_EQ(StateText(read), text);
        // Fresh the first time, then holding the previous run: either would show.
        loaded->Restore(read);
        ExpectSameMarket(*loaded, *runOn);

        for (int cycle = 0; cycle < 10; ++cycle) {
            // The change is drawn once and given to both markets; a draw for each would make them
            // differ for a reason that has nothing to do with the file.
            const Change change = RandomChange(*runOn, pick);
            RunCycleAfter(*runOn, change);
            RunCycleAfter(*loaded, change);
            // Comparing after each cycle names the first cycle at which the two part.
            ASSERT_TRUE(loaded->Saved() == runOn->Saved()) << "cycle " << cycle;
        }
        // A reset goes back to the start landscape, which the cycles above do not test. One more
        // cycle then shows that the markets also run alike after it.
        runOn->ResetToStart();
        loaded->ResetToStart();
        ExpectSameMarket(*loaded, *runOn);
        const Change change = RandomChange(*runOn, pick);
        RunCycleAfter(*runOn, change);
        RunCycleAfter(*loaded, change);
        ASSERT_TRUE(loaded->Saved() == runOn->Saved());
    }
}

// The landscape dialog's share bar writes its parameter at once, before OK
// sets a new landscape up; a state saved meanwhile is still the landscape's.
TEST(StateFile, SavedWhileTheShareBarHasMovedReadsBack)
{
    auto market = std::make_unique<MarketState>();
    // The values stand in the order of the parameter table: 2 large and 4 small churches, ratio 4,
    // 60% religious, then the bars from large-attract on. The options are all left at their
    // defaults, and the seed is 8.
    market->SetUp({2, 4, 4, 60, 3, 5, 1, 5, 5, 5, 1}, {}, 8);
    for (int cycle = 0; cycle < 3; ++cycle) market->RunCycle();
    ParameterValues moved = market->Parameters();
    moved[Religious] = 30;
    moved[LargeAttract] = 7;
    // The parameters are stored without a new SetUp, so the map and the start counts are still
    // those of 60% religious.
    market->StoreParameters(moved);

    // Reading back is itself part of the test. At 60% the start counts have 4000 people of no
    // religion; a state that said 30 would call for 7000, and ReadState would refuse it.
    const SavedState read = ReadState(StateText(market->Saved()));
    EXPECT_EQ(read.Values[Religious], 60);
    EXPECT_EQ(read.Values[LargeAttract], 7);  // the bars that act on cycles are saved as they stand
}

// 2 large and 4 small churches after 10 cycles with spontaneous conversion.
const SavedState& Sample()
{
    // Built once, on the first call, and shared by the tests as a constant. A test that needs
    // another state changes a copy or the lines of its text.
    static const SavedState sample = [] {
        auto market = std::make_unique<MarketState>();
        market->SetUp({2, 4, 4, 60, 3, 5, 1, 5, 5, 5, 1}, {.Kindlewick = true}, 5);
        for (int cycle = 0; cycle < 10; ++cycle) market->RunCycle();
        return market->Saved();
    }();
    return sample;
}

// The line (from 1) of the sample that `key` begins, so that the cases below
// follow the layout when the tables of parameters and options grow.
int LineOf(const std::string& key)
{
    // A key matches a whole line or the text before a space, so "generator" does not find
    // "generator-kind" and "small" does not find "small-attract". The first match counts. A key
    // that is not there throws, so a renamed line cannot pass unnoticed as a wrong number.
    const std::vector<std::string> lines = Lines(StateText(Sample()));
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == key || lines[i].starts_with(key + ' ')) return static_cast<int>(i) + 1;
    throw std::logic_error("the sample has no line " + key);
}

// The line of row `row` (from 0) of the landscape or of the start landscape.
int LandscapeRow(int row)
{
    // Row 0 is the line after the heading, hence the 1 added.
    return LineOf("landscape") + 1 + row;
}

int StartLandscapeRow(int row)
{
    // Rows run from 0 to 99. Row 100 is thus the first line after the end of the file, which the
    // case with text after the end uses.
    return LineOf("start-landscape") + 1 + row;
}

// The state of a market just set up with `values`.
std::string SetUpState(const ParameterValues& values)
{
    // No cycle is run, so the counts are still the start counts and can be worked out from the
    // parameters.
    auto market = std::make_unique<MarketState>();
    market->SetUp(values, {}, 5);
    return StateText(market->Saved());
}

// The text read: the state of a market just set up with `values`, with
// another classes line.
std::function<std::string(std::vector<std::string>)> WithClasses(const ParameterValues& values,
                                                                 const std::string& classes)
{
    // The values are captured by copy because the edit runs after this function has returned. The
    // sample's lines are ignored. The line number still comes from the sample, which fits because
    // both states use the default generator and each option has a line whatever its value.
    return [values, classes](std::vector<std::string>) {
        std::vector<std::string> lines = Lines(SetUpState(values));
        lines.at(LineOf("classes") - 1) = classes;
        return JoinLines(lines);
    };
}

// One space between words and none at the ends, as the state's lines have them; the caller puts
// the key in front.
std::string Words(std::vector<std::string> words)
{
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
    return line;
}

// The order is that of the counts in the table: no religion first, then church 1 and on.
std::vector<std::string> CountWords(const CountTable& counts)
{
    std::vector<std::string> words;
    for (const int count : counts) words.push_back(std::to_string(count));
    return words;
}

// Line is counted from 1. Problem leaves out the "line N: " that the error puts in front, which
// the loop below adds from Line.
struct Refused {
    const char* Name;
    std::function<std::string(std::vector<std::string>)> Edit;  // from the sample's lines to the text read
    int Line;
    std::string Problem;
};

// Each case gets a fresh copy of the sample's lines, so no edit affects another. Both the line and
// the full message are compared.
TEST(StateFile, RefusesWrongTextNamingTheLine)
{
    const std::string sampleText = StateText(Sample());
    const CountTable& census = Sample().Census;
    // Returns an edit that replaces one whole line. The number and text are captured by copy since
    // the edit runs later, from the table. Lines count from 1 and the vector from 0, hence the 1
    // taken off.
    const auto replace = [](int line, std::string text) {
        return [line, text](std::vector<std::string> lines) {
            lines.at(line - 1) = text;
            return JoinLines(lines);
        };
    };
    // Changes the count of affiliation k and leaves the others. censusWith(7, 3) gives church 7,
    // which the sample does not use, 3 people.
    const auto censusWith = [&](int k, int count) {
        std::vector<std::string> words = CountWords(census);
        words[k] = std::to_string(count);
        return "census " + Words(words);
    };
    const int cycle = LineOf("cycle");
    const int generator = LineOf("generator");
    const int counts = LineOf("census");
    const int classes = LineOf("classes");
    const int startCounts = LineOf("start-census");
    const int startClasses = LineOf("start-classes");
    // One person moves from no religion to church 1. The total stays the same, so only a
    // comparison with the map can find the error.
    std::vector<std::string> shiftedCensus = CountWords(census);
    shiftedCensus[0] = std::to_string(census[0] - 1);
    shiftedCensus[1] = std::to_string(census[1] + 1);

    const Refused cases[] = {
        {"another version", replace(1, "steeplewood-state 2"), 1, "state format \"2\" is not known; allowed: 1"},
        {"not a state", replace(1, "large 2"), 1,
         "not a state file: expected \"steeplewood-state 1\"; found \"large 2\""},
        {"out of range", replace(5, "religious 85"), 5,
         "religious \"85\": 85 is not allowed; allowed: 20, 30, ..., 80"},
        {"off the step", replace(5, "religious 65"), 5,
         "religious \"65\": 65 is not allowed; allowed: 20, 30, ..., 80"},
        {"not a number", replace(cycle, "cycle ten"), cycle,
         "cycle \"ten\": not a whole number; allowed: 0 to 1000000000000000"},
        {"a number and more", replace(cycle, "cycle 10x"), cycle,
         "cycle \"10x\": not a whole number; allowed: 0 to 1000000000000000"},
        {"a cycle that running on would overflow", replace(cycle, "cycle 9223372036854775807"), cycle,
         "cycle \"9223372036854775807\": 9223372036854775807 is not allowed; allowed: 0 to 1000000000000000"},
        {"control characters and stray bytes, shortened", replace(1, "\r\x1b[2J\xff\xc2\x9b" + std::string(50, 'x')), 1,
         "not a state file: expected \"steeplewood-state 1\"; found \"\\r\\x1b[2J\\xff\\u009b" + std::string(32, 'x') +
             "...\""},
        {"seed too large", replace(generator, "generator 4294967296"), generator,
         "generator \"4294967296\": 4294967296 is not allowed; allowed: 0 to 4294967295"},
        {"unknown generator", replace(generator, "generator-kind mt"), generator,
         "generator-kind \"mt\" is not known; allowed: lcg32 or pcg32"},
        {"pcg32 state too large",
         [=](std::vector<std::string> lines) {
             // The generator's line is changed first and the kind inserted before it afterwards,
             // which moves the changed line down by one; the error is therefore expected at
             // generator + 1. The number is 2 to the power 64, one more than a 64-bit state can
             // hold.
             lines.at(generator - 1) = "generator 18446744073709551616";
             lines.insert(lines.begin() + generator - 1, "generator-kind pcg32");
             return JoinLines(lines);
         },
         generator + 1, "generator \"18446744073709551616\": allowed: a whole number from 0 to 18446744073709551615"},
        {"lines out of order", replace(6, "small-attract 5"), 6,
         "expected \"large-attract ...\"; found \"small-attract 5\""},
        {"no church",
         [](std::vector<std::string> lines) {
             lines[1] = "large 0";
             lines[2] = "small 0";
             return JoinLines(lines);
         },
         3, "large and small are both 0; at least one church is needed"},
        {"a count missing", replace(counts, "census " + Words(std::vector<std::string>(11, "0"))), counts,
         "census has 11 entries; expected 12, one per affiliation"},
        {"a count for a church not in use", replace(counts, censusWith(7, 3)), counts,
         "census: the count of church 7 (f), not in use, \"3\": 3 is not allowed; allowed: 0"},
        {"counts that disagree with the map", replace(counts, "census " + Words(shiftedCensus)), counts,
         "census gives no religion (w) " + shiftedCensus[0] + " people but the landscape holds " +
             std::to_string(census[0])},
        {"an unknown class", replace(classes, "classes n x l m m m m - - - - -"), classes,
         "classes: church 1 (b) has class \"x\"; allowed: l, m, k, s"},
        {"a class of two letters",
         [=](std::vector<std::string> lines) {
             std::string& line = lines.at(classes - 1);
             // "classes " takes the indexes 0 to 7 and the "n" of no religion index 8. The search
             // from 8 thus finds the space at 9, and the two characters replaced are that space
             // and church 1's letter.
             line.replace(line.find(' ', 8), 2, " ll");
             return JoinLines(lines);
         },
         classes, "classes: church 1 (b) has class \"ll\"; allowed: l, m, k, s"},
        {"a class for a church not in use", replace(classes, "classes n l l m m m m l - - - -"), classes,
         "classes: church 7 (f), not in use, has class \"l\"; allowed: -"},
        {"start counts the parameters do not give",
         replace(startCounts, "start-census 4000 1999 2001 500 500 500 500 0 0 0 0 0"), startCounts,
         "start-census gives church 1 (b) 1999 people; the parameters give it 2000"},
        {"start classes the parameters do not give", replace(startClasses, "start-classes n l m s s s s - - - - -"), startClasses,
         "start-classes gives church 2 (g) class m; the parameters give it class l"},
        {"a code that is none",
         [](std::vector<std::string> lines) {
             // Index 16 is character 17 in the message, which counts from 1.
             lines.at(LandscapeRow(4) - 1)[16] = 'x';
             return JoinLines(lines);
         },
         LandscapeRow(4), "character 17 is \"x\", not the colour code of an affiliation in use; allowed: w, b, g, r, y, a, l"},
        {"the code of the first church not in use",
         [](std::vector<std::string> lines) {
             // The sample has 6 churches, so "f", the code of church 7, is the nearest one that
             // must be refused.
             lines.at(LandscapeRow(4) - 1)[16] = 'f';
             return JoinLines(lines);
         },
         LandscapeRow(4), "character 17 is \"f\", not the colour code of an affiliation in use; allowed: w, b, g, r, y, a, l"},
        {"the code of a church not in use",
         [](std::vector<std::string> lines) {
             // The last church's code in the last column, this time in the start landscape: both
             // maps are checked, up to the end of a row.
             lines.at(StartLandscapeRow(6) - 1)[99] = 'n';
             return JoinLines(lines);
         },
         StartLandscapeRow(6), "character 100 is \"n\", not the colour code of an affiliation in use; allowed: w, b, g, r, y, a, l"},
        {"a short row",
         [](std::vector<std::string> lines) {
             lines.at(LandscapeRow(6) - 1).pop_back();
             return JoinLines(lines);
         },
         LandscapeRow(6), "a row of the landscape has 100 colour codes; this one has 99"},
        {"a start map that disagrees with the start counts",
         [](std::vector<std::string> lines) {
             std::string& row = lines.at(StartLandscapeRow(0) - 1);
             // One person of church 1 becomes one of no religion: 4000 turns into 4001. The row
             // itself is valid, so the error is found only once the map is counted, and it is
             // reported at the map's heading. The row must contain a "b", which the sample's fixed
             // seed settles.
             row[row.find('b')] = 'w';
             return JoinLines(lines);
         },
         LineOf("start-landscape"), "start-census gives no religion (w) 4000 people but the start landscape holds 4001"},
        {"empty", [](std::vector<std::string>) { return std::string(); }, 1,
         "the file ends here; expected \"steeplewood-state 1\""},
        {"truncated after a line",
         [](std::vector<std::string> lines) {
             // Keeps the lines before row 26 counted from 0, which the message calls row 27 of
             // 100.
             lines.resize(StartLandscapeRow(26) - 1);
             return JoinLines(lines);
         },
         StartLandscapeRow(26), "the file ends here; expected row 27 of 100 of the start landscape"},
        {"truncated within a line",
         [](std::vector<std::string> lines) {
             // The piece is taken before the resize drops its row. It is added after JoinLines and
             // so has no line end. A missing last line end is allowed, so what is refused is the
             // length of 8.
             const std::string cut = lines.at(LandscapeRow(76) - 1).substr(0, 8);
             lines.resize(LandscapeRow(76) - 1);
             return JoinLines(lines) + cut;
         },
         LandscapeRow(76), "a row of the landscape has 100 colour codes; this one has 8"},
        {"text after the end",
         [](std::vector<std::string> lines) {
             // Even an empty line after the last row is refused.
             lines.push_back("");
             return JoinLines(lines);
         },
         StartLandscapeRow(100), "the file goes on after the start landscape; a state file ends with its last row"},
        // A class is in reach only when its threshold is below the population:
        // one small church at 80% religious and ratio 9 can never grow past "k".
        {"a class out of reach for the church's size",
         WithClasses({0, 1, 9, 80, 3, 5, 1, 5, 5, 5, 1}, "classes n m - - - - - - - - - -"), classes,
         "classes: church 1 (b) has class \"m\"; allowed: k, s"},
        {"a class whose threshold is the whole population",  // large 10,000
         WithClasses({0, 1, 5, 20, 3, 5, 1, 5, 5, 5, 1}, "classes n l - - - - - - - - - -"), classes,
         "classes: church 1 (b) has class \"l\"; allowed: m, k, s"},
        {"a middle class whose threshold is the whole population",  // half 10,000
         WithClasses({0, 1, 5, 40, 3, 5, 1, 5, 5, 5, 1}, "classes n m - - - - - - - - - -"), classes,
         "classes: church 1 (b) has class \"m\"; allowed: k, s"},
        {"a count of church 11 that disagrees with the map",
         [=](std::vector<std::string>) {
             // 3 large and 8 small churches put all eleven in use, so the last count can be
             // tested. 40% of 10,000 people are 4000, shared over 3 * 4 + 8 = 20 parts: 200 for
             // each small church.
             std::vector<std::string> lines = Lines(SetUpState({3, 8, 4, 40, 3, 5, 1, 5, 5, 5, 1}));
             std::string& line = lines.at(counts - 1);
             // Replaces what follows the last space, the count of church 11.
             line.replace(line.rfind(' ') + 1, std::string::npos, "201");
             return JoinLines(lines);
         },
         counts, "census gives church 11 (n) 201 people but the landscape holds 200"},
    };
    for (const Refused& refused : cases) {
        SCOPED_TRACE(refused.Name);
        try {
            // ReadState has to throw here. An exception of another type is not caught below and
            // ends the test as a failure.
            ReadState(refused.Edit(Lines(sampleText)));
            ADD_FAILURE() << "read";
        } catch (const StateFileError& error) {
            EXPECT_EQ(error.Line(), refused.Line);
            EXPECT_EQ(error.what(), "line " + std::to_string(refused.Line) + ": " + refused.Problem);
        }
    }
}

// Each option has a line of its own under its name: written as it stands,
// read back alone, and a value other than 0 or 1 refused on that line.
TEST(StateFile, EveryOptionHasItsLine)
{
    for (const OptionInfo& option : OptionTable) {
        SCOPED_TRACE(option.Option);
        SavedState state = Sample();
        // All options are cleared before one is set, so two options that swapped their lines would
        // not read back as the same state.
        state.Options = {};
        state.Options.*option.Field = true;
        std::vector<std::string> lines = Lines(StateText(state));
        const int line = LineOf(option.Option);
        EXPECT_EQ(lines.at(line - 1), std::string(option.Option) + " 1");
        EXPECT_TRUE(ReadState(JoinLines(lines)) == state);

        // The other lines are those just read without complaint, so the error can only come from
        // this value.
        lines.at(line - 1) = std::string(option.Option) + " 2";
        try {
            ReadState(JoinLines(lines));
            ADD_FAILURE() << "read";
        } catch (const StateFileError& error) {
            EXPECT_EQ(error.Line(), line);
            EXPECT_EQ(error.what(), "line " + std::to_string(line) + ": " + option.Option +
                                        " \"2\": 2 is not allowed; allowed: 0 or 1");
        }
    }
}

// What editors and the model itself may produce is read as meant.
TEST(StateFile, AcceptsWindowsLineEndsAMissingLastLineEndAndLaggingClasses)
{
    const std::string text = StateText(Sample());
    std::string windows;
    // Each line end becomes two characters, and all others are copied as they are.
    for (const char c : text) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_TRUE(ReadState(windows) == Sample());
    // Only the very last character, the line end after the final row, is cut off.
    EXPECT_TRUE(ReadState(text.substr(0, text.size() - 1)) == Sample());

    // Spontaneous conversions move counts without reclassifying: a large
    // church may keep "l" at any size, a small one "s".
    std::vector<std::string> lines = Lines(text);
    // At the start, church 1 has class "l" and church 3 class "s"; here it is the other way round.
    // The rewritten text must be the same, which shows that the classes are kept as read and not
    // worked out again from the counts.
    lines.at(LineOf("classes") - 1) = "classes n s k l l s m - - - - -";
    EXPECT_EQ(StateText(ReadState(JoinLines(lines))), JoinLines(lines));

    // The largest seeds.
    lines = Lines(text);
    // 4294967295 is 2 to the power 32 less 1. A reader that went through a signed 32-bit number
    // would fail on it.
    lines.at(LineOf("placement-seed") - 1) = "placement-seed 4294967295";
    lines.at(LineOf("generator") - 1) = "generator 4294967295";
    const SavedState largest = ReadState(JoinLines(lines));
    EXPECT_EQ(largest.PlacementSeed, 4294967295u);
    EXPECT_EQ(largest.Generator, 4294967295u);
}

TEST(StateFile, UnreadableFileIsRefused)
{
    try {
        // The path must not exist. No line is to blame, so Line() is 0 and the message does not
        // begin with a line number.
        ReadStateFile("/nonexistent/state.txt");
        ADD_FAILURE() << "read";
    } catch (const StateFileError& error) {
        EXPECT_EQ(error.Line(), 0);
        EXPECT_STREQ(error.what(), "cannot read it: No such file or directory");
    }
}

}  // namespace
