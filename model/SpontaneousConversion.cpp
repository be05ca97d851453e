// The "Kindlewick" step: at the end of a cycle 1% of the population, chosen
// at random, each take a random affiliation, whatever their neighbours say
// (see docs/model.md, 'Spontaneous conversion').
#include "MarketState.h"

void MarketState::SpontaneousConversion()
{
    constexpr int Converts = NumCells / 100;

    // Draws on from the generator as the cycle left it: reseeding here from a
    // millisecond clock would repeat the same draws in fast successive cycles.
    Positions order;
    ShufflePositions(order);
    for (int n = 0; n < Converts; ++n) {
        const int cell = order[n] - 1;
        const int chosen = static_cast<int>(Random.RandomBelow(static_cast<std::uint32_t>(NumChurches + 1)));
        --Census[AffiliationOf(Landscape[cell])];
        Landscape[cell] = ColourCode[chosen];
        RetallyAround(cell);
        ++Census[chosen];
        // Size classes are left to lag: the next move in a cycle reclassifies.
    }
}
