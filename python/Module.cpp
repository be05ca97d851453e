// The module _steeplewood: the core's parameter definition, a market, the CSV
// header and a sweep's rows. The package steeplewood checks the arguments a
// person gives and builds its DataFrames on top.
#include "AtomicFile.h"
#include "CommandLine.h"
#include "CsvFormat.h"
#include "PythonMarket.h"
#include "Settings.h"
#include "StateFile.h"
#include "Sweep.h"
#include "SweepRows.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

namespace py = pybind11;

namespace {

// The parameters as the core defines them, by column name, in their sweep and column order.
py::dict ParameterDefinitions()
{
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
        // The church counts, the ratio and the share religious shape the
        // landscape; the bars after them can change between cycles.
        definition["bar"] = p >= LargeAttract;
        parameters[info.Column] = definition;
    }
    return parameters;
}

py::list OptionNames()
{
    py::list names;
    for (const OptionInfo& option : OptionTable) names.append(option.Option);
    return names;
}

// Affiliations 0 to 11 by [row, column], a copy: the market cannot be changed through it.
py::array_t<std::uint8_t> AffiliationMap(const Grid& landscape)
{
    py::array_t<std::uint8_t> map({GridSide, GridSide});
    std::uint8_t* cells = map.mutable_data();
    for (int cell = 0; cell < NumCells; ++cell) cells[cell] = static_cast<std::uint8_t>(AffiliationOf(landscape[cell]));
    return map;
}

py::array_t<std::int64_t> Counts(const CountTable& census)
{
    py::array_t<std::int64_t> counts(NumAffiliations);
    std::copy(census.begin(), census.end(), counts.mutable_data());
    return counts;
}

py::tuple SizeClasses(const MarketState& market)
{
    py::tuple classes(market.NumChurches + 1);
    for (int k = 0; k <= market.NumChurches; ++k) classes[k] = std::string(1, market.SizeClass[k]);
    return classes;
}

// A property getter that reads the market's state, refused while another thread runs it.
template <class Reader>
auto Reading(Reader read)
{
    return [read](const PythonMarket& market) {
        return market.Read([&](const MarketState& state, const CensusHistory&) { return read(state); });
    };
}

// A property getter for a text about the market's history, None for an empty text.
auto HistoryText(std::string (CensusHistory::*text)() const)
{
    return [text](const PythonMarket& market) {
        return market.Read([&](const MarketState&, const CensusHistory& history) {
            std::string said = (history.*text)();
            return said.empty() ? std::optional<std::string>() : std::optional(std::move(said));
        });
    };
}

}  // namespace

PYBIND11_MODULE(_steeplewood, module)
{
    module.doc() = "The religious market model's core; use the package steeplewood.";
    py::register_exception<SweepTooLarge>(module, "SweepTooLarge", PyExc_ValueError);
    py::register_exception<StateFileError>(module, "StateFileError", PyExc_ValueError);
    py::register_exception<FileError>(module, "FileError", PyExc_OSError);

    module.attr("PARAMETERS") = ParameterDefinitions();
    module.attr("OPTIONS") = OptionNames();
    module.attr("MAX_JOBS") = MaxJobs;
    const SweepPlan plan;
    module.attr("SWEEP_DEFAULTS") = py::dict(py::arg("cycles") = plan.Cycles, py::arg("replicates") = plan.Replicates,
                                             py::arg("every") = plan.Every, py::arg("summary") = plan.Summary);
    module.def(
        "count_runs",
        [](const py::dict& request) {
            const Sweep sweep(PlanOf(request));
            return py::make_tuple(sweep.RunCount(), sweep.SkippedPoints());
        },
        py::arg("request"), "The runs of a sweep, and the points left out because they have no church.");
    module.def("csv_header", &CsvHeader, py::arg("summary"), "The batch program's CSV header line.");
    module.def(
        "clock_seed", [] { return ClockSeed(SystemTimeOfDayUtc()); },
        "The seed the clock gives now, as the batch program takes it.");

    module.def(
        "sweep_rows",
        [](const py::dict& request, std::uint64_t shardIndex, std::uint64_t shardCount, unsigned jobs) {
            if (shardCount < 1 || shardIndex < 1 || shardIndex > shardCount)
                throw std::invalid_argument("shard must be K/N with 1 <= K <= N");
            return py::bytes(SweepRows(PlanOf(request), {shardIndex, shardCount}, jobs));
        },
        py::arg("request"), py::arg("shard_index") = 1, py::arg("shard_count") = 1, py::arg("jobs") = 1,
        "CSV rows, header excluded, of the runs whose index mod shard_count is shard_index - 1.");

    py::class_<PythonMarket>(module, "Market")
        .def(py::init([](const ParameterValues& values, const std::vector<bool>& options,
                         std::optional<std::uint32_t> seed) {
                 return std::make_unique<PythonMarket>(values, OptionsOf(options), seed);
             }),
             py::arg("values"), py::arg("options"), py::arg("seed"))
        .def(py::init<const std::string&>(), py::arg("state_path"))
        .def("_run", &PythonMarket::Run, py::arg("cycles"), py::arg("until_stable") = 0)
        .def("_save", &PythonMarket::Save, py::arg("path"))
        .def("reset", &PythonMarket::Reset, "The starting landscape again; the history starts anew.")
        .def("_set_bar", &PythonMarket::SetBar, py::arg("parameter"), py::arg("value"))
        .def("_set_options",
             [](PythonMarket& market, const std::vector<bool>& options) { market.SetOptions(OptionsOf(options)); })
        .def_property_readonly("_values", Reading([](const MarketState& state) { return state.Parameters(); }))
        .def_property_readonly("_options",
                               Reading([](const MarketState& state) { return SwitchesOf(state.Options()); }))
        .def_property_readonly("_history_rows",
                               [](const PythonMarket& market) {
                                   return market.Read([](const MarketState&, const CensusHistory& history) {
                                       return py::bytes(history.Rows());
                                   });
                               })
        .def_property_readonly("not_repeatable", HistoryText(&CensusHistory::NotRepeatableReason),
                               "None when batch_command repeats history() row for row; otherwise why it cannot.")
        .def_property_readonly("batch_command", HistoryText(&CensusHistory::RepeatCommand),
                               "The steeplewood-batch command line that repeats history(), or None.")
        .def_property_readonly("seed", Reading([](const MarketState& state) { return state.PlacementSeed; }),
                               "The seed the landscape was drawn from.")
        .def_property_readonly("cycle", Reading([](const MarketState& state) { return state.Cycle; }),
                               "Cycles run since the set-up or the last reset.")
        .def_property_readonly("census", Reading([](const MarketState& state) { return Counts(state.Census); }),
                               "Members of no religion and of churches 1 to 11.")
        .def_property_readonly("landscape",
                               Reading([](const MarketState& state) { return AffiliationMap(state.Landscape); }),
                               "Affiliations 0 to 11 by [row, column]: a copy.")
        .def_property_readonly("size_classes", Reading(SizeClasses),
                               "Size class of no religion and of each church in use: 'n', 'l', 'm', 'k' or 's'.");
}
