// The options, instructions, background and exit windows: their frames and
// places, store-on-OK of the options, and the two answers to the exit question.
#include "ProgramFixture.h"

#include "Background.h"
#include "ExitQuestion.h"
#include "Instructions.h"
#include "Options.h"
#include "ui_Options.h"

namespace {
QDialog* Window(const QString& name)
{
    if (name == "OptionsForm") return OptionsForm;
    if (name == "InstructionsForm") return InstructionsForm;
    if (name == "BackgroundForm") return BackgroundForm;
    if (name == "ExitBox") return ExitBox;
    return Parameters;
}

// Ends a test's own run of the event loop if the program does not end it first.
int RunEventLoopFor(int milliseconds)
{
    QTimer::singleShot(milliseconds, [] { QCoreApplication::exit(1); });
    return QCoreApplication::exec();
}
}  // namespace

class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void init() { StartProgram(); }
    void cleanup() { EndProgram(); }

    void windowsAsDesigned_data();
    void windowsAsDesigned();
    void optionsStoredOnlyOnOK_data();
    void optionsStoredOnlyOnOK();
    void exitNoLeavesEverything();
    void exitYesEndsTheProgram();
    void closingTheMainWindowEndsTheProgram();
};

void TestDialogs::windowsAsDesigned_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<QString>("closeButton");  // the button that hides it again; empty if none does
    QTest::addColumn<QStringList>("tabOrder");

    QTest::newRow("options") << "OptionsForm"
                             << "ProgramOptions1"
                             << "Program Options" << QSize(518, 333) << "BitBtn1"
                             << QStringList{"IndivVaryCheckBox", "BarrierCheckBox", "BitBtn1", "KindlewickCheckBox"};
    QTest::newRow("instructions") << "InstructionsForm"
                                  << "Instructions2"
                                  << "Instructions" << QSize(732, 423) << "InstOKBtn" << QStringList{"InstOKBtn"};
    QTest::newRow("background") << "BackgroundForm"
                                << "Background1"
                                << "Theoretical Background" << QSize(775, 561) << "BitBtn1" << QStringList{"BitBtn1"};
    QTest::newRow("exit question") << "ExitBox"
                                   << "Exit"
                                   << "Exit?" << QSize(270, 115) << "Button2" << QStringList{"Button1", "Button2"};
    QTest::newRow("landscape dialog") << "Parameters"
                                      << "SetParameters"
                                      << "Set Parameters" << QSize(536, 586) << ""
                                      << QStringList{"NumLgRelsBox", "NumSmRelsBox", "SizeRatioBox",
                                                     "StartPctReligBar"};
}

void TestDialogs::windowsAsDesigned()
{
    QFETCH(QString, window);
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QSize, clientSize);
    QFETCH(QString, closeButton);
    QFETCH(QStringList, tabOrder);

    QDialog* form = Window(window);
    // The Tab key walks the controls that take focus in the designed order.
    QStringList walked;
    for (QWidget* next = form->nextInFocusChain(); next != form && walked.size() < tabOrder.size();
         next = next->nextInFocusChain())
        if (next->focusPolicy() & Qt::TabFocus) walked << next->objectName();
    QCOMPARE(walked, tabOrder);
    QVERIFY(!form->isVisible());
    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(form->size(), clientSize);
    QCOMPARE(form->minimumSize(), form->maximumSize());
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint)));

    QAction* command = MainScreen->findChild<QAction*>(item);
    command->trigger();
    QVERIFY(form->isVisible());
    QVERIFY(!form->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    if (window == "OptionsForm") QCOMPARE(form->pos(), QPoint(71, 72));
    if (window == "InstructionsForm" || window == "ExitBox")
        QVERIFY((form->geometry().center() - form->screen()->geometry().center()).manhattanLength() <= 3);

    // Neither Escape nor a close request by the window manager gives an answer.
    QTest::keyClick(form, Qt::Key_Escape);
    QVERIFY(form->isVisible());
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    // Showing it again only brings it to the front.
    command->trigger();
    QCOMPARE(QApplication::topLevelWidgets().count(form), 1);
    QVERIFY(form->isVisible());

    if (closeButton.isEmpty()) return;
    QTest::mouseClick(form->findChild<QPushButton*>(closeButton), Qt::LeftButton);
    QVERIFY(!form->isVisible());
    command->trigger();
    QVERIFY(form->isVisible());
}

