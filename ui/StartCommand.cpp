// Reading the desktop program's command line with Qt's parser; every value is
// checked here so that a message names the option, the value and what is allowed.
#include "StartCommand.h"

#include "MarketController.h"
#include "RunCommand.h"
#include "ScreenLayout.h"
#include "StateFile.h"
#include "ValueList.h"
#include "VisibleText.h"

#include <QCommandLineParser>
#include <QFile>
#include <QRegularExpression>

namespace {

// The options as Qt's parser takes them. Those with a value name ("N", "S") expect a value; the
// rule options have none and are plain switches to the parser.
struct TOptionDefinitions {
    std::vector<QCommandLineOption> Parameters;   // in ParameterTable's order
    std::vector<QCommandLineOption> RuleOptions;  // in OptionTable's order
    QCommandLineOption Seed{"seed", "seed of the landscape: 0 to 4294967295 (default: the clock)", "S"};
    QCommandLineOption Cycles{"cycles",
                              "cycles to run after the set-up: 0 to 1000000 (default 50, as in "
                              "steeplewood-batch)",
                              "N"};
};

const TOptionDefinitions& Definitions()
{
    // Built once, at the first call, and then shared by the parser set-up and by the list of known
    // options in ParserProblem.
    static const TOptionDefinitions definitions = [] {
        TOptionDefinitions made;
        // By reference, because AllowedValues is given the parameter's index, worked out from the
        // address of `info` within the table.
        for (const ParameterInfo& info : ParameterTable)
            made.Parameters.emplace_back(
                QString(info.Option),
                QString("%1: %2 (default %3)")
                    .arg(info.Words, QString::fromStdString(AllowedValues(&info - ParameterTable.data())))
                    .arg(info.Default),
                "N");
        for (const OptionInfo& option : OptionTable)
            made.RuleOptions.emplace_back(QString(option.Option), QString("switch the %1 on").arg(option.Words));
        return made;
    }();
    return definitions;
}

// Used for reading the command line and for printing the help, so both know the same options.
void DefineOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        "Opens the simulation with a landscape set up from the options below, as the landscape dialog's OK would "
        "with that seed, and runs --cycles cycles; or opens a state file saved by the Census History window or "
        "by steeplewood-batch --save-state. The options are those of steeplewood-batch, one value each.");
    parser.addHelpOption();
    // Makes "-seed" mean the same as "--seed" instead of a cluster of one-letter options.
    // RuleOptionNamed accepts the single dash for the same reason.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const TOptionDefinitions& definitions = Definitions();
    for (const QCommandLineOption& option : definitions.Parameters) parser.addOption(option);
    for (const QCommandLineOption& option : definitions.RuleOptions) parser.addOption(option);
    parser.addOption(definitions.Seed);
    parser.addOption(definitions.Cycles);
    // This just describes the argument for the help; ReadStartCommand itself refuses a second
    // file.
    parser.addPositionalArgument("FILE", "a state file to open instead of setting a landscape up", "[FILE]");
}

// Control characters of what the message quotes are escaped, so that it stays one line.
[[noreturn]] void Refuse(const QString& message)
{
    // Being [[noreturn]], Refuse lets the functions below end in a catch block without returning a
    // value.
    throw BadStartCommand(VisibleText(message.toStdString()));
}

// The rule option that `argument` names ("--strict", "-strict"), or null.
const OptionInfo* RuleOptionNamed(const QString& argument)
{
    for (const OptionInfo& option : OptionTable)
        if (argument == QString("--") + option.Option || argument == QString("-") + option.Option) return &option;
    return nullptr;
}

