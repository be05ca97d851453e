// Measures of a market's state for the one-row-per-run summary, and for
// per-cycle rows when asked for.
#pragma once

#include "MarketState.h"

// A church counts as viable with more members than this unless the user
// sets another number: spontaneous conversion keeps every church alive with a
// few random members, and those alone do not make it viable.
inline constexpr int DefaultViableAbove = 100;

// Which churches are in use: 1 to Large were set up as large churches, the
// others up to Churches as small ones.
struct ChurchesInUse {
    int Large = 0;
    int Churches = 0;
};

struct MarketStatistics {
    int ReligiousPeople = 0;  // people in a church
    int ChurchesAlive = 0;    // churches in use that still have members
    int ChurchesViable = 0;   // churches in use with more members than the threshold
    int LargeViable = 0;      // of those, the churches set up as large
    int SmallViable = 0;      // and those set up as small
    double Hhi = 0;           // sum of the squared shares of church members; 0 with nobody religious
    double LargestShare = 0;  // the largest church's share of church members; 0 with nobody religious
    double Similarity = 0;    // mean share of a person's eight neighbours who share its affiliation
};

// Reads Census, NumLgRels, NumChurches and Landscape; a church is viable
// with more than `viableAbove` members.
MarketStatistics MeasureMarket(const MarketState& market, int viableAbove);
// The measures that the counts of the churches in use give, with the
// landscape's `similarity` (MeasureSimilarity), so that a history can keep
// counts and one number per cycle and work the rest out later.
MarketStatistics MeasureCensus(const CountTable& census, ChurchesInUse churches, double similarity, int viableAbove);
double MeasureSimilarity(const Grid& landscape);
