// The module steeplewood._core: the core's parameter table, the reading of
// every argument, a market, and a sweep's rows as NumPy columns. The package
// steeplewood builds its classes, DataFrames and Dask work on top.
#include "AffiliationColours.h"
#include "Arguments.h"
#include "AtomicFile.h"
#include "Columns.h"
#include "MovieFile.h"
#include "Progress.h"
#include "Provenance.h"
#include "PythonMarket.h"
#include "RecordFile.h"
#include "StateFile.h"
#include "Sweep.h"
#include "SweepColumns.h"
#include "ValueList.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdio>

namespace py = pybind11;

namespace {

// The parameters as the core defines them, by column name, in their sweep and column order.
py::dict ParameterDefinitions()
{
    // A Python dict keeps the order of insertion, so going through PARAMETERS follows the order of
    // ParameterTable.
    py::dict parameters;
    for (int p = 0; p < NumParameters; ++p) {
        const ParameterInfo& info = ParameterTable[p];
        py::dict definition;
        definition["words"] = info.Words;
        definition["min"] = info.Min;
        definition["max"] = info.Max;
        definition["step"] = info.Step;
        definition["default"] = info.Default;
        definition["allowed"] = AllowedValues(p);
        // True for the parameters that ChangeSetting can change in an existing market; the others
        // are fixed at set-up.
        definition["bar"] = !info.SetUpOnly;
        parameters[info.Column] = definition;
    }
    return parameters;
}

// The program's colour of each affiliation (no religion, then churches 1 to
// 11) as "#rrggbb", which plotting libraries take as it is.
py::tuple Colours()
{
    py::tuple colours(NumAffiliations);
    for (int k = 0; k < NumAffiliations; ++k) {
        const Rgb& rgb = AffiliationRgb[k];
        // Room for "#", six hexadecimal digits and the closing null, as in "#ff8000", which holds
        // as long as each part is at most 255.
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.Red, rgb.Green, rgb.Blue);
        colours[k] = std::string(text);
    }
    return colours;
}

py::list OptionNames()
{
    py::list names;
    // These are the names by which SettingOf finds an option, in the table's order.
    for (const OptionInfo& option : OptionTable) names.append(option.Option);
    return names;
}

// Affiliations 0 to 11 by [row, column], a copy: the market cannot be changed through it.
py::array_t<std::uint8_t> AffiliationMap(const Grid& landscape)
{
    py::array_t<std::uint8_t> map({GridSide, GridSide});
    std::uint8_t* cells = map.mutable_data();
    // The array is stored row by row, so cell number c lands at [c / GridSide, c % GridSide].
    for (int cell = 0; cell < NumCells; ++cell) cells[cell] = static_cast<std::uint8_t>(AffiliationOf(landscape[cell]));
    return map;
}

py::array_t<std::int64_t> Counts(const CountTable& census)
{
    // Always 64-bit, whatever type the census counts in, so that sums in Python have room. The
    // copy takes the whole census, which must have no more than NumAffiliations entries.
    py::array_t<std::int64_t> counts(NumAffiliations);
    std::copy(census.begin(), census.end(), counts.mutable_data());
    return counts;
}

py::tuple SizeClasses(const MarketState& market)
{
    // One entry more than there are churches, because index 0 stands for no religion: a market
    // with 3 churches gives 4 one-letter strings, and church k is found at index k.
    py::tuple classes(market.NumChurches + 1);
    for (int k = 0; k <= market.NumChurches; ++k) classes[k] = std::string(1, market.SizeClass[k]);
    return classes;
}

// A property getter that reads the market's state, refused while another thread runs it.
template <class Reader>
auto Reading(Reader read)
{
    // `read` is captured by value because the getter lives on in the class long after Reading has
    // returned. The inner lambda can hold references, as it is used only during the call of Read.
    return [read](const PythonMarket& market) {
        return market.Read([&](const MarketState& state, const CensusHistory&) { return read(state); });
    };
}

