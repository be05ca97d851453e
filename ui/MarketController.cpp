// The market's commands, each announcing what it changed.
#include "MarketController.h"

namespace {
// How often Go lets the windows that show a run at its end catch up.
constexpr int ProgressMilliseconds = 250;
// The time RunInSteps gives its cycles between two repaints: the window
// answers within a frame or two however many cycles are left.
constexpr int StepMilliseconds = 20;

int IntervalOf(int pace)
{
    return pace == AsFastAsItCanPaint ? 0 : 1000 / pace;
}
}  // namespace

TMarketController::TMarketController(QObject* parent) : QObject(parent)
{
    Session.SetView(&Link);
    GoTimer.setTimerType(Qt::PreciseTimer);
    connect(&GoTimer, &QTimer::timeout, this, [this] { CyclesLeft ? RunStep() : GoCycle(); });
    SetPace(GoPace);
}

void TMarketController::DrawPlacementOrder()
{
    Stop();
    Session.DrawPlacementOrder();
    emit placementOrderDrawn();
}

void TMarketController::SetUp(const ParameterValues& values)
{
    Stop();
    Session.SetUpAlongDrawnOrder(values);
    emit setUpDone();
}

void TMarketController::SetUpFromSeed(const ParameterValues& values, const RuleOptions& options, std::uint32_t seed)
{
    Stop();
    Session.SetUp(values, options, seed);
    emit settingsTaken();
    emit setUpDone();
}

void TMarketController::OpenState(const SavedState& saved)
{
    Stop();
    Session.OpenState(saved);
    emit settingsTaken();
    emit setUpDone();
}

void TMarketController::SetBar(Parameter parameter, int value)
{
    Session.StoreBar(parameter, value);
    emit parametersChanged();
}

void TMarketController::SetNextShareReligious(int percent)
{
    Session.StoreNextShareReligious(percent);
    emit parametersChanged();
}

void TMarketController::SetOptions(const RuleOptions& options)
{
    Session.StoreOptions(options);
    emit optionsChanged();
}

void TMarketController::RunCycles(int cycles)
{
    Stop();
    Session.Run(cycles, nullptr, [this] {
        emit cycleFinished();
        return true;
    });
    emit runFinished();
}

void TMarketController::RunInSteps(std::int64_t cycles)
{
    Stop();
    CyclesLeft = cycles;
    SinceProgress.start();
    GoTimer.setInterval(0);
    GoTimer.start();
    emit goingChanged(true);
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
    CyclesLeft.reset();
    GoTimer.setInterval(IntervalOf(GoPace));
    emit runFinished();
    emit goingChanged(false);
}

void TMarketController::SetPace(int cyclesPerSecond)
{
    GoPace = cyclesPerSecond;
    if (!CyclesLeft) GoTimer.setInterval(IntervalOf(cyclesPerSecond));
}

void TMarketController::GoCycle()
{
    if (Session.Run(1).Ran == 0) {
        Stop();  // at the cycle limit
        return;
    }
    emit cycleFinished();
    if (SinceProgress.elapsed() >= ProgressMilliseconds) {
        SinceProgress.restart();
        emit runProgressed();
    }
}

void TMarketController::RunStep()
{
    // The map and the counts are painted once a step rather than once a cycle.
    Session.SetView(nullptr);
    QElapsedTimer step;
    step.start();
    const RunOutcome outcome = Session.Run(*CyclesLeft, nullptr, [&] { return step.elapsed() < StepMilliseconds; });
    Session.SetView(&Link);
    *CyclesLeft -= outcome.Ran;
    emit landscapeChanged();
    emit countsChanged();
    emit cycleFinished();
    if (outcome.End != RunEnd::Stopped) {
        Stop();  // every cycle ran, or the market is at the cycle limit
        return;
    }
    if (SinceProgress.elapsed() >= ProgressMilliseconds) {
        SinceProgress.restart();
        emit runProgressed();
    }
}

void TMarketController::Reset()
{
    Stop();
    Session.Reset();
    emit countsChanged();
    emit landscapeChanged();
    emit resetDone();
}
