// One market for the browser page: set up from a seed, run cycle by cycle
// with the bars and options changeable in between, reset, saved as a state
// file and opened from one, its census history, and its landscape as the
// pixels of the map.
#pragma once

#include "CensusHistory.h"
#include "MarketState.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class PageMarket {
public:
    // A history of this many cycles holds about 260 MB, within what a
    // browser gives a page on a tablet; Go at its fastest reaches it in
    // some minutes.
    static constexpr std::int64_t MostHistoryCycles = 5000000;

    explicit PageMarket(std::int64_t mostHistoryCycles = MostHistoryCycles) : MostCycles(mostHistoryCycles) {}

    // The landscape as 100 x 100 RGBA pixels, row 0 first, in the colours of
    // the affiliations.
    using MapPixels = std::array<std::uint8_t, NumCells * 4>;

    // Throws InadmissibleSettings, changing nothing.
    void SetUp(const ParameterValues& values, const RuleOptions& options, std::uint32_t seed);
    // Runs up to `cycles` cycles, fewer where the census history would
    // outgrow what the page keeps; returns how many ran.
    int RunCycles(int cycles);
    // Why no more cycles can run, or an empty text.
    std::string FullReason() const;
    // The starting landscape and its counts again; the parameters, options
    // and random generator stay as they are.
    void Reset();

    // A bar or the options, for the cycles to come. A parameter that only
    // shapes a landscape, or a value the parameter does not allow, throws
    // std::invalid_argument: the landscape's own settings stay as it was set
    // up with, so that its state file and its history name them.
    void StoreBar(int parameter, int value);
    void StoreOptions(const RuleOptions& options);

    std::string StateText() const;
    // Takes over the state that `text` holds. Text that is not a state
    // throws StateFileError and leaves the market as it was.
    void OpenState(std::string_view text);

    const MarketState& State() const { return *Market; }
    // The counts since the set-up, the reset or the opened state, and whether
    // the batch program repeats them.
    const CensusHistory& History() const { return MarketHistory; }
    const MapPixels& Pixels();

private:
    std::int64_t MostCycles;
    std::unique_ptr<MarketState> Market = std::make_unique<MarketState>();
    CensusHistory MarketHistory;
    MapPixels Map{};
};
