// Concentration and clustering measures of a market's state.
#include "MarketStatistics.h"

#include <algorithm>

namespace {

// How many of the eight neighbours of each person hold that person's own
// code, summed over the whole torus.
long SameNeighbourCount(const Grid& landscape)
{
    const auto wrap = [](int index) { return (index + GridSide) % GridSide; };
    long same = 0;
    for (int row = 0; row < GridSide; ++row) {
        const int rows[] = {wrap(row - 1) * GridSide, row * GridSide, wrap(row + 1) * GridSide};
        for (int column = 0; column < GridSide; ++column) {
            const int columns[] = {wrap(column - 1), column, wrap(column + 1)};
            const char own = landscape[rows[1] + column];
            for (const int r : rows)
                for (const int c : columns) same += landscape[r + c] == own;
            --same;  // the person itself, counted above
        }
    }
    return same;
}

}  // namespace

MarketStatistics MeasureMarket(const MarketState& market)
{
    return MeasureCensus(market.Census, market.NumChurches, MeasureSimilarity(market.Landscape));
}

MarketStatistics MeasureCensus(const CountTable& census, int numChurches, double similarity)
{
    MarketStatistics statistics;
    int largest = 0;
    long sumOfSquares = 0;
    for (int k = 1; k <= numChurches; ++k) {
        const int members = census[k];
        statistics.ReligiousPeople += members;
        if (members > 0) ++statistics.ChurchesAlive;
        largest = std::max(largest, members);
        sumOfSquares += static_cast<long>(members) * members;
    }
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
