// The rejection shuffle drawn from Pcg32 with AVX2: eight outputs a block
// worked out in vector registers, on processors that have them. Its output
// function costs a few more operations than the first generator's, which on
// ordinary registers would make its shuffle nearly twice as slow.
#include "Shuffle.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define STEEPLEWOOD_AVX2_SHUFFLE 1
#include <immintrin.h>
#endif

#include <array>

#ifdef STEEPLEWOOD_AVX2_SHUFFLE

namespace {

constexpr int Block = 8;

// The state b draws ahead, for b = 0 to Block.
constexpr auto Ahead = [] {
    std::array<AffineStep<std::uint64_t>, Block + 1> ahead;
    for (int b = 0; b <= Block; ++b) ahead[b] = Pcg32::AdvanceBy(b);
    return ahead;
}();

// Four lanes of 64 bits: draws d to d + 3 of a block, each lane's step from
// the block's state (the same in every lane) with its multiplier split for
// 32-bit multiplications.
struct FourDraws {
    __m256i Multiplier;  // whole, of which only the low word is multiplied
    __m256i LowInHigh;   // the multiplier's low word in the high word
    __m256i HighInHigh;  // its high word in the high word
    __m256i Increment;

    __attribute__((target("avx2"))) explicit FourDraws(int d)
    {
        alignas(32) std::uint64_t multiplier[4], lowInHigh[4], highInHigh[4], increment[4];
        for (int lane = 0; lane < 4; ++lane) {
            const AffineStep<std::uint64_t> step = Ahead[d + lane];
            multiplier[lane] = step.Multiplier;
            lowInHigh[lane] = step.Multiplier << 32;
            highInHigh[lane] = step.Multiplier >> 32 << 32;
            increment[lane] = step.Increment;
        }
        Multiplier = Load(multiplier);
        LowInHigh = Load(lowInHigh);
        HighInHigh = Load(highInHigh);
        Increment = Load(increment);
    }

    __attribute__((target("avx2"))) static __m256i Load(const std::uint64_t* lanes)
    {
        return _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes));
    }
};

// The cells of four draws, each in the high word of its lane. `state` holds
// the block's state in every lane, `swapped` the same with its words swapped.
__attribute__((target("avx2"), always_inline)) inline __m256i CellsOf(__m256i state, __m256i swapped,
                                                                      const FourDraws& draws)
{
    // state x multiplier modulo 2^64: the low words' whole product, plus the
    // two cross products modulo 2^32 in the high word.
    const __m256i low = _mm256_mul_epu32(state, draws.Multiplier);
    const __m256i cross =
        _mm256_add_epi32(_mm256_mullo_epi32(state, draws.LowInHigh), _mm256_mullo_epi32(swapped, draws.HighInHigh));
    const __m256i drawn = _mm256_add_epi64(_mm256_add_epi64(low, cross), draws.Increment);
    // Pcg32::Output: a 32-bit rotation is a 64-bit shift of the word written twice.
    const __m256i xorShifted = _mm256_srli_epi64(_mm256_xor_si256(_mm256_srli_epi64(drawn, 18), drawn), 27);
    const __m256i output = _mm256_srlv_epi64(_mm256_shuffle_epi32(xorShifted, 0xA0), _mm256_srli_epi64(drawn, 59));
    // RandomSource::Scale
    return _mm256_mul_epu32(output, _mm256_set1_epi64x(NumCells));
}

// The cells of the block at `state`: cells[2b + 1] for draw b.
__attribute__((target("avx2"), always_inline)) inline void FillBlock(std::uint64_t state, const FourDraws& first,
                                                                     const FourDraws& second, std::uint32_t* cells)
{
    const __m256i lanes = _mm256_set1_epi64x(static_cast<std::int64_t>(state));
    const __m256i swapped = _mm256_shuffle_epi32(lanes, 0xB1);
    _mm256_store_si256(reinterpret_cast<__m256i*>(cells), CellsOf(lanes, swapped, first));
    _mm256_store_si256(reinterpret_cast<__m256i*>(cells + 8), CellsOf(lanes, swapped, second));
}

// As FastShuffle in Shuffle.cpp, with the cells of the next block worked out
// while those of this one are taken, so that the two overlap.
__attribute__((target("avx2"))) std::uint64_t ShuffleWithAvx2(std::uint64_t state, Positions& order)
{
    const FourDraws first(0);
    const FourDraws second(4);
    std::array<std::uint8_t, NumCells> free;
    free.fill(1);
    std::size_t i = 0;
    alignas(32) std::uint32_t cells[2][2 * Block];
    int now = 0;
    FillBlock(state, first, second, cells[now]);

    // Without a branch on the flag while many positions are missing, as there.
    constexpr std::size_t Tail = 32;
    for (;;) {
        FillBlock(Ahead[Block].From(state), first, second, cells[now ^ 1]);
        if (i >= NumCells - Tail) break;
        for (int b = 0; b < Block; ++b) {
            const std::uint32_t cell = cells[now][2 * b + 1];
            order[i] = static_cast<std::int32_t>(cell) + 1;
            i += free[cell];
            free[cell] = 0;
        }
        state = Ahead[Block].From(state);
        now ^= 1;
    }
    for (;;) {
        for (int b = 0; b < Block; ++b) {
            const std::uint32_t cell = cells[now][2 * b + 1];
            if (!free[cell]) continue;
            order[i++] = static_cast<std::int32_t>(cell) + 1;
            free[cell] = 0;
            if (i == NumCells) return Ahead[b + 1].From(state);
        }
        state = Ahead[Block].From(state);
        now ^= 1;
        FillBlock(Ahead[Block].From(state), first, second, cells[now ^ 1]);
    }
}

}  // namespace

std::optional<std::uint64_t> ShufflePcg32Vectors(std::uint64_t state, Positions& order)
{
    static const bool HasAvx2 = __builtin_cpu_supports("avx2");
    if (!HasAvx2) return std::nullopt;
    return ShuffleWithAvx2(state, order);
}

#else

std::optional<std::uint64_t> ShufflePcg32Vectors(std::uint64_t, Positions&)
{
    return std::nullopt;
}

#endif
