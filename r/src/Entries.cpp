// The package's compiled part: the entry points that its R code calls with
// .Call, each reading its arguments with the core's reader and returning an
// R value, or the condition of a refusal (see Conditions.h).
#include "AffiliationColours.h"
#include "Conditions.h"
#include "Provenance.h"
#include "RArguments.h"
#include "RColumns.h"
#include "RMarket.h"
#include "Sweep.h"
#include "SweepRunner.h"
#include "ValueList.h"

#include "Interruption.h"
#include "NamedArguments.h"

#include <R_ext/Rdynload.h>

#include <cstdio>

namespace {

// The names of a market's calls: the market, then the call's own.
std::vector<std::string> MarketCall(std::vector<std::string> names)
{
    names.insert(names.begin(), "market");
    return names;
}

// Gives a reference into the object that R's external pointer owns. It holds while R can reach
// that pointer, which the arguments of .Call ensure until the entry point returns.
RMarket& MarketOf(const RArguments& given)
{
    auto* market = static_cast<RMarket*>(
        given.Handle("market", "steeplewood_market", "a market", "a market that market() or load_state() made"));
    // A pointer restored from a saved session keeps its class but has a null address, so it passes
    // the check in Handle and is refused here.
    if (!market)
        throw ArgumentError("this market was saved with its R session, which keeps no market; allowed: a market made "
                            "or loaded since R started (save_state() keeps one in a file)");
    return *market;
}

// Moves ownership to R: after this the external pointer alone decides how long the market lives.
SEXP NewMarket(std::unique_ptr<RMarket> market)
{
    // The `true` registers a finalizer that deletes the market once R collects the pointer, so no
    // C++ code may delete it as well.
    Rcpp::XPtr<RMarket> pointer(market.release(), true);
    // MarketOf asks for this very class, so the two strings must change together.
    pointer.attr("class") = "steeplewood_market";
    return pointer;
}

// The rows into columns, and a look for an interrupt now and then.
class ColumnsOutput : public SweepOutput {
public:
    explicit ColumnsOutput(RColumns& columns) : Columns(columns) {}

    void Rows(const RunSettings& run, const RowsBlock& rows) override
    {
        for (const CycleRow& row : rows.Cycles) Columns.Add(run, row);
        for (const SummaryRow& row : rows.Summaries) Columns.Add(run, row);
        // Comes after the block is stored. The exception passes through RunSweep to Guarded, which
        // hands the interrupt to R. Asking R is allowed on R's thread only, so this method must be
        // called there.
        Interrupted.ThrowIfPending();
    }

