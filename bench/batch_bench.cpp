// Speed of steeplewood-batch: a sweep of 200 runs of 100 cycles on one and
// on two worker threads, what a run costs beyond its cycles, and the built
// program's start, in time and in CPU time; and the peak memory of a movie.
#include "RunRecorder.h"
#include "SweepRunner.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    const ShardRuns all(ChosenRuns(sweep.RunCount()), {});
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

// Runs the built program with `arguments`, its standard output thrown away;
// false when it cannot be started or fails.
bool RunProgram(std::vector<std::string> arguments, rusage& usage)
{
    arguments.insert(arguments.begin(), BATCH_EXECUTABLE);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int status = 0;
    const bool ran = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                     wait4(child, &status, 0, &usage) == child && status == 0;
    posix_spawn_file_actions_destroy(&actions);
    return ran;
}

// The built program from its start to its end, with a run of no cycles: what
// a design run one process per point pays for each. With the argument 1 it
// also draws the map, which loads the pictures module and Qt.
void BM_ProgramStart(benchmark::State& state)
{
    const std::string map = (std::filesystem::temp_directory_path() / "steeplewood-bench-map.png").string();
    std::vector<std::string> arguments = {"--small", "1", "--cycles", "0", "--quiet", "--out", "/dev/null"};
    if (state.range(0) == 1) arguments.insert(arguments.end(), {"--map", map});
    rusage usage{};
    for (auto _ : state)
        if (!RunProgram(arguments, usage)) {
            state.SkipWithError("the program did not run");
            break;
        }
    std::filesystem::remove(map);
}
BENCHMARK(BM_ProgramStart)->ArgName("map")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same start, with the summary row, as the CPU time that the program
// itself takes (user and system, from wait4), which other work on the
// machine disturbs less than its time: the median of 15 single starts is the
// figure, at most 5 ms.
void BM_ProgramStartCpuTime(benchmark::State& state)
{
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    for (auto _ : state) {
        rusage usage{};
        if (!RunProgram({"--small", "1", "--cycles", "0", "--summary", "--quiet"}, usage)) {
            state.SkipWithError("the program did not run");
            break;
        }
        state.SetIterationTime(seconds(usage.ru_utime) + seconds(usage.ru_stime));
    }
}
BENCHMARK(BM_ProgramStartCpuTime)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

// The built program's peak resident memory (from wait4) while it writes a
// movie of every cycle of a run of 300 or 3,000 cycles: the frames go to the
// file as they come, so the peak stays that of the shorter movie.
void BM_MoviePeakMemory(benchmark::State& state, const std::string& ending)
{
    const std::filesystem::path movie = std::filesystem::temp_directory_path() / ("steeplewood-bench-movie" + ending);
    const std::string cycles = std::to_string(state.range(0));
    rusage usage{};
    bool ran = true;
    for (auto _ : state)
        if (!(ran = RunProgram({"--large", "2", "--small", "4", "--seed", "42", "--cycles", cycles, "--movie",
                                movie.string(), "--quiet", "--out", "/dev/null"},
                               usage))) {
            state.SkipWithError("the program did not run (a video needs FFmpeg's libraries)");
            break;
        }
    if (!ran) return;
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;  // ru_maxrss is in KiB
    state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(movie)) / (1024 * 1024);
    std::filesystem::remove(movie);
}

void MovieLengths(benchmark::internal::Benchmark* runs)
{
    runs->ArgName("cycles")->Arg(300)->Arg(3000)->Iterations(1)->Unit(benchmark::kSecond);
}
BENCHMARK_CAPTURE(BM_MoviePeakMemory, gif, std::string(".gif"))->Apply(MovieLengths);
BENCHMARK_CAPTURE(BM_MoviePeakMemory, mp4, std::string(".mp4"))->Apply(MovieLengths);
BENCHMARK_CAPTURE(BM_MoviePeakMemory, webm, std::string(".webm"))->Apply(MovieLengths);

}  // namespace
