// Expanding a sweep into numbered runs, and choosing runs and a shard's share of them.
#include "Sweep.h"

#include "MarketState.h"

#include <algorithm>
#include <limits>

namespace {

std::uint64_t CheckedProduct(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t product = 0;
    // Run numbers are written as signed 64-bit CSV values.
    if (__builtin_mul_overflow(a, b, &product) || product > std::numeric_limits<std::int64_t>::max())
        throw SweepTooLarge();
    return product;
}

}  // namespace

std::string SkippedPointsText(std::uint64_t skipped)
{
    return "skipped " + std::to_string(skipped) + (skipped == 1 ? " point" : " points") +
           " without any church (large 0 and small 0)";
}

Sweep::Sweep(const SweepPlan& plan) : Description(plan)
{
    const auto replicates = static_cast<std::uint64_t>(plan.Replicates);
    // A design's points are taken as they stand: the church pairs stay unused and Skipped stays 0.
    if (!plan.Design.empty()) {
        Runs = CheckedProduct(plan.Design.size(), replicates);
        return;
    }
    const std::vector<int>& smalls = plan.Values[Small];
    for (std::size_t s = 0; s < smalls.size(); ++s)
        if (smalls[s] != 0) NonzeroSmalls.push_back(s);
    // A running sum with one entry more than there are large values. Large values 0 and 5 with
    // small values 0, 1 and 9 give 0, 2, 5: two pairs under the large 0, three under the 5, and
    // one pair skipped.
    PairsBefore.push_back(0);
    for (const int large : plan.Values[Large]) {
        if (large == 0) Skipped += smalls.size() - NonzeroSmalls.size();
        PairsBefore.push_back(PairsBefore.back() + (large == 0 ? NonzeroSmalls.size() : smalls.size()));
    }
    for (int p = Ratio; p < NumParameters; ++p)
        PointsPerChurchCount = CheckedProduct(PointsPerChurchCount, plan.Values[p].size());
    for (const auto& values : plan.OptionValues) OptionCombinations = CheckedProduct(OptionCombinations, values.size());
    // From here on this counts how many points share one (large, small) pair, options included.
    PointsPerChurchCount = CheckedProduct(PointsPerChurchCount, OptionCombinations);
    Runs = CheckedProduct(CheckedProduct(PairsBefore.back(), PointsPerChurchCount), replicates);
    // Until now Skipped counted pairs; multiplied, it counts points. Replicates are left out of
    // it.
    Skipped = CheckedProduct(Skipped, PointsPerChurchCount);
}

RunSettings Sweep::RunAt(std::uint64_t index) const
{
    RunSettings run;
    run.Index = index;
    run.Generator = GeneratorColumn(Description.Generator, Description.GeneratorAskedFor);
    const auto replicates = static_cast<std::uint64_t>(Description.Replicates);
    // Replicates vary fastest: with 3 of them, index 7 is replicate 1 of point 2. The index must
    // be below RunCount().
    std::uint64_t point = index / replicates;
    const auto replicate = static_cast<std::uint32_t>(index % replicates);
    if (!Description.Design.empty()) {
        const DesignPoint& design = Description.Design[point];
        run.Values = design.Values;
        run.Options = design.Options;
        // Unsigned 32-bit addition, so a seed near the top wraps round to 0 instead of
        // overflowing.
        run.Seed = design.Seed.value_or(Description.Seed) + replicate;
        return run;
    }
    if (Description.Start && !Description.ReseedStart)
        run.Seed = ContinuedSeed(Description.Start->Kind, static_cast<std::uint32_t>(Description.Start->Generator),
                                 Description.Start->PlacementSeed);
    else
        run.Seed = Description.Seed + replicate;
    // The last option, then the last parameter, varies fastest: peel the
    // point's digits from the back.
    for (int o = static_cast<int>(OptionTable.size()) - 1; o >= 0; --o) {
        const auto& values = Description.OptionValues[o];
        // The remainder picks the value and the division passes the rest on: at point 5, an option
        // with 2 values takes its second, and 2 is left for the next digit.
        run.Options.*OptionTable[o].Field = values[point % values.size()];
        point /= values.size();
    }
    // Stops before Small and Large: what is then left of `point` is the number of the church pair.
    for (int p = NumParameters - 1; p > Small; --p) {
        const auto& values = Description.Values[p];
        run.Values[p] = values[point % values.size()];
        point /= values.size();
    }
    // The large value whose pairs hold the point, then the small value within them.
    const auto large = std::upper_bound(PairsBefore.begin(), PairsBefore.end(), point) - PairsBefore.begin() - 1;
    // With 0, 2, 5 in PairsBefore, point 3 falls under the second large value as its pair 1. A
    // large 0 that keeps no pairs repeats its entry, and upper_bound passes over it to the value
    // that does hold the point.
    const std::uint64_t small = point - PairsBefore[large];
    run.Values[Large] = Description.Values[Large][large];
    // Under a large 0 the pair number counts only the nonzero small values, so it has to be turned
    // back into a place in the full list.
    run.Values[Small] = Description.Values[Small][run.Values[Large] == 0 ? NonzeroSmalls[small] : small];
    return run;
}