// Rule options take a value 0 or 1 as in the batch program (`--strict 1`,
// `--strict=0`), which Qt's parser does not allow for a switch: the values
// are taken out here, and an option given 0 is dropped (off).
QStringList WithoutSwitchValues(const QStringList& arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const qsizetype equals = argument.indexOf('=');
        const OptionInfo* option = RuleOptionNamed(equals < 0 ? argument : argument.left(equals));
        // The first argument is the program's own name and is kept whatever it looks like.
        // Arguments that are no rule option pass through unchanged for the parser to judge.
        if (!option || i == 0) {
            kept << argument;
            continue;
        }
        // Stays empty for an option given alone, which then counts as on.
        QString value;
        if (equals >= 0) {
            value = argument.mid(equals + 1);
            if (value != "0" && value != "1")
                Refuse(QString("--%1 \"%2\": not 0 or 1; allowed: the option alone (on), 0 or 1")
                           .arg(option->Option, value));
        } else if (i + 1 < arguments.size() && (arguments[i + 1] == "0" || arguments[i + 1] == "1")) {
            // Steps over the value as well, so that it is not taken for a state file. Any other
            // following word is left in place: in `--strict run.txt` the file name stays an
            // argument.
            value = arguments[++i];
        }
        // `-strict=1` and `--strict 1` both become `--strict`, while `--strict 0` leaves nothing
        // behind and so does not count as describing a landscape either.
        if (value != "0") kept << QString("--") + option->Option;
    }
    return kept;
}

// The values of option `name`; nothing allowed for a switch or an unknown name.
ValueRange RangeFor(const QString& name)
{
    for (int p = 0; p < NumParameters; ++p)
        if (name == ParameterTable[p].Option) return ParameterRange(p);
    if (name == "seed") return SeedRange();
    if (name == "cycles") return StartCyclesRange();
    return {};
}

QString AllowedFor(const QString& name)
{
    return QString::fromStdString(RangeFor(name).Allowed);
}

// One value of an option, a whole number that it allows.
std::int64_t WholeNumber(const QCommandLineParser& parser, const QString& option)
{
    // The option must have been given, as `values` is otherwise empty and has no front; callers
    // test isSet first. The number returned lies within the option's range, which is what lets
    // them cast it to a narrower type.
    const ValueRange range = RangeFor(option);
    const QStringList values = parser.values(option);
    // Qt would quietly use the last of several values, so a repeated option is refused here.
    if (values.size() > 1)
        Refuse(QString::fromStdString(GivenMoreThanOnce("--" + option.toStdString(), values.size())) + ", " +
               AllowedFor(option));
    const QString& text = values.front();
    try {
        return ReadWholeNumber(text.toStdString(), range);
    } catch (const ValueError& error) {
        Refuse(QString("--%1 \"%2\": %3").arg(option, text, QString::fromStdString(error.what())));
    }
}

// The parser's refusal in our words: an unknown option, or one given without its value.
QString ParserProblem(const QCommandLineParser& parser)
{
    if (!parser.unknownOptionNames().isEmpty()) {
        QStringList known;
        for (const QCommandLineOption& option : Definitions().Parameters) known << "--" + option.names().front();
        for (const QCommandLineOption& option : Definitions().RuleOptions) known << "--" + option.names().front();
        known << "--seed"
              << "--cycles"
              << "--help";
        return QString("unknown option \"--%1\"; allowed: %2 and a state file")
            .arg(parser.unknownOptionNames().front(), known.join(", "));
    }
    // Takes the option's name out of the quotes in Qt's own message, without its dashes: '--seed'
    // gives "seed".
    static const QRegularExpression quoted("'-*([a-z-]+)'");
    const QString name = quoted.match(parser.errorText()).captured(1);
    // With no name found, or one that takes no value such as "help", the allowed text is empty and
    // Qt's message is used as it stands.
    if (!AllowedFor(name).isEmpty()) return QString("--%1 needs a value; allowed: %2").arg(name, AllowedFor(name));
    return parser.errorText();
}

SavedState ReadStateOrRefuse(const QString& path)
{
    try {
        SavedState saved = ReadStateFile(QFile::encodeName(path).toStdString());
        // Inside the try, so that a StateFileError raised by this check is reported with the
        // file's path, like one from reading.
        RequireDefaultGenerator(saved);
        return saved;
    } catch (const StateFileError& error) {
        Refuse(QString("\"%1\": %2").arg(path, QString::fromLocal8Bit(error.what())));
    }
}
}  // namespace