void TestDialogs::optionsStoredOnlyOnOK_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("flag");  // 0 IndivVaryOn, 1 BarrierOn, 2 KindlewickOn

    QTest::newRow("Conversion Variability Factor") << "IndivVaryCheckBox" << 0;
    QTest::newRow("Strict Church Factor") << "BarrierCheckBox" << 1;
    QTest::newRow("Kindlewick Factor") << "KindlewickCheckBox" << 2;
}

void TestDialogs::optionsStoredOnlyOnOK()
{
    QFETCH(QString, box);
    QFETCH(int, flag);
    auto flags = [] { return std::array{Market().IndivVaryOn, Market().BarrierOn, Market().KindlewickOn}; };

    SetUpLandscape(2, 3, 5);
    MainScreen->ui->ProgramOptions1->trigger();
    auto* check = OptionsForm->findChild<QCheckBox*>(box);
    QVERIFY(!check->isChecked());
    QVERIFY(!check->isTristate());

    check->click();
    QVERIFY(check->isChecked());
    QCOMPARE(flags(), (std::array{false, false, false}));
    // A run with the box ticked but not yet stored keeps the old rules.
    MarketState unchanged = Market();
    unchanged.RunCycle();
    MainScreen->ui->RunOne->trigger();
    QVERIFY(Market().Landscape == unchanged.Landscape);

    QTest::mouseClick(OptionsForm->ui->BitBtn1, Qt::LeftButton);
    QVERIFY(!OptionsForm->isVisible());
    std::array expected{false, false, false};
    expected[flag] = true;
    QCOMPARE(flags(), expected);

    // The box keeps its state for the next opening; clearing it and OK turns the option off.
    MainScreen->ui->ProgramOptions1->trigger();
    QVERIFY(check->isChecked());
    check->click();
    QCOMPARE(flags(), expected);
    QTest::keyClick(OptionsForm, Qt::Key_Return);  // the default button
    QVERIFY(!OptionsForm->isVisible());
    QCOMPARE(flags(), (std::array{false, false, false}));
}

void TestDialogs::exitNoLeavesEverything()
{
    SetUpLandscape(1, 4, 6);
    MainScreen->ui->ProgramOptions1->trigger();
    const Grid landscape = Market().Landscape;

    MainScreen->ui->Exit->trigger();
    QVERIFY(ExitBox->isVisible());
    // The menu stays usable while the question is open.
    MainScreen->ui->RunOne->trigger();
    QVERIFY(Market().Landscape != landscape);
    const Grid afterRun = Market().Landscape;

    QTest::mouseClick(ExitBox->findChild<QPushButton*>("Button2"), Qt::LeftButton);
    QVERIFY(!ExitBox->isVisible());
    QVERIFY(Market().Landscape == afterRun);
    QVERIFY(MainScreen->isVisible() && GridForm->isVisible() && OptionsForm->isVisible());
    QCOMPARE(RunEventLoopFor(50), 1);  // still running until the test ends the loop itself
}

void TestDialogs::exitYesEndsTheProgram()
{
    QSignalSpy aboutToQuit(qApp, &QCoreApplication::aboutToQuit);
    // Open dialogs, which refuse to be closed, do not hold the program.
    MainScreen->ui->ProgramOptions1->trigger();
    MainScreen->ui->SetParameters->trigger();
    MainScreen->ui->Exit->trigger();
    QTimer::singleShot(0, [] { QTest::mouseClick(ExitBox->findChild<QPushButton*>("Button1"), Qt::LeftButton); });
    QCOMPARE(RunEventLoopFor(5000), 0);
    QCOMPARE(aboutToQuit.count(), 1);
}

void TestDialogs::closingTheMainWindowEndsTheProgram()
{
    QTimer::singleShot(0, [] { MainScreen->close(); });
    QCOMPARE(RunEventLoopFor(5000), 0);
    QVERIFY(!ExitBox->isVisible());  // no question asked
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
