// Running a sweep's runs with the sweep library, into NumPy columns.
#include "SweepColumns.h"

#include "Columns.h"
#include "Interruption.h"
#include "ProgressCalls.h"
#include "Sweep.h"
#include "SweepRunner.h"
#include "ValueList.h"

#include <pybind11/stl.h>

#include <optional>
#include <stdexcept>
#include <tuple>

namespace py = pybind11;

namespace {

using PointRequest = std::tuple<ParameterValues, std::vector<bool>, std::optional<std::uint32_t>>;

// Position decides which option a switch sets: switches[0] goes to the Field of OptionTable[0],
// and so on. The length is checked first because the loop indexes `switches` by the table's size.
RuleOptions OptionsOf(const std::vector<bool>& switches)
{
    if (switches.size() != OptionTable.size()) throw std::invalid_argument("a setting for every option is needed");
    RuleOptions options;
    for (std::size_t o = 0; o < OptionTable.size(); ++o) options.*OptionTable[o].Field = switches[o];
    return options;
}

// The inverse of OptionsOf: it walks the same table in the same order, so a list made here gives
// back the same options there.
std::vector<bool> SwitchesOf(const RuleOptions& options)
{
    std::vector<bool> switches;
    for (const OptionInfo& option : OptionTable) switches.push_back(options.*option.Field);
    return switches;
}

// The rows into columns, and now and then the progress to the display and a
// look for Ctrl-C.
class ColumnsOutput : public SweepOutput {
public:
    // Keeps references only, so the builder, the counters and the progress calls must outlive this
    // object. SweepColumns declares them before it for that reason.
    ColumnsOutput(ColumnBuilder& columns, const ProgressCounters& counters, ProgressCalls& progress)
        : Columns(columns), Counters(counters), Progress(progress)
    {
    }

    // Takes both kinds of row from a block, then does the same checks as an idle wait, so progress
    // and Ctrl-C are also seen to while rows keep coming.
    void Rows(const RunSettings& run, const RowsBlock& rows) override
    {
        for (const CycleRow& row : rows.Cycles) Columns.Add(run, row);
        for (const SummaryRow& row : rows.Summaries) Columns.Add(run, row);
        Waiting();
    }

    void Waiting() override
    {
        // Cheap to call often: Offer drops what comes within the redraw interval and takes the GIL
        // only when it does call the display.
        Progress.Offer(Counters.Now());
        Interrupted.ThrowIfPending();
    }
    bool WaitsActively() const override { return true; }

private:
    ColumnBuilder& Columns;
    const ProgressCounters& Counters;
    ProgressCalls& Progress;
    Interruption Interrupted;
};

}  // namespace

py::dict RequestOf(const SweepPlan& plan)
{
    py::list design;
    // The same PointRequest tuple is written here and read in PlanOf, so a change to its layout
    // reaches both sides. A point without a seed of its own travels as None.
    for (const DesignPoint& point : plan.Design)
        design.append(py::cast(PointRequest{point.Values, SwitchesOf(point.Options), point.Seed}));
    std::vector<std::vector<bool>> options(plan.OptionValues.begin(), plan.OptionValues.end());
    // The keys must match those that PlanOf reads, as it looks up each one and a missing key
    // raises KeyError. The generator travels as its name, which PlanOf turns back into the kind.
    return py::dict(
        py::arg("values") = plan.Values, py::arg("options") = options, py::arg("design") = design,
        py::arg("cycles") = plan.Cycles, py::arg("seed") = plan.Seed, py::arg("replicates") = plan.Replicates,
        py::arg("every") = plan.Every, py::arg("summary") = plan.Summary, py::arg("until_stable") = plan.UntilStable,
        py::arg("tolerance") = plan.Tolerance, py::arg("measures") = plan.Measures,
        py::arg("viable_above") = plan.ViableAbove, py::arg("generator") = std::string(GeneratorName(plan.Generator)),
        py::arg("generator_asked_for") = plan.GeneratorAskedFor);
}

