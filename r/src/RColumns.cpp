// Growing columns in blocks and handing them to R.
#include "RColumns.h"

#include <algorithm>
#include <limits>
#include <new>
#include <sys/mman.h>

// Gathers rows column by column in memory mapped outside R's heap, then copies each column into an
// R vector. Whole numbers stay 32-bit until one does not fit, which turns its column into doubles,
// and texts are kept as indexes into a list of distinct ones. Take comes last, on R's thread, as
// it allocates R objects. Unmapping uses the same BlockBytes as the mapping did.
void RColumns::Unmap::operator()(void* block) const
{
    munmap(block, BlockBytes);
}

std::unique_ptr<void, RColumns::Unmap> RColumns::MapBlock()
{
    void* block = mmap(nullptr, BlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure by MAP_FAILED, which is not null, so it must be caught before a
    // unique_ptr owns it.
    if (block == MAP_FAILED) throw std::bad_alloc();
    return std::unique_ptr<void, Unmap>(block);
}

RColumns::RColumns(const RowLayout& layout)
{
    // A column with decimal places starts as double; the others start as integers.
    for (const CsvColumn& definition : CsvColumns(layout))
        Columns.push_back(Column{definition, {}, {}, {}, definition.Places > 0});
}

double RColumns::ReadCsvValue(Decimal decimal)
{
    // Units 1234 with 2 places is 1234 / 100, so 12.34. Dividing once by the whole power of ten
    // avoids the rounding of repeated steps.
    long double scale = 1;
    for (int place = 0; place < decimal.Places; ++place) scale *= 10;
    return static_cast<double>(static_cast<long double>(decimal.Units) / scale);
}

void RColumns::Column::Push(std::int64_t value)
{
    // R's smallest int is its NA.
    constexpr std::int64_t Largest = std::numeric_limits<std::int32_t>::max();
    // 2147483647 still goes in as an integer; 2147483648 widens the column, and later values skip
    // this line.
    if (!Double && value >= -Largest && value <= Largest) return Integers.Push(static_cast<std::int32_t>(value));
    if (!Double) {
        // read.csv makes a column double once one of its numbers is beyond R's integers.
        Blocks<double> widened;
        Integers.Drain([&](std::size_t, std::int32_t each) { widened.Push(each); });
        Doubles = std::move(widened);
        Double = true;
    }
    Doubles.Push(static_cast<double>(value));
}

void RColumns::Column::Push(double value)
{
    // Does not set Double, so it is meant for columns that started as double; Take would otherwise
    // look among the integers.
    Doubles.Push(value);
}

void RColumns::Column::Push(std::string_view text)
{
    // A few texts (the generator's name) for many rows: each row keeps its text's index.
    auto found = std::find(Texts.begin(), Texts.end(), text);
    if (found == Texts.end()) found = Texts.insert(Texts.end(), std::string(text));
    Integers.Push(static_cast<std::int32_t>(found - Texts.begin()));
}

SEXP RColumns::Column::Take()
{
    if (Double) {
        // Left unprotected, as nothing allocates in R before the caller stores it in its protected
        // frame.
        const SEXP values = Rf_allocVector(REALSXP, static_cast<R_xlen_t>(Doubles.Size()));
        Doubles.Drain([data = REAL(values)](std::size_t i, double value) { data[i] = value; });
        return values;
    }
    if (Definition.Text) {
        // Each distinct text becomes an R string once, and the rows then share it.
        const SEXP texts = PROTECT(Rf_allocVector(STRSXP, static_cast<R_xlen_t>(Texts.size())));
        for (std::size_t t = 0; t < Texts.size(); ++t)
            SET_STRING_ELT(texts, static_cast<R_xlen_t>(t), Rf_mkCharCE(Texts[t].c_str(), CE_UTF8));
        const SEXP values = PROTECT(Rf_allocVector(STRSXP, static_cast<R_xlen_t>(Integers.Size())));
        Integers.Drain([&](std::size_t i, std::int32_t index) {
            SET_STRING_ELT(values, static_cast<R_xlen_t>(i), STRING_ELT(texts, index));
        });
        UNPROTECT(2);
        return values;
    }
    // R stores logicals and integers alike as int, so one loop fills either.
    const SEXP values = Rf_allocVector(Definition.YesNo ? LGLSXP : INTSXP, static_cast<R_xlen_t>(Integers.Size()));
    Integers.Drain([data = Definition.YesNo ? LOGICAL(values) : INTEGER(values)](std::size_t i, std::int32_t value) {
        data[i] = value;
    });
    return values;
}

SEXP RColumns::Take()
{
    const auto count = static_cast<R_xlen_t>(Columns.size());
    const SEXP frame = PROTECT(Rf_allocVector(VECSXP, count));
    const SEXP names = PROTECT(Rf_allocVector(STRSXP, count));
    R_xlen_t rows = 0;
    for (R_xlen_t c = 0; c < count; ++c) {
        SET_STRING_ELT(names, c, Rf_mkCharCE(Columns[c].Definition.Name.c_str(), CE_UTF8));
        SET_VECTOR_ELT(frame, c, Columns[c].Take());
        // Every column has the same length, so the last one's serves; without columns it stays 0.
        rows = Rf_xlength(VECTOR_ELT(frame, c));
    }
    Rf_setAttrib(frame, R_NamesSymbol, names);
    Rf_setAttrib(frame, R_ClassSymbol, Rf_mkString("data.frame"));
    // Row names 1 to n in R's compact form, as read.csv gives them.
    const SEXP rowNames = PROTECT(Rf_allocVector(INTSXP, 2));
    INTEGER(rowNames)[0] = NA_INTEGER;
    // The compact form is NA and the negated count: 1000 rows give c(NA, -1000).
    INTEGER(rowNames)[1] = -static_cast<int>(rows);
    Rf_setAttrib(frame, R_RowNamesSymbol, rowNames);
    UNPROTECT(3);
    return frame;
}
