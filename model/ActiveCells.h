// Which people a cycle must give a full turn, kept from cycle to cycle so
// that a quiet cycle need not look at the others: each person's verdict
// (TurnScreen.h) as a bit by row. A verdict goes stale when the person or a
// neighbour changes; then the person is marked and screened again before its
// row's turns. A row's verdicts go stale when the screen's tables change
// (the parameters, or the churches' values or being unsettled since the row
// was screened); then the row is screened person by person as the scan goes
// through it, as in a busy cycle.
#pragma once

#include "MarketBasics.h"

#include <array>
#include <bit>
#include <cstdint>

class ActiveCells {
public:
    // The person at (row, column) and its eight neighbours need a new verdict.
    void MarkAround(int row, int column)
    {
        const RowBits& bits = ColumnsAround(column);
        for (int r : {row == 0 ? GridSide - 1 : row - 1, row, row == GridSide - 1 ? 0 : row + 1})
            for (int word = 0; word < WordsPerRow; ++word) Marked[r * WordsPerRow + word] |= bits[word];
    }

    // Every verdict is stale from now on, until its row is screened again.
    void TablesChanged() { ++Version; }
    // The verdicts of `row` are stale until it is screened again.
    void RowChanged(int row) { RowVersion[row] = Version - 1; }
    // Whether the row's verdicts were made with the tables as they are; and
    // taking that the row's verdicts will be.
    bool RowCurrent(int row) const { return RowVersion[row] == Version; }
    void MarkCurrent(int row) { RowVersion[row] = Version; }
    // Whether nobody in the row is marked or acts.
    bool Quiet(int row) const
    {
        std::uint64_t bits = 0;
        for (int word = 0; word < WordsPerRow; ++word)
            bits |= Marked[row * WordsPerRow + word] | Acting[row * WordsPerRow + word];
        return bits == 0;
    }

    // Unmarks the people of `row` from `column` on.
    void Unmark(int row, int column)
    {
        for (int word = 0; word < WordsPerRow; ++word) Marked[row * WordsPerRow + word] &= ~From(word, column);
    }
    // Keeps the verdicts of one word of `row` from `column` on, a bit by column.
    void KeepWord(int row, int word, int column, std::uint64_t acting)
    {
        std::uint64_t& bits = Acting[row * WordsPerRow + word];
        bits = (bits & ~From(word, column)) | acting;
    }

    // Keeps the verdicts of the marked people of `row` from `column` on:
    // actingAmong(word, people) gives those who act among the people of one
    // word of the row, a bit by column.
    template <typename ActingAmong>
    void ScreenMarked(int row, int column, ActingAmong actingAmong)
    {
        for (int word = static_cast<unsigned>(column) / 64; word < WordsPerRow; ++word) {
            const int index = row * WordsPerRow + word;
            const std::uint64_t people = Marked[index] & From(word, column);
            if (people == 0) continue;
            Acting[index] = (Acting[index] & ~people) | actingAmong(word, people);
            Marked[index] &= ~people;
        }
    }

    // The first column from `column` on in `row` whose person acts; GridSide when none does.
    int NextActing(int row, int column) const
    {
        for (int word = static_cast<unsigned>(column) / 64; word < WordsPerRow; ++word) {
            std::uint64_t bits = Acting[row * WordsPerRow + word];
            if (word == column / 64) bits &= ~std::uint64_t{0} << (column % 64);
            if (bits != 0) return word * 64 + std::countr_zero(bits);
        }
        return GridSide;
    }

    static constexpr int WordsPerRow = (GridSide + 63) / 64;

private:
    // The bits of a word for the columns from `column` on.
    static std::uint64_t From(int word, int column)
    {
        const int first = word * 64;
        return column <= first ? ~std::uint64_t{0} : column >= first + 64 ? 0 : ~std::uint64_t{0} << (column - first);
    }

    using RowBits = std::array<std::uint64_t, WordsPerRow>;
    // Each column's three columns as bits of a row, wrapping at the edges.
    static constexpr std::array<RowBits, GridSide> MakeColumnsAround()
    {
        std::array<RowBits, GridSide> around{};
        for (int column = 0; column < GridSide; ++column)
            for (int c : {column == 0 ? GridSide - 1 : column - 1, column, column == GridSide - 1 ? 0 : column + 1})
                around[column][c / 64] |= std::uint64_t{1} << (c % 64);
        return around;
    }
    static const RowBits& ColumnsAround(int column)
    {
        static constexpr std::array<RowBits, GridSide> around = MakeColumnsAround();
        return around[static_cast<unsigned>(column)];
    }

    using Bits = std::array<std::uint64_t, GridSide * WordsPerRow>;
    Bits Marked{};
    Bits Acting{};
    std::array<std::uint32_t, GridSide> RowVersion{};
    // Starts ahead of every row, so that the first cycle screens everyone.
    std::uint32_t Version = 1;
};
