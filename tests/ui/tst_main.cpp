// The main window: the splash by screen height, the menu's enabled states and
// shortcuts, the run commands and Reset.
#include "ProgramFixture.h"

#include "ExitQuestion.h"
#include "FramePlacement.h"
#include "Options.h"
#include "RunStatus.h"
#include "ScreenLayout.h"
#include "StartCommand.h"
#include "ui_Options.h"

#include <QToolButton>

namespace {
// A negative number can't be a real label height, so the data rows can hold it beside pixel
// heights and one comparison tells the two kinds apart.
constexpr int TextHeight = -1;  // the label sizes itself to its text

// A wrapped label's height depends on the width it has been given, so the answer is right only
// once the layout has set that width. An unwrapped label has one natural height, its size hint.
int HeightOfText(QLabel* label)
{
    return label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
}

// Gives null when no label has that name; the splash test checks for this before it uses the
// result.
QLabel* SplashLabel(const char* name)
{
    return MainScreen->findChild<QLabel*>(name);
}

// The label is looked up anew on each call, so no pointer is kept from one test's window to the
// next.
TRunStatus* Status()
{
    return MainScreen->findChild<TRunStatus*>("RunStatusLbl");
}

// Why the menu bar does not show every command itself, beside the run
// status; empty when it does.
QString CommandsHidden()
{
    // The checks run from the coarsest to the finest and the first failure is returned as the
    // message, so callers test for an empty string and print the same text when it isn't.
    QMenuBar* bar = MainScreen->ui->MainMenu1;
    // This is the object name Qt gives its own extension button, which appears when the actions
    // don't fit the bar. isVisibleTo(bar) leaves the state of the bar's own parents out of the
    // answer.
    if (auto* overflow = bar->findChild<QToolButton*>("qt_menubar_ext_button"); overflow && overflow->isVisibleTo(bar))
        return "the bar's overflow button shows";
    // actionGeometry() below is in the bar's coordinates and geometry() in those of the status's
    // parent, so the overlap test relies on both having the same origin.
    const QRect status = Status()->geometry();
    for (QAction* command : bar->actions()) {
        const QRect place = bar->actionGeometry(command);
        if (!bar->rect().contains(place) || place.intersects(status))
            return QString("\"%1\" at %2,%3 %4 wide; the status at %5, %6 wide")
                .arg(command->text())
                .arg(place.x())
                .arg(place.y())
                .arg(place.width())
                .arg(status.x())
                .arg(status.width());
    }
    // A label cuts off text that is too wide without changing its geometry, so the rectangles
    // above can't reveal it. Text exactly as wide as the label still passes.
    if (Status()->fontMetrics().horizontalAdvance(Status()->text()) > status.width())
        return "the status is wider than its place";
    return {};
}
}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name. Each test starts the program itself, so none relies on what an earlier
// one left behind.
class TestMain : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test and every data row. A failed QCOMPARE or QVERIFY returns
    // from the test at once, so ending the program at the end of a test body would be skipped on
    // failure.
    void cleanup() { EndProgram(); }

    void splashFollowsScreenHeight_data();
    void splashFollowsScreenHeight();
    void menuStates_data();
    void menuStates();
    void disabledShortcutsDoNothing_data();
    void disabledShortcutsDoNothing();
    void runCommandsPerformTheirCycles_data();
    void runCommandsPerformTheirCycles();
    void resetBringsBackTheStartingLandscape();
    void newLandscapeKeepsRunCommandsAndRunsTheOldOne();
    void goRunsUntilStopped_data();
    void goRunsUntilStopped();
    void everyCommandHasAMnemonicOfItsOwn();
    void mainWindowKeepsItsPlace();
    void viewsGoOnlyWithTheMainWindow();
    void statusShowsCycleSeedAndOptions();
    void windowsFitTheScreen_data();
    void windowsFitTheScreen();
};

