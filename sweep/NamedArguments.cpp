// The rules between named arguments, for every front end that takes them.
#include "NamedArguments.h"

#include "Jobs.h"
#include "MarketStatistics.h"
#include "ValueList.h"

namespace {

// Turns named arguments into a market's settings, a run request or a sweep plan, and applies the
// rules that hold between arguments. Small readers for the seed, the generator, until_stable and
// the tolerance are shared, so that the same argument is treated alike wherever it is accepted.
// Order matters in ReadSweepPlan: the tolerance needs until_stable, viable_above needs summary and
// measures, and the design comes last because it takes its base values from the plan. Refusals
// made here are ArgumentErrors.
std::vector<std::string> SettingNames()
{
    std::vector<std::string> names;
    for (const ParameterInfo& info : ParameterTable) names.emplace_back(info.Column);
    for (const OptionInfo& option : OptionTable) names.emplace_back(option.Option);
    return names;
}

std::uint32_t ReadSeed(const NamedArguments& arguments)
{
    // Without a seed the clock supplies one, so a caller who wants to repeat a run has to keep the
    // seed returned.
    if (!arguments.Given("seed")) return ClockSeed(SystemTimeOfDayUtc());
    ValueRange range = SeedRange();
    // Only the wording grows; the numbers admitted stay those of SeedRange.
    range.Allowed += ", or " + arguments.Nothing() + " for the clock";
    return static_cast<std::uint32_t>(arguments.Whole("seed", range));
}

GeneratorKind ReadGenerator(const NamedArguments& arguments)
{
    if (!arguments.Given("generator")) return GeneratorKind::Lcg32;
    // Built before the argument is read, so that Text and the refusal of an unknown name list the
    // same choices.
    const std::string allowed = arguments.Quoted(GeneratorName(GeneratorKind::Lcg32)) + " (the default) or " +
                                arguments.Quoted(GeneratorName(GeneratorKind::Pcg32));
    const std::optional<GeneratorKind> kind = GeneratorNamed(arguments.Text("generator", allowed));
    if (!kind) throw ArgumentError(arguments.Shown("generator") + ": unknown generator; allowed: " + allowed);
    return *kind;
}

std::int64_t ReadUntilStable(const NamedArguments& arguments)
{
    // 0 means no stable rule. A given value is at least 1, so the two cannot be confused.
    return arguments.Given("until_stable") ? arguments.Whole("until_stable", AtLeast(1)) : 0;
}

// A tolerance loosens until_stable (`untilStable`, 0 when not given).
std::int32_t ReadTolerance(const NamedArguments& arguments, std::int64_t untilStable)
{
    if (!arguments.Given("tolerance")) return 0;
    const auto tolerance = static_cast<std::int32_t>(arguments.Whole("tolerance", ToleranceRange()));
    // The tolerance's own range was checked above, so a value out of range is reported before the
    // missing until_stable.
    if (untilStable == 0)
        throw ArgumentError(arguments.Shown("tolerance") +
                            ": it loosens until_stable, which is not given; allowed: tolerance with until_stable");
    return tolerance;
}

// The design's points; the other settings give one value each, and none that a column sets.
void ReadDesignArgument(const NamedArguments& arguments, SweepPlan& plan)
{
    // Several values of a setting would ask for points of their own beside those of the design, so
    // a list is refused.
    const auto oneValue = [&](const char* name, std::size_t count) {
        if (count > 1)
            throw ArgumentError(arguments.Shown(name) +
                                ": with a design, the design gives the points; allowed: one value");
    };
    ParameterValues values{};
    for (int p = 0; p < NumParameters; ++p) {
        // ReadSweepPlan has filled the list by now with the values given or the default, so an
        // argument left out passes as one value.
        oneValue(ParameterTable[p].Column, plan.Values[p].size());
        values[p] = plan.Values[p].front();
    }
    RuleOptions options;
    for (std::size_t o = 0; o < OptionTable.size(); ++o) {
        oneValue(OptionTable[o].Option, plan.OptionValues[o].size());
        options.*OptionTable[o].Field = plan.OptionValues[o].front();
    }
    const DesignTable table = arguments.Table("design");
    // ReadDesign accepts a table without rows and returns no points, so the empty design is
    // refused here.
    if (table.Rows.empty()) throw ArgumentError("design has no points; allowed: one row per point");
    Design design;
    try {
        design = ReadDesign(table, values, options);
    } catch (const DesignError& error) {
        // Callers then have one type of error to handle; the text, with its row and column, is
        // kept.
        throw ArgumentError(error.what());
    }
    // A seed column wins over the seed, as in the batch program.
    const auto notBoth = [&](const char* name, bool setByDesign) {
        // Looks at whether the argument was given, not at the plan's value: a default under a
        // design column is simply replaced, but a value written out beside that column is refused.
        if (setByDesign && arguments.Given(name))
            throw ArgumentError(arguments.Shown(name) + ": with a design column " + name +
                                ", the design sets it; allowed: one of them");
    };
    for (int p = 0; p < NumParameters; ++p) notBoth(ParameterTable[p].Column, design.SetsParameter[p]);
    for (std::size_t o = 0; o < OptionTable.size(); ++o) notBoth(OptionTable[o].Option, design.SetsOption[o]);
    plan.Design = std::move(design.Points);
}

}  // namespace

std::string NoValuesReason(const std::string& allowed)
{
    return "no values; allowed: one or more of " + allowed;
}

std::string OneValueReason(std::size_t count, const std::string& allowed)
{
    return std::to_string(count) + " values; allowed: one value, " + allowed;
}

