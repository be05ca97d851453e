// Reading Python's values with the core's reader and its messages.
#include "Arguments.h"

#include "Sweep.h"
#include "ValueList.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace py = pybind11;

namespace {

// NumPy's bool and floating types, which are not Python's bool and float.
PyObject* NumpyBool = nullptr;
// Both stay null until RecogniseNumpyScalars has run, and IsBool and IsFloat pass them to
// PyObject_IsInstance, so that call has to come before any argument is read.
PyObject* NumpyFloating = nullptr;

bool IsBool(py::handle value)
{
    return PyBool_Check(value.ptr()) || PyObject_IsInstance(value.ptr(), NumpyBool) == 1;
}

// np.float64 derives from Python's float and passes the first test; np.float32 does not and needs
// the second.
bool IsFloat(py::handle value)
{
    return PyFloat_Check(value.ptr()) || PyObject_IsInstance(value.ptr(), NumpyFloating) == 1;
}

std::string Shown(const std::string& name, py::handle value)
{
    return name + "=" + py::repr(value).cast<std::string>();
}

// The int that `value` stands for, or none when it is not a whole number of a numeric kind.
std::optional<py::int_> WholeInt(const std::string& name, py::handle value, const ValueRange& range)
{
    // Python's bool is a kind of int and would pass PyIndex_Check, so True would be read as 1.
    // SwitchArgument reads bools itself before it calls this.
    if (IsBool(value)) return std::nullopt;
    if (PyIndex_Check(value.ptr())) {
        // PyNumber_Index returns a new reference to a Python int (np.int64(3) becomes 3), which
        // reinterpret_steal takes over without counting it again.
        PyObject* number = PyNumber_Index(value.ptr());
        if (!number) throw py::error_already_set();
        return py::reinterpret_steal<py::int_>(number);
    }
    if (!IsFloat(value)) return std::nullopt;
    const double number = py::cast<double>(value);
    // Infinity equals its own floor, so it needs the isfinite test. A float such as 2.5 raises
    // ValueError here, whereas a value of another kind returns none and leaves the TypeError to
    // the caller.
    if (!std::isfinite(number) || number != std::floor(number))
        throw py::value_error(Shown(name, value) + ": " + Refusal(NotWholeNumber, range));
    // Converting by way of Python's int, not int64, keeps the size of a float such as 1e30, so
    // that Checked can refuse it.
    return py::int_(py::reinterpret_borrow<py::object>(value));
}

std::int64_t Checked(const std::string& name, py::handle value, const py::int_& number, const ValueRange& range)
{
    int overflow = 0;
    // A number beyond long long gives -1 with `overflow` set and raises nothing. That -1 must not
    // be taken for the value, so the refusal is then made from the number's own digits.
    const long long whole = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
    const std::string reason = overflow != 0 ? NotAllowedText(std::string(py::str(py::handle(number))), range)
                                             : NotAllowedReason(range, whole);
    if (!reason.empty()) throw py::value_error(Shown(name, value) + ": " + reason);
    return whole;
}

const ValueRange SwitchesAllowed{0, 1, 1, "True or False (or 1 or 0)"};

// `value`'s items when it is an iterable other than a string; otherwise none.
// Held, not borrowed: iterating makes some items anew (a NumPy array's
// scalars), which the iterator would otherwise free at its next step.
std::optional<std::vector<py::object>> Items(const std::string& name, py::handle value, const std::string& allowed)
{
    // A string is iterable too, and "12" would fall apart into "1" and "2". As a single value it
    // reaches the caller's reader whole and is refused there for its kind.
    if (py::isinstance<py::str>(value) || py::isinstance<py::bytes>(value) || !py::isinstance<py::iterable>(value))
        return std::nullopt;
    std::vector<py::object> items;
    for (const py::handle item : value) items.push_back(py::reinterpret_borrow<py::object>(item));
    // An empty iterable is refused, so callers can count on at least one item.
    if (items.empty()) throw py::value_error(Shown(name, value) + ": " + NoValuesReason(allowed));
    return items;
}

// A design's cell as a design file would hold it: options' words for bools,
// whole floats without their fraction, anything else as it prints.
std::string FieldText(py::handle cell)
{
    if (IsBool(cell)) return py::cast<bool>(cell) ? "TRUE" : "FALSE";
    if (IsFloat(cell)) {
        const double number = py::cast<double>(cell);
        // 2.0 becomes "2" and 0.5 stays "0.5". NaN and infinity fail the first test and print as
        // they are, since turning them into an int would raise.
        if (std::isfinite(number) && number == std::floor(number))
            return py::str(py::int_(py::reinterpret_borrow<py::object>(cell)));
    }
    return py::str(cell);
}

}  // namespace

void RecogniseNumpyScalars()
{
    const py::module_ numpy = py::module_::import("numpy");
    // Kept for the life of the interpreter, as NumPy itself is.
    NumpyBool = py::object(numpy.attr("bool_")).release().ptr();
    NumpyFloating = py::object(numpy.attr("floating")).release().ptr();
}

std::int64_t WholeNumberArgument(const std::string& name, py::handle value, const ValueRange& range)
{
    // WholeInt settles the kind and Checked the range: 2.0 passes as 2, 2.5 raises inside
    // WholeInt, and a string comes back as none.
    const std::optional<py::int_> number = WholeInt(name, value, range);
    if (!number) throw py::type_error(Shown(name, value) + ": " + Refusal(NotWholeNumber, range));
    return Checked(name, value, *number, range);
}

