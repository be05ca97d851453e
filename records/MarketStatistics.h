// Measures of a market's state for the one-row-per-run summary, and for
// per-cycle rows when asked for.
#pragma once

#include "MarketState.h"

struct MarketStatistics {
    int ReligiousPeople = 0;  // people in a church
    int ChurchesAlive = 0;    // churches in use that still have members
    double Hhi = 0;           // sum of the squared shares of church members; 0 with nobody religious
    double LargestShare = 0;  // the largest church's share of church members; 0 with nobody religious
    double Similarity = 0;    // mean share of a person's eight neighbours who share its affiliation
};

// Reads Census, NumChurches and Landscape.
MarketStatistics MeasureMarket(const MarketState& market);
// The measures that the counts of churches 1 to `numChurches` give, with
// the landscape's `similarity` (MeasureSimilarity), so that a history can
// keep counts and one number per cycle and work the rest out later.
MarketStatistics MeasureCensus(const CountTable& census, int numChurches, double similarity);
double MeasureSimilarity(const Grid& landscape);
