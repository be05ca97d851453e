// Whole runs: the counts always match the landscape, classes stay valid, and
// a fixed seed gives a known outcome.
#include "LiteralCycle.h"
#include "MarketFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

void ExpectConsistent(const MarketState& m)
{
    ASSERT_EQ(Recount(m), m.Census);
    ASSERT_EQ(std::accumulate(m.Census.begin(), m.Census.end(), 0), NumCells);
    ASSERT_EQ(m.SizeClass[0], 'n');
    for (int k = 1; k < NumAffiliations; ++k) {
        if (k <= m.NumChurches)
            ASSERT_NE(std::string("lmks").find(m.SizeClass[k]), std::string::npos) << k;
        else
            ASSERT_EQ(m.SizeClass[k], '\0') << k;
    }
}

// The people whose code differs between two landscapes.
int Differences(const Grid& before, const Grid& after)
{
    int differences = 0;
    for (int cell = 0; cell < NumCells; ++cell) differences += before[cell] != after[cell];
    return differences;
}

// Counted from the landscapes as a plain comparison, the change count
// matches too, spontaneous conversions of people the cycle already changed
// included.
TEST(Invariants, CountsAndChangesMatchARecountAfterEveryCycle)
{
    std::mt19937 pick(2024);
    auto in = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(pick); };
    auto m = std::make_unique<MarketState>();
    for (int run = 0; run < 40; ++run) {
        int large = in(0, 3);
        const int small = in(large == 0 ? 1 : 0, 8);
        Describe(*m, {large, small, in(4, 9), 10 * in(2, 8)});
        RuleOptions options;
        for (const OptionInfo& option : OptionTable) options.*option.Field = in(0, 1) != 0;
        m->StoreOptions(options);
        const auto seed = static_cast<std::uint32_t>(pick());
        SCOPED_TRACE(testing::Message() << "run " << run << " seed " << seed);
        m->SetUpFromSeed(seed);
        ExpectConsistent(*m);
        ASSERT_EQ(m->Changed, 0);
        for (int cycle = 0; cycle < 25; ++cycle) {
            // The dialog's bars may move between cycles.
            m->LgRelAttract = in(0, 8);
            m->SmRelAttract = in(0, 8);
            m->SecRate = in(0, 8);
            m->PlausRate = in(0, 8);
            m->LgRelInvest = in(2, 8);
            m->SmRelInvest = in(2, 8);
            m->NORelInvest = in(2, 8);
            const Grid before = m->Landscape;
            m->RunCycle();
            ExpectConsistent(*m);
            ASSERT_EQ(m->Changed, Differences(before, m->Landscape)) << "cycle " << cycle;
        }
    }
}

// One cycle of each: the same outcome, and full turns for exactly the turns
// that act.
void ExpectTheSameCycle(MarketState& fast, MarketState& literal, literal::Seen& seen)
{
    const int actingBefore = seen.Acting;
    fast.RunCycle();
    literal::Cycle(literal, seen);
    ASSERT_EQ(fast.Landscape, literal.Landscape);
    ASSERT_EQ(fast.Census, literal.Census);
    ASSERT_EQ(fast.SizeClass, literal.SizeClass);
    ASSERT_EQ(fast.Random.CurrentSeed(), literal.Random.CurrentSeed());
    ASSERT_EQ(fast.FullTurns, seen.Acting - actingBefore);
}

using Pick = std::mt19937;

int In(Pick& pick, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(pick);
}

// The bars of the landscape dialog at random, the same in both markets.
void MoveTheBars(Pick& pick, MarketState& fast, MarketState& literal)
{
    fast.LgRelAttract = literal.LgRelAttract = In(pick, 0, 8);
    fast.SmRelAttract = literal.SmRelAttract = In(pick, 0, 8);
    fast.SecRate = literal.SecRate = In(pick, 0, 8);
    fast.PlausRate = literal.PlausRate = In(pick, 0, 8);
    fast.LgRelInvest = literal.LgRelInvest = In(pick, 2, 8);
    fast.SmRelInvest = literal.SmRelInvest = In(pick, 2, 8);
    fast.NORelInvest = literal.NORelInvest = In(pick, 2, 8);
}