bool SwitchArgument(const std::string& name, py::handle value)
{
    // Bools have to be read first, because WholeInt returns none for them and they would be
    // refused.
    if (IsBool(value)) return py::cast<bool>(value);
    const std::optional<py::int_> number = WholeInt(name, value, SwitchesAllowed);
    if (!number) throw py::type_error(Shown(name, value) + ": " + Refusal(NotASwitch, SwitchesAllowed));
    return Checked(name, value, *number, SwitchesAllowed) == 1;
}

PythonArguments::PythonArguments(const char* function, py::dict arguments, const std::vector<std::string>& known)
    : Arguments(std::move(arguments))
{
    // Just the names are checked here; a value is checked when one of the readers below asks for
    // it.
    for (const auto& [key, value] : Arguments) {
        const std::string name = py::str(key);
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw py::type_error(std::string(function) + "() got an unexpected keyword argument '" + name +
                                 "'; allowed: " + NamesAllowed(known));
    }
}

py::handle PythonArguments::Value(const std::string& name) const
{
    // The handle is borrowed from the dict, which keeps the value alive. A missing name raises
    // KeyError, so optional arguments need Given first.
    return Arguments[name.c_str()];
}

bool PythonArguments::Given(const std::string& name) const
{
    return Arguments.contains(name) && !Value(name).is_none();
}

std::string PythonArguments::Shown(const std::string& name) const
{
    return ::Shown(name, Value(name));
}

std::string PythonArguments::Switched(const std::string& name) const
{
    return name + "=True";
}

std::string PythonArguments::Quoted(std::string_view text) const
{
    std::string quoted(1, '\'');
    quoted += text;
    return quoted += '\'';
}

std::int64_t PythonArguments::Whole(const std::string& name, const ValueRange& range) const
{
    return WholeNumberArgument(name, Value(name), range);
}

std::vector<int> PythonArguments::Wholes(const std::string& name, const ValueRange& range) const
{
    const py::handle value = Value(name);
    const auto items = Items(name, value, range.Allowed);
    if (!items) return {static_cast<int>(WholeNumberArgument(name, value, range))};
    std::vector<int> values;
    // Each item is checked on its own, so a refusal shows that item and not the whole list. The
    // cast to int relies on `range` lying within int.
    for (const py::handle item : *items) values.push_back(static_cast<int>(WholeNumberArgument(name, item, range)));
    return values;
}

bool PythonArguments::Switch(const std::string& name) const
{
    return SwitchArgument(name, Value(name));
}

std::vector<bool> PythonArguments::Switches(const std::string& name) const
{
    const py::handle value = Value(name);
    const auto items = Items(name, value, SwitchesAllowed.Allowed);
    if (!items) return {SwitchArgument(name, value)};
    std::vector<bool> switches;
    for (const py::handle item : *items) switches.push_back(SwitchArgument(name, item));
    return switches;
}

bool PythonArguments::Flag(const std::string& name) const
{
    const py::handle value = Value(name);
    // Stricter than Switch: 1 and 0 are refused here, while NumPy's bools pass.
    if (!IsBool(value)) throw py::type_error(Shown(name) + ": " + Refusal(NotASwitch, {0, 1, 1, "True or False"}));
    return py::cast<bool>(value);
}

std::string PythonArguments::Text(const std::string& name, const std::string& allowed) const
{
    const py::handle value = Value(name);
    // `allowed` just fills the message; whether the text is one of the allowed names is not tested
    // here.
    if (!py::isinstance<py::str>(value)) throw py::type_error(Shown(name) + ": not a name; allowed: " + allowed);
    return value.cast<std::string>();
}

DesignTable PythonArguments::Table(const std::string& name) const
{
    const auto [names, columns] = Value(name).cast<std::pair<std::vector<std::string>, std::vector<py::list>>>();
    DesignTable table;
    table.HeaderPlace = "design ";
    table.Columns = names;
    // The first column's length sets the number of rows, so all columns must be equally long.
    const std::size_t rows = columns.empty() ? 0 : columns.front().size();
    for (std::size_t r = 0; r < rows; ++r) {
        DesignTable::Row row{"design row " + std::to_string(r), {}};
        for (const py::list& column : columns) row.Fields.push_back(FieldText(column[r]));
        table.Rows.push_back(std::move(row));
    }
    return table;
}

std::vector<ValueSpan> RunsArgument(py::handle value, std::uint64_t runCount)
{
    const ValueRange numbers = RunNumberRange(runCount);
    const auto items = Items("runs", value, numbers.Allowed);
    std::vector<ValueSpan> spans;
    // A single value becomes a list of one, so both forms take the same path: 3, 4, 5, 9 give the
    // spans 3 to 5 and 9 to 9.
    for (const py::handle item : items ? *items : std::vector<py::object>{py::reinterpret_borrow<py::object>(value)}) {
        const std::int64_t run = WholeNumberArgument("runs", item, numbers);
        // Runs in a row make one span, so that a range of them costs little.
        if (!spans.empty() && spans.back().Stride == 1 && run == spans.back().Last + 1)
            spans.back().Last = run;
        else
            spans.push_back({run, run, 1});
    }
    try {
        // Built for its checks alone and thrown away; its ValueError is raised again as Python's,
        // showing the whole argument.
        ChosenRuns(runCount, spans);  // refuses runs out of order
    } catch (const ValueError& error) {
        throw py::value_error(Shown("runs", value) + ": " + error.what());
    }
    return spans;
}
