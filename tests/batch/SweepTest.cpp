// Expanding a sweep: how many runs, in which order, with which seeds, which
// points are skipped, and how shards share the runs out; and stopping one.
#include "Sweep.h"
#include "SweepRunner.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

// Checks how a SweepPlan becomes numbered runs, how shards divide those numbers, and that an
// output can break off a running sweep. Except in the shard test, plans start from
// PlanWithDefaults, which gives each parameter a one-element list holding its table default, so
// just the lists a test widens multiply the number of points. A Sweep built from the plan is then
// asked for RunCount, SkippedPoints and RunAt(index), and the answers are compared with a plain
// nested loop or with numbers worked out by hand. The last test joins the parts: the Sweep and its
// ShardRuns go to RunSweep together with an output that throws.
SweepPlan PlanWithDefaults()
{
    SweepPlan plan;
    for (int p = 0; p < NumParameters; ++p) plan.Values[p] = {ParameterTable[p].Default};
    return plan;
}

TEST(Sweep, RunsAreTheProductOfParametersThenOptionsTimesReplicates)
{
    SweepPlan plan = PlanWithDefaults();
    plan.Values[Large] = {0, 1, 2};
    plan.Values[Small] = {0, 2};
    plan.Values[Religious] = {30, 70};
    plan.Values[Plausibility] = {0, 4};
    plan.OptionValues[1] = {false, true};
    // Listed with true first on purpose: runs must follow the order of the list, not false before
    // true.
    plan.OptionValues[2] = {true, false};
    plan.Replicates = 3;
    plan.Seed = 4294967294u;
    const Sweep sweep(plan);

    // Written out the slow way: nested loops, the first parameter outermost,
    // then the options, the replicates innermost, (large 0, small 0) left out.
    std::vector<RunSettings> expected;
    for (const int large : plan.Values[Large])
        for (const int small : plan.Values[Small])
            for (const int religious : plan.Values[Religious])
                for (const int plausibility : plan.Values[Plausibility])
                    for (const bool strict : {false, true})
                        for (const bool kindlewick : {true, false})
                            for (std::uint32_t r = 0; r < 3; ++r) {
                                // Skipped before an index is taken, so the numbering has no gaps
                                // where a point is left out.
                                if (large == 0 && small == 0) continue;
                                RunSettings run;
                                run.Index = expected.size();
                                run.Seed = plan.Seed + r;  // wraps: 4294967294, 4294967295, 0
                                // The literals are the defaults of the parameters this plan leaves
                                // at one value; their positions must follow the parameter order of
                                // ParameterTable.
                                run.Values = {large, small, 4, religious, 3, 5, 1, 5, 5, 5, plausibility};
                                run.Options = {false, strict, kindlewick};
                                expected.push_back(run);
                            }

    // 3 * 2 * 2 * 2 parameter points times 2 * 2 option values make 96 points; 16 are skipped and
    // the other 80 run 3 times each, giving 240.
    ASSERT_EQ(sweep.RunCount(), 240u);
    ASSERT_EQ(expected.size(), 240u);
    EXPECT_EQ(sweep.SkippedPoints(), 16u);  // (0, 0) with each religious, plausibility and option value
    for (const RunSettings& want : expected) {
        SCOPED_TRACE(want.Index);
        const RunSettings got = sweep.RunAt(want.Index);
        EXPECT_EQ(got.Index, want.Index);
        EXPECT_EQ(got.Seed, want.Seed);
        EXPECT_EQ(got.Values, want.Values);
        EXPECT_EQ(got.Options, want.Options);
    }
    EXPECT_EQ(sweep.RunAt(2).Seed, 0u);
}

// Two lists of 20000 values make 400 million pairs, so the count and each lookup must come from
// arithmetic on the lists; building every pair would make this test very slow and large.
TEST(Sweep, LongListsOfChurchesAreNumberedWithoutListingTheirPairs)
{
    SweepPlan plan = PlanWithDefaults();
    // Large 0, 2, 0, 2, ... and small 0, 5, 0, 5, ...: with large 0 only small 5 counts.
    plan.Values[Large].clear();
    plan.Values[Small].clear();
    for (int i = 0; i < 20000; ++i) {
        plan.Values[Large].push_back(i % 2 == 0 ? 0 : 2);
        plan.Values[Small].push_back(i % 2 == 0 ? 0 : 5);
    }
    const Sweep sweep(plan);
    // Half of each list is zero: the 10000 zeros of large pair with just the 10000 fives, while
    // the 10000 twos pair with all 20000 small values. That is 300 million runs, which still fits
    // 32-bit unsigned arithmetic.
    EXPECT_EQ(sweep.RunCount(), 10000u * 10000u + 10000u * 20000u);
    EXPECT_EQ(sweep.SkippedPoints(), 10000u * 10000u);
    const auto pair = [&](std::uint64_t index) {
        const RunSettings run = sweep.RunAt(index);
        return std::make_pair(run.Values[Large], run.Values[Small]);
    };
    EXPECT_EQ(pair(0), std::make_pair(0, 5));
    EXPECT_EQ(pair(9999), std::make_pair(0, 5));
    // The first large 0 fills indexes 0 to 9999, as its small zeros are skipped. The large 2 after
    // it fills 10000 to 29999 with both small values, and the next large 0 starts at 30000.
    EXPECT_EQ(pair(10000), std::make_pair(2, 0));
    EXPECT_EQ(pair(10001), std::make_pair(2, 5));
    EXPECT_EQ(pair(29999), std::make_pair(2, 5));
    EXPECT_EQ(pair(30000), std::make_pair(0, 5));
    EXPECT_EQ(pair(sweep.RunCount() - 1), std::make_pair(2, 5));
}

