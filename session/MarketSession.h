// One market and its census history with every command that the front ends
// share: set up, run, reset, store a bar or the options, open and save a
// state, and the rows. The desktop controller, the Python market and the
// page's market each wrap one and add only what their world needs (signals
// and timers, the GIL and Python's signals, embind), so that a rule, a cap or
// a message is written once, here or in the tables below.
#pragma once

#include "CensusHistory.h"
#include "MarketState.h"
#include "StableRule.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// What a front end may hold a session to.
struct SessionLimits {
    // The most cycles the census history keeps (what a browser gives a
    // page); none: as many as the market runs.
    std::optional<std::int64_t> MostHistoryCycles;
    // Only states of the default generator open: the programs that run no other.
    bool DefaultGeneratorOnly = true;
};

// How a run ended.
enum class RunEnd {
    Done,        // every cycle asked for ran
    Settled,     // the stable rule was reached
    Stopped,     // the caller's check after a cycle said stop
    CycleLimit,  // the market is at MostCycles
    HistoryFull  // the census history holds SessionLimits::MostHistoryCycles
};

struct RunOutcome {
    std::int64_t Ran = 0;
    RunEnd End = RunEnd::Done;
};

// Why parameter `p`, which the table marks SetUpOnly, cannot change after a
// set-up: "small shapes the landscape and is fixed by the set-up".
std::string SetUpOnlyReason(int p);

class MarketSession {
public:
    // A market with the start-up values and no landscape yet.
    explicit MarketSession(SessionLimits limits = {});
    // A copy of `market`, its history starting at its cycle.
    explicit MarketSession(const MarketState& market, SessionLimits limits = {});

    const MarketState& Market() const { return *State; }
    // The counts since the last set-up, reset or opened state, and whether
    // the batch program repeats them.
    const CensusHistory& History() const { return MarketHistory; }

    // The windows' link (see MarketView.h); nullptr for none.
    void SetView(MarketView* view) { State->SetView(view); }
    // The clock that DrawPlacementOrder seeds from.
    void SetClock(TimeOfDayClock clock) { State->Random.SetClock(clock); }

    // --- landscapes ---
    // The landscape dialog has opened: reseeds the generator from the clock
    // and draws the placement order that SetUpAlongDrawnOrder places from.
    void DrawPlacementOrder();
    // The dialog's OK: sets the landscape up from `values`, under the options
    // in force, along the placement order drawn last. Refuses values that
    // cannot set a landscape up (InadmissibleSettings) before anything changes.
    void SetUpAlongDrawnOrder(const ParameterValues& values);
    // Sets the landscape up after drawing the placement order from `seed`:
    // the same seed, values and options always give the same landscape.
    // Refuses as SetUpAlongDrawnOrder does.
    void SetUp(const ParameterValues& values, const RuleOptions& options, std::uint32_t seed,
               GeneratorKind generator = GeneratorKind::Lcg32);

    // The starting landscape and its counts again (the map blank first); the
    // parameters, options and random generator stay as they are.
    void Reset();

    // --- settings between cycles ---
    // A bar: `parameter` takes `value` for the cycles to come. Refuses, with
    // InadmissibleSettings and nothing changed, a parameter that the table
    // marks SetUpOnly (a landscape keeps the values it was set up with, so
    // that its state and its history name them) and a value it does not allow.
    void StoreBar(int parameter, int value);
    // The landscape dialog's share-religious bar, written into the record as
    // it moves but read only by the next set-up: a state saved meanwhile keeps
    // the share its landscape was set up with. Refuses a value not allowed.
    void StoreNextShareReligious(int percent);
    void StoreOptions(const RuleOptions& options);

    // --- runs ---
    // Whether a check after each cycle lets the run go on.
    using AfterCycle = std::function<bool()>;
    // Runs up to `cycles` cycles, recording each in the history. Ends
    // sooner once `stable` (when given) is reached, once `afterCycle` (when
    // given) returns false, at the model's cycle limit, or when the history
    // is full; a caller that runs in steps calls again for the rest.
    RunOutcome Run(std::int64_t cycles, StableRule* stable = nullptr, const AfterCycle& afterCycle = {});
    // Why no more cycles can run, in a sentence; empty while they can.
    std::string FullReason() const;

    // --- states ---
    std::string StateText() const;
    // Takes a saved market over: its landscape, settings and random
    // generator, so that the cycles run next are those it would have run.
    // Refuses (StateFileError) a state of another generator than the
    // default where the limits say so, changing nothing.
    void OpenState(const SavedState& saved);
    // The state that `text` holds, or the file at `path`; a refusal names
    // `name`, or the file, before what is wrong.
    void OpenStateText(std::string_view text, std::string_view name);
    void OpenStateFile(const std::string& path);

private:
    bool HistoryFull() const;
    // Opens the state that `read` gives; a refusal names `name` first.
    template <class Read>
    void OpenNamed(std::string_view name, Read read);

    SessionLimits Limits;
    std::unique_ptr<MarketState> State;
    CensusHistory MarketHistory;
};
