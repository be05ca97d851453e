// The rejection shuffle of the positions (see docs/model.md, 'Random numbers
// and reproducibility'): whole, its first cells, and the seed it ends at.
#pragma once

#include "MarketState.h"

#include <bitset>
#include <cstdint>
#include <optional>
#include <span>

// The rejection shuffle as the rules state it: scale each 32-bit output of
// `next` to a cell (position - 1) and keep it when it is new, until `cells`
// is full. Every other shuffle here draws exactly what this one draws.
template <class NextOutput>
void RejectionShuffle(NextOutput&& next, std::span<std::int32_t> cells)
{
    std::bitset<NumCells> drawn;
    for (std::size_t i = 0; i < cells.size();) {
        const std::uint32_t cell = RandomSource::Scale(next(), NumCells);
        if (drawn.test(cell)) continue;
        drawn.set(cell);
        cells[i++] = static_cast<std::int32_t>(cell);
    }
}

// A whole shuffle of the positions drawn from `random`, which is left where
// the shuffle ends; several draws at a time, for either generator.
void ShufflePositionsWith(RandomSource& random, Positions& order);

// The cells of the first cells.size() entries of a whole shuffle drawn from
// `random`, which is left where that whole shuffle ends: for Lcg32 without
// making the whole shuffle (SeedAfterShuffle), for Pcg32 by making it.
void FirstCellsOfWholeShuffle(RandomSource& random, std::span<std::int32_t> cells);

// Fills `order` with the permutation that a shuffle begun at `seed` draws,
// and returns the seed it ends at.
std::uint32_t Shuffle(std::uint32_t seed, Positions& order);

// The same for a Pcg32 state: the permutation, and the state it ends at.
std::uint64_t ShufflePcg32(std::uint64_t state, Positions& order);
// The same worked out in vector registers, about twice as fast; none on a
// processor without them (AVX2), where ShufflePcg32 does it.
std::optional<std::uint64_t> ShufflePcg32Vectors(std::uint64_t state, Positions& order);

// The cells (position - 1) of the first cells.size() entries of that permutation.
void FirstShuffledCells(std::uint32_t seed, std::span<std::int32_t> cells);

// The seed that a whole shuffle begun at `seed` ends at. Looked up in a table
// worked out at build time (ShuffleEndTable.h), without making the shuffle; a
// build without the table makes it.
std::uint32_t SeedAfterShuffle(std::uint32_t seed);