// The rows sit on both sides of the heights where the layout changes. The 800 row expects the same
// as 801 and the 799 row doesn't, so 800 itself belongs to the full layout; likewise 700 still
// fixes only the first spacer, while 699 fixes four spacers and the title.
void TestMain::splashFollowsScreenHeight_data()
{
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<int>("fill1");
    QTest::addColumn<int>("fill2");
    QTest::addColumn<int>("fill3");
    QTest::addColumn<int>("fill4");
    QTest::addColumn<int>("title");
    QTest::addColumn<int>("titlePixels");
    QTest::addColumn<int>("descriptionPixels");
    QTest::addColumn<bool>("errorNotice");

    QTest::newRow("801 as designed") << 801 << TextHeight << TextHeight << TextHeight << TextHeight << TextHeight << 73
                                     << 33 << false;
    QTest::newRow("800 as designed") << 800 << TextHeight << TextHeight << TextHeight << TextHeight << TextHeight << 73
                                     << 33 << false;
    QTest::newRow("799 first spacer") << 799 << 150 << TextHeight << TextHeight << TextHeight << TextHeight << 73 << 33
                                      << false;
    QTest::newRow("700 first spacer") << 700 << 150 << TextHeight << TextHeight << TextHeight << TextHeight << 73 << 33
                                      << false;
    QTest::newRow("699 compressed") << 699 << 100 << 40 << 30 << 20 << 75 << 60 << 27 << false;
    // The notice changes FillLbl3's font and text, so it sizes itself again.
    QTest::newRow("549 error notice") << 549 << 50 << 40 << TextHeight << 20 << 50 << 47 << 27 << true;
}

// Walks the splash labels from top to bottom, requiring each to start exactly where the one above
// ends, then checks the fonts, the texts and the commands that the error notice changes.
void TestMain::splashFollowsScreenHeight()
{
    QFETCH(int, screenHeight);
    QFETCH(int, fill1);
    QFETCH(int, fill2);
    QFETCH(int, fill3);
    QFETCH(int, fill4);
    QFETCH(int, title);
    QFETCH(int, titlePixels);
    QFETCH(int, descriptionPixels);
    QFETCH(bool, errorNotice);

    StartProgram(QSize(1280, screenHeight));
    // A layout normally waits for the event loop to place its widgets. Activating it here makes
    // the heights and positions below current.
    MainScreen->ui->SplashPanel->layout()->activate();
    QCOMPARE(ScreenLayout.ScreenHeight, screenHeight);
    QCOMPARE(ScreenLayout.ScreenWidth, 1280);

    // The order matters: it is the order on the screen, and the loop adds up the heights to know
    // where the next label must start.
    const struct {
        const char* name;
        int height;
    } expected[] = {{"FillLbl1", fill1},         {"TitleLabel", title},
                    {"FillLbl2", fill2},         {"DescriptionLbl", TextHeight},
                    {"FillLbl3", fill3},         {"AuthorLbl", TextHeight},
                    {"NoticeLbl", TextHeight},   {"FillLbl4", fill4},
                    {"FreewareLbl", TextHeight}, {"FillLbl5", TextHeight},
                    {"EmailLbl", TextHeight}};
    // In the 699 row FillLbl1 is 100 high, so TitleLabel must be at 100; with its 75, FillLbl2
    // must be at 175, and with that one's 40, DescriptionLbl at 215.
    int top = 0;
    for (const auto& [name, height] : expected) {
        QLabel* label = SplashLabel(name);
        QVERIFY2(label, name);
        const int want = height == TextHeight ? HeightOfText(label) : height;
        QVERIFY2(label->height() == want,
                 qPrintable(QString("%1 is %2 high, not %3").arg(name).arg(label->height()).arg(want)));
        QVERIFY2(label->y() == top, qPrintable(QString("%1 at %2, not %3").arg(name).arg(label->y()).arg(top)));
        QCOMPARE(label->width(), MainScreen->ui->SplashPanel->width());
        QCOMPARE(label->palette().color(QPalette::Window), QColor(186, 214, 255));
        // A plain widget fills itself with its palette's window colour only when this flag is set,
        // so the colour comparison alone would not show that the label paints it.
        QVERIFY(label->autoFillBackground());
        top += label->height();
    }
    QCOMPARE(MainScreen->ui->SplashPanel->palette().color(QPalette::Window), QColor(186, 214, 255));
    QCOMPARE(MainScreen->ui->TitleLabel->font().pixelSize(), titlePixels);
    QCOMPARE(MainScreen->ui->DescriptionLbl->font().pixelSize(), descriptionPixels);

    const auto& ui = *MainScreen->ui;
    QCOMPARE(ui.TitleLabel->text(), errorNotice ? QString("Screen Resolution Error!!") : QString("Steeplewood"));
    // Comparing two truth values checks both directions: the text must be there with the notice
    // and must not be there without it.
    QCOMPARE(ui.DescriptionLbl->text() == "Simulation needs at least 800 by 600 pixel resolution.", errorNotice);
    QCOMPARE(ui.FillLbl3->text() == "Close program, reset screen resolution, and try again.", errorNotice);
    // With the notice the credits hold a single space, not an empty string.
    for (QLabel* credit : {ui.AuthorLbl, ui.NoticeLbl, ui.FreewareLbl}) QCOMPARE(credit->text() == " ", errorNotice);
    QVERIFY(ui.EmailLbl->text().trimmed().size() > 1);  // the contact line keeps its text
    QCOMPARE(ui.SetParameters->isEnabled(), !errorNotice);
    // A submenu is represented in the bar by its menuAction(), and that action carries the enabled
    // state seen there.
    QCOMPARE(ui.Instructions1->menuAction()->isEnabled(), !errorNotice);
}

