// The market controller: what each command announces, in the order the
// windows rely on, and a refused set-up that announces nothing.
#include "MarketController.h"
#include "SharedMarket.h"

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
        Market = MarketState();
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
        };
        for (const auto& [signal, name] : signalNames)
            connect(Controller.get(), signal, this, [this, heard = QString(name)] { Heard << heard; });
    }
    void cleanup() { Controller.reset(); }

    void commandsAnnounceWhatChanged_data();
    void commandsAnnounceWhatChanged();
    void refusedSetUpChangesAndAnnouncesNothing();

private:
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
}

void TestController::commandsAnnounceWhatChanged()
{
    QFETCH(QString, command);
    QFETCH(QStringList, heard);

    MarketState expected = Market;
    expected.SetView(nullptr);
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

    QCOMPARE(Heard, heard);
    if (command.startsWith("run")) QVERIFY(Market.Landscape == expected.Landscape);
    if (command == "reset") QVERIFY(Market.Landscape == Market.StartLandscape && Market.Census == Market.StartCensus);
}

void TestController::refusedSetUpChangesAndAnnouncesNothing()
{
    const Grid before = Market.Landscape;
    ParameterValues noChurch = SomeLandscape();
    noChurch[Large] = 0;
    noChurch[Small] = 0;
    QVERIFY_THROWS_EXCEPTION(InadmissibleSettings, Controller->SetUp(noChurch));
    QVERIFY(Heard.isEmpty());
    QVERIFY(Market.Landscape == before);
}

QTEST_MAIN(TestController)
#include "tst_controller.moc"
