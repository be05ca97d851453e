// One full repaint of the map at the 6-pixel layout of a 1280 x 1024 screen:
// what every cycle of a run costs on top of the model.
#include "Grid.h"
#include "MarketController.h"
#include "ScreenLayout.h"

#include <QApplication>
#include <QtTest>

#include <benchmark/benchmark.h>

namespace {
void BM_PaintScreen(benchmark::State& state)
{
    TMarketController controller;
    TGridForm form(controller);
    ScreenLayout = {.ScreenHeight = 1024, .ScreenWidth = 1280};
    ParameterValues values = DefaultParameterValues();
    values[Large] = 3;
    values[Small] = 8;
    controller.SetUpFromSeed(values, {}, 2024);
    form.show();
    form.DisplayStart();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("the map was never exposed");
        return;
    }
    for (auto _ : state) form.PaintScreen();
}
BENCHMARK(BM_PaintScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10)->ReportAggregatesOnly(true);
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
