// A neighbour tally: how many of a person's eight neighbours belong to each
// affiliation, all twelve counts packed five bits each into one 64-bit word.
// Adding one unit per neighbour counts every affiliation at once, and one
// addition compares all twelve counts with twelve thresholds (TurnScreen.h).
#pragma once

#include "MarketBasics.h"

#include <array>
#include <bit>
#include <cstdint>

namespace tally {

inline constexpr int FieldBits = 5;
inline constexpr int MaxCount = 8;  // eight neighbours
// A count uses the low four bits of its field; the fifth is the carry bit of
// a comparison: count + (16 - n) sets it exactly when count >= n, and with
// n >= 1 the sum stays below 32, so it never carries into the next field.
inline constexpr int CarryBit = 4;
static_assert(NumAffiliations * FieldBits <= 64, "all twelve fields fit one word");
static_assert(MaxCount < (1 << CarryBit), "a count fits below the carry bit");
static_assert(MaxCount + (1 << CarryBit) - 1 < (1 << FieldBits), "a comparison stays inside its field");

constexpr std::uint64_t MakeOnes()
{
    std::uint64_t ones = 0;
    for (int k = 0; k < NumAffiliations; ++k) ones |= std::uint64_t{1} << (FieldBits * k);
    return ones;
}
inline constexpr std::uint64_t Ones = MakeOnes();             // 1 in every field
inline constexpr std::uint64_t CarryBits = Ones << CarryBit;  // the carry bit of every field

constexpr std::uint64_t Field(int affiliation)
{
    return std::uint64_t{1} << (FieldBits * affiliation);
}

constexpr std::array<std::uint64_t, 256> MakeUnits()
{
    std::array<std::uint64_t, 256> units{};
    for (int k = 0; k < NumAffiliations; ++k) units[static_cast<unsigned char>(ColourCodes[k])] = Field(k);
    return units;
}
inline constexpr auto Units = MakeUnits();

// One neighbour with colour code `code`.
inline std::uint64_t UnitOf(char code)
{
    return Units[static_cast<unsigned char>(code)];
}

inline int CountOf(std::uint64_t tally, int affiliation)
{
    return static_cast<int>((tally >> (FieldBits * affiliation)) & ((1 << CarryBit) - 1));
}

// The carry bit of every field whose count is at least 1: the affiliations
// present (count + 15 reaches 16 exactly when the count is not 0).
inline std::uint64_t PresentIn(std::uint64_t tally)
{
    return (tally + 15 * Ones) & CarryBits;
}

// How many bits `bits` has, one at most per field: the multiplication sums
// every field into the top one (twelve fit in five bits, no field carries).
inline int CountFields(std::uint64_t bits)
{
    return static_cast<int>(((bits >> CarryBit) * Ones) >> (FieldBits * (NumAffiliations - 1))) & 31;
}

// The affiliation whose field holds the lowest set bit of `bits`.
inline int LowestAffiliation(std::uint64_t bits)
{
    return std::countr_zero(bits) / FieldBits;
}

}  // namespace tally
