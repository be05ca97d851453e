// Setting up, running and saving a market from R.
#include "RMarket.h"

#include "AtomicFile.h"
#include "Interruption.h"
#include "MovieFile.h"
#include "RunMovie.h"

namespace {
// R runs both generators, so it opens the states of both.
constexpr SessionLimits RLimits{.MostHistoryCycles = std::nullopt, .DefaultGeneratorOnly = false};
}  // namespace

RMarket::RMarket(const MarketSettings& settings) : Market(RLimits)
{
    Market.SetUp(settings.Values, settings.Options, settings.Seed, settings.Generator);
}

RMarket::RMarket(const std::string& statePath) : Market(RLimits)
{
    Market.OpenStateFile(statePath);
}

// The rule object is passed even when the request does not ask for a stable end; the flag inside
// it tells the two cases apart. The callback only returns true, so it never ends the run itself:
// an interrupt leaves as an exception through Market.Run.
void RMarket::Run(const RunRequest& request)
{
    Interruption interruption;
    StableRule stable(request.UntilStable, request.Tolerance);
    Market.Run(request.Cycles, &stable, [&] {
        interruption.ThrowIfPending();
        return true;
    });
}

void RMarket::Save(const std::string& path) const
{
    // Opened before the state text is made, so an unwritable path fails first.
    AtomicFile file(path);
    file.Write(Market.StateText());
    file.Commit();
}

void RMarket::Movie(const std::string& path, std::int64_t every) const
{
    MovieFile movie(path);
    Interruption interruption;
    RecordHistoryMovie(Market.History(), every, movie, [&](std::int64_t) { interruption.ThrowIfPending(); });
    // Reached only when nothing threw.
    movie.Commit();
}
