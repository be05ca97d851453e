// Growing columns in memory of their own and handing them to NumPy.
#include "Columns.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <sys/mman.h>

namespace py = pybind11;

namespace {

// The size of a column's first mapping, which Grow then doubles.
constexpr std::size_t PageBytes = 4096;

// Failure shows as MAP_FAILED, which is not null, so a test for null would miss it.
void* Map(std::size_t bytes)
{
    void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED) throw std::bad_alloc();
    return data;
}

// Data is null in a column that never grew or whose pages were handed over.
void Unmap(void* data, std::size_t bytes)
{
    if (data) munmap(data, bytes);
}

// PyCapsule_GetPointer compares this name with the one given to PyCapsule_New, so both must use
// it. The capsule keeps the pointer and not a copy, so the text has to outlive every capsule.
constexpr const char* CapsuleName = "steeplewood column";

// What keeps a column's pages while NumPy holds them, and unmaps them when it lets go.
py::capsule Owner(void* data, std::size_t bytes)
{
    // munmap needs the length as well as the address, so the byte count travels as the capsule's
    // context, cast to a pointer.
    PyObject* capsule = PyCapsule_New(data, CapsuleName, [](PyObject* self) {
        Unmap(PyCapsule_GetPointer(self, CapsuleName), reinterpret_cast<std::size_t>(PyCapsule_GetContext(self)));
    });
    if (!capsule) throw py::error_already_set();
    PyCapsule_SetContext(capsule, reinterpret_cast<void*>(bytes));
    return py::reinterpret_steal<py::capsule>(capsule);
}

template <class Value>
constexpr bool Holds(std::int64_t most)
{
    // Tests the upper end only; KindOf passes the largest value that a column can take.
    return most <= std::numeric_limits<Value>::max();
}

// A text column's index into the texts: there are only a few of them.
using TextIndexType = std::int32_t;

// An object array of the texts that `indices` pick, each text one Python string shared by its rows.
py::array TextArray(const std::vector<std::string>& texts, const TextIndexType* indices, std::size_t size)
{
    std::vector<py::str> strings(texts.begin(), texts.end());
    py::array column(py::dtype("O"), std::vector<py::ssize_t>{static_cast<py::ssize_t>(size)});
    auto** cells = static_cast<PyObject**>(column.mutable_data());
    for (std::size_t row = 0; row < size; ++row) {
        PyObject* text = strings[static_cast<std::size_t>(indices[row])].ptr();
        // The array owns one reference for each cell, so each row counts its text once more. What
        // the new array held in the cell, null or None, is released.
        Py_INCREF(text);
        Py_XDECREF(cells[row]);
        cells[row] = text;
    }
    return column;
}

}  // namespace

ColumnBuilder::Kind ColumnBuilder::KindOf(const CsvColumn& definition)
{
    // The first type that fits wins, narrowest first: a Most of 100 gives Int8, 128 gives Int16
    // and 3000000000 gives UInt32.
    if (definition.Text) return Kind::Text;
    if (definition.Places > 0) return Kind::Float64;
    // Signed where it can be, so that differences of values stay right.
    if (Holds<std::int8_t>(definition.Most)) return Kind::Int8;
    if (Holds<std::int16_t>(definition.Most)) return Kind::Int16;
    if (Holds<std::int32_t>(definition.Most)) return Kind::Int32;
    if (Holds<std::uint32_t>(definition.Most)) return Kind::UInt32;
    return Kind::Int64;
}

void ColumnBuilder::Column::Grow()
{
    const std::size_t bytes = Bytes == 0 ? PageBytes : 2 * Bytes;
    // Remapping moves the pages, not the values: growing costs no copy and
    // no second copy's memory.
    void* data = Data ? mremap(Data, Bytes, bytes, MREMAP_MAYMOVE) : Map(bytes);
    // Data and Bytes change only after success, so a failed growth leaves the column with its old
    // pages, which the destructor still unmaps.
    if (data == MAP_FAILED) throw std::bad_alloc();
    Data = data;
    Bytes = bytes;
}

