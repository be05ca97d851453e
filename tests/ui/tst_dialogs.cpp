// The options, instructions, background and exit windows: their frames and
// places, store-on-OK of every option and a row for one the form lacks, and
// the two answers to the exit question.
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

// The controls that the Tab key walks through, in its order.
QStringList TabOrder(QWidget* window)
{
    QStringList walked;
    for (QWidget* next = window->nextInFocusChain(); next != window; next = next->nextInFocusChain())
        if (next->focusPolicy() & Qt::TabFocus) walked << next->objectName();
    return walked;
}

// The boxes of the options that Options.ui has none for, in the table's
// order: the dialog makes a row for each.
QStringList MadeOptionBoxes()
{
    QDialog dialog;
    Ui::TOptionsForm designed;
    designed.setupUi(&dialog);
    QStringList made;
    for (const OptionInfo& option : OptionTable)
        if (!dialog.findChild<QCheckBox*>(option.Box)) made << option.Box;
    return made;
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
    void optionWithoutADesignedBoxGetsARow();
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

    // A row made for an option adds its box, 17 pixels high, and the gap of 8 above it.
    const QStringList made = MadeOptionBoxes();
    QTest::newRow("options") << "OptionsForm"
                             << "ProgramOptions1"
                             << "Program Options" << QSize(518, 333 + 25 * made.size()) << "BitBtn1"
                             << QStringList{"IndivVaryCheckBox", "BarrierCheckBox", "BitBtn1", "KindlewickCheckBox"} +
                                    made;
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
    // Nor does minimising it by itself: it comes back.
    form->showMinimized();
    QTRY_VERIFY(!form->isMinimized());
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
    QTest::addColumn<int>("option");  // its row in OptionTable
    for (std::size_t o = 0; o < OptionTable.size(); ++o) QTest::newRow(OptionTable[o].Words) << static_cast<int>(o);
}

void TestDialogs::optionsStoredOnlyOnOK()
{
    QFETCH(int, option);
    // The market's options in the table's order.
    auto flags = [] {
        std::vector<bool> on;
        for (const OptionInfo& info : OptionTable) on.push_back(Market().Options().*info.Field);
        return on;
    };
    const std::vector<bool> allOff(OptionTable.size(), false);

    SetUpLandscape(2, 3, 5);
    MainScreen->ui->ProgramOptions1->trigger();
    auto* check = OptionsForm->findChild<QCheckBox*>(OptionTable[option].Box);
    QVERIFY(check);
    QCOMPARE(check->text(), QString(OptionTable[option].Words));
    QVERIFY(!check->isChecked());
    QVERIFY(!check->isTristate());

    check->click();
    QVERIFY(check->isChecked());
    QCOMPARE(flags(), allOff);
    // A run with the box ticked but not yet stored keeps the old rules.
    MarketState unchanged = Market();
    unchanged.RunCycle();
    MainScreen->ui->RunOne->trigger();
    QVERIFY(Market().Landscape == unchanged.Landscape);

    QTest::mouseClick(OptionsForm->ui->BitBtn1, Qt::LeftButton);
    QVERIFY(!OptionsForm->isVisible());
    std::vector<bool> expected = allOff;
    expected[option] = true;
    QCOMPARE(flags(), expected);

    // The box keeps its state for the next opening; clearing it and OK turns the option off.
    MainScreen->ui->ProgramOptions1->trigger();
    QVERIFY(check->isChecked());
    check->click();
    QCOMPARE(flags(), expected);
    QTest::keyClick(OptionsForm, Qt::Key_Return);  // the default button
    QVERIFY(!OptionsForm->isVisible());
    QCOMPARE(flags(), allOff);

    // Options taken from elsewhere tick the box.
    RuleOptions taken;
    taken.*OptionTable[option].Field = true;
    ProgramController->SetUpFromSeed(Market().Parameters(), taken, 7);
    QVERIFY(check->isChecked());
}

// An option whose box the form was not designed with gets a row of its own:
// below the designed rows, clear of them, like them, and last to Tab to.
void TestDialogs::optionWithoutADesignedBoxGetsARow()
{
    QDialog dialog;
    Ui::TOptionsForm designed;
    designed.setupUi(&dialog);
    const QSize designedSize = dialog.size();
    const QList<QWidget*> designedControls = designed.OptionsPanel->findChildren<QWidget*>();
    std::vector<QRect> designedPlaces;
    for (QWidget* control : designedControls) designedPlaces.push_back(control->geometry());
    const QStringList designedTabOrder = TabOrder(&dialog);
    // The table's rows that the form holds a box for, and two that it does not.
    std::vector<OptionInfo> table;
    for (const OptionInfo& option : OptionTable)
        if (dialog.findChild<QCheckBox*>(option.Box)) table.push_back(option);
    const std::size_t designedRows = table.size();
    table.push_back({"newer", "Newer Factor", "NewerCheckBox", &RuleOptions::Strict});
    table.push_back({"newest", "Newest Factor", "NewestCheckBox", &RuleOptions::Kindlewick});
    const QCheckBox& first = *designed.IndivVaryCheckBox;
    const int rowsEnd = designed.KindlewickLbl->geometry().bottom();
    const int okGap = designed.BitBtn1->y() - rowsEnd;

    const std::vector<QCheckBox*> boxes = OptionBoxes(dialog, *designed.BitBtn1, table);

    QCOMPARE(boxes.size(), table.size());
    // The designed controls stay where they were, but for the OK button.
    for (qsizetype c = 0; c < designedControls.size(); ++c)
        if (designedControls[c] != designed.BitBtn1) QCOMPARE(designedControls[c]->geometry(), designedPlaces[c]);
    QStringList madeNames;
    int above = rowsEnd;
    for (std::size_t o = 0; o < table.size(); ++o) {
        QCheckBox* box = boxes[o];
        QCOMPARE(box->objectName(), QString(table[o].Box));
        QCOMPARE(box->text(), QString(table[o].Words));
        if (o < designedRows) continue;
        madeNames << box->objectName();
        QCOMPARE(box->font(), first.font());
        QCOMPARE(box->x(), first.x());
        QCOMPARE(box->height(), first.height());
        QVERIFY(box->y() > above);
        QVERIFY(box->geometry().right() < dialog.width());
        for (QWidget* control : designed.OptionsPanel->findChildren<QWidget*>())
            if (control != box)
                QVERIFY2(!box->geometry().intersects(control->geometry()), qPrintable(control->objectName()));
        above = box->geometry().bottom();
    }
    // The OK button keeps its distance below the last row, and the dialog its margin below the button.
    QCOMPARE(designed.BitBtn1->y() - above, okGap);
    QCOMPARE(dialog.height() - designed.BitBtn1->geometry().bottom(),
             designedSize.height() - (rowsEnd + okGap + designed.BitBtn1->height() - 1));
    QCOMPARE(dialog.width(), designedSize.width());
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(TabOrder(&dialog), designedTabOrder + madeNames);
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