// Opening the dialog again leaves the run commands enabled, because the landscape set up before is
// still there to run. The notice disables setting up as well, so no landscape can follow.
void TestMain::menuStates_data()
{
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<bool>("setUp");
    QTest::addColumn<bool>("reopened");
    QTest::addColumn<bool>("runEnabled");
    QTest::addColumn<bool>("setUpEnabled");

    QTest::newRow("at start") << 1024 << false << false << false << true;
    QTest::newRow("after the first OK") << 1024 << true << false << true << true;
    QTest::newRow("dialog opened again") << 1024 << true << true << true << true;
    QTest::newRow("error notice") << 549 << false << false << false << false;
}

void TestMain::menuStates()
{
    QFETCH(int, screenHeight);
    QFETCH(bool, setUp);
    QFETCH(bool, reopened);
    QFETCH(bool, runEnabled);
    QFETCH(bool, setUpEnabled);

    StartProgram(QSize(1280, screenHeight));
    if (setUp) SetUpLandscape(1, 2, 5);
    // This must come after the setup: the reopened row expects the views of an existing landscape
    // to be hidden again by the dialog.
    if (reopened) MainScreen->ui->SetParameters->trigger();

    const auto& ui = *MainScreen->ui;
    for (QAction* item : RunCommands()) QVERIFY2(item->isEnabled() == runEnabled, qPrintable(item->objectName()));
    QCOMPARE(ui.SetParameters->isEnabled(), setUpEnabled);
    QCOMPARE(ui.Instructions1->menuAction()->isEnabled(), setUpEnabled);
    QCOMPARE(ui.GoSpeed1->menuAction()->isEnabled(), setUpEnabled);
    QVERIFY(ui.Exit->isEnabled());
    QVERIFY(MainScreen->isVisible());
    QCOMPARE(GridForm->isVisible(), setUp && !reopened);
    QCOMPARE(Parameters->isVisible(), reopened);
    // The casts give the braced list one element type; a range-for can't deduce it from pointers
    // to different classes.
    for (QWidget* other : {static_cast<QWidget*>(ChurchForm), static_cast<QWidget*>(SettingsForm)})
        QCOMPARE(other->isVisible(), setUp && !reopened);

    // Menu bar order, captions, mnemonics and shortcuts.
    const QStringList captions = {"&Information",
                                  " ",
                                  "&Set Religious Landscape",
                                  " ",
                                  "Run 1",
                                  " ",
                                  "Run 5",
                                  " ",
                                  "Run 10",
                                  " ",
                                  "Run 50",
                                  " ",
                                  "&Go",
                                  " ",
                                  "Spee&d",
                                  " ",
                                  "&Reset",
                                  " ",
                                  "&Exit"};
    QStringList shown;
    // The blank entries are actions of the bar too, so they are part of the comparison, and a
    // command added or moved needs a change in the list above.
    for (QAction* item : ui.MainMenu1->actions()) shown << item->text();
    QCOMPARE(shown, captions);
    QCOMPARE(ui.SetParameters->shortcut(), QKeySequence("Ctrl+S"));
    QCOMPARE(ui.RunOne->shortcut(), QKeySequence("Ctrl+R"));
    QCOMPARE(ui.ResetSimulation->shortcut(), QKeySequence("Ctrl+E"));
    QCOMPARE(ui.Exit->shortcut(), QKeySequence("Ctrl+X"));
    QCOMPARE(ui.GoStop->shortcut(), QKeySequence("Ctrl+G"));
    QStringList submenu;
    for (QAction* item : ui.Instructions1->actions()) submenu << item->text();
    QCOMPARE(submenu, QStringList({"&Background", "I&nstructions", "Other Options", "Census &History"}));
}

