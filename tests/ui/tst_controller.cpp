// The market controller: what each command announces, in the order the
// windows rely on, refused changes that announce nothing, a market of its own,
// and Go: the same cycles as the run commands, stopped by every other command.
#include "MarketController.h"
#include "StateFile.h"

#include <QtTest>

#include <memory>

namespace {
ParameterValues SomeLandscape()
{
    ParameterValues values = DefaultParameterValues();
    values[Large] = 2;
    values[Small] = 3;
    return values;
}
}  // namespace

class TestController : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        Controller = std::make_unique<TMarketController>();
        Controller->DrawPlacementOrder();
        Controller->SetUp(SomeLandscape());
        Heard.clear();
        const std::pair<void (TMarketController::*)(), const char*> signalNames[] = {
            {&TMarketController::placementOrderDrawn, "placementOrderDrawn"},
            {&TMarketController::setUpDone, "setUpDone"},
            {&TMarketController::landscapeChanged, "landscapeChanged"},
            {&TMarketController::countsChanged, "countsChanged"},
            {&TMarketController::cycleFinished, "cycleFinished"},
            {&TMarketController::runFinished, "runFinished"},
            {&TMarketController::resetDone, "resetDone"},
            {&TMarketController::parametersChanged, "parametersChanged"},
            {&TMarketController::optionsChanged, "optionsChanged"},
        };
        for (const auto& [signal, name] : signalNames)
            connect(Controller.get(), signal, this, [this, heard = QString(name)] { Heard << heard; });
    }
    void cleanup() { Controller.reset(); }

    void commandsAnnounceWhatChanged_data();
    void commandsAnnounceWhatChanged();
    void refusedChangesChangeAndAnnounceNothing();
    void eachControllerOwnsItsMarket();
    void goRunsTheCyclesOfRun1FromTheEventLoop();
    void otherCommandsStopGo_data();
    void otherCommandsStopGo();
    void runsEndAtTheMostCycles();

private:
    const MarketState& Market() const { return Controller->Market(); }

    std::unique_ptr<TMarketController> Controller;
    QStringList Heard;
};

void TestController::commandsAnnounceWhatChanged_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("heard");

    const QStringList cycle = {"landscapeChanged", "countsChanged", "cycleFinished"};
    QTest::newRow("a new placement order") << "draw" << QStringList{"placementOrderDrawn"};
    // The cleared grid and the placed landscape are each painted; the views fill in last.
    QTest::newRow("set-up") << "setup" << QStringList{"landscapeChanged", "landscapeChanged", "setUpDone"};
    QTest::newRow("run 1") << "run1" << cycle + QStringList{"runFinished"};
    QTest::newRow("run 3") << "run3" << cycle + cycle + cycle + QStringList{"runFinished"};
    // The blank map first, then the starting landscape and its counts.
    QTest::newRow("reset") << "reset"
                           << QStringList{"landscapeChanged", "countsChanged", "landscapeChanged", "resetDone"};
    QTest::newRow("a bar") << "bar" << QStringList{"parametersChanged"};
    QTest::newRow("options") << "options" << QStringList{"optionsChanged"};
}

void TestController::commandsAnnounceWhatChanged()
{
    QFETCH(QString, command);
    QFETCH(QStringList, heard);

    MarketState expected = Market();
    if (command == "draw") Controller->DrawPlacementOrder();
    if (command == "setup") Controller->SetUp(SomeLandscape());
    if (command.startsWith("run")) {
        const int cycles = command.back().digitValue();
        for (int cycle = 0; cycle < cycles; ++cycle) expected.RunCycle();
        Controller->RunCycles(cycles);
    }
    if (command == "reset") {
        Controller->RunCycles(2);
        Heard.clear();
        Controller->Reset();
    }
    if (command == "bar") Controller->SetBar(SmallAttract, 7);
    if (command == "options") Controller->SetOptions({.Strict = true});

    QCOMPARE(Heard, heard);
    if (command.startsWith("run")) QVERIFY(Market().Landscape == expected.Landscape);
    if (command == "reset")
        QVERIFY(Market().Landscape == Market().StartLandscape && Market().Census == Market().StartCensus);
    if (command == "bar") QCOMPARE(Market().SmRelAttract, 7);
    if (command == "options") QVERIFY(Market().Options() == RuleOptions{.Strict = true});
    // The history has recorded what changed before anything was announced.
    QCOMPARE(Controller->History().Counts().back(), Market().Census);
}

