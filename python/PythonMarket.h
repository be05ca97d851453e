// One market session for Python: set up as the batch program sets up a run
// (or loaded from a state file), run cycle by cycle with the bars and options
// changeable in between, as in the window, and its census history kept in the
// batch program's per-cycle rows. What the commands do is the session's; this
// adds Python's world: the GIL released for long work, Ctrl-C, and a claim
// that keeps a second thread off a market that one runs.
#pragma once

#include "MarketSession.h"
#include "RunRecorder.h"

#include <pybind11/pybind11.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>

class PythonMarket {
public:
    // Throws InadmissibleSettings.
    PythonMarket(const ParameterValues& values, const RuleOptions& options, std::uint32_t seed,
                 GeneratorKind generator = GeneratorKind::Lcg32);
    // The market that a state file holds, at its cycle. Throws StateFileError
    // naming the file and the line.
    explicit PythonMarket(const std::string& statePath);

    // A copy of `market`, its history starting at its cycle: what a reporter
    // looks at, so that it can read a market that another thread runs.
    explicit PythonMarket(const MarketState& market);

    // Writes the state file whole or not at all. Throws FileError.
    void Save(const std::string& path) const;
    // Writes a movie of the history by running it again from its seed, a
    // frame every `every` cycles, the first and the last included, without
    // the GIL; Ctrl-C stops it and leaves no file. Throws MovieError (also
    // when the history cannot be run again) or FileError.
    void Movie(const std::string& path, std::int64_t every) const;

    // Runs `cycles` (0 or more) cycles without the GIL; Ctrl-C stops it after
    // a whole cycle. With `untilStable` above 0, it stops sooner once at most
    // `tolerance` people changed in each of that many cycles in a row of this
    // call. `observer`, when given, looks at the market after every cycle
    // whose number is a multiple of its Every. `progress`, when not None, is
    // shown the cycles done (see ProgressCalls).
    void Run(std::int64_t cycles, std::int64_t untilStable, std::int32_t tolerance,
             const RowObserver* observer = nullptr, pybind11::handle progress = pybind11::none());
    // The starting landscape again, as the window's Reset: the generator
    // runs on from where it stands, and the history starts anew, no longer
    // repeatable from a seed.
    void Reset();

    // Calls `read` with the market and its history, refused while another
    // thread runs the market.
    template <class Reader>
    auto Read(Reader read) const
    {
        const auto claim = Claim();
        return read(Session.Market(), Session.History());
    }

    // Changes a bar (a parameter that acts after set-up) or the options for
    // the cycles to come. Throws InadmissibleSettings.
    void SetBar(int parameter, int value);
    void SetOptions(const RuleOptions& options);

private:
    // Refuses a second thread while one runs the market without the GIL.
    std::unique_lock<std::mutex> Claim() const;

    MarketSession Session;
    mutable std::mutex InUse;
};
