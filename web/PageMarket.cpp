// The page's market: the model's commands, each kept in the census history,
// and the map's pixels.
#include "PageMarket.h"

#include "AffiliationColours.h"
#include "StateFile.h"

#include <algorithm>
#include <stdexcept>

void PageMarket::SetUp(const ParameterValues& values, const RuleOptions& options, std::uint32_t seed)
{
    Market->SetUp(values, options, seed);
    MarketHistory.Start(*Market, HistoryStart::SeededSetUp);
}

int PageMarket::RunCycles(int cycles)
{
    const auto kept = static_cast<std::int64_t>(MarketHistory.Counts().size());
    const auto run = static_cast<int>(std::clamp<std::int64_t>(MostCycles - kept, 0, cycles));
    for (int cycle = 0; cycle < run; ++cycle) {
        Market->RunCycle();
        MarketHistory.RecordCycle(*Market);
    }
    return run;
}

std::string PageMarket::FullReason() const
{
    if (static_cast<std::int64_t>(MarketHistory.Counts().size()) < MostCycles) return {};
    return "The census history holds " + std::to_string(MostCycles) +
           " cycles, as many as the page keeps. Save what you need; Reset, a new landscape or an opened state "
           "starts a new history.";
}

void PageMarket::Reset()
{
    Market->ResetToStart();
    MarketHistory.Start(*Market, HistoryStart::Reset);
}

void PageMarket::StoreBar(int parameter, int value)
{
    if (parameter < LargeAttract || parameter >= NumParameters)
        throw std::invalid_argument("only the bars after the share religious change a landscape's cycles");
    if (const std::string reason = NotAllowedReason(parameter, value); !reason.empty())
        throw std::invalid_argument(reason);
    ParameterValues values = Market->Parameters();
    values[parameter] = value;
    Market->StoreParameters(values);
}

void PageMarket::StoreOptions(const RuleOptions& options)
{
    Market->StoreOptions(options);
}

std::string PageMarket::StateText() const
{
    return ::StateText(Market->Saved());
}

void PageMarket::OpenState(std::string_view text)
{
    const SavedState saved = ReadState(text);
    RequireDefaultGenerator(saved);
    Market->Restore(saved);
    MarketHistory.Start(*Market, HistoryStart::OpenedState);
}

const PageMarket::MapPixels& PageMarket::Pixels()
{
    for (int cell = 0; cell < NumCells; ++cell) {
        const Rgb& colour = CodeRgb(Market->Landscape[cell]);
        std::uint8_t* pixel = &Map[static_cast<std::size_t>(cell) * 4];
        pixel[0] = colour.Red;
        pixel[1] = colour.Green;
        pixel[2] = colour.Blue;
        pixel[3] = 255;
    }
    return Map;
}
