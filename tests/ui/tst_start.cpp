// Starting the program from a command line: the batch program's model options
// give the same landscape, cell for cell, as the batch program itself; a state
// file opens where it was saved; a bad command line is refused in one line.
#include "ProgramFixture.h"

#include "ExitQuestion.h"
#include "History.h"
#include "LandscapeText.h"
#include "Options.h"
#include "StartCommand.h"
#include "StateFile.h"
#include "ui_History.h"
#include "ui_Options.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

namespace {
// Puts the program's name first, as in a real argument list. The split is at spaces and knows no
// quoting, so neither a value nor a path given here may contain one.
QStringList Arguments(const QString& options)
{
    return QStringList{"steeplewood"} + options.split(' ', Qt::SkipEmptyParts);
}

// Starts as the program does and waits for the start command's cycles,
// which run from the event loop.
void StartAndFinish(TMarketController& controller, const QString& options)
{
    // This only begins the run; the landscape is final once IsGoing turns false.
    StartFrom(controller, ReadStartCommand(Arguments(options)));
    QTRY_VERIFY_WITH_TIMEOUT(!controller.IsGoing(), 120000);
}

// The count label of affiliation k in the key.
QString KeyCount(int k)
{
    // Affiliation 0 has a label name of its own; the others carry their number, as in NumLbl1 for
    // k = 1.
    return ChurchForm->findChild<QLabel*>(k == 0 ? QString("NumLblNR") : QString("NumLbl%1").arg(k))->text();
}
}  // namespace

class TestStart : public QObject {
    Q_OBJECT

private slots:
    // Also runs after the rows that never call StartProgram, so EndProgram has to cope with no
    // program running.
    void cleanup() { EndProgram(); }

    void startShowsTheBatchProgramsLandscape_data();
    void startShowsTheBatchProgramsLandscape();
    void everyOptionIsReadTickedAndRepeated();
    void stateFileOpensWhereItWasSaved();
    void nothingStartsOnTooLowAScreen_data();
    void nothingStartsOnTooLowAScreen();
    void badCommandLineIsRefusedInOneLine_data();
    void badCommandLineIsRefusedInOneLine();
    void programExitsWithStatus2();
    void startCyclesLeaveTheWindowAnswering_data();
    void startCyclesLeaveTheWindowAnswering();
};

void TestStart::startShowsTheBatchProgramsLandscape_data()
{
    QTest::addColumn<QString>("options");
    QTest::newRow("as set up") << "--large 2 --small 3 --seed 11";
    // The seed 4000000000 is above the largest signed 32-bit number, 2147483647, but fits an
    // unsigned one, so it must not pass through an int on the way.
    QTest::newRow("every option, 40 cycles")
        << "--large 3 --small 8 --ratio 7 --religious 80 --variability --strict --kindlewick --seed 4000000000 "
           "--cycles 40";
    QTest::newRow("one small church, extreme bars")
        << "--small 1 --none-attract 8 --plausibility 8 --large-invest 2 --kindlewick --seed 0 --cycles 25";
    // Mixes a value after a space, a value after an equals sign, and a 0 that leaves the option
    // off.
    QTest::newRow("options given 0 or 1, as the batch program takes them")
        << "--small 1 --strict 1 --variability=1 --kindlewick 0 --seed 3 --cycles 5";
}

