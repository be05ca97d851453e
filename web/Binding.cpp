// The module that the page's script calls: the core's parameter and option
// tables and palettes, the paces Go keeps, the census chart's rules, one
// market with its census history, the link and the texts it names a run by.
// Every refusal comes back as its one-line message, empty when there is none.
#include "AffiliationColours.h"
#include "ChartRules.h"
#include "GoPaces.h"
#include "PageLink.h"
#include "PageMarket.h"
#include "RunCommand.h"

#include <emscripten/bind.h>

using emscripten::val;

namespace {

val ParameterDefinitions()
{
    val parameters = val::array();
    for (int p = 0; p < NumParameters; ++p) {
        const ParameterInfo& info = ParameterTable[p];
        val definition = val::object();
        definition.set("option", std::string(info.Option));
        definition.set("column", std::string(info.Column));
        definition.set("words", std::string(info.Words));
        definition.set("min", info.Min);
        definition.set("max", info.Max);
        definition.set("step", info.Step);
        definition.set("default", info.Default);
        definition.set("allowed", AllowedValues(p));
        definition.set("setUpOnly", info.SetUpOnly);
        parameters.call<void>("push", definition);
    }
    return parameters;
}

val OptionDefinitions()
{
    val options = val::array();
    for (const OptionInfo& info : OptionTable) {
        val definition = val::object();
        definition.set("option", std::string(info.Option));
        definition.set("words", std::string(info.Words));
        definition.set("box", std::string(info.Box));
        options.call<void>("push", definition);
    }
    return options;
}

// [{pace, caption}] in the order of the desktop program's Speed menu.
val GoPaceChoices()
{
    val paces = val::array();
    for (const int pace : GoPaces) {
        val choice = val::object();
        choice.set("pace", pace);
        choice.set("caption", GoPaceCaption(pace));
        paces.call<void>("push", choice);
    }
    return paces;
}

val CensusChartRules()
{
    val rules = val::object();
    rules.set("fewestCyclesShown", FewestCyclesShown);
    rules.set("fewestMembersShown", FewestMembersShown);
    rules.set("cycleAxisTitle", std::string(CycleAxisTitle));
    rules.set("membersAxisTitle", std::string(MembersAxisTitle));
    val legendNames = val::array();
    for (int affiliation = 0; affiliation < NumAffiliations; ++affiliation)
        legendNames.call<void>("push", LegendName(affiliation));
    rules.set("legendNames", legendNames);
    return rules;
}

val RgbArray(const Rgb& colour)
{
    val rgb = val::array();
    for (const int part : {colour.Red, colour.Green, colour.Blue}) rgb.call<void>("push", part);
    return rgb;
}

// [{name, colours: [r, g, b] by affiliation, noReligionLine}], the first the one to start with.
val PaletteChoices()
{
    val palettes = val::array();
    for (const Palette& palette : Palettes) {
        val choice = val::object();
        choice.set("name", std::string(palette.Name));
        val colours = val::array();
        for (const Rgb& colour : palette.Colours) colours.call<void>("push", RgbArray(colour));
        choice.set("colours", colours);
        choice.set("noReligionLine", RgbArray(palette.NoReligionLine));
        palettes.call<void>("push", choice);
    }
    return palettes;
}

// The page hands values over as arrays in the order of the tables.
ParameterValues ValuesOf(const val& array)
{
    if (array["length"].as<int>() != NumParameters)
        throw std::invalid_argument("a value for every parameter is needed");
    ParameterValues values{};
    for (int p = 0; p < NumParameters; ++p) values[p] = array[p].as<int>();
    return values;
}

val ArrayOf(const ParameterValues& values)
{
    val array = val::array();
    for (const int value : values) array.call<void>("push", value);
    return array;
}

RuleOptions OptionsOf(const val& array)
{
    if (array["length"].as<std::size_t>() != OptionTable.size())
        throw std::invalid_argument("a setting for every option is needed");
    RuleOptions options;
    for (std::size_t i = 0; i < OptionTable.size(); ++i) options.*OptionTable[i].Field = array[i].as<bool>();
    return options;
}

val ArrayOf(const RuleOptions& options)
{
    val array = val::array();
    for (const OptionInfo& option : OptionTable) array.call<void>("push", options.*option.Field);
    return array;
}

// Runs `command`; its refusal's message, or an empty text.
template <class Command>
std::string Refusal(Command command)
{
    try {
        command();
        return {};
    } catch (const std::exception& error) {
        return error.what();
    }
}

std::string InadmissibleReasonOf(const val& values)
{
    std::string reason;
    const std::string refusal = Refusal([&] { reason = InadmissibleReason(ValuesOf(values)); });
    return refusal.empty() ? reason : refusal;
}

std::uint32_t ClockSeedNow()
{
    return ClockSeed(SystemTimeOfDayUtc());
}

std::string CycleAndSeedOf(double cycle, std::uint32_t seed)
{
    return CycleAndSeed(static_cast<std::int64_t>(cycle), seed);
}

// {error} for a link that cannot be set up, {} for an empty one, otherwise
// {values, options, seed (absent: the clock's), cycles}.
val ReadLinkOf(const std::string& fragment)
{
    val result = val::object();
    try {
        const std::optional<LinkedLandscape> landscape = ReadLink(fragment);
        if (!landscape) return result;
        result.set("values", ArrayOf(landscape->Values));
        result.set("options", ArrayOf(landscape->Options));
        if (landscape->Seed) result.set("seed", *landscape->Seed);
        result.set("cycles", static_cast<double>(landscape->Cycles));
    } catch (const BadLink& error) {
        result.set("error", std::string(error.what()));
    }
    return result;
}

std::string SetUp(PageMarket& market, const val& values, const val& options, std::uint32_t seed)
{
    return Refusal([&] { market.SetUp(ValuesOf(values), OptionsOf(options), seed); });
}

std::string StoreBar(PageMarket& market, int parameter, int value)
{
    return Refusal([&] { market.StoreBar(parameter, value); });
}

std::string StoreOptions(PageMarket& market, const val& options)
{
    return Refusal([&] { market.StoreOptions(OptionsOf(options)); });
}

// `name` is the file's, for the message, which reads as the desktop program's.
std::string OpenState(PageMarket& market, const std::string& text, const std::string& name)
{
    return Refusal([&] { market.OpenStateText(text, name); });
}

val Census(const PageMarket& market)
{
    val counts = val::array();
    for (const std::int32_t count : market.Market().Census) counts.call<void>("push", count);
    return counts;
}

// The history's counts, 12 a cycle, the first cycle's first: a view into the
// module's memory, valid until the module next allocates, so the page reads
// it at once and asks again the next time.
val HistoryCounts(const PageMarket& market)
{
    const std::vector<CountTable>& counts = market.History().Counts();
    return val(emscripten::typed_memory_view(counts.size() * NumAffiliations, counts.data()->data()));
}

// The link that sets this landscape up and runs its cycles, when the batch
// program would repeat them; otherwise empty.
std::string RepeatLink(const PageMarket& market)
{
    const CensusHistory& history = market.History();
    const std::optional<RunSettings> run = history.RepeatedRun();
    return run ? LinkText(run->Values, run->Options, run->Seed, history.LastCycle()) : std::string();
}

// The link that sets up the settings in force (the bars and options as they
// stand now) on the landscape's seed, at cycle 0: what a run that the batch
// program cannot repeat can still share.
std::string SettingsLink(const PageMarket& market)
{
    const MarketState& state = market.Market();
    return LinkText(state.Parameters(), state.Options(), market.History().LandscapeSeed(), 0);
}

// A view into the module's memory, valid until the module next allocates:
// the page copies it at once. `palette`: its place among Palettes.
val Pixels(PageMarket& market, std::size_t palette)
{
    const PageMarket::MapPixels& pixels = market.Pixels(Palettes.at(palette).Colours);
    return val(emscripten::typed_memory_view(pixels.size(), pixels.data()));
}

}  // namespace

