// The random source's seeds form one cycle of length 2^32 (its multiplier is
// 1 modulo 4 and its increment odd): every seed comes round once in 2^32
// draws. A seed's place on that cycle, counted from seed 0, and the seed any
// number of draws further on, each in 32 steps.
#pragma once

#include "RandomSource.h"

#include <array>
#include <cstdint>

namespace generator_cycle {

// RandomSource::AdvanceBy(2^j) for j = 0 to 31, each the square of the one before.
constexpr std::array<RandomSource::Advance, 32> MakePowers()
{
    std::array<RandomSource::Advance, 32> powers{};
    powers[0] = RandomSource::AdvanceBy(1);
    for (int j = 1; j < 32; ++j) {
        const RandomSource::Advance half = powers[j - 1];
        powers[j] = {half.Multiplier * half.Multiplier, half.Multiplier * half.Increment + half.Increment};
    }
    return powers;
}
inline constexpr auto Powers = MakePowers();

// The seed `draws` draws after `seed`.
constexpr std::uint32_t SeedAfter(std::uint32_t seed, std::uint32_t draws)
{
    for (int j = 0; draws != 0; ++j, draws >>= 1)
        if (draws & 1) seed = Powers[j].From(seed);
    return seed;
}

// How many draws lead from seed 0 to `seed`. Advancing 2^j draws keeps the
// low j bits of a seed and flips bit j, so clearing the bits from the lowest
// up reaches 0 after 2^32 minus that many draws.
constexpr std::uint32_t PlaceOf(std::uint32_t seed)
{
    std::uint32_t toZero = 0;
    for (int j = 0; j < 32; ++j) {
        if (seed & (std::uint32_t{1} << j)) {
            seed = Powers[j].From(seed);
            toZero += std::uint32_t{1} << j;
        }
    }
    return 0u - toZero;
}

// The draws a random source makes, told its seed now and then: at most one
// trip round the cycle may pass between two looks (a cycle of a market draws
// a few hundred thousand at most), so the count goes beyond the period.
class DrawCount {
public:
    explicit DrawCount(std::uint32_t seed) : Place(PlaceOf(seed)) {}

    void Look(std::uint32_t seed)
    {
        const std::uint32_t place = PlaceOf(seed);
        Draws += place - Place;
        Place = place;
    }

    std::uint64_t Draws = 0;

private:
    std::uint32_t Place;
};

// Every seed comes round once in this many draws.
inline constexpr std::uint64_t Period = std::uint64_t{1} << 32;

}  // namespace generator_cycle
