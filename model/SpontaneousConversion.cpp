// The "Kindlewick" step: at the end of a cycle 1% of the population, chosen
// at random, each take a random affiliation, whatever their neighbours say
// (see docs/model.md, 'Spontaneous conversion').
#include "MarketState.h"
#include "Shuffle.h"

void MarketState::SpontaneousConversion()
{
    constexpr int Converts = NumCells / 100;

    // The first people of a whole shuffle of the positions, and the draws go
    // on where that shuffle would end: only its first entries are used. It
    // draws on from the generator as the cycle left it: reseeding here from a
    // millisecond clock would repeat the same draws in fast successive cycles.
    std::array<std::int32_t, Converts> chosenCells;
    FirstCellsOfWholeShuffle(Random, chosenCells);
    for (const int cell : chosenCells) {
        const int chosen = static_cast<int>(Random.RandomBelow(static_cast<std::uint32_t>(NumChurches + 1)));
        // The people chosen are all different; each is compared with the cycle's start.
        const char atStart =
            ChangedInScan.test(static_cast<std::size_t>(cell)) ? CodeBeforeScan[cell] : Landscape[cell];
        Changed += (ColourCode[chosen] != atStart) - (Landscape[cell] != atStart);
        const int before = AffiliationOf(Landscape[cell]);
        --Census[before];
        Landscape[cell] = ColourCode[chosen];
        ++Census[chosen];
        if (chosen != before) {
            const int row = cell / GridSide;
            const int column = cell % GridSide;
            RetallyAround(row, column);
            Active.MarkAround(row, column);
        }
        // Size classes are left to lag: the next move in a cycle reclassifies.
    }
}
