// Measures of a market's state for the one-row-per-run summary.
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
