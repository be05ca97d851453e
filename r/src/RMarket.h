// One market session for R: set up as the batch program sets up a run (or
// opened from a state file), run with the stop rule of the other programs,
// and its census history kept in the batch program's per-cycle rows. What
// the commands do is the session's; this adds R's world: an interrupt ends a
// run or a movie between two cycles and leaves the market whole.
#pragma once

#include "MarketSession.h"
#include "NamedArguments.h"

#include <cstdint>
#include <string>

class RMarket {
public:
    // Throws InadmissibleSettings.
    explicit RMarket(const MarketSettings& settings);
    // The market that a state file holds, at its cycle. Throws StateFileError
    // naming the file and the line.
    explicit RMarket(const std::string& statePath);

    const MarketSession& Session() const { return Market; }

    // Runs as `request` asks; an interrupt stops it after a whole cycle.
    void Run(const RunRequest& request);
    // The starting landscape again, as the window's Reset.
    void Reset() { Market.Reset(); }
    // Writes the state file whole or not at all. Throws FileError.
    void Save(const std::string& path) const;
    // Writes the movie of the history, run again from its seed; an interrupt
    // stops it and leaves no file. Throws MovieError or FileError.
    void Movie(const std::string& path, std::int64_t every) const;

private:
    MarketSession Market;
};