void TestController::refusedChangesChangeAndAnnounceNothing()
{
    const SavedState before = Market().Saved();
    ParameterValues noChurch = SomeLandscape();
    noChurch[Large] = 0;
    noChurch[Small] = 0;
    QVERIFY_THROWS_EXCEPTION(InadmissibleSettings, Controller->SetUp(noChurch));
    // Bars move within their ranges; the church counts and the ratio are fields, which only OK reads.
    QVERIFY_THROWS_EXCEPTION(InadmissibleSettings, Controller->SetBar(Religious, 25));
    QVERIFY_THROWS_EXCEPTION(InadmissibleSettings, Controller->SetBar(Plausibility, 9));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Controller->SetBar(Large, 1));
    QVERIFY(Heard.isEmpty());
    QVERIFY(Market().Saved() == before);
}

void TestController::eachControllerOwnsItsMarket()
{
    const SavedState before = Market().Saved();
    TMarketController other;
    other.SetUpFromSeed(SomeLandscape(), {}, 5);
    other.RunCycles(3);
    QCOMPARE(other.Market().Cycle, 3);
    QVERIFY(Heard.isEmpty());
    QVERIFY(Market().Saved() == before);
}

void TestController::goRunsTheCyclesOfRun1FromTheEventLoop()
{
    MarketState expected = Market();
    QSignalSpy going(Controller.get(), &TMarketController::goingChanged);
    QSignalSpy progressed(Controller.get(), &TMarketController::runProgressed);
    Controller->SetPace(AsFastAsItCanPaint);

    Controller->Go();
    QVERIFY(Controller->IsGoing());
    QCOMPARE(Market().Cycle, 0);  // nothing before the event loop runs
    // Long enough for the windows to catch up at least once on the way.
    QTRY_VERIFY_WITH_TIMEOUT(Market().Cycle >= 30 && progressed.count() > 0, 10000);
    Controller->Stop();
    QVERIFY(!Controller->IsGoing());
    QCOMPARE(going.count(), 2);
    QCOMPARE(going.at(1).at(0).toBool(), false);

    for (std::int64_t cycle = 0; cycle < Market().Cycle; ++cycle) expected.RunCycle();
    QVERIFY(Market().Landscape == expected.Landscape);
    QCOMPARE(Market().Census, expected.Census);
    QCOMPARE(Heard.count("cycleFinished"), Market().Cycle);
    QCOMPARE(Heard.back(), QString("runFinished"));  // the history shows the whole run
}

void TestController::otherCommandsStopGo_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("run 1") << "run1";
    QTest::newRow("reset") << "reset";
    QTest::newRow("a new placement order") << "draw";
    QTest::newRow("set-up") << "setup";
    QTest::newRow("set-up from a seed") << "seed";
    QTest::newRow("an opened state") << "state";
}

void TestController::otherCommandsStopGo()
{
    QFETCH(QString, command);
    const SavedState saved = Market().Saved();
    Controller->SetPace(AsFastAsItCanPaint);
    Controller->Go();
    QTRY_VERIFY(Market().Cycle >= 2);

    if (command == "run1") Controller->RunCycles(1);
    if (command == "reset") Controller->Reset();
    if (command == "draw") Controller->DrawPlacementOrder();
    if (command == "setup") Controller->SetUp(SomeLandscape());
    if (command == "seed") Controller->SetUpFromSeed(SomeLandscape(), {}, 7);
    if (command == "state") Controller->OpenState(saved);
    QVERIFY(!Controller->IsGoing());
    // No cycle of Go comes after the command.
    const std::int64_t cycle = Market().Cycle;
    QTest::qWait(50);
    QCOMPARE(Market().Cycle, cycle);
}

// A state near the most cycles a market counts runs up to it and no further,
// by Run N or by Go, so that what it saves opens again.
void TestController::runsEndAtTheMostCycles()
{
    SavedState nearTheEnd = Market().Saved();
    nearTheEnd.Cycle = MostCycles - 2;
    Controller->OpenState(nearTheEnd);
    Controller->RunCycles(5);
    QCOMPARE(Market().Cycle, MostCycles);
    Controller->OpenState(nearTheEnd);
    Controller->SetPace(AsFastAsItCanPaint);
    Controller->Go();
    QTRY_VERIFY(!Controller->IsGoing());
    QCOMPARE(Market().Cycle, MostCycles);
    QCOMPARE(ReadState(StateText(Market().Saved())).Cycle, MostCycles);
}

QTEST_MAIN(TestController)
#include "tst_controller.moc"