// Puts the separator before every name but the first: "a" and "b" give "a, b", and an empty list
// gives an empty text.
std::string NamesAllowed(const std::vector<std::string>& names)
{
    std::string allowed;
    for (const std::string& name : names) allowed += (allowed.empty() ? "" : ", ") + name;
    return allowed;
}

// These are the names that ReadMarketSettings asks for; an argument read there belongs in this
// list as well.
std::vector<std::string> MarketArgumentNames()
{
    std::vector<std::string> names = SettingNames();
    names.insert(names.end(), {"seed", "generator"});
    return names;
}

std::vector<std::string> RunArgumentNames()
{
    return {"cycles", "until_stable", "tolerance"};
}

// Covers what ReadSweepPlan reads, and also "jobs", which ReadJobs reads because the number of
// threads is not part of the plan.
std::vector<std::string> SweepArgumentNames()
{
    std::vector<std::string> names = SettingNames();
    names.insert(names.end(), {"design", "replicates", "cycles", "until_stable", "tolerance", "seed", "generator",
                               "every", "summary", "measures", "viable_above", "jobs"});
    return names;
}

MarketSettings ReadMarketSettings(const NamedArguments& arguments)
{
    MarketSettings settings;
    // Arguments that are not given leave the defaults of MarketSettings in place.
    for (int p = 0; p < NumParameters; ++p)
        if (const char* name = ParameterTable[p].Column; arguments.Given(name))
            settings.Values[p] = static_cast<int>(arguments.Whole(name, ParameterRange(p)));
    for (const OptionInfo& option : OptionTable)
        if (arguments.Given(option.Option)) settings.Options.*option.Field = arguments.Switch(option.Option);
    settings.Seed = ReadSeed(arguments);
    settings.Generator = ReadGenerator(arguments);
    return settings;
}

RunRequest ReadRunRequest(const NamedArguments& arguments, std::int64_t cycle)
{
    // The range depends on the cycle the market has reached, so the message names that cycle to
    // explain the bound.
    ValueRange left = CyclesLeftRange(cycle);
    left.Allowed += " (the market is at cycle " + std::to_string(cycle) + ")";
    RunRequest request;
    // Read without asking whether it was given: this function has no default for it.
    request.Cycles = arguments.Whole("cycles", left);
    request.UntilStable = ReadUntilStable(arguments);
    request.Tolerance = ReadTolerance(arguments, request.UntilStable);
    return request;
}

SweepPlan ReadSweepPlan(const NamedArguments& arguments)
{
    SweepPlan plan;
    for (int p = 0; p < NumParameters; ++p) {
        const char* name = ParameterTable[p].Column;
        // A sweep takes a list per parameter. The default becomes a list of one, so the list is
        // not empty when ReadDesignArgument calls front() on it.
        plan.Values[p] = arguments.Given(name) ? arguments.Wholes(name, ParameterRange(p))
                                               : std::vector<int>{ParameterTable[p].Default};
    }
    for (std::size_t o = 0; o < OptionTable.size(); ++o)
        if (const char* name = OptionTable[o].Option; arguments.Given(name))
            plan.OptionValues[o] = arguments.Switches(name);
    // The plan's own initial value is passed as `unset`, so the defaults stay in SweepPlan and are
    // not repeated here.
    const auto whole = [&](const char* name, std::int64_t unset, const ValueRange& range) {
        return arguments.Given(name) ? arguments.Whole(name, range) : unset;
    };
    plan.Cycles = whole("cycles", plan.Cycles, CycleRange());
    plan.Replicates = whole("replicates", plan.Replicates, AtLeast(1));
    plan.Every = whole("every", plan.Every, AtLeast(1));
    plan.UntilStable = ReadUntilStable(arguments);
    plan.Tolerance = ReadTolerance(arguments, plan.UntilStable);
    plan.Seed = ReadSeed(arguments);
    plan.Generator = ReadGenerator(arguments);
    // Kept apart because plan.Generator is Lcg32 both when that was asked for and when nothing
    // was.
    plan.GeneratorAskedFor = arguments.Given("generator");
    if (arguments.Given("summary")) plan.Summary = arguments.Flag("summary");
    if (arguments.Given("measures")) plan.Measures = arguments.Flag("measures");
    // Either summary or measures is enough, so both must be settled by now; their names are passed
    // for the message.
    plan.ViableAbove = ReadViableAbove(arguments, plan.Summary || plan.Measures, {"summary", "measures"});
    // Comes last: it reads the lists filled above and puts the design's points into the plan.
    if (arguments.Given("design")) ReadDesignArgument(arguments, plan);
    return plan;
}

unsigned ReadJobs(const NamedArguments& arguments)
{
    return arguments.Given("jobs") ? static_cast<unsigned>(arguments.Whole("jobs", JobsRange())) : DefaultJobs();
}

std::int32_t ReadViableAbove(const NamedArguments& arguments, bool measures, const std::vector<std::string>& measuresBy)
{
    // The default passes even when no measures are asked for; only a value given in vain is
    // refused.
    if (!arguments.Given("viable_above")) return DefaultViableAbove;
    const auto viableAbove = static_cast<std::int32_t>(arguments.Whole("viable_above", ViableAboveRange()));
    if (!measures) {
        std::string allowed;
        // Joins the ways to get the measures with " or ", each worded by arguments.Switched, so
        // that the message suits the front end.
        for (const std::string& name : measuresBy)
            allowed += (allowed.empty() ? "" : " or ") + arguments.Switched(name);
        throw ArgumentError(arguments.Shown("viable_above") +
                            ": it sets a measure, and no row has the measures; allowed: viable_above with " + allowed);
    }
    return viableAbove;
}
