// Setting up, running and resetting a market from Python.
#include "PythonMarket.h"

#include "AtomicFile.h"
#include "Interruption.h"
#include "RunMovie.h"
#include "StateFile.h"
#include "VisibleText.h"

#include <stdexcept>

PythonMarket::PythonMarket(const ParameterValues& values, const RuleOptions& options, std::uint32_t seed,
                           GeneratorKind generator)
{
    Market->Random.SetKind(generator);
    Market->SetUp(values, options, seed);
    History.Start(*Market, HistoryStart::SeededSetUp);
}

PythonMarket::PythonMarket(const std::string& statePath)
{
    try {
        Market->Restore(ReadStateFile(statePath));
    } catch (const StateFileError& error) {
        throw StateFileError(VisibleText(statePath) + ": " + error.what());
    }
    History.Start(*Market, HistoryStart::OpenedState);
}

PythonMarket::PythonMarket(const MarketState& market) : Market(std::make_unique<MarketState>(market))
{
    History.Start(*Market, HistoryStart::OpenedState);
}

void PythonMarket::Save(const std::string& path) const
{
    const auto claim = Claim();
    AtomicFile file(path);
    file.Write(StateText(Market->Saved()));
    file.Commit();
}

void PythonMarket::Movie(const std::string& path, std::int64_t every) const
{
    const auto claim = Claim();
    const std::optional<RunSettings> run = History.RepeatedRun();
    if (!run) throw MovieError("this history cannot be run again from its seed: " + History.NotRepeatableReason());
    SweepPlan plan;
    plan.Cycles = History.LastCycle() - History.FirstCycle();
    plan.Every = every;
    plan.Generator = History.Generator();
    MovieFile movie(path);
    pybind11::gil_scoped_release release;
    Interruption interruption;
    RecordMovie(plan, *run, movie, [&](std::int64_t) { interruption.ThrowIfPending(); });
    movie.Commit();
}

std::unique_lock<std::mutex> PythonMarket::Claim() const
{
    std::unique_lock lock(InUse, std::try_to_lock);
    if (!lock.owns_lock()) throw std::runtime_error("the market is running in another thread");
    return lock;
}

void PythonMarket::Run(std::int64_t cycles, std::int64_t untilStable, std::int32_t tolerance,
                       const RowObserver* observer)
{
    const auto claim = Claim();
    pybind11::gil_scoped_release release;
    Interruption interruption;
    StableRule stable(untilStable, tolerance);
    for (std::int64_t i = 0; i < cycles && !stable.Reached(); ++i) {
        Market->RunCycle();
        stable.Count(Market->Changed);
        History.RecordCycle(*Market);
        if (observer && Market->Cycle % observer->Every == 0) observer->Observe({}, *Market);
        interruption.ThrowIfPending();
    }
}

void PythonMarket::Reset()
{
    const auto claim = Claim();
    Market->ClearGrid();
    Market->ResetToStart();
    History.Start(*Market, HistoryStart::Reset);
}

void PythonMarket::SetBar(int parameter, int value)
{
    if (parameter < 0 || parameter >= NumParameters || ParameterTable[parameter].SetUpOnly)
        throw std::invalid_argument("only the bars change after set-up");
    if (const std::string reason = NotAllowedReason(parameter, value); !reason.empty())
        throw std::invalid_argument(reason);
    const auto claim = Claim();
    ParameterValues values = Market->Parameters();
    values[parameter] = value;
    Market->StoreParameters(values);
}

void PythonMarket::SetOptions(const RuleOptions& options)
{
    const auto claim = Claim();
    Market->StoreOptions(options);
}
