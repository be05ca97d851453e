// "Run 50" as the user gives it: from the menu command to the last repaint
// of the map, on the largest landscape with every option on, at the
// 6-pixel layout of a 1280 x 1024 screen; the same with the census history
// open, up to its chart's repaint; and "Go", as fast as it can paint and at
// each pace of its menu. Run it under Xvfb; without a display it falls back
// to the offscreen platform.
#include "History.h"
#include "Main.h"
#include "MarketController.h"
#include "Options.h"
#include "Params.h"
#include "Windows.h"
#include "ui_Main.h"
#include "ui_Options.h"
#include "ui_Params.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

#include <benchmark/benchmark.h>

namespace {
TMarketController* Controller = nullptr;

// 3 large and 8 small churches, ratio 4, set up through the dialog with every
// option ticked.
void SetUpLargestLandscape()
{
    MainScreen->ui->ProgramOptions1->trigger();
    for (const OptionInfo& option : OptionTable) OptionsForm->findChild<QCheckBox*>(option.Box)->setChecked(true);
    OptionsForm->ui->BitBtn1->click();

    MainScreen->ui->SetParameters->trigger();
    Parameters->ui->NumLgRelsBox->setText("3");
    Parameters->ui->NumSmRelsBox->setText("8");
    Parameters->ui->SizeRatioBox->setText("4");
    Parameters->ui->OKBtn->click();
    QApplication::processEvents();  // the views' first paint
}

void Run50FromTheMenu(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        MainScreen->ui->ResetSimulation->trigger();  // every run starts from the same landscape
        state.ResumeTiming();
        MainScreen->ui->Run50->trigger();
    }
    benchmark::DoNotOptimize(Controller->Market().Census);
}
BENCHMARK(Run50FromTheMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

void Run50WithTheHistoryOpen(benchmark::State& state)
{
    MainScreen->ui->CensusHistory1->trigger();
    HistoryForm->move(0, 560);
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        MainScreen->ui->ResetSimulation->trigger();
        QApplication::processEvents();  // the chart's repaint after the reset
        state.ResumeTiming();
        MainScreen->ui->Run50->trigger();
        QApplication::processEvents();  // the chart shows the 50 cycles
    }
    HistoryForm->hide();
    benchmark::DoNotOptimize(Controller->Market().Census);
}
BENCHMARK(Run50WithTheHistoryOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The chart reads only the new cycles, but it repaints all of them: the same
// after a history of 2,000 or 10,000 cycles.
void Run50AfterALongHistory(benchmark::State& state)
{
    MainScreen->ui->CensusHistory1->trigger();
    MainScreen->ui->ResetSimulation->trigger();
    for (int run = 0; run < state.range(0) / 50; ++run) MainScreen->ui->Run50->trigger();
    QApplication::processEvents();
    for (auto _ : state) {
        MainScreen->ui->Run50->trigger();
        QApplication::processEvents();
    }
    HistoryForm->hide();
    benchmark::DoNotOptimize(Controller->Market().Census);
}
BENCHMARK(Run50AfterALongHistory)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
// Go at `pace` from the menu until `cycles` cycles have been painted; the
// seconds from the first cycle's end to the last's.
double GoFor(int pace, int cycles)
{
    Controller->SetPace(pace);
    QElapsedTimer clock;
    qint64 first = -1;
    qint64 last = -1;
    int done = 0;
    const auto connection = QObject::connect(Controller, &TMarketController::cycleFinished, [&] {
        last = clock.nsecsElapsed();
        if (done++ == 0) first = last;
    });
    clock.start();
    MainScreen->ui->GoStop->trigger();
    while (done < cycles) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    MainScreen->ui->GoStop->trigger();
    QObject::disconnect(connection);
    return static_cast<double>(last - first) / 1e9;
}

// Cycles a second, each painted on the map, with the key and the history following.
void GoAsFastAsItCanPaint(benchmark::State& state)
{
    MainScreen->ui->CensusHistory1->trigger();
    HistoryForm->move(0, 560);
    constexpr int Cycles = 300;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MainScreen->ui->ResetSimulation->trigger();
        QApplication::processEvents();
        state.ResumeTiming();
        seconds += GoFor(AsFastAsItCanPaint, Cycles);
    }
    HistoryForm->hide();
    state.counters["cycles_per_second"] = (Cycles - 1) * static_cast<double>(state.iterations()) / seconds;
}
BENCHMARK(GoAsFastAsItCanPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The pace kept over about two seconds, and how far it is from the one chosen.
void GoAtPace(benchmark::State& state)
{
    const int pace = static_cast<int>(state.range(0));
    const int cycles = std::max(4, 2 * pace + 1);
    double rate = 0;
    for (auto _ : state) rate = (cycles - 1) / GoFor(pace, cycles);
    state.counters["cycles_per_second"] = rate;
    state.counters["off_by_percent"] = 100 * std::abs(rate - pace) / pace;
}
BENCHMARK(GoAtPace)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Arg(25)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Controller = &CreateWindows(QSize(1280, 1024));
    SetUpLargestLandscape();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyWindows();
    return 0;
}