void TestStart::startShowsTheBatchProgramsLandscape()
{
    QFETCH(QString, options);
    TMarketController& controller = StartProgram();
    StartAndFinish(controller, options);

    QTemporaryDir directory;
    const QString landscapePath = directory.filePath("landscape.txt");
    QProcess batch;
    // The batch program gets the same options plus its output path. The path is an argument of its
    // own here, so it is not split at spaces.
    batch.start(BATCH_EXECUTABLE, options.split(' ') + QStringList{"--landscape", landscapePath, "--quiet"});
    QVERIFY(batch.waitForFinished(30000));
    QCOMPARE(batch.exitCode(), 0);
    QFile landscape(landscapePath);
    QVERIFY(landscape.open(QIODevice::ReadOnly));
    // Compares the whole text of both maps, so a single differing cell fails the row.
    QCOMPARE(QString::fromLatin1(landscape.readAll()), QString::fromStdString(LandscapeText(Market().Landscape)));

    // The windows show it: the views are up, the key counts the map, and the
    // history offers the batch command that repeats it.
    QVERIFY(GridForm->isVisible() && ChurchForm->isVisible() && SettingsForm->isVisible());
    // Three counts have to agree: the one Recount gives, the market's Census and the numbers in
    // the key.
    const CountTable counts = Recount();
    QCOMPARE(Market().Census, counts);
    // The key leaves the label empty for an affiliation without cells instead of showing 0.
    for (int k = 0; k < NumAffiliations; ++k)
        QCOMPARE(KeyCount(k), counts[k] < 1 ? QString() : QString::number(counts[k]));
    // An empty reason means that a batch command exists; otherwise the reason itself becomes the
    // failure text.
    QVERIFY2(HistoryForm->NoCommandReason().isEmpty(), qPrintable(HistoryForm->NoCommandReason()));
    QVERIFY(MainScreen->ui->RunOne->isEnabled());
    // The dialogs show the settings taken, so their OK gives them again.
    QCOMPARE(Parameters->ui->NumSmRelsBox->text(), QString::number(Market().NumSmRels));
}

// Every row of the option table, in each form the batch program takes: read
// alone, then all together ticking their boxes and repeated by the history's
// batch command.
void TestStart::everyOptionIsReadTickedAndRepeated()
{
    // Starts with one small church, because a command without any church is refused.
    QString all = "--small 1 --seed 3 --cycles 2";
    // Driven by the option table, so a new row there is tested without a change here, provided its
    // Field, Option and Box are filled in.
    for (const OptionInfo& option : OptionTable) {
        RuleOptions alone;
        // Exactly one option is on in the expected value, so a name that sets another option's
        // field, or a second one, is noticed.
        alone.*option.Field = true;
        for (const char* form : {"--%1", "-%1", "--%1 1", "--%1=1", "--%1 0", "--%1=0"}) {
            const QString given = QString(form).arg(option.Option);
            const TStartCommand command = ReadStartCommand(Arguments("--small 1 " + given));
            QVERIFY2(command.Landscape, qPrintable(given));
            // The forms ending in 0 must read as all options off: "--strict=0" gives
            // RuleOptions{}, "--strict=1" gives strict alone. This works as long as no option's
            // name ends in 0.
            QVERIFY2(command.Landscape->Options == (given.endsWith('0') ? RuleOptions{} : alone), qPrintable(given));
        }
        all += QString(" --") + option.Option;
    }

    TMarketController& controller = StartProgram();
    // Does not wait for the two cycles: the options, the boxes and the batch command have to be
    // right as soon as StartFrom returns.
    StartFrom(controller, ReadStartCommand(Arguments(all)));
    const QString command = HistoryForm->BatchCommand();
    for (const OptionInfo& option : OptionTable) {
        QVERIFY2(Market().Options().*option.Field, option.Option);
        QVERIFY2(OptionsForm->findChild<QCheckBox*>(option.Box)->isChecked(), option.Box);
        QVERIFY2(command.contains(QString(" --") + option.Option), qPrintable(command));
    }
}

void TestStart::stateFileOpensWhereItWasSaved()
{
    TMarketController& controller = StartProgram();
    // A market without windows serves as the model: it writes the file, then runs on by itself for
    // comparison with the program's market.
    MarketState saved;
    saved.SetUp({2, 4, 6, 70, 3, 5, 1, 5, 5, 5, 2}, {.Kindlewick = true}, 99);
    for (int cycle = 0; cycle < 12; ++cycle) saved.RunCycle();
    QTemporaryDir directory;
    const QString path = directory.filePath("at12.state");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(StateText(saved.Saved())));
    // Closing writes out what is still buffered, so the program reads the complete file.
    file.close();

    // The cycles count on from the file: 12 saved and 5 more give the cycle 17 checked below.
    StartAndFinish(controller, path + " --cycles 5");
    for (int cycle = 0; cycle < 5; ++cycle) saved.RunCycle();
    // After five further cycles the maps agree only if the file kept whatever a cycle depends on,
    // not just the cells.
    QVERIFY(Market().Landscape == saved.Landscape);
    QCOMPARE(Market().Census, saved.Census);
    QCOMPARE(Market().Cycle, 17);
    QVERIFY(OptionsForm->ui->KindlewickCheckBox->isChecked());
    // A landscape from a state file has no batch command that repeats it, and the reason names the
    // cycle at which the file was saved.
    QVERIFY(HistoryForm->NoCommandReason().contains("state file at cycle 12"));
    QCOMPARE(HistoryForm->ui->CycleSeedLbl->text(), QString("Cycle 17   Seed 99"));
}

