// The rejection shuffle: a fast one that draws exactly what the plain
// sampler draws, its first cells, and its end.
#include "Shuffle.h"

#include "GeneratorCycle.h"
#include "ShuffleEndTable.h"

#include <algorithm>
#include <cstring>

namespace {

// Eight draws at a time. The seed k steps ahead is an affine function of the
// current one, so the eight seeds of a block are each computed from the last
// seed of the previous block, not one from another: their multiplications
// overlap instead of waiting in a chain, and the same draws come in the same
// order.
constexpr int Block = 8;
constexpr auto MakeAhead()
{
    std::array<RandomSource::Advance, Block> ahead;
    for (int b = 0; b < Block; ++b) ahead[b] = RandomSource::AdvanceBy(b + 1);
    return ahead;
}
constexpr auto Ahead = MakeAhead();

// Seeds grouped by their top 15 bits: the seeds that draw one position form
// an interval, which meets at most five of these buckets.
constexpr int BucketShift = 17;
using Buckets = std::array<std::uint8_t, (std::uint64_t{1} << 32 >> BucketShift)>;

// When this few positions are missing, nearly every draw is a repeat; about
// the last two fifths of a shuffle's draws come after this point.
constexpr int Tail = 32;

}  // namespace

std::uint32_t Shuffle(std::uint32_t seed, Positions& order)
{
    // A rejection sampler: redraw a position until it is new. The table of
    // flags gives the same permutation as scanning the entries drawn so far.
    std::array<std::uint8_t, NumCells> free;
    free.fill(1);
    std::size_t i = 0;

    // While many positions are missing, without a branch on the flag: whether
    // a draw is new is close to a coin toss, and mispredictions would cost
    // more than the draws. A repeat is stored and then overwritten by the
    // next draw. A block runs only while all its draws fit in `order`.
    while (i < NumCells - Tail) {
        for (const auto& ahead : Ahead) {
            const std::uint32_t cell = RandomSource::Scale(ahead.From(seed), NumCells);
            order[i] = static_cast<std::int32_t>(cell) + 1;
            i += free[cell];
            free[cell] = 0;
        }
        seed = Ahead[Block - 1].From(seed);
    }

    // The last few positions: mark every bucket that holds a seed drawing one
    // of them. A seed in an unmarked bucket can only draw a repeat, so one
    // lookup, without scaling, passes over nearly every draw, and the branch
    // is almost always predicted; only a seed in a marked bucket is scaled and
    // checked. The draws and the positions taken are the same as above.
    Buckets marked{};
    static_assert(NumCells % 8 == 0);
    for (std::uint64_t word = 0; word < NumCells; word += 8) {
        std::uint64_t flags;  // eight flags at once: almost all are 0
        std::memcpy(&flags, &free[word], sizeof flags);
        if (flags == 0) continue;
        for (std::uint64_t cell = word; cell < word + 8; ++cell) {
            if (!free[cell]) continue;
            const std::uint64_t first = ((cell << 32) / NumCells) >> BucketShift;
            const std::uint64_t last = (((cell + 1) << 32) / NumCells) >> BucketShift;
            for (std::uint64_t bucket = first; bucket <= last && bucket < marked.size(); ++bucket) marked[bucket] = 1;
        }
    }
    while (i < NumCells) {
        std::uint32_t drawn = seed;
        for (const auto& ahead : Ahead) {
            drawn = ahead.From(seed);
            if (!marked[drawn >> BucketShift]) continue;
            const std::uint32_t cell = RandomSource::Scale(drawn, NumCells);
            if (!free[cell]) continue;
            order[i++] = static_cast<std::int32_t>(cell) + 1;
            free[cell] = 0;
            if (i == NumCells) break;
        }
        seed = drawn;
    }
    return seed;
}

void FirstShuffledCells(std::uint32_t seed, std::span<std::int32_t> cells)
{
    RejectionShuffle([&seed] { return seed = RandomSource::AdvanceBy(1).From(seed); }, cells);
}

std::uint32_t SeedAfterShuffle(std::uint32_t seed)
{
#if STEEPLEWOOD_SHUFFLE_TABLE
    return generator_cycle::SeedAfter(0, shuffle_end::EndOf(generator_cycle::PlaceOf(seed)));
#else
    Positions unused;
    return Shuffle(seed, unused);
#endif
}

void ShufflePositionsWith(RandomSource& random, Positions& order)
{
    if (random.Kind() == GeneratorKind::Lcg32) [[likely]] {
        random.SetSeed(Shuffle(random.CurrentSeed(), order));
        return;
    }
    RejectionShuffle([&random] { return random.Next(); }, order);
    for (std::int32_t& entry : order) ++entry;  // cells to positions
}

void FirstCellsOfWholeShuffle(RandomSource& random, std::span<std::int32_t> cells)
{
    if (random.Kind() == GeneratorKind::Lcg32) [[likely]] {
        const std::uint32_t start = random.CurrentSeed();
        FirstShuffledCells(start, cells);
        random.SetSeed(SeedAfterShuffle(start));
        return;
    }
    // The look-ahead and the table of ends hold for Lcg32 only: draw it all.
    Positions whole;
    RejectionShuffle([&random] { return random.Next(); }, whole);
    std::copy_n(whole.begin(), cells.size(), cells.begin());
}