// Cycles of a market and a copy of it, by the fast and the literal cycle side
// by side; before each cycle beforeCycle(fast, literal, cycle) may change both alike.
template <typename BeforeCycle>
void RunSideBySide(MarketState& fast, MarketState& literal, int cycles, literal::Seen& seen, BeforeCycle beforeCycle)
{
    literal = fast;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        SCOPED_TRACE(testing::Message() << "cycle " << cycle);
        beforeCycle(fast, literal, cycle);
        ASSERT_NO_FATAL_FAILURE(ExpectTheSameCycle(fast, literal, seen));
    }
}

// Every combination of the rule options, one a run, and again.
constexpr int OptionCombinations = 1 << NumOptions;

RuleOptions CombinationOfOptions(int combination)
{
    RuleOptions options;
    for (int o = 0; o < NumOptions; ++o) options.*OptionTable[o].Field = ((combination >> o) & 1) != 0;
    return options;
}

// Landscapes at random, run after run with the next combination of the
// options, by the fast and the literal cycle side by side.
template <typename BeforeCycle>
void CompareWithTheLiteralCycle(Pick& pick, int runs, int cycles, literal::Seen& seen, BeforeCycle beforeCycle)
{
    auto fast = std::make_unique<MarketState>();
    auto literal = std::make_unique<MarketState>();
    for (int run = 0; run < runs; ++run) {
        const int large = In(pick, 0, 3);
        Describe(*fast, {large, In(pick, large == 0 ? 1 : 0, 8), In(pick, 4, 9), 10 * In(pick, 2, 8)});
        fast->StoreOptions(CombinationOfOptions(run % OptionCombinations));
        const auto seed = static_cast<std::uint32_t>(pick());
        SCOPED_TRACE(testing::Message() << "run " << run << " seed " << seed);
        fast->SetUpFromSeed(seed);
        ASSERT_NO_FATAL_FAILURE(RunSideBySide(*fast, *literal, cycles, seen, beforeCycle));
    }
}

// Every combination of the options six times, the bars moved before every
// cycle and a reset in between.
TEST(Invariants, TheFastCycleMatchesALiteralReadingOfTheRules)
{
    Pick pick(7);
    literal::Seen seen;
    CompareWithTheLiteralCycle(pick, 6 * OptionCombinations, 12, seen,
                               [&](MarketState& fast, MarketState& literal, int cycle) {
                                   MoveTheBars(pick, fast, literal);
                                   if (cycle == 8) {
                                       // A reset between cycles puts back a landscape the cycle did not make.
                                       fast.ResetToStart();
                                       literal.ResetToStart();
                                   }
                               });
    // The comparison reached the rare paths of a turn.
    EXPECT_GT(seen.ThreeWayTies, 0);
    EXPECT_GT(seen.Challenges, 0);
    EXPECT_GT(seen.ZeroAttraction, 0);
    EXPECT_GT(seen.ClassChanges, 0);
}

// With the bars left alone the cycle soon keeps its verdicts from one cycle
// to the next and looks only at those who may act; that must change nothing
// either, over runs long enough to settle.
TEST(Invariants, TheFastCycleMatchesALiteralReadingOverSettlingRuns)
{
    Pick pick(11);
    literal::Seen seen;
    CompareWithTheLiteralCycle(pick, 2 * OptionCombinations, 40, seen,
                               [&](MarketState& fast, MarketState& literal, int cycle) {
                                   if (cycle == 0) MoveTheBars(pick, fast, literal);
                               });
}

