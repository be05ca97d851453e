// The market's commands, each announcing what it changed.
#include "MarketController.h"

#include "SharedMarket.h"

namespace {
// How often Go lets the windows that show a run at its end catch up.
constexpr int ProgressMilliseconds = 250;
}  // namespace

TMarketController::TMarketController(QObject* parent) : QObject(parent)
{
    Market.SetView(&Link);
    GoTimer.setTimerType(Qt::PreciseTimer);
    connect(&GoTimer, &QTimer::timeout, this, &TMarketController::GoCycle);
    SetPace(GoPace);
}

TMarketController::~TMarketController()
{
    Market.SetView(nullptr);
}

void TMarketController::DrawPlacementOrder()
{
    Stop();
    Market.ReseedAndDrawPlacementOrder();
    MarketHistory.NotePlacementOrderDrawn(Market);
    emit placementOrderDrawn();
}

void TMarketController::SetUp(const ParameterValues& values)
{
    Stop();
    Market.SetUp(values, Market.Options(), std::nullopt);
    MarketHistory.Start(Market, HistoryStart::DialogSetUp);
    emit setUpDone();
}

void TMarketController::SetUpFromSeed(const ParameterValues& values, const RuleOptions& options, std::uint32_t seed)
{
    Stop();
    Market.SetUp(values, options, seed);
    MarketHistory.Start(Market, HistoryStart::SeededSetUp);
    emit settingsTaken();
    emit setUpDone();
}

void TMarketController::OpenState(const SavedState& saved)
{
    Stop();
    Market.Restore(saved);
    MarketHistory.Start(Market, HistoryStart::OpenedState);
    emit settingsTaken();
    emit setUpDone();
    emit stateOpened();
}

void TMarketController::SetOptions(const RuleOptions& options)
{
    Market.StoreOptions(options);
    emit optionsChanged();
}

void TMarketController::RunCycles(int cycles)
{
    Stop();
    for (int cycle = 0; cycle < cycles; ++cycle) {
        Market.RunCycle();
        MarketHistory.RecordCycle(Market);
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
    Market.RunCycle();
    MarketHistory.RecordCycle(Market);
    emit cycleFinished();
    if (SinceProgress.elapsed() >= ProgressMilliseconds) {
        SinceProgress.restart();
        emit runProgressed();
    }
}

void TMarketController::Reset()
{
    Stop();
    Market.ClearGrid();  // the map shows blank first
    Market.ResetToStart();
    MarketHistory.Start(Market, HistoryStart::Reset);
    emit countsChanged();
    emit landscapeChanged();
    emit resetDone();
}
