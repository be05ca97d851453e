// The census history that the window and the Python package keep: the same
// rows as the batch program for the same run, however the history began, and
// the reasons the batch program cannot repeat it from its seed.
#include "TestSupport.h"

#include "CensusHistory.h"
#include "CsvFormat.h"
#include "StateFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

ParameterValues TwoLargeFourSmall()
{
    ParameterValues values = DefaultParameterValues();
    values[Large] = 2;
    values[Small] = 4;
    return values;
}

// Spontaneous conversion draws random numbers in every cycle, so a cycle run
// from other numbers shows.
const RuleOptions Kindlewick{.Kindlewick = true};

void RunCycles(MarketState& market, CensusHistory& history, int cycles)
{
    for (int cycle = 0; cycle < cycles; ++cycle) {
        market.RunCycle();
        history.RecordCycle(market);
    }
}

std::vector<std::string> Words(const std::string& command)
{
    std::istringstream words(command);
    return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

void SaveState(const MarketState& market, const std::string& path)
{
    std::ofstream(path) << StateText(market.Saved());
}

TEST(CensusHistory, RowsAreTheBatchProgramsForTheSameRun)
{
    const ScratchDirectory directory;
    const std::string state = directory.File("start.state");
    for (const HistoryStart start : {HistoryStart::SeededSetUp, HistoryStart::Reset, HistoryStart::OpenedState}) {
        SCOPED_TRACE(static_cast<int>(start));
        MarketState market;
        CensusHistory history;
        market.SetUp(TwoLargeFourSmall(), Kindlewick, 4711);
        history.Start(market, HistoryStart::SeededSetUp);
        RunCycles(market, history, 6);
        if (start == HistoryStart::Reset) {
            market.ClearGrid();
            market.ResetToStart();
        }
        if (start == HistoryStart::OpenedState) market.Restore(market.Saved());
        if (start != HistoryStart::SeededSetUp) {
            history.Start(market, start);
            SaveState(market, state);
        }
        RunCycles(market, history, 5);

        // A set-up is repeated by its command; a history that goes on from
        // elsewhere by the batch program going on from a state saved there.
        std::vector<std::string> arguments = {"--start", state, "--cycles", "5"};
        if (start == HistoryStart::SeededSetUp) {
            EXPECT_EQ(history.NotRepeatableReason(), "");
            arguments = Words(history.RepeatCommand());
            ASSERT_EQ(arguments.front(), "steeplewood-batch");
            arguments.erase(arguments.begin());
        } else {
            EXPECT_NE(history.NotRepeatableReason(), "");
            EXPECT_EQ(history.RepeatCommand(), "");
        }
        const ProgramResult batch = RunInProcess(arguments);
        ASSERT_EQ(batch.Status, 0) << batch.Err;
        EXPECT_EQ(history.CsvText(), batch.Out);
        EXPECT_EQ(history.FirstCycle(), start == HistoryStart::OpenedState ? 6 : 0);
        EXPECT_EQ(history.LandscapeSeed(), 4711u);

        // The rows as values are the rows as text.
        std::string rows;
        history.ForEachRow([&](const RunSettings& run, const CycleRow& row) {
            EXPECT_EQ(run.Seed, history.Seed());
            AppendRow(rows, run, row);
        });
        EXPECT_EQ(rows, history.Rows());
    }
}

struct ReasonCase {
    const char* Story;
    const char* Reason;  // a part of the reason; empty when the batch program repeats the history
};

TEST(CensusHistory, SaysWhyTheBatchProgramCannotRepeatIt)
{
    const ReasonCase cases[] = {
        {"setup run run", ""},
        {"setup run reset run", "This history starts at a reset."},
        {"setup run open run", "goes on from an opened state file at cycle 1;"},
        {"setup run option run", "changed after the set-up (from cycle 2 on)"},
        {"setup run option optionback run", ""},
        // The share religious acts only at a set-up: moving its bar changes no cycle.
        {"setup run share run", ""},
        {"draw setup run", ""},
        {"setup draw run dialogsetup run", "while the landscape dialog was open"},
        {"setup run draw run", "The landscape dialog was opened at cycle 1 and reseeded"},
        {"setup run draw", ""},
    };
    for (const ReasonCase& story : cases) {
        SCOPED_TRACE(story.Story);
        MarketState market;
        market.StoreParameters(TwoLargeFourSmall());
        market.StoreOptions(Kindlewick);
        CensusHistory history;
        EXPECT_EQ(history.NotRepeatableReason(), "No landscape has been set up yet.");
        for (const std::string& step : Words(story.Story)) {
            ParameterValues values = market.Parameters();
            if (step == "setup") market.SetUp(TwoLargeFourSmall(), Kindlewick, 99);
            if (step == "setup") history.Start(market, HistoryStart::SeededSetUp);
            if (step == "run") RunCycles(market, history, 1);
            if (step == "reset") market.ResetToStart();
            if (step == "reset") history.Start(market, HistoryStart::Reset);
            if (step == "open") market.Restore(market.Saved());
            if (step == "open") history.Start(market, HistoryStart::OpenedState);
            if (step == "option") market.StoreOptions({.Variability = true, .Kindlewick = true});
            if (step == "optionback") market.StoreOptions(Kindlewick);
            if (step == "share") values[Religious] = 30;
            if (step == "share") market.StoreParameters(values);
            if (step == "draw") market.ReseedAndDrawPlacementOrder();
            if (step == "draw") history.NotePlacementOrderDrawn(market);
            if (step == "dialogsetup") market.SetUp(TwoLargeFourSmall(), Kindlewick, std::nullopt);
            if (step == "dialogsetup") history.Start(market, HistoryStart::DialogSetUp);
        }
        EXPECT_NE(history.NotRepeatableReason().find(story.Reason), std::string::npos) << history.NotRepeatableReason();
        EXPECT_EQ(history.RepeatCommand().empty(), *story.Reason != '\0');
        // Each row carries the share religious of the landscape's set-up.
        history.ForEachRow([](const RunSettings& run, const CycleRow&) { EXPECT_EQ(run.Values[Religious], 60); });
    }
}

}  // namespace