// The screen's tables and the kept verdicts come from the settings, the
// landscape and the classes: each change that may come between cycles, made
// alone at several moments of a run (from all options off and from all on),
// leaves the fast cycle as right as the literal one. An option is switched; a
// bar goes to the far end of its range and back; the market is reset or
// restored to its set-up; people are moved by hand. The investments differ
// widely, so that the strict option and the plausibility challenge reach many
// people, and no religion attracts enough to stay in play: each change
// reaches verdicts.
TEST(Invariants, TheFastCycleFollowsEachChangeMadeAloneBetweenCycles)
{
    ParameterValues start = DefaultParameterValues();
    start[Large] = 2;
    start[Small] = 6;
    start[Ratio] = 5;
    start[NoneAttract] = 3;
    start[LargeInvest] = 2;
    start[SmallInvest] = 8;
    start[NoneInvest] = 5;

    struct Change {
        std::string Name;
        std::function<void(MarketState&)> Make;
    };
    std::vector<Change> changes;
    for (const OptionInfo& option : OptionTable) {
        changes.push_back({option.Option, [&option](MarketState& m) {
                               RuleOptions options = m.Options();
                               options.*option.Field = !(options.*option.Field);
                               m.StoreOptions(options);
                           }});
    }
    for (int p = 0; p < NumParameters; ++p) {
        const ParameterInfo& info = ParameterTable[p];
        if (info.SetUpOnly) continue;
        const int base = start[p];
        const int farEnd = base - info.Min <= info.Max - base ? info.Max : info.Min;
        changes.push_back({info.Option, [p, base, farEnd](MarketState& m) {
                               ParameterValues values = m.Parameters();
                               values[p] = values[p] == base ? farEnd : base;
                               m.StoreParameters(values);
                           }});
    }
    SavedState atSetUp;  // of the run under way
    changes.push_back({"reset", [](MarketState& m) { m.ResetToStart(); }});
    changes.push_back({"restore", [&atSetUp](MarketState& m) { m.Restore(atSetUp); }});
    // People moved by a caller: the first rows mirrored. The counts, classes
    // and settings stay, so only the landscape shows it; and the scan reaches
    // these rows before anything can change within the cycle.
    changes.push_back({"moved", [](MarketState& m) {
                           for (int row = 0; row < 5; ++row)
                               std::reverse(&Cell(m, row, 0), &Cell(m, row, 0) + GridSide);
                       }});
    // After the first cycle, after a few and after many.
    const std::set<int> madeBefore = {1, 4, 12};
    constexpr int Cycles = 15;

    auto fast = std::make_unique<MarketState>();
    auto literal = std::make_unique<MarketState>();
    literal::Seen seen;
    for (const Change& change : changes) {
        for (const int options : {0, OptionCombinations - 1}) {
            SCOPED_TRACE(testing::Message()
                         << change.Name << (options == 0 ? ", options off" : ", options on") << " at the start");
            fast->SetUp(start, CombinationOfOptions(options), 2024);
            atSetUp = fast->Saved();
            ASSERT_NO_FATAL_FAILURE(
                RunSideBySide(*fast, *literal, Cycles, seen, [&](MarketState& one, MarketState& other, int cycle) {
                    if (!madeBefore.contains(cycle)) return;
                    change.Make(one);
                    change.Make(other);
                }));
        }
    }
}

TEST(Invariants, ARunIsAFunctionOfParametersOptionsAndSeed)
{
    auto first = std::make_unique<MarketState>();
    auto second = std::make_unique<MarketState>();
    for (MarketState* m : {first.get(), second.get()}) {
        Describe(*m, {3, 8, 7, 60});
        m->StoreOptions(CombinationOfOptions(OptionCombinations - 1));
        m->SetUpFromSeed(424242);
        for (int i = 0; i < 30; ++i) m->RunCycle();
    }
    EXPECT_EQ(first->Landscape, second->Landscape);
    EXPECT_EQ(first->Census, second->Census);
    EXPECT_EQ(first->SizeClass, second->SizeClass);
}

// FNV-1a over the colour codes in cell order: one number for a whole landscape.
std::uint64_t LandscapeHash(const Grid& landscape)
{
    std::uint64_t hash = 14695981039346656037u;
    for (char code : landscape) hash = (hash ^ static_cast<unsigned char>(code)) * 1099511628211u;
    return hash;
}

// A golden run: a change that moves these counts or any cell changes the
// model's behaviour and must say so.
TEST(Invariants, GoldenRun)
{
    struct Case {
        bool Options;
        CountTable After50;
        std::uint64_t Hash;
    };
    const Case cases[] = {
        {false, {13, 3226, 2691, 1001, 1046, 1020, 1003}, 0x7848776faa1b9399u},
        {true, {702, 2331, 2824, 1081, 1027, 1015, 1020}, 0xe17c41522b6238b9u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Options ? "all options" : "no options");
        auto m = std::make_unique<MarketState>();
        Describe(*m, {2, 4, 4, 40});
        m->IndivVaryOn = m->BarrierOn = m->KindlewickOn = c.Options;
        m->SetUpFromSeed(49530250);
        for (int i = 0; i < 50; ++i) m->RunCycle();
        EXPECT_EQ(m->Census, c.After50);
        EXPECT_EQ(LandscapeHash(m->Landscape), c.Hash);
    }
}

}  // namespace