void TestStart::nothingStartsOnTooLowAScreen_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::newRow("landscape options") << false;
    QTest::newRow("a state file") << true;
}

void TestStart::nothingStartsOnTooLowAScreen()
{
    QFETCH(bool, fromFile);
    QTemporaryDir directory;
    QString options = "--large 1 --seed 5 --cycles 3";
    if (fromFile) {
        MarketState saved;
        saved.SetUp({2, 4, 6, 70, 3, 5, 1, 5, 5, 5, 2}, {}, 99);
        // Saved right after SetUp, hence at cycle 0. The path must stay the first word, since the
        // next line takes it back from the options up to the first space.
        options = directory.filePath("at0.state") + " --cycles 3";
        QFile file(options.section(' ', 0, 0));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(StateText(saved.Saved())));
    }
    TMarketController& controller = StartProgram(QSize(1024, 549));
    // A copy of the market as the program left it at its start, to show that the command changes
    // nothing.
    const MarketState before = Market();

    // No waiting here, as no cycles may begin; the cycle stays 0 although both rows ask for 3.
    StartFrom(controller, ReadStartCommand(Arguments(options)));

    // Only the notice and "&Exit".
    QVERIFY(Market().Landscape == before.Landscape);
    QCOMPARE(Market().Cycle, 0);
    QVERIFY(controller.History().IsEmpty());
    for (QWidget* view :
         {static_cast<QWidget*>(GridForm), static_cast<QWidget*>(ChurchForm), static_cast<QWidget*>(SettingsForm)})
        QVERIFY(!view->isVisible());
    // An item may be enabled only if it is Exit or the blank one whose text is a single space, and
    // those two must be.
    for (QAction* item : MainScreen->ui->MainMenu1->actions())
        QVERIFY2(item->isEnabled() == (item == MainScreen->ui->Exit || item->text() == " "), qPrintable(item->text()));
    QCOMPARE(MainScreen->ui->TitleLabel->text(), QString("Screen Resolution Error!!"));
}

void TestStart::badCommandLineIsRefusedInOneLine_data()
{
    QTest::addColumn<QString>("options");
    // The message is compared as a beginning only, so a row may stop before a part that varies.
    QTest::addColumn<QString>("message");

    QTest::newRow("out of range") << "--large 9"
                                  << "--large \"9\": 9 is not allowed; allowed: 0 to 3";
    QTest::newRow("off the steps") << "--large 1 --religious 25"
                                   << "--religious \"25\": 25 is not allowed; allowed: 20, 30, ..., 80";
    QTest::newRow("not a number") << "--small x"
                                  << "--small \"x\": not a whole number; allowed: 0 to 8";
    QTest::newRow("no value") << "--ratio"
                              << "--ratio needs a value; allowed: 4 to 9";
    QTest::newRow("unknown option") << "--colour red"
                                    << "unknown option \"--colour\"";
    // 4294967296 is 2 to the power 32, one more than a 32-bit seed can hold. It must be refused,
    // not wrapped round to 0.
    QTest::newRow("seed too large") << "--large 1 --seed 4294967296"
                                    << "--seed \"4294967296\": 4294967296 is not allowed; allowed: 0 to 4294967295";
    QTest::newRow("negative cycles") << "--large 1 --cycles -3"
                                     << "--cycles \"-3\": -3 is not allowed; allowed: 0 to 1000000";
    QTest::newRow("no church") << "--ratio 5"
                               << "large and small are both 0; at least one church is needed";
    QTest::newRow("cycles of nothing") << "--cycles 5"
                                       << "--cycles \"5\": no landscape to run";
    // Ends after the colon; the reason for the failed opening that follows is not compared.
    QTest::newRow("missing state file") << "/nonexistent/at12.state"
                                        << "\"/nonexistent/at12.state\": ";
    // The test does not create this file, so the clash with the landscape options has to be
    // reported without depending on the file's contents.
    QTest::newRow("state file and a landscape") << "/tmp/x.state --large 1"
                                                << "\"/tmp/x.state\": a state file holds its own landscape";
    QTest::newRow("given twice") << "--small 1 --small 2"
                                 << "--small is given twice; allowed: once, 0 to 8";
    QTest::newRow("an option given another value")
        << "--small 1 --strict=yes"
        << "--strict \"yes\": not 0 or 1; allowed: the option alone (on), 0 or 1";
    // The escape character and the carriage return must come back in written form, as \x1b and \r,
    // so that the message cannot act on a terminal or break its line.
    QTest::newRow("control characters") << "--small \x1b[2J\r"
                                        << "--small \"\\x1b[2J\\r\": not a whole number; allowed: 0 to 8";
}