ValueRange RunNumberRange(std::uint64_t runCount)
{
    const std::string each = " in increasing order, each once";
    // Handled apart because runCount - 1 would wrap round; the range from 0 to -1 allows no
    // number.
    if (runCount == 0) return {0, -1, 1, "none, the sweep has no runs"};
    return {0, static_cast<std::int64_t>(runCount - 1), 1, "0 to " + std::to_string(runCount - 1) + each};
}

ChosenRuns::ChosenRuns(std::uint64_t runCount, std::vector<ValueSpan> spans) : Spans(std::move(spans))
{
    // No spans means every run. A sweep without runs gets no span at all, and Count() is then 0.
    if (Spans.empty() && runCount > 0) Spans.push_back({0, static_cast<std::int64_t>(runCount - 1), 1});
    PositionsBefore.push_back(0);
    for (std::size_t s = 0; s < Spans.size(); ++s) {
        // Equal numbers are refused as well, so no run is chosen twice, and RunIndex rises with
        // the position.
        if (s > 0 && Spans[s].First <= Spans[s - 1].Last)
            throw ValueError(
                Refusal(std::to_string(Spans[s].First) + " does not come after " + std::to_string(Spans[s - 1].Last),
                        RunNumberRange(runCount)));
        PositionsBefore.push_back(PositionsBefore.back() + Spans[s].Count());
    }
}

std::uint64_t ChosenRuns::RunIndex(std::uint64_t position) const
{
    const auto span =
        std::upper_bound(PositionsBefore.begin(), PositionsBefore.end(), position) - PositionsBefore.begin() - 1;
    const ValueSpan& chosen = Spans[span];
    // Spans 0 to 1 and 10 to 20 by 5 have 0, 2, 5 in PositionsBefore, so position 3 lies in the
    // second span and gives 10 + (3 - 2) * 5 = 15. The position must be below Count().
    return chosen.First + (position - PositionsBefore[span]) * chosen.Stride;
}

// Shards are numbered from 1 and take turns: of 10 chosen runs, part 2 of 4 takes positions 1, 5
// and 9, and (10 - 1 - 1) / 4 + 1 = 3. The comparison keeps the unsigned subtraction from wrapping
// when there are fewer runs than shards. Size reads the members Chosen, First and Stride, so they
// must stay declared before it.
ShardRuns::ShardRuns(ChosenRuns chosen, Shard part)
    : Chosen(std::move(chosen)), First(part.Index - 1), Stride(part.Count),
      Size(Chosen.Count() > First ? (Chosen.Count() - First - 1) / Stride + 1 : 0)
{
}
