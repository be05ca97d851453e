// Reading the batch program's command line with CLI11. CLI11 finds the
// options; the values, lists and ranges are checked here so that every
// message names the option, the value and what is allowed.
#include "CommandLine.h"

#include "AtomicFile.h"
#include "Design.h"
#include "Jobs.h"
#include "MovieFile.h"
#include "OutputTarget.h"
#include "Progress.h"
#include "Provenance.h"
#include "StateFile.h"
#include "Sweep.h"
#include "ValueList.h"
#include "VisibleText.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <unistd.h>

namespace {

// Turns the program's arguments into a BatchSettings, or into a text and exit status where the run
// ends before it starts. CLI11 stores each option's raw text in an OptionTexts, and ReadValues
// converts those texts into the sweep plan and the output paths. ReadStart or ReadDesignPoints
// then adjusts that plan from an input file, so both need ReadValues to have run. CheckSweep and
// CheckOutputsApart come last, because they judge the finished plan and paths. A refusal travels
// as a thrown BadCommandLine, which ParseCommandLine turns into status 2.
constexpr const char* ParametersGroup = "Parameters (each a number, a list 2,4,6 or a range 2:8 or 20:80:10)";
constexpr const char* OptionsGroup = "Rule options (each on when given alone, or 0, 1 or a list 0,1 to sweep it)";
constexpr const char* AllowedOptionValues = "the option alone (on), 0, 1 or a list such as 0,1";
constexpr const char* AllowedSwitchValues = "the option alone (on), 0 or 1";
constexpr const char* RunGroup = "Runs and output";

// A bad command line, as thrown while the values are checked.
struct BadCommandLine {
    // Holds no program name: ParseCommandLine puts it in front when it builds the exit text.
    std::string Message;
};

// Returns the error instead of throwing it, so that the throw stays visible at the caller. With
// --shard 5/4 the message reads: --shard "5/4": K must be 1 to 4; allowed: K/N with 1 <= K <= N.
// VisibleText is applied to the value alone, so a caller that quotes user text in `problem` must
// pass it through VisibleText itself.
BadCommandLine BadValue(const std::string& option, const std::string& value, const std::string& problem,
                        const std::string& allowed)
{
    return {"--" + option + " \"" + VisibleText(value) + "\": " + problem + "; allowed: " + allowed};
}

// For values refused by the shared number and list readers: the error's own text follows the value
// as it stands, and no allowed part is added.
BadCommandLine BadValue(const std::string& option, const std::string& value, const ValueError& error)
{
    return {"--" + option + " \"" + VisibleText(value) + "\": " + error.what()};
}

// An option's text as CLI11 left it; given with no value or an empty one, it is missing.
struct OptionText {
    // Empty both when the option is absent and when it is given alone, so Given() has to tell the
    // two apart.
    std::string Text;
    // Owned by the CLI::App and set by DeclareOptions. Given() follows it without a null check, so
    // no text may be asked before its option is declared, or after the app is gone.
    CLI::Option* Option = nullptr;

