// The shape of every market: the grid, the affiliations with their colour
// codes, the size classes, and the tables indexed by them.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int GridSide = 100;
inline constexpr int NumCells = GridSide * GridSide;
inline constexpr int NumAffiliations = 12;  // 0 is no religion, 1 to 11 the churches

// Affiliation k is stored in a cell as ColourCodes[k].
inline constexpr std::array<char, NumAffiliations> ColourCodes = {'w', 'b', 'g', 'r', 'y', 'a',
                                                                  'l', 'f', 'm', 'p', 't', 'n'};

// Size classes: a separate alphabet from the colour codes.
inline constexpr char NoReligionClass = 'n';
inline constexpr char LargeClass = 'l';
inline constexpr char UpperMiddleClass = 'm';
inline constexpr char LowerMiddleClass = 'k';
inline constexpr char SmallClass = 's';

using Grid = std::array<char, NumCells>;               // colour codes by cell index
using Positions = std::array<std::int32_t, NumCells>;  // entry i (from 0) holds a position 1 to 10,000
using CountTable = std::array<std::int32_t, NumAffiliations>;
using ClassTable = std::array<char, NumAffiliations>;

namespace detail {
constexpr std::array<std::int8_t, 256> MakeAffiliationTable()
{
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    for (int k = 0; k < NumAffiliations; ++k)
        table[static_cast<unsigned char>(ColourCodes[k])] = static_cast<std::int8_t>(k);
    return table;
}
inline constexpr auto AffiliationTable = MakeAffiliationTable();
}  // namespace detail

// The affiliation whose colour code is `code`, or -1 for a byte that is none.
// A table lookup: the cycle asks it on every turn.
inline int AffiliationOf(char code)
{
    return detail::AffiliationTable[static_cast<unsigned char>(code)];
}