// The parameter or option of a setting's name: (parameter index or -1, option index or -1).
std::pair<int, int> SettingOf(const std::string& name)
{
    // One of the two indices is always -1, and callers tell a parameter from an option by testing
    // parameter >= 0. An unknown name raises AttributeError, as Python does for a missing
    // attribute.
    for (int p = 0; p < NumParameters; ++p)
        if (name == ParameterTable[p].Column) return {p, -1};
    for (std::size_t o = 0; o < OptionTable.size(); ++o)
        if (name == OptionTable[o].Option) return {-1, static_cast<int>(o)};
    throw py::attribute_error("no setting " + name);
}

py::object Setting(const PythonMarket& market, const std::string& name)
{
    const auto [parameter, option] = SettingOf(name);
    // The return type is spelt out because the two branches make different Python types, an int
    // for a parameter and a bool for an option.
    return market.Read([&](const MarketState& state, const CensusHistory&) -> py::object {
        if (parameter >= 0) return py::int_(state.Parameters()[parameter]);
        return py::bool_(state.Options().*OptionTable[option].Field);
    });
}

void ChangeSetting(PythonMarket& market, const std::string& name, py::handle value)
{
    const auto [parameter, option] = SettingOf(name);
    // Tested before the value is read, so a set-up parameter gets this refusal even when the value
    // itself would be invalid.
    if (parameter >= 0 && ParameterTable[parameter].SetUpOnly)
        throw py::attribute_error(SetUpOnlyReason(parameter) + "; a new Market can have " + name + "=" +
                                  py::repr(value).cast<std::string>());
    if (parameter >= 0) {
        // The value is checked in full before SetBar is called, so a refused one leaves the market
        // as it was.
        market.SetBar(parameter, static_cast<int>(WholeNumberArgument(name, value, ParameterRange(parameter))));
        return;
    }
    const bool on = SwitchArgument(name, value);
    // SetOptions takes the whole set of options, so the current ones are read, one field is
    // replaced and the set is written back; starting from a fresh RuleOptions would reset the
    // others.
    RuleOptions options = market.Read([](const MarketState& state, const CensusHistory&) { return state.Options(); });
    options.*OptionTable[option].Field = on;
    market.SetOptions(options);
}

// Calls `observe` (run index, a copy of the market), every `every` cycles
// (see RowObserver), on whichever thread runs the market; none for None.
// `observe` must outlive the observer.
std::optional<RowObserver> ObserverOf(py::handle observe, std::int64_t every)
{
    if (observe.is_none()) return std::nullopt;
    // `observe` is captured as a bare handle, which counts no reference, so the observer can be
    // copied or destroyed without the GIL.
    return RowObserver{every, [observe](const RunSettings& run, const MarketState& market) {
                           py::gil_scoped_acquire gil;
                           // The GIL is taken first because making the Python objects and calling
                           // `observe` both need it, and the thread running the market may not
                           // hold it. The copy is passed as a unique_ptr, so Python owns it and
                           // may keep it after the run has gone on.
                           observe(run.Index, std::make_unique<PythonMarket>(market));
                       }};
}

const RowObserver* Pointer(const std::optional<RowObserver>& observer)
{
    // The pointer leads into the optional itself, so the caller has to keep that optional in a
    // variable until the work is done. Null means no observer.
    return observer ? &*observer : nullptr;
}

void Run(PythonMarket& market, py::handle cycles, py::handle untilStable, py::handle tolerance, py::handle observe,
         std::int64_t observeEvery, py::handle progress)
{
    const std::int64_t cycle = market.Read([](const MarketState& state, const CensusHistory&) { return state.Cycle; });
    // The three values are gathered as keyword arguments so that the core's reader applies its own
    // rules between them; one left as None counts as not given.
    const py::dict arguments(py::arg("cycles") = cycles, py::arg("until_stable") = untilStable,
                             py::arg("tolerance") = tolerance);
    // The whole request is read before the market is run, so a refused argument leaves it at its
    // present cycle.
    const RunRequest request = ReadRunRequest(PythonArguments("run", arguments, RunArgumentNames()), cycle);
    const std::optional<RowObserver> observer = ObserverOf(observe, observeEvery);
    market.Run(request.Cycles, request.UntilStable, request.Tolerance, Pointer(observer), progress);
}

