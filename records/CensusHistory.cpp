// The census history: counts and rules kept per cycle, rows and verdicts
// worked out when asked for, so that recording a cycle costs next to nothing.
#include "CensusHistory.h"

#include "CsvFormat.h"
#include "RunCommand.h"

// Set-up-only parameters come from Rules.front(), so a bar moved for a later set-up neither shows
// in these rows nor counts as a rule change. With no rules kept yet, the market's values are taken
// as they stand.
CensusHistory::RulesFrom CensusHistory::RulesOf(const MarketState& market, std::int64_t cycle) const
{
    RulesFrom rules{cycle, market.Parameters(), market.Options()};
    // The landscape dialog's share bar writes its parameter before OK; the
    // landscape shown is still the one set up before.
    if (!Rules.empty())
        for (int p = 0; p < NumParameters; ++p)
            if (ParameterTable[p].SetUpOnly) rules.Values[p] = Rules.front().Values[p];
    return rules;
}

void CensusHistory::Start(const MarketState& market, HistoryStart start)
{
    // Works in two steps: the new rules are worked out first, because for a reset RulesOf still
    // reads the old history's Rules.front(), which is overwritten further down.
    const bool setUp = start == HistoryStart::SeededSetUp || start == HistoryStart::DialogSetUp;
    // A reset keeps the landscape, and with it the parameters it was set up with.
    const RulesFrom rules = start == HistoryStart::Reset
                                ? RulesOf(market, market.Cycle)
                                : RulesFrom{market.Cycle, market.Parameters(), market.Options()};
    StartedAt = start;
    First = market.Cycle;
    HistorySeed = setUp ? market.PlacementSeed
                        : ContinuedSeed(market.Random.Kind(), market.Random.CurrentSeed(), market.PlacementSeed);
    HistoryGenerator = market.Random.Kind();
    // A reset brings back the same landscape, so its seed stays, even if the market's own has
    // since been replaced by a newer placement order.
    if (start != HistoryStart::Reset) PlacementSeed = market.PlacementSeed;
    CycleCounts.assign(1, market.Census);
    Changes.assign(1, 0);
    // Measured now, since the landscape itself is not kept and the similarity could not be worked
    // out later from the counts.
    Similarities.assign(1, MeasureSimilarity(market.Landscape));
    Churches = {market.NumLgRels, market.NumChurches};
    Rules.assign(1, rules);
    // With no noted shuffle the optional is empty and compares unequal, so the flag becomes true.
    // A reset or an opened state leaves the flag as it was.
    if (start == HistoryStart::DialogSetUp)
        DrawsBeforeSetUp = GeneratorAfterShuffle != market.Random.CurrentSeed();
    else if (setUp)
        DrawsBeforeSetUp = false;
    // The placement order drawn last is now the opened state's.
    if (start == HistoryStart::OpenedState) GeneratorAfterShuffle.reset();
    ReseededAt.reset();
    DrawsAfterReseed = false;
}

void CensusHistory::NotePlacementOrderDrawn(const MarketState& market)
{
    // Each new order replaces the noted generator state, but ReseededAt keeps the first reseed of
    // this history.
    GeneratorAfterShuffle = market.Random.CurrentSeed();
    if (!IsEmpty() && !ReseededAt) ReseededAt = LastCycle();
}

void CensusHistory::RecordCycle(const MarketState& market)
{
    if (IsEmpty()) return;
    // Counts, changes and similarities grow together, one entry each per cycle, because the
    // readers index all three alike. LastCycle() below counts these entries: with First 0 and one
    // entry from Start, this push makes it 1, the cycle being recorded.
    CycleCounts.push_back(market.Census);
    Changes.push_back(market.Changed);
    Similarities.push_back(MeasureSimilarity(market.Landscape));
    const RulesFrom now = RulesOf(market, LastCycle());
    if (now.Values != Rules.back().Values || !(now.Options == Rules.back().Options)) Rules.push_back(now);
    // Cycles that drew no number since the reseed ran as they would have without it.
    if (ReseededAt && market.Random.CurrentSeed() != GeneratorAfterShuffle) DrawsAfterReseed = true;
}