void TestStart::badCommandLineIsRefusedInOneLine()
{
    QFETCH(QString, options);
    QFETCH(QString, message);
    try {
        ReadStartCommand(Arguments(options));
        // Reached only if the command was accepted, because a refusal leaves through the
        // exception.
        QFAIL("accepted");
    } catch (const BadStartCommand& error) {
        const QString said = error.what();
        QVERIFY2(said.startsWith(message) && !said.contains('\n'), qPrintable(said));
    }
}

void TestStart::programExitsWithStatus2()
{
    // A corrupt state file: named with its line, and no window opens.
    QTemporaryDir directory;
    const QString path = directory.filePath("broken.state");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The heading is followed by a number of large churches outside the 0 to 3 that --large
    // allows, and the file ends there.
    file.write("steeplewood-state 1\nlarge 7\n");
    file.close();

    QProcess program;
    program.start(PROGRAM_EXECUTABLE, {path});
    // Also shows that no window opened: a program waiting in its event loop would not finish
    // within the 30 seconds.
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 2);
    const QStringList lines = QString::fromLocal8Bit(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    // Other lines may stand on the error output, for instance from Qt, so only those with the
    // program's own prefix are counted.
    const QStringList ours = lines.filter("steeplewood:");
    QCOMPARE(ours.size(), 1);
    QVERIFY2(ours[0].contains(path) && ours[0].contains("line "), qPrintable(ours[0]));
}

void TestStart::startCyclesLeaveTheWindowAnswering_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Stop") << "stop";
    QTest::newRow("Exit") << "exit";
}

// However many cycles the command line asks for, they run between the
// events: the map follows them, and Stop or Exit ends them where they are.
void TestStart::startCyclesLeaveTheWindowAnswering()
{
    QFETCH(QString, command);
    TMarketController& controller = StartProgram();
    // A million cycles is the most the command line allows, chosen so that the run is still going
    // when Stop or Exit arrives.
    StartFrom(controller, ReadStartCommand(Arguments("--large 2 --small 4 --kindlewick --seed 1 --cycles 1000000")));
    QVERIFY(controller.IsGoing());
    QCOMPARE(MainScreen->ui->GoStop->text(), QString("S&top"));
    // Waits by running the event loop, without which no cycle would take place.
    QTRY_VERIFY(Market().Cycle > 0);
    // No events run between the wait and this line, so the key must already match the census of
    // the cycle just finished.
    QCOMPARE(KeyCount(0), QString::number(Market().Census[0]));

    QAction* item = command == "stop" ? MainScreen->ui->GoStop : MainScreen->ui->Exit;
    QTimer::singleShot(0, item, &QAction::trigger);  // given as a person would, through the event loop
    QTRY_VERIFY(!controller.IsGoing());
    // The run was cut short and not simply waited for.
    QVERIFY(Market().Cycle < 1000000);
    QCOMPARE(MainScreen->ui->GoStop->text(), QString("&Go"));
    // Both commands end the run, but only Exit brings up its question.
    QCOMPARE(ExitBox->isVisible(), command == "exit");
}

QTEST_MAIN(TestStart)
#include "tst_start.moc"
