// Speed of the model on the reference landscape: 2 large and 4 small
// churches, ratio 4, 60% religious, the landscape dialog's first bar
// settings; with each rule option alone and all of them; and on a quiet
// landscape, 20% religious, where almost nobody changes after a few cycles;
// and the shuffle of the positions and spontaneous conversion, which makes a
// shuffle every cycle, with each generator.
#include "MarketState.h"
#include "Shuffle.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr std::uint32_t Seed = 49530250;

std::unique_ptr<MarketState> ReferenceMarket(const RuleOptions& options, int religiousPercent = 60,
                                             GeneratorKind generator = GeneratorKind::Lcg32)
{
    auto market = std::make_unique<MarketState>();
    market->Random.SetKind(generator);
    market->NumLgRels = 2;
    market->NumSmRels = 4;
    market->SizeRatio = 4;
    market->PctNonRelig = PctNonReligOf(religiousPercent);
    market->LgRelAttract = 3;
    market->SmRelAttract = 5;
    market->SecRate = 1;
    market->PlausRate = 1;
    market->LgRelInvest = market->SmRelInvest = market->NORelInvest = 5;
    market->StoreOptions(options);
    market->SetUpFromSeed(Seed);
    return market;
}

// The first 1,000 cycles after set-up, where the landscape changes most; the
// set-up is outside the timing. Milliseconds per iteration are microseconds
// per cycle.
void RunCycles(benchmark::State& state, const RuleOptions& options, int religiousPercent = 60,
               GeneratorKind generator = GeneratorKind::Lcg32)
{
    constexpr int Cycles = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        auto market = ReferenceMarket(options, religiousPercent, generator);
        state.ResumeTiming();
        for (int i = 0; i < Cycles; ++i) market->RunCycle();
        benchmark::DoNotOptimize(market->Census);
    }
}

void BM_RunCycle(benchmark::State& state)
{
    RunCycles(state, {});
}
BENCHMARK(BM_RunCycle)->Unit(benchmark::kMillisecond);

// Each rule option alone, named after it: BM_RunCycle/variability and so on.
const bool EachOptionAloneRegistered = [] {
    for (const OptionInfo& option : OptionTable) {
        RuleOptions alone;
        alone.*option.Field = true;
        benchmark::RegisterBenchmark(("BM_RunCycle/" + std::string(option.Option)).c_str(),
                                     [alone](benchmark::State& state) { RunCycles(state, alone); })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

void BM_RunCycleAllOptions(benchmark::State& state)
{
    RuleOptions every;
    for (const OptionInfo& option : OptionTable) every.*option.Field = true;
    RunCycles(state, every);
}
BENCHMARK(BM_RunCycleAllOptions)->Unit(benchmark::kMillisecond);

void BM_RunCycleQuiet(benchmark::State& state)
{
    RunCycles(state, {}, 20);
}
BENCHMARK(BM_RunCycleQuiet)->Unit(benchmark::kMillisecond);

// Each generator side by side: BM_ShufflePositions/lcg32 and /pcg32; and
// BM_RunCycleSpontaneous/lcg32 and /pcg32, with spontaneous conversion on,
// whose shuffle the first generator's table of ends spares.
const bool EachGeneratorRegistered = [] {
    for (const GeneratorKind generator : {GeneratorKind::Lcg32, GeneratorKind::Pcg32}) {
        const std::string name(GeneratorName(generator));
        benchmark::RegisterBenchmark(("BM_ShufflePositions/" + name).c_str(), [generator](benchmark::State& state) {
            auto market = ReferenceMarket({}, 60, generator);
            Positions order;
            for (auto _ : state) {
                market->ShufflePositions(order);
                benchmark::DoNotOptimize(order);
            }
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_RunCycleSpontaneous/" + name).c_str(), [generator](benchmark::State& state) {
            RuleOptions spontaneous;
            spontaneous.Kindlewick = true;
            RunCycles(state, spontaneous, 60, generator);
        })->Unit(benchmark::kMillisecond);
    }
    return true;
}();

// Pcg32's shuffle as a processor without AVX2 makes it.
void BM_ShufflePcg32WithoutVectors(benchmark::State& state)
{
    Positions order;
    std::uint64_t generator = Pcg32::Seeded(Seed);
    for (auto _ : state) {
        generator = ShufflePcg32(generator, order);
        benchmark::DoNotOptimize(order);
    }
}
BENCHMARK(BM_ShufflePcg32WithoutVectors)->Unit(benchmark::kMicrosecond);

void BM_SetUp(benchmark::State& state)
{
    auto market = ReferenceMarket({});
    std::uint32_t seed = Seed;
    for (auto _ : state) {
        market->SetUpFromSeed(seed++);
        benchmark::DoNotOptimize(market->Landscape);
    }
}
BENCHMARK(BM_SetUp)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