py::list HistoryColumns(const PythonMarket& market, bool measures, py::handle viableAbove)
{
    // Wrapped as the keyword arguments of history(), so that a refusal names viable_above and None
    // counts as not given.
    const PythonArguments arguments("history", py::dict(py::arg("viable_above") = viableAbove), {"viable_above"});
    const std::int32_t threshold = ReadViableAbove(arguments, measures, {"measures"});
    return market.Read([&](const MarketState&, const CensusHistory& history) {
        // The layout and the rows must be made for the same `measures`: the builder puts values
        // into columns by position, and a row with more values than the layout has columns would
        // run past the last one.
        ColumnBuilder columns(history.Layout(measures));
        history.ForEachRow([&](const RunSettings& run, const CycleRow& row) { columns.Add(run, row); }, measures,
                           threshold);
        return columns.Take();
    });
}

std::vector<std::string> ColumnNames(const RowLayout& layout)
{
    std::vector<std::string> names;
    // ColumnBuilder takes its columns from CsvColumns too, so for one layout these names match
    // those of the arrays in number and order, and can be had without making any rows.
    for (const CsvColumn& column : CsvColumns(layout)) names.push_back(column.Name);
    return names;
}

// A property getter for a text about the market's history, None for an empty text.
auto HistoryText(std::string (CensusHistory::*text)() const)
{
    // The member function is passed as a pointer, so one getter serves several texts; it is
    // captured by value because the getter outlives this call.
    return [text](const PythonMarket& market) {
        return market.Read([&](const MarketState&, const CensusHistory& history) {
            std::string said = (history.*text)();
            // pybind11 turns an empty optional into None, so Python code can test for None and
            // never meets an empty string.
            return said.empty() ? std::optional<std::string>() : std::optional(std::move(said));
        });
    };
}

}  // namespace

