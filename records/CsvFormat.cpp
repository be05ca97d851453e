// The CSV layout of the batch output.
#include "CsvFormat.h"

#include <charconv>
#include <cstdio>

namespace {

std::string RunColumnsHeader()
{
    std::string header = "run,seed,";
    for (const ParameterInfo& parameter : ParameterTable) header += std::string(parameter.Column) + ',';
    for (const OptionInfo& option : OptionTable) header += std::string(option.Option) + ',';
    return header;
}

void AppendFixed(std::string& line, double value)
{
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%.6f", value);
    line.append(text, static_cast<std::size_t>(length));
}

}  // namespace

std::string CsvHeader(bool summary)
{
    const char* counts =
        "none,church1,church2,church3,church4,church5,church6,church7,church8,church9,church10,church11";
    if (summary)
        return RunColumnsHeader() + "cycles," + counts +
               ",religious_pct,churches_alive,hhi,largest_share,similarity,cycles_run\n";
    return RunColumnsHeader() + "cycle," + counts + ",changed\n";
}

void AppendNumber(std::string& line, std::int64_t value)
{
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    line.append(text, result.ptr);
    line += ',';
}

void AppendRunColumns(std::string& line, const RunSettings& run)
{
    AppendNumber(line, static_cast<std::int64_t>(run.Index));
    AppendNumber(line, run.Seed);
    for (const int value : run.Values) AppendNumber(line, value);
    for (const OptionInfo& option : OptionTable) AppendNumber(line, run.Options.*option.Field);
}

void AppendCycleColumns(std::string& line, std::int64_t cycle, const CountTable& census, std::int32_t changed)
{
    AppendNumber(line, cycle);
    for (const std::int32_t count : census) AppendNumber(line, count);
    AppendNumber(line, changed);
    line.back() = '\n';
}

void AppendCensus(std::string& line, const CountTable& census)
{
    for (const std::int32_t count : census) AppendNumber(line, count);
    line.pop_back();
}

void AppendStatistics(std::string& line, const MarketStatistics& statistics)
{
    // 100 people make one percent.
    char percent[16];
    const int length = std::snprintf(percent, sizeof percent, ",%d.%02d,", statistics.ReligiousPeople / 100,
                                     statistics.ReligiousPeople % 100);
    line.append(percent, static_cast<std::size_t>(length));
    AppendNumber(line, statistics.ChurchesAlive);
    AppendFixed(line, statistics.Hhi);
    line += ',';
    AppendFixed(line, statistics.LargestShare);
    line += ',';
    AppendFixed(line, statistics.Similarity);
}