    // Shares one clock with Rows, so that both together ask R at most every 50 ms.
    void Waiting() override { Interrupted.ThrowIfPending(); }
    // So that a sweep of one run runs on a worker too, while this thread looks for an interrupt.
    bool WaitsActively() const override { return true; }

private:
    RColumns& Columns;
    Interruption Interrupted;
};

// Pairs by position, so `names` must follow the order of `values`.
template <class Values>
Rcpp::IntegerVector Named(const Values& values, const std::vector<std::string>& names)
{
    Rcpp::IntegerVector vector(values.begin(), values.end());
    vector.names() = names;
    return vector;
}

// A whole number as read.csv would give it: integer where R's integers reach, double beyond.
SEXP WholeNumber(std::int64_t value)
{
    // The lower bound is exclusive because -2147483648 is R's integer NA. So 2147483647 comes back
    // as an integer, while 2147483648 and -2147483648 come back as doubles.
    if (value > -2147483648LL && value <= 2147483647LL) return Rcpp::wrap(static_cast<int>(value));
    return Rcpp::wrap(static_cast<double>(value));
}

// Named puts these on the counts of a census, so CountColumns has to keep the order of
// MarketState's Census.
std::vector<std::string> CountNames()
{
    return {CountColumns.begin(), CountColumns.end()};
}

// The parameter table as a data frame: name, words, min, max, step, default, and whether it is a bar.
SEXP ParameterFrame()
{
    // Parallel vectors: a pass of the loop has to push to every one of them, as the columns of a
    // data frame must be equally long.
    std::vector<std::string> names, words;
    std::vector<int> min, max, step, defaults;
    std::vector<bool> bar;
    for (const ParameterInfo& info : ParameterTable) {
        names.emplace_back(info.Column);
        words.emplace_back(info.Words);
        min.push_back(info.Min);
        max.push_back(info.Max);
        step.push_back(info.Step);
        defaults.push_back(info.Default);
        bar.push_back(!info.SetUpOnly);
    }
    // With stringsAsFactors false, name and words stay character vectors whatever R's default is.
    return Rcpp::DataFrame::create(Rcpp::Named("name") = names, Rcpp::Named("words") = words, Rcpp::Named("min") = min,
                                   Rcpp::Named("max") = max, Rcpp::Named("step") = step,
                                   Rcpp::Named("default") = defaults, Rcpp::Named("bar") = bar,
                                   Rcpp::Named("stringsAsFactors") = false);
}

// The programs' colour of no religion and of churches 1 to 11, as "#rrggbb".
std::vector<std::string> Colours()
{
    std::vector<std::string> colours;
    for (const Rgb& rgb : AffiliationRgb) {
        // Room for "#", six digits and the closing zero, which fits components from 0 to 255. The
        // digits come out in upper case: 255, 128, 0 gives "#FF8000".
        char text[8];
        std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb.Red, rgb.Green, rgb.Blue);
        colours.emplace_back(text);
    }
    return colours;
}

}  // namespace