// Turns the arguments into a command that holds a state, a landscape or neither, and changes
// nothing in the simulation; StartFrom carries it out. Whatever cannot be accepted leaves through
// Refuse as a BadStartCommand.
TStartCommand ReadStartCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    DefineOptions(parser);
    if (!parser.parse(WithoutSwitchValues(arguments))) Refuse(ParserProblem(parser));
    TStartCommand command;
    // Asked before any number is read, so help is given even beside a bad value such as `--cycles
    // x`. Unknown options and bad switch values have been refused by then.
    if (parser.isSet("help")) {
        command.HelpAsked = true;
        return command;
    }
    const bool cyclesGiven = parser.isSet("cycles");
    // Read before it is known what will run, so a bad number is refused in every case. The 0 for a
    // missing option means that an opened state runs no cycles by itself.
    const int cycles = cyclesGiven ? static_cast<int>(WholeNumber(parser, "cycles")) : 0;

    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) Refuse(QString("\"%1\": one state file at most; allowed: [options] or FILE").arg(files[1]));

    TSeededLandscape landscape;
    // Set by any parameter, rule option or seed, but not by --cycles. A seed alone is therefore
    // enough to set up a landscape with the values that TSeededLandscape starts with.
    bool landscapeGiven = false;
    for (int p = 0; p < NumParameters; ++p) {
        const QString name = ParameterTable[p].Option;
        if (!parser.isSet(name)) continue;
        landscape.Values[p] = static_cast<int>(WholeNumber(parser, name));
        landscapeGiven = true;
    }
    for (const OptionInfo& option : OptionTable) {
        if (!parser.isSet(option.Option)) continue;
        landscape.Options.*option.Field = true;
        landscapeGiven = true;
    }
    if (parser.isSet("seed")) {
        landscape.Seed = static_cast<std::uint32_t>(WholeNumber(parser, "seed"));
        landscapeGiven = true;
    } else {
        // A seed from the clock does not set landscapeGiven, or a plain start without options
        // would set a landscape up.
        RandomSource clock;
        clock.ReseedFromClock();
        landscape.Seed = clock.CurrentSeed();
    }

    if (!files.isEmpty()) {
        if (landscapeGiven)
            Refuse(QString("\"%1\": a state file holds its own landscape, seed and options; allowed with it: --cycles")
                       .arg(files.front()));
        command.State = ReadStateOrRefuse(files.front());
        // How many cycles may still run depends on the cycle the state has reached, so the general
        // range checked above is not enough here.
        if (const ValueRange left = CyclesLeftRange(command.State->Cycle); !left.Allows(cycles))
            Refuse(QString("--cycles \"%1\": the state is at cycle %2; allowed: %3 with it")
                       .arg(cycles)
                       .arg(command.State->Cycle)
                       .arg(QString::fromStdString(left.Allowed)));
        command.Cycles = cycles;
        return command;
    }
    if (!landscapeGiven) {
        if (cyclesGiven)
            Refuse(QString("--cycles \"%1\": no landscape to run; allowed with the options of a landscape or a "
                           "state file")
                       .arg(parser.value("cycles")));
        // Neither state nor landscape: StartFrom then leaves the program as it opened.
        return command;
    }
    // Each given value has passed its own range by now; this judges the values together, with the
    // same check that the landscape dialog uses for its OK button.
    if (const std::string reason = InadmissibleReason(landscape.Values); !reason.empty())
        Refuse(QString::fromStdString(reason));
    command.Landscape = landscape;
    // The default number of cycles applies to a new landscape; an explicit `--cycles 0` sets it up
    // without running it.
    command.Cycles = cyclesGiven ? cycles : DefaultCycles;
    return command;
}

QString StartCommandHelp()
{
    QCommandLineParser parser;
    DefineOptions(parser);
    // The help is printed before the application object exists (no display
    // is needed for it), so the parser cannot know the program's name.
    return parser.helpText().replace("<executable_name>", "steeplewood");
}

// Needs ScreenLayout to be filled, so it must be called after CreateWindows. The state or
// landscape is put in place before any cycle runs.
void StartFrom(TMarketController& controller, const TStartCommand& command)
{
    // On a screen too low for the simulation there is only the error notice.
    if (ScreenLayout.ScreenHeight < MinimumScreenHeight) return;
    if (command.State)
        controller.OpenState(*command.State);
    else if (command.Landscape)
        controller.SetUpFromSeed(command.Landscape->Values, command.Landscape->Options, command.Landscape->Seed);
    else
        return;
    // With 0 cycles the opened state or new landscape stays as it is, and no run is started.
    if (command.Cycles > 0) controller.RunInSteps(command.Cycles);
}
