// The CSV layout of the batch output: headers and the pieces of a row.
#pragma once

#include "MarketStatistics.h"
#include "RunSettings.h"

#include <string>

// The header line, newline included: per recorded cycle, or per run with --summary.
std::string CsvHeader(bool summary);

// "run,seed," then the parameters, then the options as 0/1, each followed by a comma.
void AppendRunColumns(std::string& line, const RunSettings& run);

// Appends a whole number and a comma.
void AppendNumber(std::string& line, std::int64_t value);

// The twelve counts, comma-separated, no comma after the last.
void AppendCensus(std::string& line, const CountTable& census);

// ",religious_pct,churches_alive,hhi,largest_share,similarity": percent with
// 2 decimals (exact for 10,000 people), fractions with 6.
void AppendStatistics(std::string& line, const MarketStatistics& statistics);
