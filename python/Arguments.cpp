// Reading Python's values with the core's reader and its messages.
#include "Arguments.h"

#include "Design.h"
#include "Jobs.h"
#include "RandomSource.h"
#include "Sweep.h"
#include "ValueList.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>

namespace py = pybind11;

namespace {

// NumPy's bool and floating types, which are not Python's bool and float.
PyObject* NumpyBool = nullptr;
PyObject* NumpyFloating = nullptr;

bool IsBool(py::handle value)
{
    return PyBool_Check(value.ptr()) || PyObject_IsInstance(value.ptr(), NumpyBool) == 1;
}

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
    if (IsBool(value)) return std::nullopt;
    if (PyIndex_Check(value.ptr())) {
        PyObject* number = PyNumber_Index(value.ptr());
        if (!number) throw py::error_already_set();
        return py::reinterpret_steal<py::int_>(number);
    }
    if (!IsFloat(value)) return std::nullopt;
    const double number = py::cast<double>(value);
    if (!std::isfinite(number) || number != std::floor(number))
        throw py::value_error(Shown(name, value) + ": " + Refusal(NotWholeNumber, range));
    return py::int_(py::reinterpret_borrow<py::object>(value));
}

std::int64_t Checked(const std::string& name, py::handle value, const py::int_& number, const ValueRange& range)
{
    int overflow = 0;
    const long long whole = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
    const std::string reason = overflow != 0 ? NotAllowedText(std::string(py::str(py::handle(number))), range)
                                             : NotAllowedReason(range, whole);
    if (!reason.empty()) throw py::value_error(Shown(name, value) + ": " + reason);
    return whole;
}

constexpr const char* SwitchesAllowed = "True or False (or 1 or 0)";

// `value`'s items when it is an iterable other than a string; otherwise none.
// Held, not borrowed: iterating makes some items anew (a NumPy array's
// scalars), which the iterator would otherwise free at its next step.
std::optional<std::vector<py::object>> Items(const std::string& name, py::handle value, const std::string& allowed)
{
    if (py::isinstance<py::str>(value) || py::isinstance<py::bytes>(value) || !py::isinstance<py::iterable>(value))
        return std::nullopt;
    std::vector<py::object> items;
    for (const py::handle item : value) items.push_back(py::reinterpret_borrow<py::object>(item));
    if (items.empty()) throw py::value_error(Shown(name, value) + ": no values; allowed: one or more of " + allowed);
    return items;
}

// The keyword arguments in `known`, refusing any other.
void RefuseUnknown(const char* function, const py::dict& arguments, const std::vector<std::string>& known)
{
    for (const auto& [key, value] : arguments) {
        const std::string name = py::str(key);
        if (std::find(known.begin(), known.end(), name) != known.end()) continue;
        std::string allowed;
        for (const std::string& each : known) allowed += (allowed.empty() ? "" : ", ") + each;
        throw py::type_error(std::string(function) + "() got an unexpected keyword argument '" + name +
                             "'; allowed: " + allowed);
    }
}

std::vector<std::string> SettingNames()
{
    std::vector<std::string> names;
    for (const ParameterInfo& info : ParameterTable) names.push_back(info.Column);
    for (const OptionInfo& option : OptionTable) names.push_back(option.Option);
    return names;
}

py::handle Given(const py::dict& arguments, const char* name)
{
    return arguments.contains(name) ? py::handle(arguments[name]) : py::handle();
}

// A design's cell as a design file would hold it: options' words for bools,
// whole floats without their fraction, anything else as it prints.
std::string FieldText(py::handle cell)
{
    if (IsBool(cell)) return py::cast<bool>(cell) ? "TRUE" : "FALSE";
    if (IsFloat(cell)) {
        const double number = py::cast<double>(cell);
        if (std::isfinite(number) && number == std::floor(number))
            return py::str(py::int_(py::reinterpret_borrow<py::object>(cell)));
    }
    return py::str(cell);
}

// The design of sweep(design=...): (column names, a list of cells per column).
DesignTable DesignTableOf(py::handle design)
{
    const auto [names, columns] = design.cast<std::pair<std::vector<std::string>, std::vector<py::list>>>();
    DesignTable table;
    table.HeaderPlace = "design ";
    table.Columns = names;
    const std::size_t rows = columns.empty() ? 0 : columns.front().size();
    if (rows == 0) throw py::value_error("design has no points; allowed: one row per point");
    for (std::size_t r = 0; r < rows; ++r) {
        DesignTable::Row row{"design row " + std::to_string(r), {}};
        for (const py::list& column : columns) row.Fields.push_back(FieldText(column[r]));
        table.Rows.push_back(std::move(row));
    }
    return table;
}