RowLayout CensusHistory::Layout(bool measures) const
{
    return {false, measures, false, GeneratorColumn(HistoryGenerator), 0, LastCycle()};
}

void CensusHistory::ForEachRow(const RowReader& read, bool measures, int viableAbove) const
{
    // Walks the rules alongside the cycles, as both are in ascending order. With rules from cycles
    // 0 and 5, rows 0 to 4 carry the first set and row 5 onwards the second.
    auto rules = Rules.begin();
    for (std::size_t i = 0; i < CycleCounts.size(); ++i) {
        const std::int64_t cycle = First + static_cast<std::int64_t>(i);
        while (rules + 1 != Rules.end() && (rules + 1)->Cycle <= cycle) ++rules;
        CycleRow row{cycle, CycleCounts[i], Changes[i], std::nullopt};
        if (measures) row.Measures = MeasureCensus(CycleCounts[i], Churches, Similarities[i], viableAbove);
        read({0, HistorySeed, rules->Values, rules->Options, GeneratorColumn(HistoryGenerator)}, row);
    }
}

std::vector<MarketStatistics> CensusHistory::Measures(int viableAbove) const
{
    std::vector<MarketStatistics> measures;
    measures.reserve(CycleCounts.size());
    for (std::size_t i = 0; i < CycleCounts.size(); ++i)
        measures.push_back(MeasureCensus(CycleCounts[i], Churches, Similarities[i], viableAbove));
    return measures;
}

std::string CensusHistory::Rows() const
{
    std::string rows;
    ForEachRow([&rows](const RunSettings& run, const CycleRow& row) { AppendRow(rows, run, row); });
    return rows;
}

std::string CensusHistory::CsvText() const
{
    return CsvHeader(Layout(false)) + Rows();
}

// The first reason that applies is given, so the order matters: resets and opened states are
// answered before DrawsBeforeSetUp, which Start may have left over from an earlier history.
std::string CensusHistory::NotRepeatableReason() const
{
    if (IsEmpty()) return "No landscape has been set up yet.";
    if (StartedAt == HistoryStart::Reset)
        return "This history starts at a reset. A reset leaves the random generator where it stood, so the batch "
               "program would draw other numbers.";
    if (StartedAt == HistoryStart::OpenedState)
        return "This history goes on from an opened state file at cycle " + std::to_string(First) +
               "; the batch program goes on from it with --start and that file.";
    if (DrawsBeforeSetUp)
        return "Cycles drew random numbers while the landscape dialog was open, after this landscape was drawn, so "
               "the batch program would draw other numbers.";
    // ReseededAt surely holds a cycle here, since DrawsAfterReseed is set only while it does and
    // Start clears both.
    if (DrawsAfterReseed)
        return "The landscape dialog was opened at cycle " + std::to_string(*ReseededAt) +
               " and reseeded the random generator, so the cycles run since drew other numbers than the batch program "
               "would.";
    // A change that was later undone still counts, as each switch adds an entry.
    if (Rules.size() > 1)
        return "The bars or the options were changed after the set-up (from cycle " + std::to_string(Rules[1].Cycle) +
               " on).";
    return {};
}

std::string CensusHistory::RepeatCommand() const
{
    const std::optional<RunSettings> run = RepeatedRun();
    return run ? RunCommandLine(run->Values, run->Options, run->Seed, LastCycle(), HistoryGenerator) : std::string();
}

std::optional<RunSettings> CensusHistory::RepeatedRun() const
{
    // Past this check the history is not empty and has a single set of rules, so Rules.front()
    // exists and holds for every cycle.
    if (!NotRepeatableReason().empty()) return std::nullopt;
    return RunSettings{0, HistorySeed, Rules.front().Values, Rules.front().Options, std::nullopt};
}
