// The commands on a market, each kept in its census history.
#include "MarketSession.h"

#include "StateFile.h"
#include "VisibleText.h"

namespace {

// The bars, named as on the command lines, for the message that refuses another parameter.
std::string BarNames()
{
    std::string names;
    for (const ParameterInfo& info : ParameterTable)
        if (!info.SetUpOnly) names += (names.empty() ? "" : ", ") + std::string(info.Option);
    return names;
}

}  // namespace

std::string SetUpOnlyReason(int p)
{
    return std::string(ParameterTable[p].Option) + " shapes the landscape and is fixed by the set-up";
}

// State exists from construction on, so the commands use it without testing for null. The history
// is not started here, as there is no landscape to count yet.
MarketSession::MarketSession(SessionLimits limits) : Limits(limits), State(std::make_unique<MarketState>()) {}

MarketSession::MarketSession(const MarketState& market, SessionLimits limits)
    : Limits(limits), State(std::make_unique<MarketState>(market))
{
    MarketHistory.Start(*State, HistoryStart::OpenedState);
}

// The draw changes the market's generator without a cycle or a set-up, so the history, which still
// belongs to the present landscape, is told of it.
void MarketSession::DrawPlacementOrder()
{
    State->ReseedAndDrawPlacementOrder();
    MarketHistory.NotePlacementOrderDrawn(*State);
}

void MarketSession::SetUpAlongDrawnOrder(const ParameterValues& values)
{
    // Passing no seed keeps the placement order that DrawPlacementOrder left in the market; a seed
    // would draw another one.
    State->SetUp(values, State->Options(), std::nullopt);
    MarketHistory.Start(*State, HistoryStart::DialogSetUp);
}

void MarketSession::SetUp(const ParameterValues& values, const RuleOptions& options, std::uint32_t seed,
                          GeneratorKind generator)
{
    // Checked before the generator's kind changes, so a refusal leaves the market and its history
    // as they were.
    if (const std::string reason = InadmissibleReason(values); !reason.empty()) throw InadmissibleSettings(reason);
    // The kind comes before the seed, so that the placement order is drawn by the generator asked
    // for.
    State->Random.SetKind(generator);
    State->SetUp(values, options, seed);
    MarketHistory.Start(*State, HistoryStart::SeededSetUp);
}

void MarketSession::Reset()
{
    State->ClearGrid();  // the map shows blank first
    State->ResetToStart();
    MarketHistory.Start(*State, HistoryStart::Reset);
}

void MarketSession::StoreBar(int parameter, int value)
{
    // The range check has to come first: the next line indexes the table with this number.
    if (parameter < 0 || parameter >= NumParameters)
        throw InadmissibleSettings("there is no parameter " + std::to_string(parameter));
    const ParameterInfo& info = ParameterTable[parameter];
    if (info.SetUpOnly)
        throw InadmissibleSettings(SetUpOnlyReason(parameter) +
                                   "; the settings that change between cycles: " + BarNames());
    if (const std::string reason = NotAllowedReason(parameter, value); !reason.empty())
        throw InadmissibleSettings(std::string(info.Option) + ": " + reason);
    // The whole record is copied, one value is replaced and the record is stored back. This
    // follows all the checks, so a refusal changes nothing.
    ParameterValues values = State->Parameters();
    values[parameter] = value;
    State->StoreParameters(values);
}

// Stores as StoreBar does but without its SetUpOnly test, and checks the value alone.
void MarketSession::StoreNextShareReligious(int percent)
{
    if (const std::string reason = NotAllowedReason(Religious, percent); !reason.empty())
        throw InadmissibleSettings(std::string(ParameterTable[Religious].Option) + ": " + reason);
    ParameterValues values = State->Parameters();
    values[Religious] = percent;
    State->StoreParameters(values);
}

void MarketSession::StoreOptions(const RuleOptions& options)
{
    State->StoreOptions(options);
}

// The checks stand before each cycle, so a call on a market that is already full returns Ran 0
// with the reason. If the stable rule is reached in the very last cycle asked for, this call ends
// as Done and a further call with the same rule returns Settled with Ran 0. Zero cycles give Done
// at once.
RunOutcome MarketSession::Run(std::int64_t cycles, StableRule* stable, const AfterCycle& afterCycle)
{
    RunOutcome outcome;
    while (outcome.Ran < cycles) {
        if (stable && stable->Reached()) return {outcome.Ran, RunEnd::Settled};
        if (State->Cycle >= MostCycles) return {outcome.Ran, RunEnd::CycleLimit};
        if (HistoryFull()) return {outcome.Ran, RunEnd::HistoryFull};
        State->RunCycle();
        // Recorded before afterCycle is called, so a caller that looks at the history there, or
        // stops there, finds this cycle in it.
        MarketHistory.RecordCycle(*State);
        if (stable) stable->Count(State->Changed);
        ++outcome.Ran;
        // Ran already includes this cycle. Of 10 cycles, a stop after the third gives {3,
        // Stopped}, while a stop after the tenth gives {10, Done}, since nothing was left to run.
        if (afterCycle && !afterCycle()) return {outcome.Ran, outcome.Ran < cycles ? RunEnd::Stopped : RunEnd::Done};
    }
    return outcome;
}

std::string MarketSession::FullReason() const
{
    // The limits are tested in the same order as in Run, so the sentence matches the RunEnd that
    // Run gives when both are reached.
    if (State->Cycle >= MostCycles)
        return "The market is at cycle " + std::to_string(MostCycles) +
               ", the last that a state file holds. Save what you need; Reset, a new landscape or an opened state "
               "starts again.";
    if (HistoryFull())
        return "The census history holds " + std::to_string(*Limits.MostHistoryCycles) +
               " cycles, as many as the page keeps. Save what you need; Reset, a new landscape or an opened state "
               "starts a new history.";
    return {};
}

bool MarketSession::HistoryFull() const
{
    // Without a limit the history is never full. FullReason dereferences the limit only after this
    // has returned true.
    return Limits.MostHistoryCycles &&
           static_cast<std::int64_t>(MarketHistory.Counts().size()) >= *Limits.MostHistoryCycles;
}

std::string MarketSession::StateText() const
{
    // The leading :: picks the free function; a plain StateText would find this member, which
    // takes no argument.
    return ::StateText(State->Saved());
}

void MarketSession::OpenState(const SavedState& saved)
{
    // The refusal comes before Restore, so the present market and its history stay.
    if (Limits.DefaultGeneratorOnly) RequireDefaultGenerator(saved);
    State->Restore(saved);
    MarketHistory.Start(*State, HistoryStart::OpenedState);
}

void MarketSession::OpenStateText(std::string_view text, std::string_view name)
{
    // The reading is passed as a function so that it runs inside OpenNamed's try, and its errors
    // get the name too.
    OpenNamed(name, [&] { return ReadState(text); });
}

void MarketSession::OpenStateFile(const std::string& path)
{
    OpenNamed(path, [&] { return ReadStateFile(path); });
}

template <class Read>
void MarketSession::OpenNamed(std::string_view name, Read read)
{
    try {
        // Reading and opening are both covered, so a malformed state and one with a refused
        // generator are reported alike. Other kinds of exception pass through unchanged.
        OpenState(read());
    } catch (const StateFileError& error) {
        throw StateFileError(VisibleText(name) + ": " + error.what());
    }
}
