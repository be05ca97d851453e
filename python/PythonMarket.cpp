// Setting up, running and resetting a market from Python.
#include "PythonMarket.h"

#include "AtomicFile.h"
#include "Interruption.h"
#include "ProgressCalls.h"
#include "RunMovie.h"

#include <stdexcept>

namespace {
// Python runs both generators, so it opens the states of both.
constexpr SessionLimits PythonLimits{.MostHistoryCycles = std::nullopt, .DefaultGeneratorOnly = false};
}  // namespace

PythonMarket::PythonMarket(const ParameterValues& values, const RuleOptions& options, std::uint32_t seed,
                           GeneratorKind generator)
    : Session(PythonLimits)
{
    Session.SetUp(values, options, seed, generator);
}

PythonMarket::PythonMarket(const std::string& statePath) : Session(PythonLimits)
{
    Session.OpenStateFile(statePath);
}

PythonMarket::PythonMarket(const MarketState& market) : Session(market, PythonLimits) {}

void PythonMarket::Save(const std::string& path) const
{
    // The claim comes before the file is opened, so a save refused because another thread runs the
    // market throws without having opened anything at `path`.
    const auto claim = Claim();
    AtomicFile file(path);
    file.Write(Session.StateText());
    file.Commit();
}

void PythonMarket::Movie(const std::string& path, std::int64_t every) const
{
    const auto claim = Claim();
    MovieFile movie(path);
    // Declared after `movie`, so on every way out the GIL is back before `movie` and the claim are
    // let go. A Ctrl-C throws out of the recording and so skips the Commit below.
    pybind11::gil_scoped_release release;
    Interruption interruption;
    RecordHistoryMovie(Session.History(), every, movie, [&](std::int64_t) { interruption.ThrowIfPending(); });
    movie.Commit();
}

std::unique_lock<std::mutex> PythonMarket::Claim() const
{
    // Tries the lock and never waits for it. Callers hold the GIL here, and the thread that runs
    // the market needs the GIL to show progress and to finish, so waiting would leave each thread
    // holding what the other needs.
    std::unique_lock lock(InUse, std::try_to_lock);
    if (!lock.owns_lock()) throw std::runtime_error("the market is running in another thread");
    return lock;
}

void PythonMarket::Run(std::int64_t cycles, std::int64_t untilStable, std::int32_t tolerance,
                       const RowObserver* observer, pybind11::handle progress)
{
    const auto claim = Claim();
    // Built before the GIL is released, because its constructor calls the display. With `cycles` 0
    // the total is nothing and the display is never called.
    ProgressCalls calls(progress, {0, static_cast<std::uint64_t>(cycles)});
    {
        pybind11::gil_scoped_release release;
        Interruption interruption;
        StableRule stable(untilStable, tolerance);
        std::uint64_t ran = 0;
        Session.Run(cycles, &stable, [&] {
            const MarketState& market = Session.Market();
            // Goes by the market's own cycle number, while `ran` counts this call alone: a call
            // that starts at cycle 7 with Every 5 observes first after cycle 10, when `ran` goes
            // from 2 to 3.
            if (observer && market.Cycle % observer->Every == 0) observer->Observe({}, market);
            calls.Offer({0, ++ran});
            // Comes last, so the cycle just run has been observed and counted before a Ctrl-C
            // throws. The exception passes through Session.Run, regains the GIL on the way and
            // skips the Final call.
            interruption.ThrowIfPending();
            return true;
        });
    }
    // An early end spares the cycles left, as in a sweep.
    calls.Final({0, static_cast<std::uint64_t>(cycles)});
}

void PythonMarket::Reset()
{
    const auto claim = Claim();
    Session.Reset();
}

void PythonMarket::SetBar(int parameter, int value)
{
    // Held through the change, so a bar cannot move in the middle of another thread's Run; the
    // caller gets the exception instead.
    const auto claim = Claim();
    Session.StoreBar(parameter, value);
}

void PythonMarket::SetOptions(const RuleOptions& options)
{
    const auto claim = Claim();
    Session.StoreOptions(options);
}
