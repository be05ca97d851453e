// The owner of the desktop program's market session: its commands, each
// announcing what it changed. The menu and the dialogs give the commands;
// every window reads the market from here, listens to the signals and
// repaints itself, so no window drives another and nothing else holds a
// market. What the commands do is the session's; this adds Qt's signals and
// the timer that runs cycles from the event loop.
#pragma once

#include "GoPaces.h"
#include "MarketSession.h"
#include "MarketView.h"
#include "Parameters.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <optional>

class TMarketController : public QObject {
    Q_OBJECT

public:
    // A market with the start-up values, whose repaint requests arrive as
    // landscapeChanged and countsChanged.
    explicit TMarketController(QObject* parent = nullptr);

    // The market, to read; every change goes through the slots below.
    const MarketState& Market() const { return Session.Market(); }
    // The clock that opening the landscape dialog seeds from: the system's
    // time of day unless a test pins it.
    void SetClock(TimeOfDayClock clock) { Session.SetClock(clock); }
    // The counts since the last set-up, reset or opened state, and whether
    // the batch program repeats them; recorded before each signal goes out.
    const CensusHistory& History() const { return Session.History(); }

    bool IsGoing() const { return GoTimer.isActive(); }
    int Pace() const { return GoPace; }

public slots:
    // A new landscape is to be described: reseeds the generator from the
    // clock and draws the PlacementOrder the next set-up places from.
    void DrawPlacementOrder();
    // Sets the landscape up from `values` under the options in force, along
    // the placement order drawn last. The landscape dialog lets only
    // admissible values through; others throw InadmissibleSettings before
    // anything changes.
    void SetUp(const ParameterValues& values);
    // Sets the landscape up as the dialog's OK would after drawing the
    // placement order from `seed`, with `options` in force: the same seed and
    // settings always give the same landscape. Throws as SetUp does.
    void SetUpFromSeed(const ParameterValues& values, const RuleOptions& options, std::uint32_t seed);
    // Takes a saved market over: its landscape, its settings and its random
    // generator, so that the cycles run next are those the saved one would have run.
    void OpenState(const SavedState& saved);
    // A bar of the landscape dialog has moved: its parameter takes `value`
    // at once, OK or not. Throws InadmissibleSettings for a value the
    // parameter does not allow and for a parameter that only a set-up reads.
    void SetBar(Parameter parameter, int value);
    // The share-religious bar has moved: the record takes it, the next
    // set-up reads it. Throws InadmissibleSettings for a value not allowed.
    void SetNextShareReligious(int percent);
    // Stores the rule options that the next cycles follow.
    void SetOptions(const RuleOptions& options);
    // Runs `cycles` cycles back to back, without returning to the event loop.
    void RunCycles(int cycles);
    // Runs `cycles` cycles from the event loop, as many before each repaint
    // as a frame's time allows, going until they are done or Stop (the
    // start command's cycles, however many). The same cycles as RunCycles.
    void RunInSteps(std::int64_t cycles);
    // Runs cycle after cycle from the event loop, at the pace chosen, until
    // Stop or any other command; the same cycles as RunCycles.
    void Go();
    void Stop();
    // Cycles a second, one of GoPaces; holds for a Go under way too.
    void SetPace(int cyclesPerSecond);
    // Brings the starting landscape and its counts back; the parameters,
    // options and random generator stay as they are.
    void Reset();

signals:
    void placementOrderDrawn();
    // The parameters and options came from elsewhere than the dialogs (a
    // seed's set-up, an opened state): the dialogs show them.
    void settingsTaken();
    void setUpDone();
    // A bar of the landscape dialog has moved its parameter.
    void parametersChanged();
    void optionsChanged();
    // The map's cells changed (a cleared grid, a placed landscape, a cycle, a reset).
    void landscapeChanged();
    // The twelve counts changed (a cycle, a reset).
    void countsChanged();
    void cycleFinished();
    // Go has run cycles for a while: what is shown only at the end of a run
    // catches up, a few times a second.
    void runProgressed();
    // A run command has done all its cycles, or Go has stopped.
    void runFinished();
    void resetDone();
    void goingChanged(bool going);

private:
    void GoCycle();
    void RunStep();

    // The model's link to the windows: its requests become signals.
    class ViewLink : public MarketView {
    public:
        explicit ViewLink(TMarketController& controller) : Controller(controller) {}
        void PaintScreen() override { emit Controller.landscapeChanged(); }
        void DisplaySize() override { emit Controller.countsChanged(); }

    private:
        TMarketController& Controller;
    };

    ViewLink Link{*this};
    MarketSession Session;
    QTimer GoTimer;
    // The cycles RunInSteps has still to run; none while Go runs.
    std::optional<std::int64_t> CyclesLeft;
    int GoPace = StartingGoPace;
    QElapsedTimer SinceProgress;
};
