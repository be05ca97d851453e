// Looking up where a shuffle ends: the block that holds its start, then the
// entries of that block up to it.
#include "ShuffleEndTable.h"

#include <algorithm>

namespace shuffle_end {

namespace {

std::uint32_t StartStep(std::uint32_t steps)
{
    return steps & LargestStep;
}

std::uint32_t EndStep(std::uint32_t steps)
{
    return steps >> 16;
}

}  // namespace

Entry EntryAt(std::uint32_t k)
{
    Entry entry = BlockEntries[k / EntriesPerBlock];
    for (std::uint32_t next = k - k % EntriesPerBlock + 1; next <= k; ++next) {
        const std::uint32_t steps = PackedSteps(next);
        entry = {entry.Start + StartStep(steps), entry.End + EndStep(steps)};
    }
    return entry;
}

std::uint32_t EndOf(std::uint32_t start)
{
    // The first entry starts at place 0, so some block always starts at or before `start`.
    const std::uint32_t numBlocks = (NumEntries + EntriesPerBlock - 1) / EntriesPerBlock;
    const Entry* block = std::upper_bound(BlockEntries, BlockEntries + numBlocks, start,
                                          [](std::uint32_t place, const Entry& e) { return place < e.Start; }) -
                         1;
    const std::uint32_t first = static_cast<std::uint32_t>(block - BlockEntries) * EntriesPerBlock;
    const std::uint32_t last = std::min(first + EntriesPerBlock, NumEntries);
    // Of several entries with the same start, the last counts.
    Entry entry = *block;
    for (std::uint32_t next = first + 1; next < last; ++next) {
        const std::uint32_t steps = PackedSteps(next);
        if (entry.Start + StartStep(steps) > start) break;
        entry = {entry.Start + StartStep(steps), entry.End + EndStep(steps)};
    }
    return entry.End;
}

}  // namespace shuffle_end