EMSCRIPTEN_BINDINGS(steeplewood)
{
    using namespace emscripten;
    function("parameters", &ParameterDefinitions);
    function("options", &OptionDefinitions);
    function("palettes", &PaletteChoices);
    function("inadmissibleReason", &InadmissibleReasonOf);
    function("clockSeed", &ClockSeedNow);
    function("cycleAndSeed", &CycleAndSeedOf);
    function("readLink", &ReadLinkOf);
    function("goPaces", &GoPaceChoices);
    function(
        "startingGoPace", +[] { return StartingGoPace; });
    function(
        "asFastAsItCanPaint", +[] { return AsFastAsItCanPaint; });
    function("chartRules", &CensusChartRules);

    class_<PageMarket>("Market")
        .constructor<>()
        .function("setUp", &SetUp)
        .function("runCycles", &PageMarket::RunCycles)
        .function(
            "fullReason", +[](const PageMarket& market) { return market.FullReason(); })
        .function(
            "reset", +[](PageMarket& market) { market.Reset(); })
        .function("storeBar", &StoreBar)
        .function("storeOptions", &StoreOptions)
        .function(
            "stateText", +[](const PageMarket& market) { return market.StateText(); })
        .function("openState", &OpenState)
        .function(
            "parameters", +[](const PageMarket& market) { return ArrayOf(market.Market().Parameters()); })
        .function(
            "options", +[](const PageMarket& market) { return ArrayOf(market.Market().Options()); })
        .function("census", &Census)
        .function(
            "numChurches", +[](const PageMarket& market) { return market.Market().NumChurches; })
        .function(
            "cycle", +[](const PageMarket& market) { return static_cast<double>(market.Market().Cycle); })
        .function(
            "seed", +[](const PageMarket& market) { return market.History().LandscapeSeed(); })
        .function("pixels", &Pixels)
        .function("historyCounts", &HistoryCounts)
        .function(
            "historyFirstCycle",
            +[](const PageMarket& market) { return static_cast<double>(market.History().FirstCycle()); })
        .function(
            "csvText", +[](const PageMarket& market) { return market.History().CsvText(); })
        .function(
            "notRepeatableReason", +[](const PageMarket& market) { return market.History().NotRepeatableReason(); })
        .function(
            "repeatCommand", +[](const PageMarket& market) { return market.History().RepeatCommand(); })
        .function("repeatLink", &RepeatLink)
        .function("settingsLink", &SettingsLink);
}