extern "C" {

SEXP steeplewood_tables()
{
    return Guarded([] {
        std::vector<std::string> options;
        for (const OptionInfo& option : OptionTable) options.emplace_back(option.Option);
        return Rcpp::List::create(Rcpp::Named("parameters") = ParameterFrame(), Rcpp::Named("options") = options,
                                  Rcpp::Named("colours") = Colours(), Rcpp::Named("version") = PackageVersion(),
                                  Rcpp::Named("market") = MarketArgumentNames(),
                                  Rcpp::Named("sweep") = SweepArgumentNames());
    });
}

SEXP steeplewood_market_new(SEXP arguments)
{
    // The lambda captures nothing but a SEXP, as Guarded's static_assert demands. Whatever has a
    // destructor is built inside it, so that it is gone before R's long jump, which would skip
    // destructors.
    return Guarded([=] {
        // Names are checked first, then the settings are read, and the market is made last, so a
        // refused argument leaves no market behind.
        return NewMarket(std::make_unique<RMarket>(ReadMarketSettings(RArguments(arguments, MarketArgumentNames()))));
    });
}

SEXP steeplewood_market_load(SEXP arguments)
{
    return Guarded([=] { return NewMarket(std::make_unique<RMarket>(RArguments(arguments, {"path"}).Path("path"))); });
}

SEXP steeplewood_market_save(SEXP arguments)
{
    return Guarded([=] {
        const RArguments given(arguments, MarketCall({"path"}));
        MarketOf(given).Save(given.Path("path"));
        // NULL stands for success. A refusal comes back through the same return value, as a
        // condition, so the R code has to look at what it gets.
        return R_NilValue;
    });
}

SEXP steeplewood_market_movie(SEXP arguments)
{
    return Guarded([=] {
        const RArguments given(arguments, MarketCall({"path", "every"}));
        // Both arguments are read before Movie is entered, so a refused `every`, such as 0, starts
        // no movie.
        MarketOf(given).Movie(given.Path("path"), given.Whole("every", AtLeast(1)));
        return R_NilValue;
    });
}

SEXP steeplewood_market_run(SEXP arguments)
{
    return Guarded([=] {
        const RArguments given(arguments, MarketCall(RunArgumentNames()));
        RMarket& market = MarketOf(given);
        // The request is read against the cycle at which the market stands now, before the run
        // moves it on.
        market.Run(ReadRunRequest(given, market.Session().Market().Cycle));
        return R_NilValue;
    });
}

SEXP steeplewood_market_reset(SEXP arguments)
{
    return Guarded([=] {
        MarketOf(RArguments(arguments, MarketCall({}))).Reset();
        return R_NilValue;
    });
}

// What a market stands at: its cycle, seed and generator, its settings, its
// counts and the classes of its churches' sizes.
SEXP steeplewood_market_state(SEXP arguments)
{
    return Guarded([=] {
        // The RArguments is destroyed at the end of this statement, but the reference stays good,
        // as the market belongs to R's external pointer and not to the reader.
        const MarketState& state = MarketOf(RArguments(arguments, MarketCall({}))).Session().Market();
        std::vector<std::string> parameterNames, optionNames;
        // Table order, which has to be the order of state.Parameters(), as the names are matched
        // by position below.
        for (const ParameterInfo& info : ParameterTable) parameterNames.emplace_back(info.Column);
        std::vector<bool> options;
        for (const OptionInfo& option : OptionTable) {
            optionNames.emplace_back(option.Option);
            // Field is a pointer to a member, so the table itself says which switch of the state
            // belongs to which name.
            options.push_back(state.Options().*option.Field);
        }
        Rcpp::LogicalVector switches(options.begin(), options.end());
        switches.names() = optionNames;
        std::vector<std::string> classes;
        // Runs up to and including NumChurches, so 3 churches give 4 strings of one character
        // each.
        for (int k = 0; k <= state.NumChurches; ++k) classes.emplace_back(1, state.SizeClass[k]);
        return Rcpp::List::create(
            Rcpp::Named("cycle") = WholeNumber(state.Cycle), Rcpp::Named("seed") = WholeNumber(state.PlacementSeed),
            Rcpp::Named("generator") = std::string(GeneratorName(state.Random.Kind())),
            Rcpp::Named("parameters") = Named(state.Parameters(), parameterNames), Rcpp::Named("options") = switches,
            Rcpp::Named("census") = Named(state.Census, CountNames()), Rcpp::Named("size_classes") = classes);
    });
}

SEXP steeplewood_market_landscape(SEXP arguments)
{
    return Guarded([=] {
        const Grid& landscape = MarketOf(RArguments(arguments, MarketCall({}))).Session().Market().Landscape;
        // Both sides count from 0 here, so what R sees as map[1, 1] is landscape[0].
        Rcpp::IntegerMatrix map(GridSide, GridSide);
        // R keeps a matrix by column, the grid by row.
        for (int row = 0; row < GridSide; ++row)
            for (int column = 0; column < GridSide; ++column)
                map(row, column) = AffiliationOf(landscape[row * GridSide + column]);
        return map;
    });
}

SEXP steeplewood_market_history(SEXP arguments)
{
    return Guarded([=] {
        const RArguments given(arguments, MarketCall({"measures", "viable_above"}));
        const MarketSession& session = MarketOf(given).Session();
        const CensusHistory& history = session.History();
        const bool measures = given.Flag("measures");
        // Needs `measures` already read, as the rules for viable_above depend on it.
        const std::int32_t viableAbove = ReadViableAbove(given, measures, {"measures"});
        // The layout and the rows below are asked for with the same `measures`, so that the values
        // meet the columns made for them.
        RColumns columns(history.Layout(measures));
        history.ForEachRow([&](const RunSettings& run, const CycleRow& row) { columns.Add(run, row); }, measures,
                           viableAbove);
        // Take returns an unprotected object. The Rcpp::List protects it at once, before the
        // allocations that follow could let R collect it.
        const Rcpp::List rows(columns.Take());
        // An empty command turns into NA below, and not_repeatable goes along with it in the same
        // list.
        const std::string command = history.RepeatCommand();
        return Rcpp::List::create(Rcpp::Named("rows") = rows,
                                  Rcpp::Named("batch_command") = command.empty()
                                                                     ? Rcpp::CharacterVector::create(NA_STRING)
                                                                     : Rcpp::CharacterVector::create(command),
                                  Rcpp::Named("not_repeatable") = history.NotRepeatableReason(),
                                  Rcpp::Named("generator") = std::string(GeneratorName(history.Generator())),
                                  Rcpp::Named("seed") = WholeNumber(session.Market().PlacementSeed));
    });
}

// The rows of a sweep, what it says of the points it leaves out, and the
// seed and generator it ran with.
SEXP steeplewood_sweep(SEXP arguments)
{
    return Guarded([=] {
        const RArguments given(arguments, SweepArgumentNames());
        const SweepPlan plan = ReadSweepPlan(given);
        const unsigned jobs = ReadJobs(given);
        const Sweep sweep(plan);
        RColumns columns(LayoutOf(sweep));
        {
            // `output` refers to `columns`, so its scope closes before Take hands them over.
            ColumnsOutput output(columns);
            // Whatever is thrown in here, an interrupt included, skips the Take below, so R never
            // receives the rows of a sweep cut short.
            RunSweep(SweepWork{sweep, ShardRuns(ChosenRuns(sweep.RunCount()), {}), jobs}, output);
        }
        const Rcpp::List rows(columns.Take());
        const std::uint64_t skipped = sweep.SkippedPoints();
        return Rcpp::List::create(Rcpp::Named("rows") = rows,
                                  Rcpp::Named("skipped") = skipped > 0 ? SkippedPointsText(skipped) : "",
                                  Rcpp::Named("seed") = WholeNumber(plan.Seed),
                                  Rcpp::Named("generator") = std::string(GeneratorName(plan.Generator)));
    });
}

// R finds this function by its name, R_init_ and the library's name, and calls it on loading.
void R_init_steeplewood(DllInfo* library)
{
    // The number is the count of SEXP arguments, which R checks on a .Call, so it must change with
    // the function's signature. The null row ends the table.
    static const R_CallMethodDef entries[] = {
        {"steeplewood_tables", reinterpret_cast<DL_FUNC>(&steeplewood_tables), 0},
        {"steeplewood_market_new", reinterpret_cast<DL_FUNC>(&steeplewood_market_new), 1},
        {"steeplewood_market_load", reinterpret_cast<DL_FUNC>(&steeplewood_market_load), 1},
        {"steeplewood_market_save", reinterpret_cast<DL_FUNC>(&steeplewood_market_save), 1},
        {"steeplewood_market_movie", reinterpret_cast<DL_FUNC>(&steeplewood_market_movie), 1},
        {"steeplewood_market_run", reinterpret_cast<DL_FUNC>(&steeplewood_market_run), 1},
        {"steeplewood_market_reset", reinterpret_cast<DL_FUNC>(&steeplewood_market_reset), 1},
        {"steeplewood_market_state", reinterpret_cast<DL_FUNC>(&steeplewood_market_state), 1},
        {"steeplewood_market_landscape", reinterpret_cast<DL_FUNC>(&steeplewood_market_landscape), 1},
        {"steeplewood_market_history", reinterpret_cast<DL_FUNC>(&steeplewood_market_history), 1},
        {"steeplewood_sweep", reinterpret_cast<DL_FUNC>(&steeplewood_sweep), 1},
        {nullptr, nullptr, 0},
    };
    R_registerRoutines(library, nullptr, entries, nullptr, nullptr);
    // Turns off the search among the library's exported symbols: only the entries registered above
    // can be called.
    R_useDynamicSymbols(library, FALSE);
    // Makes R code call through the registered symbol objects; a name given as a string is
    // refused.
    R_forceSymbols(library, TRUE);
}

}  // extern "C"