// The keys are cast to int to match their column, since Qt Test insists that a value has exactly
// its column's type. The test casts them back.
void TestMain::disabledShortcutsDoNothing_data()
{
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<int>("key");

    QTest::newRow("Ctrl+R before the first OK") << 1024 << int(Qt::Key_R);
    QTest::newRow("Ctrl+E before the first OK") << 1024 << int(Qt::Key_E);
    QTest::newRow("Ctrl+S on the error notice") << 549 << int(Qt::Key_S);
}

void TestMain::disabledShortcutsDoNothing()
{
    QFETCH(int, screenHeight);
    QFETCH(int, key);

    StartProgram(QSize(1280, screenHeight));
    // Qt acts on a window's shortcuts only while that window is active. Without the wait, a key
    // could do nothing for that reason and the checks below would pass without testing the
    // disabled state.
    QVERIFY(QTest::qWaitForWindowActive(MainScreen));
    // Held by value, so it stays as it was while the key press acts on the program's own state.
    const MarketState before = Market();

    QTest::keyClick(MainScreen, Qt::Key(key), Qt::ControlModifier);

    QVERIFY(Market().Landscape == before.Landscape);
    QVERIFY(Market().Census == before.Census);
    // An unchanged seed shows that no random number was drawn, even if the landscape happened to
    // look the same.
    QCOMPARE(Market().Random.CurrentSeed(), before.Random.CurrentSeed());
    QVERIFY(!Parameters->isVisible());
    QVERIFY(!GridForm->isVisible());

    QVERIFY(Market().PlacementOrder == before.PlacementOrder);

    // Once a landscape exists, the run and reset keys act.
    if (screenHeight < 550) return;
    SetUpLandscape(2, 3, 4);
    // The setup shows further windows, which can take the activation away from the main window.
    QVERIFY(QTest::qWaitForWindowActive(MainScreen));
    // The copy carries the random generator along, so running a cycle on it draws the same numbers
    // the program will draw and gives the exact landscape to expect.
    MarketState expected = Market();
    expected.RunCycle();
    QTest::keyClick(MainScreen, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(Market().Landscape == expected.Landscape);
    QTest::keyClick(MainScreen, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(Market().Landscape == Market().StartLandscape);
}

// The first column holds the action's object name, by which the test finds it; the caption is only
// the row's name.
void TestMain::runCommandsPerformTheirCycles_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("cycles");

    QTest::newRow("Run 1") << "RunOne" << 1;
    QTest::newRow("Run 5") << "RunFive" << 5;
    QTest::newRow("Run 10") << "RunTen" << 10;
    QTest::newRow("Run 50") << "Run50" << 50;
}

void TestMain::runCommandsPerformTheirCycles()
{
    QFETCH(QString, item);
    QFETCH(int, cycles);

    StartProgram();
    SetUpLandscape(3, 8, 7);
    MarketState expected = Market();
    for (int cycle = 0; cycle < cycles; ++cycle) expected.RunCycle();
    // Running the model one cycle further shows that the landscape is still changing at this
    // point. Were it standing still, the match with the expected one would not prove how many
    // cycles were run.
    MarketState oneMore = expected;
    oneMore.RunCycle();

    // The comparisons follow without handling events in between, so all the cycles must be
    // finished when trigger() returns, for Run 50 as well.
    MainScreen->findChild<QAction*>(item)->trigger();

    QVERIFY(Market().Landscape == expected.Landscape);
    QVERIFY(Market().Census == expected.Census);
    QVERIFY(Market().SizeClass == expected.SizeClass);
    QCOMPARE(Market().Random.CurrentSeed(), expected.Random.CurrentSeed());
    QVERIFY(Market().Landscape != oneMore.Landscape);
    QVERIFY(Market().Census == Recount());
    // The key shows the counts of the last cycle.
    QCOMPARE(ChurchForm->findChild<QLabel*>("NumLblNR")->text(), QString::number(Market().Census[0]));
}

void TestMain::resetBringsBackTheStartingLandscape()
{
    StartProgram();
    SetUpLandscape(2, 4, 4);
    const Grid placed = Market().Landscape;
    const CountTable startCounts = Market().Census;
    const ClassTable startClasses = Market().SizeClass;
    const int secRate = Market().SecRate;

    // The second round shows that running after a Reset doesn't spoil the stored start, so the
    // next Reset still finds it.
    for (int round = 0; round < 2; ++round) {
        MainScreen->ui->RunTen->trigger();
        // Without a change here, the checks after Reset would hold even if Reset did nothing.
        QVERIFY(Market().Landscape != placed);
        MainScreen->ui->ResetSimulation->trigger();
        QVERIFY(Market().Landscape == placed);
        QVERIFY(Market().Census == startCounts);
        QVERIFY(Market().SizeClass == startClasses);
        QCOMPARE(Market().SecRate, secRate);
        // This comparison needs a count of at least 1, because an empty count is shown as no text
        // and not as "0".
        QCOMPARE(ChurchForm->findChild<QLabel*>("NumLbl1")->text(), QString::number(startCounts[1]));
        QVERIFY(GridForm->isVisible());
    }
}

void TestMain::newLandscapeKeepsRunCommandsAndRunsTheOldOne()
{
    StartProgram();
    SetUpLandscape(1, 1, 9);
    MainScreen->ui->SetParameters->trigger();
    QVERIFY(Parameters->isVisible());
    QVERIFY(!GridForm->isVisible() && !ChurchForm->isVisible() && !SettingsForm->isVisible());
    for (QLabel* label : {MainScreen->ui->TitleLabel, MainScreen->ui->DescriptionLbl, MainScreen->ui->EmailLbl})
        QVERIFY(label->isVisible());

    // Copied after the dialog has opened, so anything the opening changes is in both states and
    // only the cycle is compared.
    MarketState expected = Market();
    expected.RunCycle();
    MainScreen->ui->RunOne->trigger();
    // The cycle goes to the landscape already placed. The dialog must stay open and the grid
    // hidden, so running doesn't count as an answer to the dialog.
    QVERIFY(Market().Landscape == expected.Landscape);
    QVERIFY(Parameters->isVisible());
    QVERIFY(!GridForm->isVisible());
}

// Each row names an action that must end a going run, whatever else that action does.
void TestMain::goRunsUntilStopped_data()
{
    QTest::addColumn<QString>("stoppedBy");
    QTest::newRow("Stop") << "GoStop";
    QTest::newRow("Run 1") << "RunOne";
    QTest::newRow("Reset") << "ResetSimulation";
    QTest::newRow("a new landscape") << "SetParameters";
    QTest::newRow("Exit, answered No") << "Exit";
}

void TestMain::goRunsUntilStopped()
{
    QFETCH(QString, stoppedBy);
    StartProgram();
    SetUpLandscape(2, 3, 5);
    ChooseSpeed("As fast as it can paint");
    QAction* goStop = MainScreen->ui->GoStop;
    QCOMPARE(goStop->text(), QString("&Go"));

    goStop->trigger();
    QCOMPARE(goStop->text(), QString("S&top"));
    // trigger() returns while the run is still going. QTRY_VERIFY keeps handling events until the
    // fifth cycle or its time limit, and the label loop after it handles none, so counts and
    // labels belong to the same cycle.
    QTRY_VERIFY(Market().Cycle >= 5);
    // The key follows while it goes (an empty count shows nothing).
    for (int k = 0; k <= 5; ++k) {
        const QString count = Market().Census[k] < 1 ? QString() : QString::number(Market().Census[k]);
        QCOMPARE(ChurchForm->findChild<QLabel*>(k == 0 ? QString("NumLblNR") : QString("NumLbl%1").arg(k))->text(),
                 count);
    }

    MainScreen->findChild<QAction*>(stoppedBy)->trigger();
    // Exit only asks, and the No button is pressed here by calling its handler. The run stays
    // stopped after that answer instead of going on.
    if (stoppedBy == "Exit") {
        QVERIFY(ExitBox->isVisible());
        ExitBox->Button2Click();
    }
    QCOMPARE(goStop->text(), QString("&Go"));
    // Read after the stop, because the stopping command may itself change the count: Run 1 adds a
    // cycle and Reset goes back to 0.
    const std::int64_t cycle = Market().Cycle;
    // qWait handles events while it waits, so a run still going at the fastest speed would get the
    // chance to move the count.
    QTest::qWait(50);
    QCOMPARE(Market().Cycle, cycle);
}

void TestMain::everyCommandHasAMnemonicOfItsOwn()
{
    StartProgram();
    SetUpLandscape(2, 3, 5);
    ChooseSpeed("1 cycle a second");
    // Returns the first mnemonic used twice with the command that repeats it, or an empty string.
    // Captions without an ampersand, such as "Run 1" and the blank ones, have no mnemonic and are
    // passed over.
    const auto shared = [] {
        QStringList seen;
        for (const QAction* command : MainScreen->ui->MainMenu1->actions()) {
            const QString key = QKeySequence::mnemonic(command->text()).toString();
            if (key.isEmpty()) continue;
            if (seen.contains(key)) return key + " of \"" + command->text() + "\"";
            seen << key;
        }
        return QString();
    };
    QVERIFY2(shared().isEmpty(), qPrintable(shared()));
    // Going changes the caption to "S&top", so the check is repeated. Its key is T because Alt+S
    // already belongs to "&Set Religious Landscape".
    MainScreen->ui->GoStop->trigger();
    QVERIFY2(shared().isEmpty(), qPrintable(shared()));

    // Its key stops the run, and the landscape dialog stays closed.
    QVERIFY(QTest::qWaitForWindowActive(MainScreen));
    QTest::keyClick(MainScreen, Qt::Key_T, Qt::AltModifier);
    QVERIFY(!ProgramController->IsGoing());
    QCOMPARE(MainScreen->ui->GoStop->text(), QString("&Go"));
    QVERIFY(!Parameters->isVisible());
}

void TestMain::mainWindowKeepsItsPlace()
{
    StartProgram(QSize(1024, 768));
    SetUpLandscape(1, 1, 4);
    // Moved, for example dragged by its title bar, it goes back.
    MainScreen->move(150, 90);
    // The move back may take a few events, so the comparison is retried. It uses the outer frame,
    // which has to fill the screen from the top left corner.
    QTRY_COMPARE(MainScreen->frameGeometry(), QRect(0, 0, 1024, 768));
}

void TestMain::viewsGoOnlyWithTheMainWindow()
{
    StartProgram();
    SetUpLandscape(1, 2, 4);
    const QList<QWidget*> views = {GridForm, ChurchForm, SettingsForm};
    // A view minimised by itself comes back: no command would.
    for (QWidget* view : views) {
        view->showMinimized();
        // Coming back needs the event loop, so this is retried; once it holds, visibility can be
        // checked directly.
        QTRY_VERIFY(!view->isMinimized());
        QVERIFY(view->isVisible());
    }
    // The main window takes every view along and brings it back.
    MainScreen->showMinimized();
    // The views follow the main window only as events are handled, so one pass is made before
    // looking. After showNormal() there is none: they must be back when that call returns.
    QCoreApplication::processEvents();
    for (QWidget* view : views) QVERIFY(view->isMinimized());
    MainScreen->showNormal();
    for (QWidget* view : views) QVERIFY(!view->isMinimized() && view->isVisible());
}

void TestMain::statusShowsCycleSeedAndOptions()
{
    StartProgram();
    QLabel* status = Status();
    QVERIFY(status);
    QCOMPARE(status->text(), QString());

    SetUpLandscape(1, 2, 5);
    QVERIFY(status->isVisible());
    // Kept as text for the whole test, so each later comparison also shows that running, changing
    // options, opening the dialog and Reset leave the shown seed alone.
    const QString seed = "   Seed " + QString::number(Market().PlacementSeed);
    QCOMPARE(status->text(), "Cycle 0" + seed + "   Options: none");
    MainScreen->ui->RunFive->trigger();
    QCOMPARE(status->text(), "Cycle 5" + seed + "   Options: none");

    MainScreen->ui->ProgramOptions1->trigger();
    OptionsForm->ui->IndivVaryCheckBox->setChecked(true);
    OptionsForm->ui->KindlewickCheckBox->setChecked(true);
    // Calls the button's handler directly. The new options must appear in the status at once, with
    // the cycle count still at 5 and no run in between.
    OptionsForm->BitBtn1Click();
    const QString options = "   Options: variability, kindlewick";
    QCOMPARE(status->text(), "Cycle 5" + seed + options);

    ChooseSpeed("As fast as it can paint");
    MainScreen->ui->GoStop->trigger();
    // The count continues from 5, so reaching 8 takes at least three cycles of the going run. It
    // may pass 8 before the stop, which is why the text below is built from the actual count.
    QTRY_VERIFY(Market().Cycle >= 8);
    MainScreen->ui->GoStop->trigger();
    QCOMPARE(status->text(), QString("Cycle %1").arg(Market().Cycle) + seed + options);

    // The dialog draws the next landscape's seed; the status keeps the shown one's.
    MainScreen->ui->SetParameters->trigger();
    MainScreen->ui->RunOne->trigger();
    QCOMPARE(status->text(), QString("Cycle %1").arg(Market().Cycle) + seed + options);
    MainScreen->ui->ResetSimulation->trigger();
    QCOMPARE(status->text(), "Cycle 0" + seed + options);
}

// The expected text shrinks with the screen: the options go first, then the seed, and the cycle
// stays. The seed 4294967295 is the largest unsigned 32-bit number, so it has the most digits a
// seed of that size can have.
void TestMain::windowsFitTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("statusShown");  // while going, with every option on

    const QString cycleAndSeed = "Cycle 0   Seed 4294967295";
    QTest::newRow("800 x 600") << QSize(800, 600) << "Cycle 0";
    // 550 is the lowest height here that still runs a landscape; the rows at 549 in the other
    // tests expect the error notice.
    QTest::newRow("1024 x 550") << QSize(1024, 550) << cycleAndSeed;
    QTest::newRow("1024 x 768") << QSize(1024, 768) << cycleAndSeed;
    QTest::newRow("1280 x 720") << QSize(1280, 720) << cycleAndSeed + "   Options: variability, strict, kindlewick";
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << cycleAndSeed + "   Options: variability, strict, kindlewick";
}

