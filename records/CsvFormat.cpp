// The CSV text of the batch output.
#include "CsvFormat.h"

#include <charconv>
#include <cstdio>

namespace {

// Appends each value and a comma; the row's last comma becomes its newline.
struct TextWriter {
    std::string& Text;

    // A Flag comes here too, through its Whole base.
    void operator()(const char*, Whole value)
    {
        // Room for the longest 64-bit number, 20 characters with its sign, so to_chars cannot run
        // out.
        char digits[24];
        Text.append(digits, std::to_chars(digits, digits + sizeof digits, value.Value).ptr);
        Text += ',';
    }

    void operator()(const char*, std::string_view value)
    {
        Text += value;
        Text += ',';
    }

    // The whole part goes through the Whole overload and its comma becomes the point; the fraction
    // gets leading zeros up to Places digits. {-5, 2} has scale 100, so it gives '-', then '0.',
    // one padding zero and '5': -0.05.
    void operator()(const char* name, Decimal value)
    {
        if (value.Places == 0) return (*this)(name, Whole{value.Units});
        std::int64_t scale = 1;
        for (int place = 0; place < value.Places; ++place) scale *= 10;
        // Written apart, since a value between -1 and 0 has a whole part of 0, which carries no
        // sign.
        if (value.Units < 0) Text += '-';
        const std::int64_t units = value.Units < 0 ? -value.Units : value.Units;
        (*this)(name, Whole{units / scale});
        Text.back() = '.';
        const std::string fraction = std::to_string(units % scale);
        Text.append(static_cast<std::size_t>(value.Places) - fraction.size(), '0');
        Text += fraction + ',';
    }
};

template <class Row>
void AppendLine(std::string& text, const RunSettings& run, const Row& row)
{
    VisitRow(run, row, TextWriter{text});
    text.back() = '\n';
}

// Collects columns by the same VisitRow that writes the lines, so header and rows keep one order;
// the row's values matter only as bounds and for which optional ones are set.
template <class Row>
std::vector<CsvColumn> ColumnsOf(const RowLayout& layout, const Row& row)
{
    std::vector<CsvColumn> columns;
    struct {
        std::vector<CsvColumn>& Columns;
        void operator()(const char* name, Whole value) { Columns.push_back({name, 0, value.Most}); }
        void operator()(const char* name, std::string_view) { Columns.push_back({name, 0, 0, true}); }
        void operator()(const char* name, Flag value) { Columns.push_back({name, 0, value.Most, false, true}); }
        void operator()(const char* name, Decimal value) { Columns.push_back({name, value.Places}); }
    } collect{columns};
    RunSettings run;
    run.Index = static_cast<std::uint64_t>(layout.LastRun);
    run.Generator = layout.Generator;
    VisitRow(run, row, collect);
    return columns;
}

}  // namespace

// Goes through printf's text, dropping the point: 0.1234567 with 6 places becomes "0.123457", so
// Units is 123457.
Decimal DecimalOf(double value, int places)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    Decimal decimal{0, places};
    const bool negative = text[0] == '-';
    for (const char* c = text + negative; *c != '\0'; ++c)
        if (*c != '.') decimal.Units = decimal.Units * 10 + (*c - '0');
    if (negative) decimal.Units = -decimal.Units;
    return decimal;
}

std::vector<CsvColumn> CsvColumns(const RowLayout& layout)
{
    // Rows with the layout's largest run number and cycle (see Whole).
    if (layout.Summary) {
        SummaryRow row;
        // Both go into Whole without a bound of their own, so each value becomes its column's
        // Most.
        row.Cycle = row.CyclesRun = layout.LastCycle;
        // Only its presence adds the column; false is a filler.
        if (layout.EndedStable) row.EndedStable = false;
        return ColumnsOf(layout, row);
    }
    CycleRow row;
    row.Cycle = layout.LastCycle;
    if (layout.Measures) row.Measures.emplace();
    return ColumnsOf(layout, row);
}

std::string CsvHeader(const RowLayout& layout)
{
    std::string header;
    for (const CsvColumn& column : CsvColumns(layout)) header += column.Name + ',';
    header.back() = '\n';
    return header;
}

void AppendRow(std::string& text, const RunSettings& run, const CycleRow& row)
{
    AppendLine(text, run, row);
}

void AppendRow(std::string& text, const RunSettings& run, const SummaryRow& row)
{
    AppendLine(text, run, row);
}
