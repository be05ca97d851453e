// Concentration and clustering measures of a market's state.
#include "MarketStatistics.h"

#include <algorithm>

namespace {

// How many of the eight neighbours of each person hold that person's own
// code, summed over the whole torus. Each neighbourship is counted once from
// its upper (or, in a row, its left) end and then doubled: four plain
// comparisons per person, which the compiler can do many at a time.
long SameNeighbourCount(const Grid& landscape)
{
    long pairs = 0;
    for (int row = 0; row < GridSide; ++row) {
        const char* here = &landscape[row * GridSide];
        const char* below = &landscape[(row + 1) % GridSide * GridSide];
        int same = 0;
        for (int column = 0; column + 1 < GridSide; ++column)
            same += (here[column] == here[column + 1]) + (here[column] == below[column + 1]) +
                    (here[column + 1] == below[column]);
        for (int column = 0; column < GridSide; ++column) same += here[column] == below[column];
        // The pairs that wrap from the last column to the first.
        const int last = GridSide - 1;
        same += (here[last] == here[0]) + (here[last] == below[0]) + (here[0] == below[last]);
        pairs += same;
    }
    return 2 * pairs;
}

}  // namespace

MarketStatistics MeasureMarket(const MarketState& market, int viableAbove)
{
    return MeasureCensus(market.Census, {market.NumLgRels, market.NumChurches}, MeasureSimilarity(market.Landscape),
                         viableAbove);
}

MarketStatistics MeasureCensus(const CountTable& census, ChurchesInUse churches, double similarity, int viableAbove)
{
    MarketStatistics statistics;
    int largest = 0;
    long sumOfSquares = 0;
    for (int k = 1; k <= churches.Churches; ++k) {
        const int members = census[k];
        statistics.ReligiousPeople += members;
        if (members > 0) ++statistics.ChurchesAlive;
        if (members > viableAbove) ++(k <= churches.Large ? statistics.LargeViable : statistics.SmallViable);
        largest = std::max(largest, members);
        sumOfSquares += static_cast<long>(members) * members;
    }
    statistics.ChurchesViable = statistics.LargeViable + statistics.SmallViable;
    if (statistics.ReligiousPeople > 0) {
        const double total = statistics.ReligiousPeople;
        statistics.Hhi = static_cast<double>(sumOfSquares) / (total * total);
        statistics.LargestShare = largest / total;
    }
    statistics.Similarity = similarity;
    return statistics;
}

double MeasureSimilarity(const Grid& landscape)
{
    return static_cast<double>(SameNeighbourCount(landscape)) / (8.0 * NumCells);
}
