// Rows as NumPy columns, in the batch program's CSV columns and values:
// whole numbers in the narrowest integer type that holds every value the
// column can take (int8 for the parameters and options, int16 for counts of
// people), decimals as the float64 that their text gives, names (the
// generator's) as Python strings, as pandas reads the CSV's. Built without
// the GIL, each column in memory that grows without copying, and handed to
// NumPy as it is, so that a table costs about its own size.
#pragma once

#include "CsvFormat.h"

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ColumnBuilder {
public:
    // Rows of `layout`.
    explicit ColumnBuilder(const RowLayout& layout);
    ~ColumnBuilder();
    ColumnBuilder(const ColumnBuilder&) = delete;
    ColumnBuilder& operator=(const ColumnBuilder&) = delete;

    void Add(const RunSettings& run, const CycleRow& row) { AddRow(run, row); }
    void Add(const RunSettings& run, const SummaryRow& row) { AddRow(run, row); }

    // With the GIL: a list of (name, array) in column order. The arrays take
    // the memory over; the builder is left empty.
    pybind11::list Take();

private:
    // How a column's values are kept; a Text column holds each row's index into Texts.
    enum class Kind : std::uint8_t { Int8, Int16, Int32, UInt32, Int64, Float64, Text };
    static Kind KindOf(const CsvColumn& definition);

    // Values in pages of their own: grown by remapping, never copied.
    struct Column {
        void* Data = nullptr;
        std::size_t Size = 0;   // values
        std::size_t Bytes = 0;  // mapped
        Kind Type = Kind::Int64;

        void Push(std::int64_t value);
        void Push(double value);
        template <class Value>
        void Store(Value value);
        void Grow();
    };

    template <class Row>
    void AddRow(const RunSettings& run, const Row& row)
    {
        std::size_t c = 0;
        VisitRow(run, row, [&](const char*, auto value) {
            if constexpr (std::is_same_v<decltype(value), Decimal>)
                Columns[c++].Push(ValueOf(value));
            else if constexpr (std::is_same_v<decltype(value), std::string_view>)
                Columns[c++].Push(TextIndex(value));
            else
                Columns[c++].Push(value.Value);
        });
    }

    // The index of `text` among the few distinct texts of the rows.
    std::int64_t TextIndex(std::string_view text);

    std::vector<CsvColumn> Definitions;
    std::vector<Column> Columns;
    std::vector<std::string> Texts;
};
