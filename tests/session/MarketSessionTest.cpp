// The commands that every front end shares: what each changes, what each
// refuses with which message, and where runs end.
#include "MarketSession.h"
#include "StateFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives a MarketSession directly, without windows, and checks its market after set-ups, stored
// bars, runs, resets and opened states. The tests share one small landscape, a large and a small
// church with default values otherwise, but no session: each builds its own. A refusal is tested
// by keeping Market().Saved(), making the call that must throw, and comparing again. The cycle
// limit is reached by opening a state with an altered cycle number, as no test could run that far.
ParameterValues TwoChurches()
{
    ParameterValues values = DefaultParameterValues();
    values[Large] = 1;
    values[Small] = 1;
    return values;
}

// A session whose market stands `cycles` cycles short of the cycle limit.
void OpenNearTheLimit(MarketSession& session, std::int64_t cycles)
{
    // The state comes from a real set-up and only its cycle number is changed, so that OpenState
    // gets a whole landscape. With cycles = 2 the session opens at MostCycles - 2 and has two
    // cycles left to run.
    MarketSession source;
    source.SetUp(TwoChurches(), {}, 5);
    SavedState saved = source.Market().Saved();
    saved.Cycle = MostCycles - cycles;
    session.OpenState(saved);
}

TEST(MarketSession, StoresExactlyTheBarsAndRefusesTheRestChangingNothing)
{
    for (int p = 0; p < NumParameters; ++p) {
        const ParameterInfo& info = ParameterTable[p];
        SCOPED_TRACE(info.Option);
        MarketSession session;
        session.SetUp(TwoChurches(), {}, 5);
        const SavedState before = session.Market().Saved();
        // A value in range that differs from the default: the maximum, or the minimum where the
        // default already is the maximum.
        const int other = info.Default == info.Max ? info.Min : info.Max;
        if (info.SetUpOnly) {
            try {
                session.StoreBar(p, other);
                ADD_FAILURE() << "a set-up-only parameter was stored";
            } catch (const InadmissibleSettings& error) {
                EXPECT_EQ(std::string(error.what()),
                          std::string(info.Option) +
                              " shapes the landscape and is fixed by the set-up; the settings that change between "
                              "cycles: large-attract, small-attract, none-attract, large-invest, small-invest, "
                              "none-invest, plausibility");
            }
        } else {
            EXPECT_THROW(session.StoreBar(p, info.Max + 1), InadmissibleSettings);
            EXPECT_EQ(session.Market().Saved(), before);
            session.StoreBar(p, other);
            EXPECT_EQ(session.Market().Parameters()[p], other);
            // The stored bar has changed the market, so the comparison below, meant for
            // set-up-only parameters, would fail here.
            continue;
        }
        EXPECT_EQ(session.Market().Saved(), before);
    }
    MarketSession session;
    try {
        session.StoreBar(Plausibility, 9);
        ADD_FAILURE() << "9 was stored";
    } catch (const InadmissibleSettings& error) {
        EXPECT_STREQ(error.what(), "plausibility: 9 is not allowed; allowed: 0 to 8");
    }
    EXPECT_THROW(session.StoreBar(NumParameters, 1), InadmissibleSettings);
}

// The dialog's share-religious bar writes the record before OK; the
// landscape's state keeps the share it was set up with, or it would not read back.
TEST(MarketSession, TheNextShareReligiousLeavesTheLandscapesStateAsItWasSetUp)
{
    MarketSession session;
    session.SetUp(TwoChurches(), {}, 5);
    session.StoreNextShareReligious(80);
    EXPECT_EQ(session.Market().Parameters()[Religious], 80);
    EXPECT_THROW(session.StoreNextShareReligious(85), InadmissibleSettings);
    MarketSession reader;
    reader.OpenStateText(session.StateText(), "saved");
    // The text carries the share of the set-up, although the session's own parameters say 80 by
    // now.
    EXPECT_EQ(reader.Market().Parameters()[Religious], TwoChurches()[Religious]);
}

TEST(MarketSession, ASetUpRefusesInadmissibleValuesChangingNothing)
{
    MarketSession session;
    // The refused call below differs in options, seed and generator as well as in its churches, so
    // that a set-up stopped halfway would leave a trace to find.
    session.SetUp(TwoChurches(), {.Kindlewick = true}, 5);
    const SavedState before = session.Market().Saved();
    ParameterValues noChurch = TwoChurches();
    noChurch[Large] = 0;
    noChurch[Small] = 0;
    EXPECT_THROW(session.SetUp(noChurch, {}, 6, GeneratorKind::Pcg32), InadmissibleSettings);
    EXPECT_EQ(session.Market().Saved(), before);
    EXPECT_EQ(session.Market().Random.Kind(), GeneratorKind::Lcg32);
}

