// The page's market: the model's commands, each kept in the census history,
// and the map's pixels.
#include "PageMarket.h"

#include "AffiliationColours.h"
#include "StateFile.h"

#include <stdexcept>

void PageMarket::SetUp(const ParameterValues& values, const RuleOptions& options, std::uint32_t seed)
{
    Market->SetUp(values, options, seed);
    MarketHistory.Start(*Market, HistoryStart::SeededSetUp);
}

void PageMarket::RunCycles(int cycles)
{
    for (int cycle = 0; cycle < cycles; ++cycle) {
        Market->RunCycle();
        MarketHistory.RecordCycle(*Market);
    }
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
    Market->Restore(ReadState(text));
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
