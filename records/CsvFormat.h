// The CSV layout of the batch output: headers and the pieces of a row.
#pragma once

#include "MarketStatistics.h"
#include "RunSettings.h"

#include <string>

// The header line, newline included: per recorded cycle (ending in the people
// that the cycle changed), or per run with --summary (ending in the cycles run).
std::string CsvHeader(bool summary);

// "run,seed," then the parameters, then the options as 0/1, each followed by a comma.
void AppendRunColumns(std::string& line, const RunSettings& run);

// Appends a whole number and a comma.
void AppendNumber(std::string& line, std::int64_t value);

// The end of a per-cycle row, after its run columns: the cycle, the twelve
// counts and the people the cycle changed, then the newline.
void AppendCycleColumns(std::string& line, std::int64_t cycle, const CountTable& census, std::int32_t changed);

// The twelve counts, comma-separated, no comma after the last.
void AppendCensus(std::string& line, const CountTable& census);

// ",religious_pct,churches_alive,hhi,largest_share,similarity": percent with
// 2 decimals (exact for 10,000 people), fractions with 6.
void AppendStatistics(std::string& line, const MarketStatistics& statistics);
