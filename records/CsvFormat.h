// The batch program's CSV columns, defined once: their names, and the values
// of a row in column order. The CSV text and the Python package's NumPy
// columns are both made from them.
#pragma once

#include "MarketStatistics.h"
#include "RunSettings.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// A number with a fixed count of decimals, kept as the units of its last
// decimal (12.34 is {1234, 2}), so that its text and its value agree exactly.
struct Decimal {
    std::int64_t Units = 0;
    int Places = 0;
};

// `value` with `places` decimals, rounded as printf rounds.
Decimal DecimalOf(double value, int places);

// A whole number, and the largest value its column can hold (none is
// negative), which decides how wide the column is in memory. Where the
// rows' layout bounds a column (run, cycle), Most is the value itself:
// CsvColumns reads the columns from a row that holds the layout's largest.
struct Whole {
    std::int64_t Value = 0;
    std::int64_t Most = Value;
};

// A yes or no, 1 or 0: a rule option, whether a run ended stable. Written
// and kept as a whole number; a front end may show it as its own yes or no.
struct Flag : Whole {
    explicit Flag(bool on) : Whole{on, 1} {}
};

// The number that a decimal's text gives: the nearest double, as a reader of
// the CSV text finds it.
inline double ValueOf(Decimal decimal)
{
    double scale = 1;
    for (int place = 0; place < decimal.Places; ++place) scale *= 10;
    return static_cast<double>(decimal.Units) / scale;
}

// A per-cycle row beside its run's columns: the cycle, the counts after it
// and the people it changed (0 in a run's first row), and the measures of
// that landscape when asked for.
struct CycleRow {
    std::int64_t Cycle = 0;
    CountTable Census{};
    std::int32_t Changed = 0;
    std::optional<MarketStatistics> Measures;
};

// A run's summary row beside its run's columns: the last cycle, the counts
// then, the measures of that landscape and the cycles the run made.
struct SummaryRow {
    std::int64_t Cycle = 0;
    CountTable Census{};
    MarketStatistics Statistics;
    std::int64_t CyclesRun = 0;
    // With a stop rule: whether the run ended by it rather than by the cycle cap.
    std::optional<bool> EndedStable;
};

// Which columns rows have: summary rows (which always have the measures)
// or per-cycle rows, with the measures, and with ended_stable.
struct RowLayout {
    bool Summary = false;
    bool Measures = false;                   // per-cycle rows only
    bool EndedStable = false;                // summary rows only
    std::optional<GeneratorKind> Generator;  // a generator column after the seed
    // The largest run number and cycle that the rows hold (see Whole).
    std::int64_t LastRun = std::numeric_limits<std::int64_t>::max();
    std::int64_t LastCycle = MostCycles;
};

inline constexpr std::array<const char*, NumAffiliations> CountColumns = {"none",    "church1", "church2",  "church3",
                                                                          "church4", "church5", "church6",  "church7",
                                                                          "church8", "church9", "church10", "church11"};

// Calls visit(name, value) for every column of a row, in order, with a
// Whole for a whole number (a Flag for a yes or no), a std::string_view for
// the generator's name and a Decimal otherwise: run, seed, perhaps the
// generator, the parameters, the options, then the row's own columns.
template <class Visit>
void VisitRunColumns(const RunSettings& run, Visit&& visit)
{
    visit("run", Whole{static_cast<std::int64_t>(run.Index)});
    visit("seed", Whole{run.Seed, std::numeric_limits<std::uint32_t>::max()});
    if (run.Generator) visit("generator", GeneratorName(*run.Generator));
    for (int p = 0; p < NumParameters; ++p)
        visit(ParameterTable[p].Column, Whole{run.Values[p], ParameterTable[p].Max});
    for (const OptionInfo& option : OptionTable) visit(option.Option, Flag{run.Options.*option.Field});
}

// A count of people, and of churches.
inline Whole People(std::int32_t count)
{
    return {count, NumCells};
}
inline Whole Churches(int count)
{
    return {count, NumAffiliations - 1};
}

// The measures' columns, the same in summary and per-cycle rows.
template <class Visit>
void VisitMeasures(const MarketStatistics& statistics, Visit&& visit)
{
    // 100 people make one percent, so 2 decimals give it exactly.
    visit("religious_pct", Decimal{statistics.ReligiousPeople, 2});
    visit("churches_alive", Churches(statistics.ChurchesAlive));
    visit("churches_viable", Churches(statistics.ChurchesViable));
    visit("large_viable", Churches(statistics.LargeViable));
    visit("small_viable", Churches(statistics.SmallViable));
    visit("hhi", DecimalOf(statistics.Hhi, 6));
    visit("largest_share", DecimalOf(statistics.LargestShare, 6));
    visit("similarity", DecimalOf(statistics.Similarity, 6));
}

template <class Visit>
void VisitRow(const RunSettings& run, const CycleRow& row, Visit&& visit)
{
    VisitRunColumns(run, visit);
    visit("cycle", Whole{row.Cycle});
    for (int k = 0; k < NumAffiliations; ++k) visit(CountColumns[k], People(row.Census[k]));
    visit("changed", People(row.Changed));
    if (row.Measures) VisitMeasures(*row.Measures, visit);
}

template <class Visit>
void VisitRow(const RunSettings& run, const SummaryRow& row, Visit&& visit)
{
    VisitRunColumns(run, visit);
    visit("cycles", Whole{row.Cycle});
    for (int k = 0; k < NumAffiliations; ++k) visit(CountColumns[k], People(row.Census[k]));
    VisitMeasures(row.Statistics, visit);
    visit("cycles_run", Whole{row.CyclesRun});
    if (row.EndedStable) visit("ended_stable", Flag{*row.EndedStable});
}

struct CsvColumn {
    std::string Name;
    int Places = 0;         // decimals; 0 for a whole number
    std::int64_t Most = 0;  // a whole number's largest value
    bool Text = false;      // a name (the generator's) rather than a number
    bool YesNo = false;     // a Flag's column
};

// The columns of rows of `layout`.
std::vector<CsvColumn> CsvColumns(const RowLayout& layout);

// The header line, newline included.
std::string CsvHeader(const RowLayout& layout);

// Appends the row's line, newline included.
void AppendRow(std::string& text, const RunSettings& run, const CycleRow& row);
void AppendRow(std::string& text, const RunSettings& run, const SummaryRow& row);