TEST(Sweep, OnlyChurchlessPointsGiveNoRuns)
{
    SweepPlan plan = PlanWithDefaults();
    plan.Values[Ratio] = {4, 5, 6};
    const Sweep sweep(plan);
    // A plan whose points are all skipped is still a valid Sweep with nothing to run; the
    // constructor must not throw. Each of the three ratios counts as one skipped point.
    EXPECT_EQ(sweep.RunCount(), 0u);
    EXPECT_EQ(sweep.SkippedPoints(), 3u);
}

TEST(Sweep, DesignPointsRunInTheirOrderTimesReplicates)
{
    SweepPlan plan = PlanWithDefaults();
    plan.Values[Small] = {1, 2, 3};  // a design leaves the sweep's values aside
    plan.Seed = 100;
    plan.Replicates = 2;
    const DesignPoint first{{2, 0, 5, 30, 1, 2, 3, 4, 5, 6, 7}, {true, false, true}, 4294967295u};
    const DesignPoint second{{0, 8, 9, 80, 0, 0, 0, 2, 2, 2, 0}, {}, std::nullopt};
    plan.Design = {first, second};
    const Sweep sweep(plan);
    // Two design points times two replicates. Were the three small values above still in play, the
    // count would be larger.
    ASSERT_EQ(sweep.RunCount(), 4u);
    // The first point brings its own seed, which wraps from 4294967295 to 0 at its second
    // replicate. The second has none and falls back on the plan's seed, counting 100, 101 from its
    // own first replicate rather than from the run index.
    const std::pair<const DesignPoint&, std::uint32_t> expected[] = {
        {first, 4294967295u}, {first, 0}, {second, 100}, {second, 101}};
    for (std::uint64_t index = 0; index < 4; ++index) {
        const RunSettings run = sweep.RunAt(index);
        EXPECT_EQ(run.Index, index);
        EXPECT_EQ(run.Values, expected[index].first.Values);
        EXPECT_EQ(run.Options, expected[index].first.Options);
        EXPECT_EQ(run.Seed, expected[index].second);
    }
}

TEST(Sweep, TooManyRunsToCountIsRefused)
{
    SweepPlan plan = PlanWithDefaults();
    plan.Values[Small] = {1, 2};
    plan.Replicates = std::numeric_limits<std::int64_t>::max();
    // Two points times 2^63 - 1 replicates is 2^64 - 2, which an unsigned 64-bit count could still
    // hold. The refusal therefore has to come at a lower limit than unsigned overflow, and already
    // in the constructor.
    EXPECT_THROW(Sweep{plan}, SweepTooLarge);
}

TEST(Sweep, ShardsTakeEveryRunExactlyOnce)
{
    // The run counts include none at all and fewer runs than shards, so some shards are empty; 10
    // and 11 do not divide evenly by 3 or 4.
    for (const std::uint64_t runs : {0u, 1u, 2u, 10u, 11u}) {
        for (const std::uint64_t count : {1u, 3u, 4u}) {
            SCOPED_TRACE(testing::Message() << runs << " runs in " << count << " shards");
            // A multiset, so that a run taken by two shards shows up as a duplicate instead of
            // being merged.
            std::multiset<std::uint64_t> taken;
            for (std::uint64_t k = 1; k <= count; ++k) {
                const ShardRuns part(ChosenRuns(runs), {k, count});
                for (std::uint64_t position = 0; position < part.Count(); ++position) {
                    const std::uint64_t index = part.RunIndex(position);
                    // Shards are numbered from 1 and take every count-th run: with 11 runs in 4
                    // shards, shard 1 has 0, 4 and 8, and shard 4 has 3 and 7.
                    EXPECT_EQ(index % count, k - 1);
                    if (position > 0) {
                        EXPECT_GT(index, part.RunIndex(position - 1));
                    }
                    taken.insert(index);
                }
            }
            std::multiset<std::uint64_t> all;
            for (std::uint64_t index = 0; index < runs; ++index) all.insert(index);
            EXPECT_EQ(taken, all);
        }
    }
}

// The caller stops the sweep at its first wait: runs far too long to finish
// must end within a cycle, or the test never ends.
TEST(SweepRunner, AStopEndsTheRunsInTheMaking)
{
    // A type of its own, so that the expectation below is met by this very exception and not by
    // some other error from the runner.
    struct Stopped {};
    struct StopAtOnce : SweepOutput {
        void Rows(const RunSettings&, const RowsBlock&) override {}
        void Waiting() override { throw Stopped{}; }
    } output;
    // Both kinds of output are tried, since the stop has to work whether a run yields a summary or
    // rows per cycle.
    for (const bool summary : {true, false}) {
        SCOPED_TRACE(summary ? "summary" : "per cycle, every 10^9th");
        SweepPlan plan = PlanWithDefaults();
        plan.Values[Small] = {1, 2, 3};
        plan.Cycles = std::numeric_limits<std::int64_t>::max() / 2;
        plan.Every = 1000000000;
        plan.Summary = summary;
        const Sweep sweep(plan);
        EXPECT_THROW(RunSweep({sweep, ShardRuns(ChosenRuns(sweep.RunCount()), {}), 2}, output), Stopped);
    }
}

}  // namespace
