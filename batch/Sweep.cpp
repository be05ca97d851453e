// Expanding a sweep into numbered runs, and picking a shard's share.
#include "Sweep.h"

#include "MarketState.h"

#include <limits>

namespace {

// Throws SweepTooLarge instead of letting a product wrap around or pass the signed 64-bit maximum.
std::uint64_t CheckedProduct(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t product = 0;
    // Run numbers are written as signed 64-bit CSV values.
    if (__builtin_mul_overflow(a, b, &product) || product > std::numeric_limits<std::int64_t>::max())
        throw SweepTooLarge();
    return product;
}

}  // namespace

Sweep::Sweep(const SweepPlan& plan) : Description(plan)
{
    for (const int large : plan.Values[Large])
        for (const int small : plan.Values[Small]) {
            // A landscape without churches makes no run, so the remaining pairs are listed rather
            // than computed from an index.
            if (large == 0 && small == 0)
                ++Skipped;
            else
                ChurchCounts.emplace_back(large, small);
        }
    for (int p = Ratio; p < NumParameters; ++p)
        PointsPerChurchCount = CheckedProduct(PointsPerChurchCount, plan.Values[p].size());
    Runs = CheckedProduct(CheckedProduct(ChurchCounts.size(), PointsPerChurchCount),
                          static_cast<std::uint64_t>(plan.Replicates));
    // Counts skipped parameter points, not runs: replicates are left out.
    Skipped = CheckedProduct(Skipped, PointsPerChurchCount);
}

// `index` must be below the run count, or the church count lookup runs past its end.
RunSettings Sweep::RunAt(std::uint64_t index) const
{
    RunSettings run;
    run.Index = index;
    const auto replicates = static_cast<std::uint64_t>(Description.Replicates);
    // Replicate r gets the same seed at every point; with 10 replicates, run 23 is replicate 3 of
    // point 2.
    run.Seed = Description.Start && !Description.ReseedStart
                   ? Description.Start->Generator
                   : static_cast<std::uint32_t>(Description.Seed + index % replicates);
    std::uint64_t point = index / replicates;
    // The last parameter varies fastest: peel the point's digits from the back.
    for (int p = NumParameters - 1; p > Small; --p) {
        const auto& values = Description.Values[p];
        run.Values[p] = values[point % values.size()];
        point /= values.size();
    }
    // What is left of `point` now indexes the church count pairs.
    run.Values[Large] = ChurchCounts[point].first;
    run.Values[Small] = ChurchCounts[point].second;
    return run;
}

// The comparison keeps the unsigned subtraction from wrapping when the shard gets no run. Shard 2
// of 3 over 10 runs has Size 8 / 3 + 1 = 3: runs 1, 4 and 7.
ShardRuns::ShardRuns(std::uint64_t runCount, Shard part)
    : First(part.Index - 1), Stride(part.Count), Size(runCount > First ? (runCount - First - 1) / Stride + 1 : 0)
{
}