    bool Given() const { return Option->count() > 0; }
};

// Does nothing for an absent option, so callers may use it before they know whether the option was
// given.
void RequireValue(const OptionText& option, const std::string& name, const std::string& allowed)
{
    if (option.Given() && option.Text.empty())
        throw BadCommandLine{"--" + name + " needs a value; allowed: " + allowed};
}

// The fallback is returned as it is, without a check against `range`; a caller whose fallback may
// lie outside must bring it inside first, as ReadValues does for --jobs.
std::int64_t WholeNumber(const OptionText& option, const std::string& name, std::int64_t fallback,
                         const ValueRange& range)
{
    if (!option.Given()) return fallback;
    RequireValue(option, name, range.Allowed);
    try {
        return ReadWholeNumber(option.Text, range);
    } catch (const ValueError& error) {
        throw BadValue(name, option.Text, error);
    }
}

// Splits at the first slash: "2/3" gives K = 2 and N = 3. An absent option gives a default Shard.
Shard ReadShard(const OptionText& option)
{
    const std::string allowed = "K/N with 1 <= K <= N";
    if (!option.Given()) return {};
    RequireValue(option, "shard", allowed);
    const std::string_view text = option.Text;
    const auto slash = text.find('/');
    // Without a slash `slash` is npos and this takes the whole text, so "3" still yields a K; the
    // missing N is what refuses it.
    const auto k = ParseWholeNumber(text.substr(0, slash));
    // The test for npos is needed because npos + 1 wraps to 0, and substr(0) would read the whole
    // text as N: "3" would then pass as 3/3.
    const auto n = slash == std::string_view::npos ? std::nullopt : ParseWholeNumber(text.substr(slash + 1));
    if (!k || !n) throw BadValue("shard", option.Text, "not of the form K/N", allowed);
    // N is checked before K, since the message about K quotes 1 to N as its limits.
    if (*n < 1) throw BadValue("shard", option.Text, "N must be 1 or more", allowed);
    if (*k < 1 || *k > *n) throw BadValue("shard", option.Text, "K must be 1 to " + std::to_string(*n), allowed);
    // Both numbers are at least 1 here, so the conversion to unsigned cannot wrap.
    return {static_cast<std::uint64_t>(*k), static_cast<std::uint64_t>(*n)};
}

// A switch of the run: off unless given, on when given alone.
bool Switch(const OptionText& option, const std::string& name)
{
    if (!option.Given()) return false;
    // Here an empty text is an answer and not a missing value, which is why RequireValue is not
    // called.
    if (option.Text.empty()) return true;
    try {
        return ReadWholeNumber(option.Text, {0, 1, 1, AllowedSwitchValues}) == 1;
    } catch (const ValueError& error) {
        throw BadValue(name, option.Text, error);
    }
}

// Checks that a name is there, not that the file can be opened; an absent option gives an empty
// path, which the settings take as not asked for.
std::string PathOption(const OptionText& option, const std::string& name)
{
    RequireValue(option, name, "a file name");
    return option.Text;
}

// A picture's path, whose ending chooses the file format.
std::string PicturePath(const OptionText& option, const std::string& name, const std::vector<std::string>& endings)
{
    // Built from `endings` so that the message follows the formats accepted: {".png", ".svg"}
    // gives "a file name ending in .png or .svg".
    std::string allowed = "a file name ending in";
    for (std::size_t i = 0; i < endings.size(); ++i) allowed += (i == 0 ? " " : " or ") + endings[i];
    RequireValue(option, name, allowed);
    for (const std::string& ending : endings)
        if (HasEnding(option.Text, ending)) return option.Text;
    throw BadValue(name, option.Text, "unknown picture format", allowed);
}

// Needs at least one extra, and names just the first.
std::string ArgumentsNotExpected(const std::vector<std::string>& extras)
{
    const std::string first = VisibleText(extras.front());
    // A lone "-" is too short to be an option name and is reported as an unexpected argument.
    if (first.size() > 1 && first[0] == '-') return "unknown option \"" + first + "\"; see --help for the options";
    return "unexpected argument \"" + first + "\"; a value follows its option, as in --large 2";
}

// The texts of the options that take a value, as CLI11 found them.
struct OptionTexts {
    // Indexed as ParameterTable is, and the next array as OptionTable is; the loops below rely on
    // the shared index.
    std::array<OptionText, NumParameters> Parameters;
    std::array<OptionText, OptionTable.size()> Options;
    OptionText Cycles, UntilStable, Tolerance, Seed, Replicates, Every, Summary, Measures, Out, Landscape, Plot, Map,
        Movie, Jobs, Runs, Part, Start, SaveState, Design, Generator, Quiet, Progress, ViableAbove;
};

// Declares every option on `app`, each taking its text into `texts`.
void DeclareOptions(CLI::App& app, OptionTexts& texts)
{
    // The shared declaration of an option. expected(0, 1) lets it stand alone, leaving the text
    // empty, so that the checks here decide whether a value is missing. TakeLast lets a repeated
    // option through CLI11, whose default policy would throw its own error; ParseCommandLine
    // refuses the repetition by its count.
    const auto addOption = [&app](const std::string& name, OptionText& target, const std::string& help,
                                  const char* type, const char* group) {
        // CLI11 keeps a reference to target.Text and fills it during the parse, so the OptionTexts
        // must stay where it is until then.
        target.Option = app.add_option("--" + name, target.Text, help)
                            ->expected(0, 1)
                            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
                            ->type_name(type)
                            ->group(group);
    };

    for (int p = 0; p < NumParameters; ++p) {
        const ParameterInfo& info = ParameterTable[p];
        addOption(info.Option, texts.Parameters[p],
                  std::string(info.Words) + ": " + AllowedValues(p) + " (default " + std::to_string(info.Default) + ")",
                  "VALUES", ParametersGroup);
    }

    for (std::size_t o = 0; o < OptionTable.size(); ++o)
        addOption(OptionTable[o].Option, texts.Options[o], OptionTable[o].Words, "[0,1]", OptionsGroup);

    // Numbers are declared as text too, which keeps their range checks and messages in ReadValues.
    // The defaults written out in these help texts are words alone: the values in force come from
    // a default SweepPlan and from CommandLineDefaults, so a changed default has to be changed
    // here as well.
    addOption("cycles", texts.Cycles, "cycles per run: 0 or more (default 50)", "N", RunGroup);
    addOption("until-stable", texts.UntilStable,
              "end a run once its landscape has not changed for K cycles in a row, after --cycles at most", "K",
              RunGroup);
    addOption("tolerance", texts.Tolerance,
              "with --until-stable: a cycle that changes at most N people counts as unchanged (default 0)", "N",
              RunGroup);
    addOption("seed", texts.Seed, "seed of the first replicate: 0 to 4294967295 (default: the clock)", "S", RunGroup);
    addOption("generator", texts.Generator,
              "random generator: lcg32 (default; the desktop program's) or pcg32 (period 2^64); the CSV names it "
              "in a generator column when given, and always when not lcg32 (also from --start)",
              "NAME", RunGroup);
    addOption("replicates", texts.Replicates, "runs per point: 1 or more (default 1)", "N", RunGroup);
    addOption("every", texts.Every, "record the counts every K cycles, and always cycle 0 and the last (default 1)",
              "K", RunGroup);
    addOption("summary", texts.Summary, "one row per run with its final counts and measures", "[0,1]", RunGroup);
    addOption("measures", texts.Measures, "the summary's measures in every per-cycle row too", "[0,1]", RunGroup);
    addOption("viable-above", texts.ViableAbove,
              "in the measures, a church with more than N members counts as viable: " + ViableAboveRange().Allowed +
                  " (default " + std::to_string(DefaultViableAbove) + ")",
              "N", RunGroup);
    addOption("out", texts.Out, "CSV file; - or none for standard output", "FILE", RunGroup);
    addOption("landscape", texts.Landscape,
              "file for the final landscape of a single run: 100 lines of 100 colour codes", "FILE", RunGroup);
    addOption("plot", texts.Plot, "chart of every cycle's counts of a single run: FILE.png or FILE.svg", "FILE",
              RunGroup);
    addOption("map", texts.Map, "picture of the final landscape of a single run: FILE.png", "FILE", RunGroup);
    // The video formats are listed only when VideosAvailable() says so; ReadValues checks the name
    // given with MovieFormatProblem.
    addOption("movie", texts.Movie,
              "movie of the landscape of a single run at every recorded cycle (see --every), run again from its "
              "start: FILE.gif" +
                  std::string(VideosAvailable() ? ", FILE.mp4 or FILE.webm" : ""),
              "FILE", RunGroup);
    addOption("start", texts.Start,
              "run on from a state that --save-state wrote instead of a new landscape: it fixes large, small, ratio "
              "and religious, the other parameters and options keep its values unless given, and without --seed "
              "every run continues its random numbers",
              "FILE", RunGroup);
    addOption("save-state", texts.SaveState, "file for the state after the last cycle of a single run, for --start",
              "FILE", RunGroup);
    addOption("design", texts.Design,
              "run the points of a CSV file instead of a sweep: its header names parameter and option columns as "
              "the output does, and perhaps seed (the seed of the point's first replicate); the other parameters and "
              "options take their single values from the command line",
              "FILE", RunGroup);
    addOption("jobs", texts.Jobs, "worker threads: " + JobsRange().Allowed + " (default: hardware threads)", "N",
              RunGroup);
    addOption("run", texts.Runs,
              "only these runs of the sweep, by the numbers of its run column, each once in increasing order: a "
              "number, a list 3,7 or a range 10:19 (default: every run)",
              "RUNS", RunGroup);
    addOption("shard", texts.Part, "only the runs whose index mod N is K-1 (default 1/1)", "K/N", RunGroup);
    addOption("quiet", texts.Quiet, "no progress display", "[0,1]", RunGroup);
    addOption("progress", texts.Progress,
              "the progress display also where standard error is not a terminal, as a line every " +
                  std::to_string(ProgressReport::LogInterval.count()) + " seconds",
              "[0,1]", RunGroup);
}

// Checks and converts every value option; throws BadCommandLine.
void ReadValues(const OptionTexts& texts, const CommandLineDefaults& defaults, BatchSettings& settings)
{
    SweepPlan& plan = settings.Sweep;
    for (int p = 0; p < NumParameters; ++p) {
        const ParameterInfo& info = ParameterTable[p];
        const OptionText& option = texts.Parameters[p];
        if (!option.Given()) {
            // A list of one value, so that an absent parameter adds no further points to the
            // sweep. ReadStart may replace it later.
            plan.Values[p] = {info.Default};
            continue;
        }
        // A parameter has no meaning when given alone, unlike the rule options below, so an empty
        // text is refused before the list is read.
        RequireValue(option, info.Option, AllowedValues(p));
        try {
            plan.Values[p] = ReadValueList(option.Text, ParameterRange(p));
        } catch (const ValueError& error) {
            throw BadValue(info.Option, option.Text, error);
        }
    }

    for (std::size_t o = 0; o < OptionTable.size(); ++o) {
        const OptionText& option = texts.Options[o];
        // Three cases: absent gives {false}, given alone gives {true}, and a text gives its list,
        // so "0,1" becomes {false, true} and sweeps the rule both ways.
        auto& values = plan.OptionValues[o];
        values = {false};
        if (!option.Given()) continue;
        values = {true};
        if (option.Text.empty()) continue;
        try {
            const std::vector<int> list = ReadValueList(option.Text, {0, 1, 1, AllowedOptionValues});
            // Read as integers first; the range admits 0 and 1, which assign() then converts to
            // false and true.
            values.assign(list.begin(), list.end());
        } catch (const ValueError& error) {
            throw BadValue(OptionTable[o].Option, option.Text, error);
        }
    }

    // A default plan serves as the source of the fallbacks, so they are not written out a second
    // time here.
    const SweepPlan unset;
    plan.Cycles = WholeNumber(texts.Cycles, "cycles", unset.Cycles, CycleRange());
    plan.Seed = static_cast<std::uint32_t>(WholeNumber(texts.Seed, "seed", defaults.Seed, SeedRange()));
    if (texts.Generator.Given()) {
        RequireValue(texts.Generator, "generator", GeneratorNames());
        const std::optional<GeneratorKind> kind = GeneratorNamed(texts.Generator.Text);
        if (!kind) throw BadValue("generator", texts.Generator.Text, "unknown generator", GeneratorNames());
        plan.Generator = *kind;
        // Kept apart from the kind, because --generator lcg32 names the default: the kind alone
        // could not show that it was asked for, and the CSV then gets its generator column.
        plan.GeneratorAskedFor = true;
    }
    plan.UntilStable = WholeNumber(texts.UntilStable, "until-stable", unset.UntilStable, AtLeast(1));
    plan.Tolerance =
        static_cast<std::int32_t>(WholeNumber(texts.Tolerance, "tolerance", unset.Tolerance, ToleranceRange()));
    // Tests whether the option was given and not its value, so --tolerance 0 without
    // --until-stable is refused as well, although 0 is the default.
    if (texts.Tolerance.Given() && !texts.UntilStable.Given())
        throw BadValue("tolerance", texts.Tolerance.Text, "it loosens --until-stable, which is not given",
                       "--tolerance with --until-stable");
    plan.Replicates = WholeNumber(texts.Replicates, "replicates", unset.Replicates, AtLeast(1));
    plan.Every = WholeNumber(texts.Every, "every", unset.Every, AtLeast(1));
    plan.Summary = Switch(texts.Summary, "summary");
    plan.Measures = Switch(texts.Measures, "measures");
    plan.ViableAbove = static_cast<std::int32_t>(
        WholeNumber(texts.ViableAbove, "viable-above", unset.ViableAbove, ViableAboveRange()));
    // Uses the switches' values, so it must follow their reading: --summary 0 --viable-above 5 is
    // refused, as no row would hold the measure.
    if (texts.ViableAbove.Given() && !plan.Summary && !plan.Measures)
        throw BadValue("viable-above", texts.ViableAbove.Text, "it sets a measure, and no row has the measures",
                       "--viable-above with --summary or --measures");
    settings.Quiet = Switch(texts.Quiet, "quiet");
    settings.Progress = Switch(texts.Progress, "progress");
    // Again the values count: --quiet 0 --progress is accepted, while both switched on contradict
    // each other.
    if (settings.Quiet && settings.Progress)
        throw BadCommandLine{"--progress: --quiet turns the progress display off; allowed: --progress or --quiet, "
                             "not both"};
    // WholeNumber does not check its fallback, so the default is clamped first; a thread count of
    // 0 becomes 1, and one above MaxJobs becomes MaxJobs.
    settings.Jobs =
        static_cast<unsigned>(WholeNumber(texts.Jobs, "jobs", std::clamp(defaults.Jobs, 1u, MaxJobs), JobsRange()));
    settings.Part = ReadShard(texts.Part);
    settings.OutPath = texts.Out.Given() ? PathOption(texts.Out, "out") : "";
    // From here on an empty OutPath means standard output, both in CheckOutputsApart and in the
    // batch program's CSV sink.
    if (settings.OutPath == "-") settings.OutPath.clear();  // standard output, as the shell's tools take it
    if (!settings.OutPath.empty()) {
        // Stays true when WritesFile throws, so the record's path is still set and the failure is
        // reported when the files are opened.
        bool file = true;
        try {
            file = WritesFile(settings.OutPath);
        } catch (const FileError&) {
            // A path that leads nowhere fails when it is opened, with its reason.
        }
        // The record lies beside the CSV: counts.csv gets counts.csv.json. Without a RecordPath no
        // record is written.
        if (file) settings.RecordPath = settings.OutPath + ".json";
    }
    settings.LandscapePath = texts.Landscape.Given() ? PathOption(texts.Landscape, "landscape") : "";
    settings.PlotPath = texts.Plot.Given() ? PicturePath(texts.Plot, "plot", {".png", ".svg"}) : "";
    settings.MapPath = texts.Map.Given() ? PicturePath(texts.Map, "map", {".png"}) : "";
    settings.SaveStatePath = texts.SaveState.Given() ? PathOption(texts.SaveState, "save-state") : "";
    if (texts.Movie.Given()) {
        settings.MoviePath = PathOption(texts.Movie, "movie");
        // An empty text means that the format can be written; otherwise the text is the reason,
        // and it is given before any run is made.
        if (const std::string problem = MovieFormatProblem(settings.MoviePath); !problem.empty())
            throw BadCommandLine{"--movie \"" + VisibleText(settings.MoviePath) + "\": " + problem};
    }
}

// Runs that continue a saved state take its landscape's parameters, and its
// other parameters and options where the command line is silent; throws BadCommandLine.
void ReadStart(const OptionTexts& texts, BatchSettings& settings)
{
    // Works on the plan that ReadValues has filled: what the user gave stays, and the defaults are
    // overwritten from the saved state.
    SweepPlan& plan = settings.Sweep;
    const std::string path = PathOption(texts.Start, "start");
    std::string setUpOnly;
    for (const ParameterInfo& info : ParameterTable)
        if (info.SetUpOnly) setUpOnly += (setUpOnly.empty() ? "" : ", ") + std::string(info.Option);
    // Turns the last comma into "and", giving "large, small, ratio and religious". It needs at
    // least two set-up parameters in the table: with fewer, rfind finds nothing and replace
    // throws.
    setUpOnly.replace(setUpOnly.rfind(", "), 2, " and ");
    // Refused even when the value equals the saved one, since the test asks only whether the
    // option was given. This comes before the file is read.
    for (int p = 0; p < NumParameters; ++p)
        if (ParameterTable[p].SetUpOnly && texts.Parameters[p].Given())
            throw BadValue(ParameterTable[p].Option, texts.Parameters[p].Text, "--start fixes " + setUpOnly,
                           "no --" + std::string(ParameterTable[p].Option) + " with --start");
    std::shared_ptr<const SavedState> saved;
    std::string sha256;
    try {
        saved = std::make_shared<const SavedState>(ReadStateFile(path, &sha256));
    } catch (const StateFileError& error) {
        throw BadCommandLine{"--start \"" + VisibleText(path) + "\": " + error.what()};
    }
    // A generator's state means nothing to the other generator.
    if (texts.Generator.Given() && plan.Generator != saved->Kind)
        throw BadCommandLine{"--start \"" + VisibleText(path) + "\" holds a state of the " +
                             std::string(GeneratorName(saved->Kind)) + " generator; --generator " +
                             std::string(GeneratorName(plan.Generator)) +
                             " cannot continue it (leave --generator out, "
                             "or give --generator " +
                             std::string(GeneratorName(saved->Kind)) + ")"};
    // Makes no difference when --generator was given, as the kinds are equal by now; otherwise it
    // replaces the default kind. GeneratorAskedFor stays as it was.
    plan.Generator = saved->Kind;
    // The default number of cycles is checked too, so this message can name a --cycles value that
    // the user never typed.
    if (const ValueRange left = CyclesLeftRange(saved->Cycle); !left.Allows(plan.Cycles))
        throw BadValue("cycles", std::to_string(plan.Cycles),
                       "the saved state is at cycle " + std::to_string(saved->Cycle),
                       left.Allowed + " with this --start");
    // Parameters given on the command line keep their lists, so one saved state can be continued
    // as a sweep over those that --start does not fix.
    for (int p = 0; p < NumParameters; ++p)
        if (!texts.Parameters[p].Given()) plan.Values[p] = {saved->Values[p]};
    for (std::size_t o = 0; o < OptionTable.size(); ++o)
        if (!texts.Options[o].Given()) plan.OptionValues[o] = {saved->Options.*OptionTable[o].Field};
    // The plan's seed has a value even without --seed, so this flag is what tells a seed that was
    // asked for from the fallback. When it is false, the runs continue the state's own random
    // numbers.
    plan.ReseedStart = texts.Seed.Given();
    // Moved last, because the lines above still read through `saved`, which is null afterwards.
    plan.Start = std::move(saved);
    // RunBatch copies the inputs into the run's record, so the path and digest show there which
    // state the runs began from.
    settings.Inputs.push_back({"start", path, sha256});
}

// A design's points take the single values of the command line where its
// columns are silent; a value that the design also sets, or a list, would be
// lost or ambiguous. Throws BadCommandLine.
void ReadDesignPoints(const OptionTexts& texts, BatchSettings& settings)
{
    // Needs the lists of ReadValues, in which an absent option already has its one default value.
    SweepPlan& plan = settings.Sweep;
    const std::string path = PathOption(texts.Design, "design");
    // A list would mean a sweep on top of the design's points: --large 2,4 has a count of 2 and is
    // refused, while an absent option has a count of 1 and passes.
    const auto single = [&](const OptionText& option, const char* name, std::size_t count) {
        if (count > 1) throw BadValue(name, option.Text, "--design gives the points to run", "one value with --design");
    };
    ParameterValues values{};
    for (int p = 0; p < NumParameters; ++p) {
        single(texts.Parameters[p], ParameterTable[p].Option, plan.Values[p].size());
        values[p] = plan.Values[p].front();
    }
    RuleOptions options;
    for (std::size_t o = 0; o < OptionTable.size(); ++o) {
        single(texts.Options[o], OptionTable[o].Option, plan.OptionValues[o].size());
        options.*OptionTable[o].Field = plan.OptionValues[o].front();
    }
    Design design;
    std::string sha256;
    try {
        // `values` and `options` fill in for the columns that the file lacks, so they have to be
        // complete before this call.
        design = ReadDesignFile(path, values, options, &sha256);
    } catch (const DesignError& error) {
        throw BadCommandLine{"--design \"" + VisibleText(path) + "\": " + error.what()};
    }
    // Can be asked only after the file is read, since its header decides which options clash. An
    // option that was not given passes, although its default was handed to the reader.
    const auto notBoth = [&](const OptionText& option, const char* name, const char* column) {
        if (!option.Given()) return;
        // A rule option given alone has no text, so the message then shows its name without empty
        // quotes.
        const std::string given =
            "--" + std::string(name) + (option.Text.empty() ? "" : " \"" + VisibleText(option.Text) + "\"");
        throw BadCommandLine{given + ": the design file sets column " + column + "; allowed: no --" + name +
                             " when the design has its column"};
    };
    for (int p = 0; p < NumParameters; ++p)
        if (design.SetsParameter[p]) notBoth(texts.Parameters[p], ParameterTable[p].Option, ParameterTable[p].Column);
    // A rule option's column bears the option's own name, hence the same entry twice.
    for (std::size_t o = 0; o < OptionTable.size(); ++o)
        if (design.SetsOption[o]) notBoth(texts.Options[o], OptionTable[o].Option, OptionTable[o].Option);
    // The points are moved out once the checks above are done with the design.
    plan.Design = std::move(design.Points);
    settings.Inputs.push_back({"design", path, sha256});
}

// The runs that --run chooses of the sweep's `runCount`; throws BadCommandLine.
std::vector<ValueSpan> ReadRuns(const OptionTexts& texts, std::uint64_t runCount)
{
    const OptionText& option = texts.Runs;
    // The numbers allowed depend on how many runs the sweep has, so --run cannot be read along
    // with the other values in ReadValues.
    const ValueRange numbers = RunNumberRange(runCount);
    RequireValue(option, "run", numbers.Allowed);
    if (texts.Part.Given())
        throw BadValue("run", option.Text, "--shard chooses runs too", "--run or --shard, not both");
    try {
        std::vector<ValueSpan> spans = ReadValueSpans(option.Text, numbers);
        // Called for its check alone and its result dropped: spans out of order throw a
        // ValueError, which the handler below reports. RunBatch makes the same call again to get
        // the runs.
        ChosenRuns(runCount, spans);  // refuses spans out of order
        return spans;
    } catch (const ValueError& error) {
        throw BadValue("run", option.Text, error);
    }
}

// What can only be judged on the sweep as a whole: the runs chosen, and the
// files of a single run. Throws BadCommandLine.
void CheckSweep(const OptionTexts& texts, BatchSettings& settings)
{
    std::uint64_t runs = 0;
    try {
        // The Sweep is built here just to count its runs, after --start or --design has had its
        // say in the plan; RunBatch builds its own.
        runs = Sweep(settings.Sweep).RunCount();
    } catch (const SweepTooLarge& error) {
        throw BadCommandLine{error.what()};
    }
    if (texts.Runs.Given()) settings.Runs = ReadRuns(texts, runs);
    // The runs this process will really make, after --run and --shard. RunBatch forms its part
    // from the same expression, so the two agree.
    const std::uint64_t done = ShardRuns(ChosenRuns(runs, settings.Runs), settings.Part).Count();
    const std::string shard = std::to_string(settings.Part.Index) + "/" + std::to_string(settings.Part.Count);
    const std::pair<const char*, const std::string&> singleRunFiles[] = {{"landscape", settings.LandscapePath},
                                                                         {"plot", settings.PlotPath},
                                                                         {"map", settings.MapPath},
                                                                         {"movie", settings.MoviePath},
                                                                         {"save-state", settings.SaveStatePath}};
    for (const auto& [option, path] : singleRunFiles) {
        // What counts is the runs made here, not the size of the sweep: of 4 runs, --shard 4/4
        // makes run 3 alone and may write these files.
        if (path.empty() || done == 1) continue;
        const std::string allowed = "a single run: a sweep of one, or one chosen with --run";
        if (texts.Runs.Given())
            throw BadValue(option, path, "--run chooses " + std::to_string(done) + " runs", allowed);
        // A count of 0 is possible, as points without any church are skipped.
        if (runs != 1) {
            const std::string has = runs == 0 ? "no runs" : std::to_string(runs) + " runs";
            throw BadValue(option, path, "the sweep has " + has, allowed);
        }
        // Reached with a sweep of one run and none left to do: run 0 belongs to shard 1/3, so
        // --shard 2/3 has nothing to write.
        throw BadValue(option, path, "shard " + shard + " has no runs",
                       "a sweep of a single run, in the shard that runs it");
    }
}

// Two outputs that write one file would leave only the last, and an output
// that writes an input would lose it; throws BadCommandLine. Only the state
// that --save-state writes may be the one --start read: updating it in place.
void CheckOutputsApart(const BatchSettings& settings, const OptionTexts& texts)
{
    struct Output {
        const char* Option;  // nullptr: the CSV on standard output
        // Refers to a string of the settings or the option texts, both of which outlive this
        // check.
        const std::string& Path;
        // Two paths count as one file when their keys are equal, so differently written paths can
        // still clash. An empty key is never matched.
        std::string Key;
    };
    // Without a key a path is left out of the comparison instead of being refused here.
    const auto keyOf = [](const std::string& path) -> std::optional<std::string> {
        try {
            return OutputFileKey(path);
        } catch (const FileError&) {
            // A path that leads nowhere fails when it is opened, with its reason.
            return std::nullopt;
        }
    };
    const std::pair<const char*, const OptionText&> inputFiles[] = {{"start", texts.Start}, {"design", texts.Design}};
    std::vector<Output> inputs;
    for (const auto& [option, text] : inputFiles)
        if (text.Given())
            if (auto key = keyOf(text.Text)) inputs.push_back({option, text.Text, std::move(*key)});
    std::vector<Output> outputs;
    // Standard output takes part by its descriptor, so that a shell redirection into the file of
    // --map, for example, is found too.
    if (settings.OutPath.empty()) outputs.push_back({nullptr, settings.OutPath, DescriptorFileKey(STDOUT_FILENO)});
    // The record is listed under "out", the option it comes from: --out a.csv with --landscape
    // a.csv.json is refused. The order of this table, not of the command line, decides which of
    // two clashing outputs is blamed: with the same file for --plot and --map, it is --map.
    const std::pair<const char*, const std::string&> files[] = {{"out", settings.OutPath},
                                                                {"out", settings.RecordPath},
                                                                {"landscape", settings.LandscapePath},
                                                                {"plot", settings.PlotPath},
                                                                {"map", settings.MapPath},
                                                                {"movie", settings.MoviePath},
                                                                {"save-state", settings.SaveStatePath}};
    for (const auto& [option, path] : files) {
        if (path.empty()) continue;
        auto key = keyOf(path);
        if (!key) continue;
        outputs.push_back({option, path, std::move(*key)});
        // The reference stays valid for the rest of this round, as nothing more is added to
        // `outputs` before the next.
        const Output& added = outputs.back();
        // Two empty keys would compare equal without standing for one file.
        if (added.Key.empty()) continue;
        // The options are compared as std::string, by text and not by address. The exception holds
        // for the pair --start and --save-state; a state saved over the --design file is refused.
        for (const Output& input : inputs)
            if (input.Key == added.Key &&
                !(input.Option == std::string("start") && added.Option == std::string("save-state")))
                throw BadValue(added.Option, added.Path,
                               "the same file as the input --" + std::string(input.Option) + " \"" +
                                   VisibleText(input.Path) + "\", which it would replace",
                               "a file that is not an input (only --save-state may update the --start state)");
        // `added` is in the list already, so it is passed over by its address. An earlier entry
        // without an Option is the CSV on standard output, which needs words of its own.
        for (const Output& earlier : outputs)
            if (&earlier != &added && earlier.Key == added.Key)
                throw BadValue(added.Option, added.Path,
                               earlier.Option ? "the same file as --" + std::string(earlier.Option) + " \"" +
                                                    VisibleText(earlier.Path) + "\""
                                              : std::string("the same file as the CSV on standard output"),
                               "a file that no other output writes");
    }
}

// Options whose value is a file name take the next argument whatever it
// is, so that "--out -h" writes a file named -h.
std::vector<std::string> JoinFileNames(const std::vector<std::string>& arguments)
{
    // The options read through PathOption or PicturePath; a new option that takes a file name has
    // to be added here too.
    constexpr const char* FileOptions[] = {"--out",   "--landscape",  "--plot",  "--map",
                                           "--movie", "--save-state", "--start", "--design"};
    std::vector<std::string> joined;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Matches the bare option alone; an argument such as --out=x already carries its value and
        // is passed on as it is.
        const bool takesFile = std::ranges::find(FileOptions, arguments[i]) != std::end(FileOptions);
        // A file option that comes last has nothing to take; it is passed on alone, and
        // RequireValue then reports the missing name.
        if (takesFile && i + 1 < arguments.size()) {
            // The "=" ties the value to its option, so CLI11 does not read it as an option itself:
            // "--out", "-h" becomes "--out=-h". The index then skips the argument used up.
            joined.push_back(arguments[i] + "=" + arguments[i + 1]);
            ++i;
        } else {
            joined.push_back(arguments[i]);
        }
    }
    return joined;
}

}  // namespace