// The design's points, the keywords giving the columns it does not name, one value each.
void ReadDesign(const py::dict& arguments, SweepPlan& plan)
{
    ParameterValues values{};
    for (int p = 0; p < NumParameters; ++p) {
        const char* name = ParameterTable[p].Column;
        if (plan.Values[p].size() > 1)
            throw py::value_error(Shown(name, arguments[name]) +
                                  " with a design: the design gives the points; allowed: one value");
        values[p] = plan.Values[p].front();
    }
    RuleOptions options;
    for (std::size_t o = 0; o < OptionTable.size(); ++o) {
        const char* name = OptionTable[o].Option;
        if (plan.OptionValues[o].size() > 1)
            throw py::value_error(Shown(name, arguments[name]) +
                                  " with a design: the design gives the points; allowed: one value");
        options.*OptionTable[o].Field = plan.OptionValues[o].front();
    }
    Design design;
    try {
        design = ReadDesign(DesignTableOf(arguments["design"]), values, options);
    } catch (const DesignError& error) {
        throw py::value_error(error.what());
    }
    // The keywords may not set what a column sets; a seed column wins over the seed, as in the batch program.
    const auto notBoth = [&](const char* name, bool setByDesign) {
        if (setByDesign && arguments.contains(name))
            throw py::value_error(Shown(name, arguments[name]) + " and a design column " + name +
                                  ": the design sets it; allowed: one of them");
    };
    for (int p = 0; p < NumParameters; ++p) notBoth(ParameterTable[p].Column, design.SetsParameter[p]);
    for (std::size_t o = 0; o < OptionTable.size(); ++o) notBoth(OptionTable[o].Option, design.SetsOption[o]);
    plan.Design = std::move(design.Points);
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
    const std::optional<py::int_> number = WholeInt(name, value, range);
    if (!number) throw py::type_error(Shown(name, value) + ": " + Refusal(NotWholeNumber, range));
    return Checked(name, value, *number, range);
}

bool SwitchArgument(const std::string& name, py::handle value)
{
    const ValueRange range{0, 1, 1, SwitchesAllowed};
    if (IsBool(value)) return py::cast<bool>(value);
    const std::optional<py::int_> number = WholeInt(name, value, range);
    if (!number) throw py::type_error(Shown(name, value) + ": not a switch; allowed: " + range.Allowed);
    return Checked(name, value, *number, range) == 1;
}

std::vector<int> ValuesArgument(const std::string& name, py::handle value, const ValueRange& range)
{
    const auto items = Items(name, value, range.Allowed);
    if (!items) return {static_cast<int>(WholeNumberArgument(name, value, range))};
    std::vector<int> values;
    for (const py::handle item : *items) values.push_back(static_cast<int>(WholeNumberArgument(name, item, range)));
    return values;
}

std::vector<bool> SwitchesArgument(const std::string& name, py::handle value)
{
    const auto items = Items(name, value, SwitchesAllowed);
    if (!items) return {SwitchArgument(name, value)};
    std::vector<bool> switches;
    for (const py::handle item : *items) switches.push_back(SwitchArgument(name, item));
    return switches;
}

std::uint32_t SeedArgument(py::handle value)
{
    if (!value || value.is_none()) return ClockSeed(SystemTimeOfDayUtc());
    ValueRange range = SeedRange();
    range.Allowed += ", or None for the clock";
    return static_cast<std::uint32_t>(WholeNumberArgument("seed", value, range));
}

GeneratorKind GeneratorArgument(py::handle value)
{
    if (!value || value.is_none()) return GeneratorKind::Lcg32;
    const std::string allowed = "allowed: 'lcg32' (the default) or 'pcg32'";
    if (!py::isinstance<py::str>(value)) throw py::type_error(Shown("generator", value) + ": not a name; " + allowed);
    const std::optional<GeneratorKind> kind = GeneratorNamed(value.cast<std::string>());
    if (!kind) throw py::value_error(Shown("generator", value) + ": unknown generator; " + allowed);
    return *kind;
}

std::int64_t ToleranceArgument(py::handle value, std::int64_t untilStable)
{
    if (!value || value.is_none()) return 0;
    const std::int64_t tolerance = WholeNumberArgument("tolerance", value, ToleranceRange());
    if (untilStable == 0)
        throw py::value_error(Shown("tolerance", value) +
                              ": it loosens until_stable, which is not given; allowed: tolerance with until_stable");
    return tolerance;
}

std::int32_t ViableAboveArgument(py::handle value, bool measures, const std::string& measuresAllowed)
{
    if (!value || value.is_none()) return DefaultViableAbove;
    const auto viableAbove = static_cast<std::int32_t>(WholeNumberArgument("viable_above", value, ViableAboveRange()));
    if (!measures)
        throw py::value_error(Shown("viable_above", value) +
                              ": it sets a measure, and no row has the measures; allowed: viable_above with " +
                              measuresAllowed);
    return viableAbove;
}