void TestMain::windowsFitTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QString, statusShown);
    TMarketController& controller = StartProgram(screen);

    // The main window fills the screen at a fixed size.
    QCOMPARE(MainScreen->frameGeometry(), QRect(QPoint(0, 0), screen));
    // Equal minimum and maximum sizes are how Qt expresses a window that can't be resized.
    QCOMPARE(MainScreen->minimumSize(), MainScreen->maximumSize());
    QTRY_VERIFY2(CommandsHidden().isEmpty(), qPrintable(CommandsHidden()));

    // The longest status, and "S&top" in place of "&Go": the status gives way.
    StartFrom(controller, ReadStartCommand({"steeplewood", "--large", "3", "--small", "8", "--variability", "--strict",
                                            "--kindlewick", "--seed", "4294967295", "--cycles", "0"}));
    // At this speed the status stays on "Cycle 0" long enough to be read while the run is going.
    ChooseSpeed("1 cycle a second");
    MainScreen->ui->GoStop->trigger();
    QCOMPARE(MainScreen->ui->GoStop->text(), QString("S&top"));
    QTRY_COMPARE(Status()->text(), statusShown);
    QVERIFY2(CommandsHidden().isEmpty(), qPrintable(CommandsHidden()));
    MainScreen->ui->GoStop->trigger();

    // No view covers the menu bar.
    const int menuBarBottom =
        MainScreen->ui->MainMenu1->mapToGlobal(QPoint(0, MainScreen->ui->MainMenu1->height())).y();
    // Both sides are global coordinates. The point one bar height down is the first pixel row
    // below the bar, so a view may start exactly there.
    for (QWidget* view :
         {static_cast<QWidget*>(GridForm), static_cast<QWidget*>(ChurchForm), static_cast<QWidget*>(SettingsForm)}) {
        QVERIFY(view->isVisible());
        QVERIFY2(OuterFrame(view).top() >= menuBarBottom,
                 qPrintable(QString("%1 at %2").arg(view->windowTitle()).arg(OuterFrame(view).top())));
    }
}

// Supplies main() and runs the slots of the class. The moc output has to be included after it
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestMain)
#include "tst_main.moc"
