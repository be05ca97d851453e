// Where a full shuffle of the positions ends, for every seed it can begin
// from: the table's format, shared by the tool that works it out at build time
// (MakeShuffleEndTable.cpp) and by the model that reads it (ShuffleEnd.cpp).
//
// Places are counted along the generator's cycle from seed 0
// (GeneratorCycle.h). A shuffle begun at place i draws the seeds at places
// i + 1, i + 2, ... and ends at the place E(i) whose draw brings the last
// position still missing. A shuffle begun one place earlier also draws the
// seed at place i; that changes its end only when this draw brings the very
// position that came last, about once in 10,000 places. So the table lists
// the places where E changes: entry k says that from place Start[k] on, up to the
// next entry's Start, every shuffle ends at place End[k] (modulo 2^32: the
// last shuffles run past the wrap). Starts and ends never decrease.
//
// Both are delta coded in 16 bits: entry k holds Start[k] - Start[k - 1] and
// End[k] - End[k - 1]. A larger step is split over extra entries: one with
// an unchanged end marks an earlier start, and entries with an unchanged start
// raise the end in steps (only the last of equal starts counts). Every
// EntriesPerBlock-th entry is also kept whole, so that a lookup decodes at
// most one block.
#pragma once

#include <cstdint>

namespace shuffle_end {

inline constexpr std::uint32_t EntriesPerBlock = 64;
inline constexpr std::uint32_t LargestStep = 0xFFFF;

struct Entry {
    std::uint32_t Start;
    std::uint32_t End;  // modulo 2^32
};

// The two steps of an entry, packed as the table holds them.
constexpr std::uint32_t PackSteps(std::uint32_t startStep, std::uint32_t endStep)
{
    return startStep | endStep << 16;
}

// Written by the tool.
extern const std::uint32_t NumEntries;
extern const Entry BlockEntries[];   // entry EntriesPerBlock x b, whole
extern const std::uint64_t Steps[];  // two entries' packed steps a word, the lower first

inline std::uint32_t PackedSteps(std::uint32_t entry)
{
    return static_cast<std::uint32_t>(Steps[entry / 2] >> (32 * (entry % 2)));
}

// Read by ShuffleEnd.cpp. Entry k of the table, decoded.
Entry EntryAt(std::uint32_t k);
// The place (modulo 2^32) where a shuffle begun at place `start` ends.
std::uint32_t EndOf(std::uint32_t start);

}  // namespace shuffle_end
