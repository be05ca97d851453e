// Setting up, running and resetting a market from Python.
#include "PythonMarket.h"

#include "AtomicFile.h"
#include "CsvFormat.h"
#include "Interruption.h"
#include "Settings.h"
#include "StateFile.h"

#include <stdexcept>

PythonMarket::PythonMarket(const ParameterValues& values, const RuleOptions& options, std::optional<std::uint32_t> seed)
{
    HistorySeed = seed.value_or(ClockSeed(SystemTimeOfDayUtc()));
    Market->SetUp(values, options, HistorySeed);
    RecordCycle();
}

PythonMarket::PythonMarket(const std::string& statePath)
{
    try {
        Market->Restore(ReadStateFile(statePath));
    } catch (const StateFileError& error) {
        throw StateFileError(statePath + ": " + error.what());
    }
    HistorySeed = Market->Random.CurrentSeed();
    RecordCycle();
}

void PythonMarket::Save(const std::string& path) const
{
    const auto claim = Claim();
    AtomicFile file(path);
    file.Write(StateText(Market->Saved()));
    file.Commit();
}

std::unique_lock<std::mutex> PythonMarket::Claim() const
{
    std::unique_lock lock(InUse, std::try_to_lock);
    if (!lock.owns_lock()) throw std::runtime_error("the market is running in another thread");
    return lock;
}

void PythonMarket::Run(std::int64_t cycles)
{
    if (cycles < 0) throw std::invalid_argument("cycles is " + std::to_string(cycles) + "; allowed: 0 or more");
    const auto claim = Claim();
    pybind11::gil_scoped_release release;
    Interruption interruption;
    for (std::int64_t i = 0; i < cycles; ++i) {
        Market->RunCycle();
        RecordCycle();
        interruption.ThrowIfPending();
    }
}

void PythonMarket::Reset()
{
    const auto claim = Claim();
    Market->ClearGrid();
    Market->ResetToStart();
    History.clear();
    RecordCycle();
}

void PythonMarket::SetBar(int parameter, int value)
{
    if (parameter < LargeAttract || parameter >= NumParameters)
        throw std::invalid_argument("only the attractiveness, investment and plausibility bars change after set-up");
    CheckAllowed(parameter, value);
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

void PythonMarket::RecordCycle()
{
    AppendRunColumns(History, {0, HistorySeed, Market->Parameters()}, Market->Options());
    AppendNumber(History, Market->Cycle);
    AppendCensus(History, Market->Census);
    History += '\n';
}