PYBIND11_MODULE(_core, module)
{
    module.doc() = "The religious market model's core; use the package steeplewood.";
    // Has to come before anything reads an argument, since the readers compare values with the
    // NumPy types that this call looks up.
    RecogniseNumpyScalars();
    // Each exception gets a built-in one as its base, so a caller who catches ValueError or
    // OSError also catches these without knowing the module's own types.
    py::register_exception<SweepTooLarge>(module, "SweepTooLarge", PyExc_ValueError);
    py::register_exception<StateFileError>(module, "StateFileError", PyExc_ValueError);
    py::register_exception<FileError>(module, "FileError", PyExc_OSError);
    py::register_exception<MovieError>(module, "MovieError", PyExc_ValueError);

    module.attr("__version__") = PackageVersion();
    module.attr("PARAMETERS") = ParameterDefinitions();
    module.attr("OPTIONS") = OptionNames();
    module.attr("COLOURS") = Colours();
    // A plan made without arguments holds the core's defaults, so Python takes them from here and
    // needs no second list of its own.
    const SweepPlan plan;
    module.attr("SWEEP_DEFAULTS") = py::dict(py::arg("cycles") = plan.Cycles, py::arg("replicates") = plan.Replicates,
                                             py::arg("every") = plan.Every, py::arg("summary") = plan.Summary);

    module.def(
        "read_sweep",
        [](const py::dict& arguments) {
            // The checked plan goes back to Python as a request, which the functions below take as
            // a dict and turn into a plan again with PlanOf.
            std::vector<std::string> known = SweepArgumentNames();
            known.emplace_back("client");  // where the sweep runs, which the package decides
            return RequestOf(ReadSweepPlan(PythonArguments("sweep", arguments, known)));
        },
        py::arg("arguments"), "sweep()'s keyword arguments, checked, as a request; a design as (names, columns).");
    module.def(
        "column_names", [](const py::dict& request) { return ColumnNames(LayoutOf(Sweep(PlanOf(request)))); },
        py::arg("request"), "The names of the columns of a sweep's rows.");
    module.def(
        "read_jobs",
        [](py::handle jobs) { return ReadJobs(PythonArguments("sweep", py::dict(py::arg("jobs") = jobs), {"jobs"})); },
        py::arg("jobs"), "The number of worker threads; None for every core.");
    module.def(
        "count_runs",
        [](const py::dict& request) {
            // The text is made only when points were left out; otherwise the second item is an
            // empty string and not None.
            const Sweep sweep(PlanOf(request));
            const std::uint64_t skipped = sweep.SkippedPoints();
            return py::make_tuple(sweep.RunCount(), skipped > 0 ? SkippedPointsText(skipped) : "");
        },
        py::arg("request"),
        "The runs of a sweep, and what it says of the points left out because they have no church "
        "(empty when none).");
    module.def(
        "read_runs",
        [](py::handle runs, const py::dict& request) {
            const Sweep sweep(PlanOf(request));
            // The run numbers are checked against this sweep's own count, so the same `runs` may
            // pass for one request and be refused for another.
            const std::vector<ValueSpan> chosen = RunsArgument(runs, sweep.RunCount());
            // The number of spans is not the number of runs: 3, 4, 5, 9 make two spans but four
            // runs, so the count is taken from ChosenRuns.
            return py::make_tuple(RunsRequest(chosen), ChosenRuns(sweep.RunCount(), chosen).Count());
        },
        py::arg("runs"), py::arg("request"),
        "sweep(runs=...) checked against the request's runs, as a list for sweep_columns, and the number chosen.");
    module.def(
        "sweep_columns",
        [](const py::dict& request, const py::list& runs, std::uint64_t shardIndex, std::uint64_t shardCount,
           unsigned jobs, py::handle observe, std::int64_t observeEvery, py::handle progress) {
            // Shards are counted from 1 and positions from 0: shard 2 of 4 takes positions 1, 5, 9
            // and so on. A count of 0 is refused here before it can serve as a divisor, and
            // pybind11 raises invalid_argument as Python's ValueError.
            if (shardCount < 1 || shardIndex < 1 || shardIndex > shardCount)
                throw std::invalid_argument("shard must be K/N with 1 <= K <= N");
            // Kept in a local variable because SweepColumns gets only a pointer to it, which must
            // stay valid until the sweep returns.
            const std::optional<RowObserver> observer = ObserverOf(observe, observeEvery);
            return SweepColumns(PlanOf(request), ChosenOf(runs), {shardIndex, shardCount}, jobs, Pointer(observer),
                                progress);
        },
        py::arg("request"), py::arg("runs") = py::list(), py::arg("shard_index") = 1, py::arg("shard_count") = 1,
        py::arg("jobs") = 1, py::arg("observe") = py::none(), py::arg("observe_every") = 1,
        py::arg("progress") = py::none(),
        "(name, array) of each column of the runs chosen (read_runs; all for an empty list) at positions whose index "
        "mod shard_count is shard_index - 1. observe(run, market copy) is called at the recorded rows every "
        "observe_every cycles (at the summary row); progress.start(runs, cycles) with the totals, then "
        "progress.update(runs, cycles) with what is done.");
    module.def(
        "progress_total",
        [](std::uint64_t runs, std::int64_t cycles) {
            const ProgressCounts total = ProgressTotal(runs, cycles);
            return py::make_tuple(total.Runs, total.Cycles);
        },
        py::arg("runs"), py::arg("cycles"), "(runs, cycles) of that many runs of that many cycles each.");

    py::enum_<ProgressStyle>(module, "ProgressStyle")
        .value("REDRAWN", ProgressStyle::Redrawn)
        .value("REPLACED", ProgressStyle::Replaced)
        .value("LOGGED", ProgressStyle::Logged);
    py::class_<ProgressReport>(module, "ProgressReport")
        .def(py::init([](std::uint64_t runs, std::uint64_t cycles, ProgressStyle style) {
                 // The time is passed in as an argument here and in the two methods below, always
                 // from the report's own Clock, so that the differences between them make sense;
                 // Python supplies only the counts.
                 return ProgressReport({runs, cycles}, style, ProgressReport::Clock::now());
             }),
             py::arg("runs"), py::arg("cycles"), py::arg("style"))
        .def(
            "update",
            [](ProgressReport& report, std::uint64_t runs, std::uint64_t cycles) {
                return report.Update({runs, cycles}, ProgressReport::Clock::now());
            },
            py::arg("runs"), py::arg("cycles"), "The text to write now, or None.")
        .def(
            "finish",
            [](const ProgressReport& report, std::uint64_t runs, std::uint64_t cycles) {
                return report.Finish({runs, cycles}, ProgressReport::Clock::now());
            },
            py::arg("runs"), py::arg("cycles"), "The last text.");

    py::class_<SweepRecordFile>(module, "RecordFile")
        .def(py::init([](const std::string& path, const py::dict& request, std::uint64_t runs,
                         std::vector<std::string> call) {
                 // The record is opened for a plan rebuilt from the request, the same way as
                 // sweep_columns gets its plan, so both should be given the same request.
                 return std::make_unique<SweepRecordFile>(path, PlanOf(request), runs, std::move(call));
             }),
             py::arg("path"), py::arg("request"), py::arg("runs"), py::arg("call"),
             "Opens the record file of `runs` runs of a sweep's request, made by call (the function, then its "
             "arguments).")
        .def("commit", &SweepRecordFile::Commit, "Writes the record, ending now, and puts the file in place.")
        .def("close", &SweepRecordFile::Close, "Leaves no file behind unless committed.");

    py::class_<PythonMarket>(module, "Market")
        .def(py::init([](const py::dict& arguments) {
                 // The arguments come as one dict so that the core's reader can check names and
                 // values together. All settings are read before the market is made, so a refused
                 // argument creates none.
                 const MarketSettings settings =
                     ReadMarketSettings(PythonArguments("Market", arguments, MarketArgumentNames()));
                 return std::make_unique<PythonMarket>(settings.Values, settings.Options, settings.Seed,
                                                       settings.Generator);
             }),
             py::arg("arguments"))
        .def_static(
            "load", [](const std::string& path) { return std::make_unique<PythonMarket>(path); }, py::arg("path"))
        .def("save", &PythonMarket::Save, py::arg("path"))
        .def(
            "movie",
            [](const PythonMarket& market, const std::string& path, py::handle every) {
                // Strides start at 1, so 0 and negative numbers are refused before Movie is
                // called; the range is built once and kept for later calls.
                static const ValueRange Stride = AtLeast(1);
                market.Movie(path, WholeNumberArgument("every", every, Stride));
            },
            py::arg("path"), py::arg("every"))
        .def("run", &Run, py::arg("cycles"), py::arg("until_stable"), py::arg("tolerance") = py::none(),
             py::arg("observe") = py::none(), py::arg("observe_every") = 1, py::arg("progress") = py::none())
        .def("reset", &PythonMarket::Reset)
        .def("copy",
             [](const PythonMarket& market) {
                 // The copy is made from the state alone: the history that Read also offers is not
                 // passed on, so the copy does not receive the rows recorded so far.
                 return market.Read([](const MarketState& state, const CensusHistory&) {
                     return std::make_unique<PythonMarket>(state);
                 });
             })
        .def("get", &Setting, py::arg("name"))
        .def("set", &ChangeSetting, py::arg("name"), py::arg("value"))
        .def("history_columns", &HistoryColumns, py::arg("measures") = false, py::arg("viable_above") = py::none())
        .def("history_column_names",
             [](const PythonMarket& market) {
                 return market.Read([](const MarketState&, const CensusHistory& history) {
                     // Names the columns with the measures included, whereas history_columns
                     // leaves them out by default, so the two match only when it is called with
                     // measures=True.
                     return ColumnNames(history.Layout(true));
                 });
             })
        .def_property_readonly("not_repeatable", HistoryText(&CensusHistory::NotRepeatableReason))
        .def_property_readonly("batch_command", HistoryText(&CensusHistory::RepeatCommand))
        .def_property_readonly("seed", Reading([](const MarketState& state) { return state.PlacementSeed; }))
        .def_property_readonly("generator", Reading([](const MarketState& state) {
                                   // Turned into a string of its own, so the result does not
                                   // depend on the market once Read has returned.
                                   return std::string(GeneratorName(state.Random.Kind()));
                               }))
        .def_property_readonly("cycle", Reading([](const MarketState& state) { return state.Cycle; }))
        .def_property_readonly("census", Reading([](const MarketState& state) { return Counts(state.Census); }))
        .def_property_readonly("landscape",
                               Reading([](const MarketState& state) { return AffiliationMap(state.Landscape); }))
        .def_property_readonly("size_classes", Reading(SizeClasses));
}
