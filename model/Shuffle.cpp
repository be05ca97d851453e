// The rejection shuffle: a fast one that draws exactly what the plain
// sampler draws, its first cells, and its end.
#include "Shuffle.h"

#include "GeneratorCycle.h"
#include "ShuffleEndTable.h"

#include <array>
#include <cstring>

namespace {

// What the fast shuffle needs of a generator: its state, the affine map of
// any number of draws ahead, and a draw's output from the state it comes from.
struct Lcg32Draws {
    using State = std::uint32_t;
    // A draw's output is the seed its step reaches.
    static constexpr int OutputAfterSteps = 1;
    static constexpr RandomSource::Advance AdvanceBy(int steps) { return RandomSource::AdvanceBy(steps); }
    static std::uint32_t Output(State reached) { return reached; }
};

struct Pcg32Draws {
    using State = std::uint64_t;
    // A draw's output is worked out from the state its step leaves.
    static constexpr int OutputAfterSteps = 0;
    static constexpr AffineStep<std::uint64_t> AdvanceBy(int steps) { return Pcg32::AdvanceBy(steps); }
    static std::uint32_t Output(State left) { return Pcg32::Output(left); }
};

// Eight draws at a time. The state k steps ahead is an affine function of
// the current one, so the eight states of a block are each computed from the
// state the previous block ended at, not one from another: their
// multiplications overlap instead of waiting in a chain, and the same draws
// come in the same order.
constexpr int Block = 8;

template <class Draws>
struct Lookahead {
    using Step = decltype(Draws::AdvanceBy(0));
    // The state that draw b of a block outputs from, and the state after it.
    static constexpr auto Drawn = [] {
        std::array<Step, Block> ahead;
        for (int b = 0; b < Block; ++b) ahead[b] = Draws::AdvanceBy(b + Draws::OutputAfterSteps);
        return ahead;
    }();
    static constexpr auto After = [] {
        std::array<Step, Block> ahead;
        for (int b = 0; b < Block; ++b) ahead[b] = Draws::AdvanceBy(b + 1);
        return ahead;
    }();
};

// Outputs grouped by their top 15 bits: the outputs that draw one position
// form an interval, which meets at most five of these buckets.
constexpr int BucketShift = 17;
using Buckets = std::array<std::uint8_t, (std::uint64_t{1} << 32 >> BucketShift)>;

// When this few positions are missing, nearly every draw is a repeat; about
// the last two fifths of a shuffle's draws come after this point.
constexpr int Tail = 32;

// The rejection shuffle of `order` drawn from a generator at `state`; returns
// the state it ends at.
template <class Draws>
typename Draws::State FastShuffle(typename Draws::State state, Positions& order)
{
    using Ahead = Lookahead<Draws>;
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
        for (const auto& drawn : Ahead::Drawn) {
            const std::uint32_t cell = RandomSource::Scale(Draws::Output(drawn.From(state)), NumCells);
            order[i] = static_cast<std::int32_t>(cell) + 1;
            i += free[cell];
            free[cell] = 0;
        }
        state = Ahead::After[Block - 1].From(state);
    }

    // The last few positions: mark every bucket that holds an output drawing
    // one of them. An output in an unmarked bucket can only draw a repeat, so
    // one lookup, without scaling, passes over nearly every draw, and the
    // branch is almost always predicted; only an output in a marked bucket is
    // scaled and checked. The draws and the positions taken are the same as above.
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
    for (;;) {
        for (int b = 0; b < Block; ++b) {
            const std::uint32_t output = Draws::Output(Ahead::Drawn[b].From(state));
            if (!marked[output >> BucketShift]) continue;
            const std::uint32_t cell = RandomSource::Scale(output, NumCells);
            if (!free[cell]) continue;
            order[i++] = static_cast<std::int32_t>(cell) + 1;
            free[cell] = 0;
            if (i == NumCells) return Ahead::After[b].From(state);
        }
        state = Ahead::After[Block - 1].From(state);
    }
}

}  // namespace

std::uint32_t Shuffle(std::uint32_t seed, Positions& order)
{
    return FastShuffle<Lcg32Draws>(seed, order);
}

std::uint64_t ShufflePcg32(std::uint64_t state, Positions& order)
{
    return FastShuffle<Pcg32Draws>(state, order);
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
    const std::optional<std::uint64_t> end = ShufflePcg32Vectors(random.State(), order);
    random.SetState(end ? *end : ShufflePcg32(random.State(), order));
}

void FirstCellsOfWholeShuffle(RandomSource& random, std::span<std::int32_t> cells)
{
    if (random.Kind() == GeneratorKind::Lcg32) [[likely]] {
        const std::uint32_t start = random.CurrentSeed();
        FirstShuffledCells(start, cells);
        random.SetSeed(SeedAfterShuffle(start));
        return;
    }
    // The table of ends holds for Lcg32 only: make the whole shuffle.
    Positions whole;
    ShufflePositionsWith(random, whole);
    for (std::size_t n = 0; n < cells.size(); ++n) cells[n] = whole[n] - 1;
}
