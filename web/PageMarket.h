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
    // The landscape as 100 x 100 RGBA pixels, row 0 first, in the colours of
    // the affiliations.
    using MapPixels = std::array<std::uint8_t, NumCells * 4>;

    // Throws InadmissibleSettings, changing nothing.
    void SetUp(const ParameterValues& values, const RuleOptions& options, std::uint32_t seed);
    void RunCycles(int cycles);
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
    std::unique_ptr<MarketState> Market = std::make_unique<MarketState>();
    CensusHistory MarketHistory;
    MapPixels Map{};
};
