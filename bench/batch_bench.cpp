// Speed of steeplewood-batch: a sweep of 200 runs of 100 cycles on one and
// on two worker threads, what a run costs beyond its cycles, and the built
// program's start.
#include "RunRecorder.h"
#include "SweepRunner.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>

namespace {

// The rows' CSV text, made and counted as the batch program makes it.
struct CsvText : SweepOutput {
    std::string Text;
    std::size_t Bytes = 0;

    void Rows(const RunSettings& run, const RowsBlock& rows) override
    {
        Text.clear();
        for (const CycleRow& row : rows.Cycles) AppendRow(Text, run, row);
        for (const SummaryRow& row : rows.Summaries) AppendRow(Text, run, row);
        Bytes += Text.size();
    }
};

SweepPlan DefaultPlan()
{
    SweepPlan plan;
    for (int p = 0; p < NumParameters; ++p) plan.Values[p] = {ParameterTable[p].Default};
    plan.Seed = 20240601;
    return plan;
}

// --large 0:3 --small 1:5 --replicates 10 --cycles 100, with --jobs from the argument.
void BM_Sweep200Runs(benchmark::State& state)
{
    SweepPlan plan = DefaultPlan();
    plan.Values[Large] = {0, 1, 2, 3};
    plan.Values[Small] = {1, 2, 3, 4, 5};
    plan.Replicates = 10;
    plan.Cycles = 100;
    const Sweep sweep(plan);
    const ShardRuns all(sweep.RunCount(), {});
    CsvText csv;
    for (auto _ : state) RunSweep({sweep, all, static_cast<unsigned>(state.range(0))}, csv);
    benchmark::DoNotOptimize(csv.Bytes);
    state.counters["runs"] = static_cast<double>(sweep.RunCount());
}
BENCHMARK(BM_Sweep200Runs)->ArgName("jobs")->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

RunSettings OneRun()
{
    RunSettings run;
    for (int p = 0; p < NumParameters; ++p) run.Values[p] = ParameterTable[p].Default;
    run.Values[Large] = 2;
    run.Values[Small] = 3;
    run.Seed = 99;
    return run;
}

// A run of no cycles: everything a run does besides its cycles (set-up from
// the seed with its shuffle, the CSV rows, and with --summary the measures).
void BM_RunWithoutCycles(benchmark::State& state)
{
    SweepPlan plan = DefaultPlan();
    plan.Cycles = 0;
    plan.Summary = state.range(0) == 1;
    MarketState market;
    const RunSettings run = OneRun();
    CsvText csv;
    for (auto _ : state) RecordRun(market, plan, run, [&](RowsBlock&& rows) { csv.Rows(run, rows); });
    benchmark::DoNotOptimize(csv.Bytes);
}
BENCHMARK(BM_RunWithoutCycles)->ArgName("summary")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A run of 1,000 cycles with a row for every cycle, without and with the
// measures in each row: the difference over 1,001 rows is what a row's
// measures cost, against a plain cycle's time (the run without them over its
// 1,000 cycles). The argument picks the run: 2 large and 4 small churches,
// which keep changing, or 2 large only, which settle and make cycles cheap.
void BM_RowsWithMeasures(benchmark::State& state)
{
    SweepPlan plan = DefaultPlan();
    plan.Cycles = 1000;
    plan.Measures = state.range(1) == 1;
    RunSettings run = OneRun();
    run.Values[Small] = static_cast<int>(state.range(0));
    run.Values[Large] = 2;
    run.Seed = 1;
    MarketState market;
    CsvText csv;
    for (auto _ : state) RecordRun(market, plan, run, [&](RowsBlock&& rows) { csv.Rows(run, rows); });
    benchmark::DoNotOptimize(csv.Bytes);
}
BENCHMARK(BM_RowsWithMeasures)
    ->ArgNames({"small", "measures"})
    ->ArgsProduct({{4, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The built program from its start to its end, with a run of no cycles: what
// a design run one process per point pays for each. With the argument 1 it
// also draws the map, which loads the pictures module and Qt.
void BM_ProgramStart(benchmark::State& state)
{
    const std::string map = (std::filesystem::temp_directory_path() / "steeplewood-bench-map.png").string();
    std::vector<std::string> arguments = {BATCH_EXECUTABLE, "--small", "1",        "--cycles", "0",
                                          "--quiet",        "--out",   "/dev/null"};
    if (state.range(0) == 1) arguments.insert(arguments.end(), {"--map", map});
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || status != 0) {
            state.SkipWithError("the program did not run");
            break;
        }
    }
    std::filesystem::remove(map);
}
BENCHMARK(BM_ProgramStart)->ArgName("map")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
