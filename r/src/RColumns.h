// Rows as an R data frame: the batch program's CSV columns, with the types
// that read.csv gives that CSV (whole numbers integer, or double in a column
// with a number beyond R's integers; decimals double, the very double that
// read.csv reads from their text; the generator's name as character),
// except that yes-or-no columns (the options, ended_stable) are logical. Rows are kept in blocks that are never
// moved, each column as small as its R type, and handed to R one column at a
// time, each column's blocks given back to the system as R's column takes
// their place, so that a table costs little more than the data frame itself.
#pragma once

#include "CsvFormat.h"

#define R_NO_REMAP  // as Rcpp.h defines it: R's names keep their Rf_ prefix
#include <Rinternals.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RColumns {
public:
    // Rows of `layout`.
    explicit RColumns(const RowLayout& layout);

    void Add(const RunSettings& run, const CycleRow& row) { AddRow(run, row); }
    void Add(const RunSettings& run, const SummaryRow& row) { AddRow(run, row); }

    // The data frame, unprotected; the rows kept here are given up column by column.
    SEXP Take();

private:
    // Memory mapped for a block of values and unmapped when it goes: the
    // system has it back at once, which memory freed to the C heap would not
    // give it while R's columns come from mappings of their own.
    struct Unmap {
        void operator()(void* block) const;
    };
    static constexpr std::size_t BlockBytes = std::size_t{1} << 20;
    static std::unique_ptr<void, Unmap> MapBlock();

    // Values in blocks of their own: growing copies nothing.
    template <class Value>
    class Blocks {
    public:
        void Push(Value value)
        {
            if (Count % PerBlock == 0) Parts.push_back(MapBlock());
            static_cast<Value*>(Parts.back().get())[Count++ % PerBlock] = value;
        }
        std::size_t Size() const { return Count; }
        // Calls take(i, value) for every value in order, then lets the blocks go.
        template <class Take>
        void Drain(Take take)
        {
            for (std::size_t i = 0; i < Count; ++i)
                take(i, static_cast<const Value*>(Parts[i / PerBlock].get())[i % PerBlock]);
            Parts.clear();
            Count = 0;
        }

    private:
        static constexpr std::size_t PerBlock = BlockBytes / sizeof(Value);
        std::vector<std::unique_ptr<void, Unmap>> Parts;
        std::size_t Count = 0;
    };

    struct Column {
        CsvColumn Definition;
        // Whole numbers while they fit R's integers, flags, and a text column's indices into Texts.
        Blocks<std::int32_t> Integers;
        Blocks<double> Doubles;  // decimals, and whole numbers once one does not fit
        std::vector<std::string> Texts;
        bool Double = false;

        void Push(std::int64_t value);
        void Push(double value);
        void Push(std::string_view text);
        SEXP Take();
    };

    template <class Row>
    void AddRow(const RunSettings& run, const Row& row)
    {
        std::size_t c = 0;
        VisitRow(run, row, [&](const char*, auto value) {
            using Value = decltype(value);
            if constexpr (std::is_same_v<Value, Decimal>)
                Columns[c++].Push(ReadCsvValue(value));
            else if constexpr (std::is_same_v<Value, std::string_view>)
                Columns[c++].Push(value);
            else
                Columns[c++].Push(value.Value);  // a Whole, or a Flag
        });
    }

    // The double that read.csv reads from a decimal's text: R's reader
    // divides the digits by the power of ten in long double, then rounds.
    static double ReadCsvValue(Decimal decimal);

    std::vector<Column> Columns;
};