TEST(MarketSession, RunsEndWhereTheyMust)
{
    MarketSession session;
    session.SetUp(TwoChurches(), {}, 5);
    RunOutcome outcome = session.Run(4);
    EXPECT_EQ(outcome.Ran, 4);
    EXPECT_EQ(outcome.End, RunEnd::Done);
    EXPECT_EQ(session.History().LastCycle(), 4);

    int looked = 0;
    // The callback is asked after each cycle and ends the run by returning false. It answers true
    // at 1 and 2 and false at 3, so three of the ten cycles run and the market goes from cycle 4
    // to 7.
    outcome = session.Run(10, nullptr, [&] { return ++looked < 3; });
    EXPECT_EQ(outcome.Ran, 3);
    EXPECT_EQ(outcome.End, RunEnd::Stopped);
    EXPECT_EQ(session.Market().Cycle, 7);

    // Nothing attracts anybody: every cycle changes nobody.
    for (int p = LargeAttract; p <= NoneAttract; ++p) session.StoreBar(p, 0);
    // With nobody changing, the rule is met after the third cycle, so 3 of the 100 run.
    StableRule stable(3, 0);
    outcome = session.Run(100, &stable);
    EXPECT_EQ(outcome.Ran, 3);
    EXPECT_EQ(outcome.End, RunEnd::Settled);
    EXPECT_EQ(session.FullReason(), "");
}

// No program counts beyond MostCycles, so that what it saves opens again.
TEST(MarketSession, StopsAtTheCycleLimitAndItsStateOpensAgain)
{
    MarketSession session;
    OpenNearTheLimit(session, 2);
    const RunOutcome outcome = session.Run(5);
    EXPECT_EQ(outcome.Ran, 2);
    EXPECT_EQ(outcome.End, RunEnd::CycleLimit);
    EXPECT_EQ(session.Market().Cycle, MostCycles);
    // At the limit a further run is no error; it just runs nothing.
    EXPECT_EQ(session.Run(1).Ran, 0);
    EXPECT_EQ(session.FullReason(), "The market is at cycle 1000000000000000, the last that a state file holds. Save "
                                    "what you need; Reset, a new landscape or an opened state starts again.");
    EXPECT_NO_THROW(MarketSession().OpenStateText(session.StateText(), "at the limit"));
    session.Reset();
    EXPECT_EQ(session.Market().Cycle, 0);
    EXPECT_EQ(session.FullReason(), "");
}

TEST(MarketSession, ResetBringsBackTheStartAndStartsANewHistory)
{
    MarketSession session;
    session.SetUp(TwoChurches(), {}, 5);
    const MarketState start = session.Market();
    session.Run(6);
    session.Reset();
    EXPECT_EQ(session.Market().Landscape, start.Landscape);
    EXPECT_EQ(session.Market().Census, start.Census);
    EXPECT_EQ(session.Market().Cycle, 0);
    // Only the starting counts are left; the six cycles run before are gone from the history.
    EXPECT_EQ(session.History().Counts().size(), 1u);
    EXPECT_NE(session.Market().Random.State(), start.Random.State()) << "the generator runs on from where it stood";
}

// The programs that run only the default generator refuse the other's states
// before anything changes; Python's session opens them.
TEST(MarketSession, StatesOfTheOtherGeneratorOpenOnlyWhereAllowed)
{
    MarketState other;
    // The kind is set before the set-up, so that the landscape is drawn with pcg32 too.
    other.Random.SetKind(GeneratorKind::Pcg32);
    other.SetUp(TwoChurches(), {}, 5);
    const std::string text = StateText(other.Saved());

    MarketSession lcgOnly;
    // Seed 6 where the other state has 5, so that a state opened by mistake would not look like
    // the one before.
    lcgOnly.SetUp(TwoChurches(), {}, 6);
    const SavedState before = lcgOnly.Market().Saved();
    try {
        lcgOnly.OpenStateText(text, "other.state");
        ADD_FAILURE() << "a pcg32 state was opened";
    } catch (const StateFileError& error) {
        EXPECT_STREQ(error.what(), "other.state: this state was run with the pcg32 generator, which only the batch "
                                   "program and the Python package run; this program runs the lcg32 generator only");
    }
    EXPECT_EQ(lcgOnly.Market().Saved(), before);
    EXPECT_THROW(lcgOnly.OpenState(other.Saved()), StateFileError);
    EXPECT_EQ(lcgOnly.Market().Saved(), before);

    MarketSession both({.MostHistoryCycles = std::nullopt, .DefaultGeneratorOnly = false});
    both.OpenStateText(text, "other.state");
    // The whole state survives being written as text and read back.
    EXPECT_EQ(both.Market().Saved(), other.Saved());
}

TEST(MarketSession, AStateThatIsNoneIsRefusedNamingWhereItCameFrom)
{
    MarketSession session;
    session.SetUp(TwoChurches(), {}, 5);
    const SavedState before = session.Market().Saved();
    try {
        session.OpenStateText("not a state\n", "notes.txt");
        ADD_FAILURE() << "text that is no state was opened";
    } catch (const StateFileError& error) {
        // rfind with start 0 can match at the very beginning only, so this tests for a prefix and
        // leaves the rest of the message open.
        EXPECT_EQ(std::string(error.what()).rfind("notes.txt: line 1: ", 0), 0u) << error.what();
    }
    EXPECT_THROW(session.OpenStateFile("/nonexistent/x.state"), StateFileError);
    EXPECT_EQ(session.Market().Saved(), before);
}

}  // namespace