// Gives the settings when every check passes; otherwise an exit with status 0 for the help or
// version text, or 2 for a refused command line. Nothing is printed here: RunBatchProgram chooses
// the stream by the status.
std::variant<BatchSettings, CommandLineExit> ParseCommandLine(const std::vector<std::string>& arguments,
                                                              const CommandLineDefaults& defaults)
{
    CLI::App app{"Runs the religious market model without windows and writes its counts as CSV.", ProgramName};
    app.allow_extras();  // reported below in words of our own
    app.footer("Runs: every combination of the parameters' values (the first slowest), then of the rule options',\n"
               "times the replicates; points without any church are skipped. With --design, the file's points in\n"
               "order, times the replicates. Replicate r uses the seed (seed + r) mod 2^32. Runs are numbered from 0\n"
               "in that order, as the run column and --run number them. Each option is given once.\n"
               "Exit status: 0 done, 1 a file could not be written, 2 a bad command line.");
    BatchSettings settings;
    OptionTexts texts;
    // Ties the two together: the app fills `texts` during the parse, and `texts` points to the
    // app's options, which Given() asks until the last check. Both therefore stay in this scope.
    DeclareOptions(app, texts);
    app.set_help_flag("-h,--help", "print this help and exit")->group(RunGroup);
    app.set_version_flag("--version", VersionText(ProgramName), "print the version and the source revision, and exit")
        ->group(RunGroup);

    try {
        const std::vector<std::string> joined = JoinFileNames(arguments);
        std::vector<std::string> reversed(joined.rbegin(), joined.rend());  // CLI11 reads from the back
        app.parse(reversed);
        // Checked before the values, so that a misplaced argument is named first: in --large 1 2
        // the option takes 1 and the 2 is left over.
        if (!app.remaining().empty()) throw BadCommandLine{ArgumentsNotExpected(app.remaining())};
        // With --seed 1 --seed 2 the text holds 2, but the count is 2, so the command line is
        // refused instead of dropping the first value silently.
        for (const CLI::Option* option : app.get_options())
            if (option->count() > 1) throw BadCommandLine{GivenMoreThanOnce(option->get_name(), option->count())};
        ReadValues(texts, defaults, settings);
        // Must come before the two readers below, as both would fill in the same plan.
        if (texts.Start.Given() && texts.Design.Given())
            throw BadValue("design", texts.Design.Text, "a design sets its landscapes up itself",
                           "no --start with --design");
        if (texts.Start.Given()) ReadStart(texts, settings);
        if (texts.Design.Given()) ReadDesignPoints(texts, settings);
        // The sweep has its final shape only now. CheckOutputsApart follows, with the paths set by
        // ReadValues.
        CheckSweep(texts, settings);
        CheckOutputsApart(settings, texts);
    } catch (const CLI::CallForHelp&) {
        // This handler and the next must precede the one for CLI::ParseError, the base class of
        // both exceptions: placed after it, they would never run, and --help would end with status
        // 2.
        return CommandLineExit{0, app.help()};
    } catch (const CLI::CallForVersion&) {
        return CommandLineExit{0, VersionText(ProgramName)};
    } catch (const CLI::ParseError& error) {
        // CLI11's own messages may quote the arguments, so the text goes through VisibleText here;
        // those of BadCommandLine were treated when they were built.
        return CommandLineExit{2, std::string(ProgramName) + ": " + VisibleText(error.what()) + "; see --help"};
    } catch (const BadCommandLine& bad) {
        return CommandLineExit{2, std::string(ProgramName) + ": " + bad.Message};
    }
    // The record gets the arguments as the user gave them, not the joined form that CLI11 was
    // handed.
    settings.CommandLine.push_back(ProgramName);
    settings.CommandLine.insert(settings.CommandLine.end(), arguments.begin(), arguments.end());
    return settings;
}
