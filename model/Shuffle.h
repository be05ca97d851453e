// The rejection shuffle of the positions (see docs/model.md, 'Random numbers
// and reproducibility'): whole, its first cells, and the seed it ends at.
#pragma once

#include "MarketState.h"

#include <cstdint>
#include <span>

// Fills `order` with the permutation that a shuffle begun at `seed` draws,
// and returns the seed it ends at.
std::uint32_t Shuffle(std::uint32_t seed, Positions& order);

// The cells (position - 1) of the first cells.size() entries of that permutation.
void FirstShuffledCells(std::uint32_t seed, std::span<std::int32_t> cells);

// The seed that a whole shuffle begun at `seed` ends at. Looked up in a table
// worked out at build time (ShuffleEndTable.h), without making the shuffle; a
// build without the table makes it.
std::uint32_t SeedAfterShuffle(std::uint32_t seed);
