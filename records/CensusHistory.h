// A market's census history: the counts of every cycle since its set-up, its
// reset or the state it goes on from, the rules each cycle ran under, its rows
// in the batch program's per-cycle columns, and whether the batch program
// repeats those rows from their seed. Every front end keeps its history with
// this class; it knows no toolkit and no operating system.
#pragma once

#include "MarketState.h"
#include "MarketStatistics.h"
#include "RunSettings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct CycleRow;
struct RowLayout;

// What a history starts at.
enum class HistoryStart {
    SeededSetUp,  // a set-up that drew its placement order from its own seed
    DialogSetUp,  // a set-up along the order drawn when the landscape dialog opened
    Reset,        // the starting landscape brought back; the generator stands where it stood
    OpenedState,  // a saved state, at its cycle
};

class CensusHistory {
public:
    // One row as values: the run columns (the seed and the rules in force in
    // that cycle), the cycle, its counts, the people it changed and, when
    // asked for, the measures of its landscape.
    using RowReader = std::function<void(const RunSettings& run, const CycleRow& row)>;

    // A new history from the market as it stands now.
    void Start(const MarketState& market, HistoryStart start);
    // The generator has been reseeded and a placement order drawn for the next
    // set-up (the landscape dialog has opened). Cycles may still run on the
    // present landscape, from the new random numbers.
    void NotePlacementOrderDrawn(const MarketState& market);
    // The market has run a cycle: keeps its counts, its landscape's
    // similarity and the rules it ran under.
    void RecordCycle(const MarketState& market);

    // No history has started: there is no landscape yet.
    bool IsEmpty() const { return CycleCounts.empty(); }
    // The counts of every cycle, the first cycle's first.
    const std::vector<CountTable>& Counts() const { return CycleCounts; }
    std::int64_t FirstCycle() const { return First; }
    std::int64_t LastCycle() const { return First + static_cast<std::int64_t>(CycleCounts.size()) - 1; }
    // The seed column: the seed the random numbers of these cycles were drawn
    // from, as the batch program writes it. A set-up's seed (its shuffle draws
    // first); for a history that goes on from a reset or a saved state, the
    // generator's state at its start.
    std::uint32_t Seed() const { return HistorySeed; }
    // The generator the history's runs draw from.
    GeneratorKind Generator() const { return HistoryGenerator; }
    // The seed the landscape was placed from, which the market forgets when
    // the landscape dialog draws the next placement order.
    std::uint32_t LandscapeSeed() const { return PlacementSeed; }

    // The columns of the rows: a generator column when the generator is not the default.
    RowLayout Layout(bool measures) const;
    // Hands every row over in cycle order, with its measures when `measures`
    // (a church viable with more than `viableAbove` members).
    void ForEachRow(const RowReader& read, bool measures = false, int viableAbove = DefaultViableAbove) const;
    // The measures of every cycle, the first cycle's first.
    std::vector<MarketStatistics> Measures(int viableAbove = DefaultViableAbove) const;
    // Every row as CSV, header excluded; CsvText with the header.
    std::string Rows() const;
    std::string CsvText() const;

    // Empty when the batch program's command RepeatCommand() gives these rows
    // from their seed; otherwise why it cannot, in a sentence.
    std::string NotRepeatableReason() const;
    // The steeplewood-batch command line that repeats every row; empty when
    // there is none (then NotRepeatableReason says why).
    std::string RepeatCommand() const;
    // The run that command sets up, to run to LastCycle(): its seed, the
    // parameters and the options; none when there is no such command.
    std::optional<RunSettings> RepeatedRun() const;

private:
    // The rules in force from a cycle on: the parameters (those that only a
    // set-up reads stay as at set-up) and the options.
    struct RulesFrom {
        std::int64_t Cycle = 0;
        ParameterValues Values{};
        RuleOptions Options;
    };

    // The rules in force from the market's next cycle on.
    RulesFrom RulesOf(const MarketState& market, std::int64_t cycle) const;

    std::vector<CountTable> CycleCounts;  // CycleCounts[i] after cycle First + i
    std::vector<std::int32_t> Changes;    // per cycle: the people it changed, 0 for the first
    std::vector<double> Similarities;     // per cycle: MeasureSimilarity of its landscape
    ChurchesInUse Churches;
    std::vector<RulesFrom> Rules;  // Rules[0] from the first cycle, one more for each change
    std::int64_t First = 0;
    std::uint32_t HistorySeed = 0;
    GeneratorKind HistoryGenerator = GeneratorKind::Lcg32;
    std::uint32_t PlacementSeed = 0;
    HistoryStart StartedAt = HistoryStart::SeededSetUp;

    // The generator right after the last placement order the dialog drew.
    std::optional<std::uint32_t> GeneratorAfterShuffle;
    // The generator moved between that shuffle and the set-up: cycles ran on
    // the old landscape while the dialog was open.
    bool DrawsBeforeSetUp = false;
    // The cycle at which the dialog reseeded the generator during this
    // history, and whether cycles have drawn from the new numbers since.
    std::optional<std::int64_t> ReseededAt;
    bool DrawsAfterReseed = false;
};
