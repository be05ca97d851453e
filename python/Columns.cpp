// Growing columns in memory of their own and handing them to NumPy.
#include "Columns.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace py = pybind11;

namespace {

constexpr std::size_t FirstCapacity = 4096 / sizeof(std::int64_t);  // one page

void* Map(std::size_t bytes)
{
    void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED) throw std::bad_alloc();
    return data;
}

void Unmap(void* data, std::size_t capacity)
{
    if (data) munmap(data, capacity * sizeof(std::int64_t));
}

constexpr const char* CapsuleName = "steeplewood column";

// What keeps a column's pages while NumPy holds them, and unmaps them when it lets go.
py::capsule Owner(void* data, std::size_t capacity)
{
    PyObject* capsule = PyCapsule_New(data, CapsuleName, [](PyObject* self) {
        Unmap(PyCapsule_GetPointer(self, CapsuleName), reinterpret_cast<std::size_t>(PyCapsule_GetContext(self)));
    });
    if (!capsule) throw py::error_already_set();
    PyCapsule_SetContext(capsule, reinterpret_cast<void*>(capacity));
    return py::reinterpret_steal<py::capsule>(capsule);
}

// An object array of the texts that `indices` pick, each text one Python string shared by its rows.
py::array TextArray(const std::vector<std::string>& texts, const std::int64_t* indices, std::size_t size)
{
    std::vector<py::str> strings(texts.begin(), texts.end());
    py::array column(py::dtype("O"), std::vector<py::ssize_t>{static_cast<py::ssize_t>(size)});
    auto** cells = static_cast<PyObject**>(column.mutable_data());
    for (std::size_t row = 0; row < size; ++row) {
        PyObject* text = strings[static_cast<std::size_t>(indices[row])].ptr();
        Py_INCREF(text);
        Py_XDECREF(cells[row]);
        cells[row] = text;
    }
    return column;
}

}  // namespace

void ColumnBuilder::Column::Grow()
{
    const std::size_t capacity = Capacity == 0 ? FirstCapacity : 2 * Capacity;
    // Remapping moves the pages, not the values: growing costs no copy and
    // no second copy's memory.
    void* data = Data ? mremap(Data, Capacity * sizeof(std::int64_t), capacity * sizeof(std::int64_t), MREMAP_MAYMOVE)
                      : Map(capacity * sizeof(std::int64_t));
    if (data == MAP_FAILED) throw std::bad_alloc();
    Data = data;
    Capacity = capacity;
}

void ColumnBuilder::Column::Push(std::int64_t value)
{
    if (Size == Capacity) Grow();
    static_cast<std::int64_t*>(Data)[Size++] = value;
}

void ColumnBuilder::Column::Push(double value)
{
    if (Size == Capacity) Grow();
    static_cast<double*>(Data)[Size++] = value;
}

ColumnBuilder::ColumnBuilder(const RowLayout& layout) : Definitions(CsvColumns(layout)), Columns(Definitions.size())
{
    for (std::size_t c = 0; c < Definitions.size(); ++c) {
        Columns[c].Decimal = Definitions[c].Places > 0;
        Columns[c].Text = Definitions[c].Text;
    }
}

std::int64_t ColumnBuilder::TextIndex(std::string_view text)
{
    const auto found = std::find(Texts.begin(), Texts.end(), text);
    if (found != Texts.end()) return found - Texts.begin();
    Texts.emplace_back(text);
    return static_cast<std::int64_t>(Texts.size()) - 1;
}

ColumnBuilder::~ColumnBuilder()
{
    for (Column& column : Columns) Unmap(column.Data, column.Capacity);
}

py::list ColumnBuilder::Take()
{
    py::list columns;
    for (std::size_t c = 0; c < Columns.size(); ++c) {
        Column& column = Columns[c];
        if (column.Text) {
            const auto* indices = static_cast<const std::int64_t*>(column.Data);
            columns.append(py::make_tuple(Definitions[c].Name, TextArray(Texts, indices, column.Size)));
            Unmap(column.Data, column.Capacity);
            column = {nullptr, 0, 0, false, true};
            continue;
        }
        if (!column.Data) column.Grow();  // an empty column still needs its memory
        const py::capsule owner = Owner(column.Data, column.Capacity);
        const std::size_t size = column.Size;
        void* const data = column.Data;
        column = {nullptr, 0, 0, column.Decimal};
        const py::dtype type = column.Decimal ? py::dtype::of<double>() : py::dtype::of<std::int64_t>();
        columns.append(
            py::make_tuple(Definitions[c].Name, py::array(type, {size}, {sizeof(std::int64_t)}, data, owner)));
    }
    return columns;
}