MarketSettings ReadMarketSettings(const py::dict& arguments)
{
    std::vector<std::string> known = SettingNames();
    known.push_back("seed");
    known.push_back("generator");
    RefuseUnknown("Market", arguments, known);
    MarketSettings settings;
    for (int p = 0; p < NumParameters; ++p)
        if (const py::handle value = Given(arguments, ParameterTable[p].Column))
            settings.Values[p] =
                static_cast<int>(WholeNumberArgument(ParameterTable[p].Column, value, ParameterRange(p)));
    for (const OptionInfo& option : OptionTable)
        if (const py::handle value = Given(arguments, option.Option))
            settings.Options.*option.Field = SwitchArgument(option.Option, value);
    settings.Seed = SeedArgument(Given(arguments, "seed"));
    settings.Generator = GeneratorArgument(Given(arguments, "generator"));
    return settings;
}

SweepPlan ReadSweepArguments(const py::dict& arguments)
{
    std::vector<std::string> known = SettingNames();
    // jobs and client say where the sweep runs, which the package decides.
    for (const char* name : {"design", "replicates", "cycles", "until_stable", "tolerance", "seed", "generator",
                             "every", "summary", "measures", "viable_above", "jobs", "client"})
        known.emplace_back(name);
    RefuseUnknown("sweep", arguments, known);
    SweepPlan plan;
    for (int p = 0; p < NumParameters; ++p) {
        const py::handle value = Given(arguments, ParameterTable[p].Column);
        plan.Values[p] = value ? ValuesArgument(ParameterTable[p].Column, value, ParameterRange(p))
                               : std::vector<int>{ParameterTable[p].Default};
    }
    for (std::size_t o = 0; o < OptionTable.size(); ++o)
        if (const py::handle value = Given(arguments, OptionTable[o].Option))
            plan.OptionValues[o] = SwitchesArgument(OptionTable[o].Option, value);
    const auto whole = [&](const char* name, std::int64_t unset, const ValueRange& range) {
        const py::handle value = Given(arguments, name);
        return value ? WholeNumberArgument(name, value, range) : unset;
    };
    plan.Cycles = whole("cycles", plan.Cycles, CycleRange());
    plan.Replicates = whole("replicates", plan.Replicates, AtLeast(1));
    plan.Every = whole("every", plan.Every, AtLeast(1));
    if (const py::handle untilStable = Given(arguments, "until_stable"); untilStable && !untilStable.is_none())
        plan.UntilStable = WholeNumberArgument("until_stable", untilStable, AtLeast(1));
    plan.Tolerance = static_cast<std::int32_t>(ToleranceArgument(Given(arguments, "tolerance"), plan.UntilStable));
    plan.Seed = SeedArgument(Given(arguments, "seed"));
    const py::handle generator = Given(arguments, "generator");
    plan.Generator = GeneratorArgument(generator);
    plan.GeneratorAskedFor = generator && !generator.is_none();
    const auto flag = [&](const char* name, bool unset) {
        const py::handle value = Given(arguments, name);
        if (!value) return unset;
        if (!IsBool(value)) throw py::type_error(Shown(name, value) + ": not a switch; allowed: True or False");
        return py::cast<bool>(value);
    };
    plan.Summary = flag("summary", plan.Summary);
    plan.Measures = flag("measures", plan.Measures);
    plan.ViableAbove = ViableAboveArgument(Given(arguments, "viable_above"), plan.Summary || plan.Measures,
                                           "summary=True or measures=True");
    if (const py::handle design = Given(arguments, "design"); design && !design.is_none()) ReadDesign(arguments, plan);
    return plan;
}

std::vector<ValueSpan> RunsArgument(py::handle value, std::uint64_t runCount)
{
    const ValueRange numbers = RunNumberRange(runCount);
    const auto items = Items("runs", value, numbers.Allowed);
    std::vector<ValueSpan> spans;
    for (const py::handle item : items ? *items : std::vector<py::object>{py::reinterpret_borrow<py::object>(value)}) {
        const std::int64_t run = WholeNumberArgument("runs", item, numbers);
        // Runs in a row make one span, so that a range of them costs little.
        if (!spans.empty() && spans.back().Stride == 1 && run == spans.back().Last + 1)
            spans.back().Last = run;
        else
            spans.push_back({run, run, 1});
    }
    try {
        ChosenRuns(runCount, spans);  // refuses runs out of order
    } catch (const ValueError& error) {
        throw py::value_error(Shown("runs", value) + ": " + error.what());
    }
    return spans;
}

unsigned JobsArgument(py::handle value)
{
    if (value.is_none()) return DefaultJobs();
    return static_cast<unsigned>(WholeNumberArgument("jobs", value, JobsRange()));
}