// Rebuilds the plan and checks it again, since a dict can be changed or written by hand on its
// way. Each std::invalid_argument thrown here reaches Python as a ValueError.
SweepPlan PlanOf(const py::dict& request)
{
    SweepPlan plan;
    const auto values = request["values"].cast<std::vector<std::vector<int>>>();
    // The count is checked before the loop indexes `values` by parameter; the options below are
    // treated the same way.
    if (values.size() != NumParameters) throw std::invalid_argument("a value list for every parameter is needed");
    for (int p = 0; p < NumParameters; ++p) {
        // Every parameter needs at least one value, even one that the sweep does not vary.
        if (values[p].empty()) throw std::invalid_argument(std::string(ParameterTable[p].Option) + " has no value");
        for (const int value : values[p])
            if (const std::string reason = NotAllowedReason(p, value); !reason.empty())
                throw std::invalid_argument(std::string(ParameterTable[p].Column) + ": " + reason);
        plan.Values[p] = values[p];
    }
    const auto options = request["options"].cast<std::vector<std::vector<bool>>>();
    if (options.size() != OptionTable.size()) throw std::invalid_argument("a value list for every option is needed");
    for (std::size_t o = 0; o < OptionTable.size(); ++o) {
        if (options[o].empty()) throw std::invalid_argument(std::string(OptionTable[o].Option) + " has no value");
        plan.OptionValues[o] = options[o];
    }
    for (const py::handle item : request["design"].cast<py::list>()) {
        const auto [pointValues, switches, seed] = item.cast<PointRequest>();
        // Checks the point's values together. The row number is the count of points already taken,
        // so it starts at 0: a bad third row is reported as "design row 2".
        if (const std::string reason = InadmissibleReason(pointValues); !reason.empty())
            throw std::invalid_argument("design row " + std::to_string(plan.Design.size()) + ": " + reason);
        plan.Design.push_back({pointValues, OptionsOf(switches), seed});
    }
    plan.Cycles = request["cycles"].cast<std::int64_t>();
    // A seed that is negative or above 4294967295 does not fit the type and fails in the cast
    // itself, before the range checks below.
    plan.Seed = request["seed"].cast<std::uint32_t>();
    plan.Replicates = request["replicates"].cast<std::int64_t>();
    plan.Every = request["every"].cast<std::int64_t>();
    plan.Summary = request["summary"].cast<bool>();
    plan.UntilStable = request["until_stable"].cast<std::int64_t>();
    plan.Tolerance = request["tolerance"].cast<std::int32_t>();
    plan.Measures = request["measures"].cast<bool>();
    plan.ViableAbove = request["viable_above"].cast<std::int32_t>();
    // An unknown name gives an empty optional, which must be refused before it is read below.
    const std::optional<GeneratorKind> generator = GeneratorNamed(request["generator"].cast<std::string>());
    if (!generator) throw std::invalid_argument("generator must be " + GeneratorNames());
    plan.Generator = *generator;
    plan.GeneratorAskedFor = request["generator_asked_for"].cast<bool>();
    // Checked once all the numbers are read, with one message for the lot: 0 cycles pass, while 0
    // replicates or an `every` of 0 are refused.
    if (plan.Cycles < 0 || plan.Replicates < 1 || plan.Every < 1 || plan.UntilStable < 0 ||
        !ToleranceRange().Allows(plan.Tolerance) || !ViableAboveRange().Allows(plan.ViableAbove))
        throw std::invalid_argument("cycles and until_stable must be 0 or more, replicates and every 1 or more, "
                                    "tolerance " +
                                    ToleranceRange().Allowed + ", viable_above " + ViableAboveRange().Allowed);
    return plan;
}

py::list RunsRequest(const std::vector<ValueSpan>& chosen)
{
    py::list runs;
    // The order first, last, stride is what ChosenOf unpacks by position; swapping two would still
    // cast, as all three are integers.
    for (const ValueSpan& span : chosen) runs.append(py::make_tuple(span.First, span.Last, span.Stride));
    return runs;
}

std::vector<ValueSpan> ChosenOf(const py::list& runs)
{
    std::vector<ValueSpan> chosen;
    for (const py::handle span : runs) {
        const auto [first, last, stride] = span.cast<std::tuple<std::int64_t, std::int64_t, std::int64_t>>();
        chosen.push_back({first, last, stride});
    }
    return chosen;
}

py::list SweepColumns(const SweepPlan& plan, const std::vector<ValueSpan>& chosen, Shard part, unsigned jobs,
                      const RowObserver* observer, py::handle progress)
{
    const Sweep sweep(plan);
    // The choice is applied first and the shard second, so `part` divides the chosen runs and not
    // the whole sweep.
    const ShardRuns runs(ChosenRuns(sweep.RunCount(), chosen), part);
    ColumnBuilder columns(LayoutOf(sweep));
    ProgressCounters counters;
    // The total covers this part's runs only. Built while the GIL is still held, as its
    // constructor calls the display.
    ProgressCalls calls(progress, ProgressTotal(runs.Count(), plan.Cycles));
    {
        // The inner scope ends the release before the columns are taken. `output` is declared
        // after it, so its Rows and Waiting work without the GIL and it is gone before the GIL
        // returns.
        py::gil_scoped_release release;
        ColumnsOutput output(columns, counters, calls);
        SweepWork work{sweep, runs, jobs};
        work.Observer = observer;
        work.Progress = &counters;
        RunSweep(work, output);
    }
    // Reports what the counters reached, whether or not a redraw was due. An exception from
    // RunSweep skips this and the columns.
    calls.Final(counters.Now());
    // Makes Python objects, so it has to stay outside the scope that released the GIL.
    return columns.Take();
}
