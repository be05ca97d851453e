// The market's commands, each announcing what it changed.
#include "MarketController.h"

#include <stdexcept>

namespace {
// How often Go lets the windows that show a run at its end catch up.
constexpr int ProgressMilliseconds = 250;
}  // namespace

TMarketController::TMarketController(QObject* parent) : QObject(parent)
{
    State.SetView(&Link);
    GoTimer.setTimerType(Qt::PreciseTimer);
    connect(&GoTimer, &QTimer::timeout, this, &TMarketController::GoCycle);
    SetPace(GoPace);
}

void TMarketController::DrawPlacementOrder()
{
    Stop();
    State.ReseedAndDrawPlacementOrder();
    MarketHistory.NotePlacementOrderDrawn(State);
    emit placementOrderDrawn();
}

void TMarketController::SetUp(const ParameterValues& values)
{
    Stop();
    State.SetUp(values, State.Options(), std::nullopt);
    MarketHistory.Start(State, HistoryStart::DialogSetUp);
    emit setUpDone();
}

void TMarketController::SetUpFromSeed(const ParameterValues& values, const RuleOptions& options, std::uint32_t seed)
{
    Stop();
    State.SetUp(values, options, seed);
    MarketHistory.Start(State, HistoryStart::SeededSetUp);
    emit settingsTaken();
    emit setUpDone();
}

void TMarketController::OpenState(const SavedState& saved)
{
    Stop();
    State.Restore(saved);
    MarketHistory.Start(State, HistoryStart::OpenedState);
    emit settingsTaken();
    emit setUpDone();
}

void TMarketController::SetBar(Parameter parameter, int value)
{
    // The church counts and the ratio are typed into fields, which only OK reads.
    if (parameter < Religious) throw std::invalid_argument("only a bar's parameter changes before OK");
    if (const std::string reason = NotAllowedReason(parameter, value); !reason.empty())
        throw InadmissibleSettings(reason);
    ParameterValues values = State.Parameters();
    values[parameter] = value;
    State.StoreParameters(values);
    emit parametersChanged();
}

void TMarketController::SetOptions(const RuleOptions& options)
{
    State.StoreOptions(options);
    emit optionsChanged();
}

void TMarketController::RunCycles(int cycles)
{
    Stop();
    // A market never counts beyond MostCycles, so that a state it saves can be opened again.
    for (int cycle = 0; cycle < cycles && State.Cycle < MostCycles; ++cycle) {
        State.RunCycle();
        MarketHistory.RecordCycle(State);
        emit cycleFinished();
    }
    emit runFinished();
}

void TMarketController::Go()
{
    if (IsGoing()) return;
    SinceProgress.start();
    GoTimer.start();
    emit goingChanged(true);
}

void TMarketController::Stop()
{
    if (!IsGoing()) return;
    GoTimer.stop();
    emit runFinished();
    emit goingChanged(false);
}

void TMarketController::SetPace(int cyclesPerSecond)
{
    GoPace = cyclesPerSecond;
    GoTimer.setInterval(cyclesPerSecond == AsFastAsItCanPaint ? 0 : 1000 / cyclesPerSecond);
}

void TMarketController::GoCycle()
{
    if (State.Cycle >= MostCycles) {
        Stop();
        return;
    }
    State.RunCycle();
    MarketHistory.RecordCycle(State);
    emit cycleFinished();
    if (SinceProgress.elapsed() >= ProgressMilliseconds) {
        SinceProgress.restart();
        emit runProgressed();
    }
}

void TMarketController::Reset()
{
    Stop();
    State.ClearGrid();  // the map shows blank first
    State.ResetToStart();
    MarketHistory.Start(State, HistoryStart::Reset);
    emit countsChanged();
    emit landscapeChanged();
    emit resetDone();
}