template <class Value>
void ColumnBuilder::Column::Store(Value value)
{
    // Size counts values and not bytes, so a column must be stored with one type throughout. The
    // first page holds 512 doubles; the 513th needs 4104 bytes and makes it grow to 8192.
    if ((Size + 1) * sizeof(Value) > Bytes) Grow();
    static_cast<Value*>(Data)[Size++] = value;
}

void ColumnBuilder::Column::Push(std::int64_t value)
{
    // Type must be set before the first value, as the constructor does; the casts lose nothing
    // while values keep to the column's Most.
    switch (Type) {
    case Kind::Int8: return Store(static_cast<std::int8_t>(value));
    case Kind::Int16: return Store(static_cast<std::int16_t>(value));
    case Kind::Int32: return Store(static_cast<std::int32_t>(value));
    case Kind::UInt32: return Store(static_cast<std::uint32_t>(value));
    case Kind::Int64: return Store(value);
    case Kind::Float64: return Store(static_cast<double>(value));
    case Kind::Text: return Store(static_cast<TextIndexType>(value));
    }
}

void ColumnBuilder::Column::Push(double value)
{
    // Writes eight bytes without looking at Type, so it must be used on Float64 columns only.
    Store(value);
}

ColumnBuilder::ColumnBuilder(const RowLayout& layout) : Definitions(CsvColumns(layout)), Columns(Definitions.size())
{
    // AddRow fills columns by position, so CsvColumns and VisitRow have to go through the layout
    // in the same order.
    for (std::size_t c = 0; c < Definitions.size(); ++c) Columns[c].Type = KindOf(Definitions[c]);
}

std::int64_t ColumnBuilder::TextIndex(std::string_view text)
{
    // Texts are only ever added at the end, so an index stored in an earlier row keeps its
    // meaning.
    const auto found = std::find(Texts.begin(), Texts.end(), text);
    if (found != Texts.end()) return found - Texts.begin();
    Texts.emplace_back(text);
    return static_cast<std::int64_t>(Texts.size()) - 1;
}

ColumnBuilder::~ColumnBuilder()
{
    for (Column& column : Columns) Unmap(column.Data, column.Bytes);
}

py::list ColumnBuilder::Take()
{
    py::list columns;
    for (std::size_t c = 0; c < Columns.size(); ++c) {
        Column& column = Columns[c];
        if (column.Type == Kind::Text) {
            const auto* indices = static_cast<const TextIndexType*>(column.Data);
            // TextArray copies what it needs into a new array, so the pages of indices can be
            // unmapped at once. With no rows `indices` is null and is never read.
            columns.append(py::make_tuple(Definitions[c].Name, TextArray(Texts, indices, column.Size)));
            Unmap(column.Data, column.Bytes);
            column = {nullptr, 0, 0, column.Type};
            continue;
        }
        if (!column.Data) column.Grow();  // an empty column still needs its memory
        // PyCapsule_New refuses a null pointer, hence the growth above. The column is cleared only
        // once the capsule exists: if making it throws, the builder still owns the pages, and
        // afterwards clearing keeps the destructor from unmapping them a second time.
        const py::capsule owner = Owner(column.Data, column.Bytes);
        const std::size_t size = column.Size;
        void* const data = column.Data;
        column = {nullptr, 0, 0, column.Type};
        const py::dtype type = [&] {
            switch (column.Type) {
            case Kind::Int8: return py::dtype::of<std::int8_t>();
            case Kind::Int16: return py::dtype::of<std::int16_t>();
            case Kind::Int32: return py::dtype::of<std::int32_t>();
            case Kind::UInt32: return py::dtype::of<std::uint32_t>();
            case Kind::Int64: return py::dtype::of<std::int64_t>();
            case Kind::Float64:
            case Kind::Text: break;  // taken as strings above
            }
            return py::dtype::of<double>();
        }();
        // Naming `owner` as the base makes the array use these pages as they are; without a base,
        // pybind11 would copy them.
        columns.append(py::make_tuple(
            Definitions[c].Name, py::array(type, {size}, {static_cast<std::size_t>(type.itemsize())}, data, owner)));
    }
    return columns;
}
