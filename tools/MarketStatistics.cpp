// Concentration and clustering measures of a market's state.
#include "MarketStatistics.h"

#include <algorithm>

namespace {

// How many of the eight neighbours of each person hold that person's own
// code, summed over the whole torus.
long SameNeighbourCount(const Grid& landscape)
{
    long same = 0;
    for (int row = 0; row < GridSide; ++row)
        for (int column = 0; column < GridSide; ++column) {
            const char own = landscape[row * GridSide + column];
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    if (dr == 0 && dc == 0) continue;
                    // The torus wraps at its edges. GridSide is added first because % keeps a
                    // negative sign in C++: with a side of 100, row 0 looks up to (0 - 1 + 100) %
                    // 100 = 99.
                    const int r = (row + dr + GridSide) % GridSide;
                    const int c = (column + dc + GridSide) % GridSide;
                    if (landscape[r * GridSide + c] == own) ++same;
                }
        }
    return same;
}

}  // namespace

MarketStatistics MeasureMarket(const MarketState& market)
{
    MarketStatistics statistics;
    int largest = 0;
    long sumOfSquares = 0;
    // Entry 0 counts the people without religion, so the churches start at 1.
    for (int k = 1; k <= market.NumChurches; ++k) {
        const int members = market.Census[k];
        statistics.ReligiousPeople += members;
        if (members > 0) ++statistics.ChurchesAlive;
        largest = std::max(largest, members);
        sumOfSquares += static_cast<long>(members) * members;
    }
    // Without religious people the shares would divide by zero, so both keep their initial values.
    if (statistics.ReligiousPeople > 0) {
        const double total = statistics.ReligiousPeople;
        // Churches of 60, 30 and 10 members give (3600 + 900 + 100) / 10000 = 0.46; a single
        // church gives 1.
        statistics.Hhi = static_cast<double>(sumOfSquares) / (total * total);
        statistics.LargestShare = largest / total;
    }
    statistics.Similarity = static_cast<double>(SameNeighbourCount(market.Landscape)) / (8.0 * NumCells);
    return statistics;
}
