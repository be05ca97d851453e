// The landscape dialog: its designed controls, the one-digit fields and their
// check, the live bars and the OK sequence.
#include "ProgramFixture.h"

#include "ExitQuestion.h"

#include <QClipboard>
#include <QMenu>

#include <algorithm>

namespace {
TParameters& Dialog()
{
    return *Parameters;
}

// Clears a field as a user does: select its digit and delete it.
void ClearField(TDigitEdit* field)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
}

// Index 0 is the large count, 1 the small count and 2 the size ratio; the digit strings in
// emptiedFieldIsRefilled_data() and the letters "LSR" in fieldCheck() follow the same order. The
// index must lie in 0 to 2, as the array access does not check it.
TDigitEdit* Field(int index)
{
    const auto& ui = *Dialog().ui;
    return std::array{ui.NumLgRelsBox, ui.NumSmRelsBox, ui.SizeRatioBox}[index];
}

TimeOfDay PinnedTime()
{
    return {13, 45, 30, 250};
}
}  // namespace

// Qt Test runs a slot once per row of the matching _data slot, with init() before and cleanup()
// after every row, so a row cannot lean on fields or bars left by an earlier one.
class TestParams : public QObject {
    Q_OBJECT

private slots:
    void init() { StartProgram(); }
    void cleanup() { EndProgram(); }

    void inputControlsAsDesigned_data();
    void inputControlsAsDesigned();
    void controlsAgreeWithTheParameterTable();
    void fieldCheck_data();
    void fieldCheck();
    void emptiedFieldIsRefilled_data();
    void emptiedFieldIsRefilled();
    void fieldsTakeOnlyDigits_data();
    void fieldsTakeOnlyDigits();
    void openingDrawsPlacementOrderFromTheClock();
    void okStoresTheSettingsAndSetsUp_data();
    void okStoresTheSettingsAndSetsUp();
    void reopeningKeepsTheFields();
    void barsWriteLiveAndARunUsesThem();
    void menuShortcutsWorkFromTheFields();
};

// Minimum, maximum and position are slider positions, not parameter values, and position is where
// the bar stands before anything moves it. StartPctReligBar at 6 means 60% religious, which the
// market holds as PctNonRelig 40.
void TestParams::inputControlsAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("position");

    QTest::newRow("StartPctReligBar") << "StartPctReligBar" << QRect(304, 144, 150, 33) << 2 << 8 << 6;
    QTest::newRow("LgRelAttractBar") << "LgRelAttractBar" << QRect(328, 208, 113, 33) << 0 << 8 << 3;
    QTest::newRow("SmRelAttractBar") << "SmRelAttractBar" << QRect(328, 240, 113, 33) << 0 << 8 << 5;
    QTest::newRow("SecRateBar") << "SecRateBar" << QRect(328, 272, 113, 33) << 0 << 8 << 1;
    QTest::newRow("LgRelInvestBar") << "LgRelInvestBar" << QRect(328, 344, 113, 33) << 2 << 8 << 5;
    QTest::newRow("SmRelInvestBar") << "SmRelInvestBar" << QRect(328, 376, 113, 33) << 2 << 8 << 5;
    QTest::newRow("NORelInvestBar") << "NORelInvestBar" << QRect(328, 408, 113, 33) << 2 << 8 << 5;
    QTest::newRow("PlausRateBar") << "PlausRateBar" << QRect(328, 480, 113, 33) << 0 << 8 << 1;
}

void TestParams::inputControlsAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, position);

    auto* bar = Dialog().findChild<QSlider*>(name);
    QVERIFY(bar);
    QCOMPARE(bar->geometry(), place);
    QCOMPARE(bar->minimum(), minimum);
    QCOMPARE(bar->maximum(), maximum);
    QCOMPARE(bar->value(), position);
    QCOMPARE(bar->tickPosition(), QSlider::TicksBelow);

    // The window around them, and the order the Tab key walks.
    QCOMPARE(Dialog().windowTitle(), QString("Set Parameters"));
    QCOMPARE(Dialog().size(), QSize(536, 586));
    QVERIFY(Dialog().windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(Dialog().windowFlags() & Qt::WindowCloseButtonHint));
    const auto& ui = *Dialog().ui;
    QCOMPARE(ui.NumLgRelsBox->geometry(), QRect(320, 48, 17, 21));
    QCOMPARE(ui.NumSmRelsBox->geometry(), QRect(320, 78, 17, 21));
    QCOMPARE(ui.SizeRatioBox->geometry(), QRect(320, 110, 17, 21));
    QCOMPARE(ui.OKBtn->geometry(), QRect(232, 536, 75, 25));
    QVERIFY(ui.OKBtn->isDefault());
    const QList<QWidget*> tabOrder = {ui.NumLgRelsBox,    ui.NumSmRelsBox,    ui.SizeRatioBox, ui.StartPctReligBar,
                                      ui.LgRelAttractBar, ui.SmRelAttractBar, ui.SecRateBar,   ui.LgRelInvestBar,
                                      ui.SmRelInvestBar,  ui.NORelInvestBar,  ui.PlausRateBar, ui.OKBtn};
    for (int i = 0; i + 1 < tabOrder.size(); ++i) {
        // The focus chain also links widgets that take no focus, such as labels, and the Tab key
        // passes over them. The inner loop does the same before comparing.
        QWidget* next = tabOrder[i]->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
        QCOMPARE(next, tabOrder[i + 1]);
    }
}

void TestParams::controlsAgreeWithTheParameterTable()
{
    // Each bar moves its parameter one Step per position, over the table's range, from its default.
    const std::pair<Parameter, const char*> bars[] = {
        {Religious, "StartPctReligBar"}, {LargeAttract, "LgRelAttractBar"}, {SmallAttract, "SmRelAttractBar"},
        {NoneAttract, "SecRateBar"},     {LargeInvest, "LgRelInvestBar"},   {SmallInvest, "SmRelInvestBar"},
        {NoneInvest, "NORelInvestBar"},  {Plausibility, "PlausRateBar"},
    };
    for (const auto& [p, name] : bars) {
        const ParameterInfo& info = ParameterTable[p];
        auto* bar = Dialog().findChild<QSlider*>(name);
        // Position times Step is the parameter's value. Multiplying keeps the comparison exact,
        // where dividing the table's values by Step could round away a mismatch.
        QVERIFY2(bar->minimum() * info.Step == info.Min && bar->maximum() * info.Step == info.Max &&
                     bar->value() * info.Step == info.Default,
                 name);
        // A slider signals only a value that changes. None of the bars starts at either end of its
        // range, so both calls are real moves and each must reach the market at once.
        for (const int position : {bar->minimum(), bar->maximum()}) {
            bar->setValue(position);
            QVERIFY2(Market().Parameters()[p] == position * info.Step, name);
        }
    }

    // Each field starts at and is refilled with the default, and OK accepts
    // exactly the table's range, the caption naming it.
    struct FieldOf {
        Parameter p;
        int index;        // as Field() counts
        int churchField;  // the field given a church meanwhile
        const char* caption;
    };
    // OK needs at least one church, so a count of 0 is accepted only if the other kind has one.
    // Large is therefore paired with the small field and Small with the large one; Ratio could use
    // either. The entries stand in Field() order, which lets churchField index this array too at
    // the end of the loop.
    const FieldOf fields[] = {{Large, 0, 1, "NumLgRelsLbl"}, {Small, 1, 0, "NumRelLbl"}, {Ratio, 2, 0, "SizeRatioLbl"}};
    MainScreen->ui->SetParameters->trigger();
    for (const auto& [p, index, churchField, caption] : fields) {
        const ParameterInfo& info = ParameterTable[p];
        const QString name = Field(index)->objectName();
        // Holds on later passes because the previous pass puts the borrowed church field back: the
        // first pass types 1 into the small field, and the second expects that field at its
        // default.
        QCOMPARE(Field(index)->text(), QString::number(info.Default));
        QVERIFY2(Dialog().findChild<QLabel*>(caption)->text().endsWith(QString("(%1-%2)").arg(info.Min).arg(info.Max)),
                 caption);
        TypeDigit(Field(churchField), 1);
        for (int digit = 0; digit <= 9; ++digit) {
            TypeDigit(Field(index), digit);
            QVERIFY2(Dialog().ui->OKBtn->isEnabled() == (digit >= info.Min && digit <= info.Max),
                     qPrintable(QString("%1 %2").arg(name).arg(digit)));
        }
        ClearField(Field(index));
        QCOMPARE(Field(index)->text(), QString::number(info.Default));
        TypeDigit(Field(churchField), ParameterTable[fields[churchField].p].Default);
    }
}

// Fields that no stroke names keep their starting digits, 0 large, 0 small and ratio 4. "S9"
// therefore tests 0 9 4, and "R9" tests 0 0 9, refused for want of a church and not for its ratio.
void TestParams::fieldCheck_data()
{
    QTest::addColumn<QString>("strokes");  // field letter (L large, S small, R ratio) and the digit typed, in order
    QTest::addColumn<bool>("okEnabled");

    QTest::newRow("first opening 0 0 4") << "" << false;
    QTest::newRow("one large church") << "L1" << true;
    for (int large = 4; large <= 9; ++large)
        QTest::addRow("%d large churches", large) << QString("S3 L%1").arg(large) << false;
    QTest::newRow("9 small churches") << "S9" << false;
    QTest::newRow("9 small beside a large one") << "L1 S9" << false;
    for (int ratio = 0; ratio <= 3; ++ratio)
        QTest::addRow("ratio %d", ratio) << QString("L1 S1 R%1").arg(ratio) << false;
    QTest::newRow("ratio 4") << "L1 S1 R4" << true;
    QTest::newRow("ratio 9") << "L1 S1 R9" << true;
    QTest::newRow("no church at all") << "R9" << false;
    QTest::newRow("large 0 small 1") << "S1" << true;
    QTest::newRow("large 1 small 0") << "L1" << true;
    QTest::newRow("largest landscape") << "L3 S8 R9" << true;
    // This row and the next show that the verdict follows every change, in both directions, and
    // does not stick.
    QTest::newRow("back to no church") << "L3 S8 R9 L0 S0" << false;
    QTest::newRow("out of range and back") << "L7 L2" << true;
}

void TestParams::fieldCheck()
{
    QFETCH(QString, strokes);
    QFETCH(bool, okEnabled);

    MainScreen->ui->SetParameters->trigger();
    // A letter's place in "LSR" is its Field() index: "S3 L4" types 3 into field 1, then 4 into
    // field 0. Skipping empty parts matters because the letter is read from each stroke without a
    // length check.
    for (const QString& stroke : strokes.split(' ', Qt::SkipEmptyParts))
        TypeDigit(Field(QString("LSR").indexOf(stroke[0])), stroke[1].digitValue());
    QCOMPARE(Dialog().ui->OKBtn->isEnabled(), okEnabled);
}

// Each three-digit string is large, small, ratio. Clearing puts back 0 for a count and 4 for the
// ratio, and OK is then judged on the refilled fields: "258" with large cleared becomes "058",
// accepted for its 5 small churches, while "208" becomes "008", which has none.
void TestParams::emptiedFieldIsRefilled_data()
{
    QTest::addColumn<QString>("before");  // large, small, ratio
    QTest::addColumn<int>("cleared");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("okEnabled");

    QTest::newRow("ratio refilled, churches admissible") << "127" << 2 << "124" << true;
    QTest::newRow("ratio refilled from an inadmissible 2") << "122" << 2 << "124" << true;
    QTest::newRow("large cleared, small above 0") << "258" << 0 << "058" << true;
    QTest::newRow("large cleared, small 0") << "208" << 0 << "008" << false;
    QTest::newRow("small cleared, large 0") << "038" << 1 << "008" << false;
    QTest::newRow("small cleared, large 3") << "338" << 1 << "308" << true;
    QTest::newRow("small cleared, large out of range") << "538" << 1 << "508" << false;
    QTest::newRow("large cleared, small out of range") << "398" << 0 << "098" << false;
}

void TestParams::emptiedFieldIsRefilled()
{
    QFETCH(QString, before);
    QFETCH(int, cleared);
    QFETCH(QString, after);
    QFETCH(bool, okEnabled);

    MainScreen->ui->SetParameters->trigger();
    for (int field = 0; field < 3; ++field) TypeDigit(Field(field), before[field].digitValue());
    ClearField(Field(cleared));
    // Nothing moves the focus between clearing and reading, so the default must come back as soon
    // as the field is empty. All three fields are compared to show that the other two keep their
    // digits.
    for (int field = 0; field < 3; ++field) QCOMPARE(Field(field)->text(), QString(after[field]));
    QCOMPARE(Dialog().ui->OKBtn->isEnabled(), okEnabled);
}

// The field tested starts at 0. Typing and pasting differ: each typed digit replaces the one
// before, so "2x9" ends at 9, while a paste takes the first digit in the text, so "x3y5" gives 3.
void TestParams::fieldsTakeOnlyDigits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("byMenu");  // pasted through the context menu, else Ctrl+V
    QTest::addColumn<QString>("shown");

    QTest::newRow("letters refused") << "a"
                                     << "" << false << "0";
    QTest::newRow("signs and blanks refused") << "- +."
                                              << "" << false << "0";
    QTest::newRow("a digit replaces the digit") << "7"
                                                << "" << false << "7";
    QTest::newRow("the last digit typed stays") << "2x9"
                                                << "" << false << "9";
    QTest::newRow("paste of one digit") << ""
                                        << "6" << false << "6";
    QTest::newRow("paste keeps the first digit") << ""
                                                 << "x3y5" << false << "3";
    QTest::newRow("paste without digits") << ""
                                          << "abc" << false << "0";
    QTest::newRow("menu paste keeps the first digit") << ""
                                                      << "x3y5" << true << "3";
    QTest::newRow("menu paste without digits") << ""
                                               << "abc" << true << "0";
}

void TestParams::fieldsTakeOnlyDigits()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(bool, byMenu);
    QFETCH(QString, shown);

    MainScreen->ui->SetParameters->trigger();
    TDigitEdit* field = Dialog().ui->NumSmRelsBox;
    QCOMPARE(field->placeholderText(), QString("_"));
    QTest::keyClicks(field, typed);
    if (!pasted.isEmpty()) QGuiApplication::clipboard()->setText(pasted);
    if (!pasted.isEmpty() && !byMenu) QTest::keySequence(field, QKeySequence::Paste);
    if (byMenu) {
        // sendEvent() returns after the handler has run, so the menu must by then be open without
        // blocking for activePopupWidget() to find it.
        QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, QPoint(2, 2), field->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(field, &menuAsked);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const auto items = menu->actions();
        const auto paste =
            std::find_if(items.begin(), items.end(), [](QAction* item) { return item->text().startsWith("&Paste"); });
        QVERIFY(paste != items.end());
        (*paste)->trigger();
        menu->close();
    }
    QCOMPARE(field->text(), shown);
}

// Replays the opening on a copy of the market: the same seed and the same shuffle must give the
// same order. The copy has to be taken before the command is triggered, since that changes the
// real market.
void TestParams::openingDrawsPlacementOrderFromTheClock()
{
    ProgramController->SetClock(PinnedTime);
    MarketState expected = Market();
    expected.Random.SetSeed(ClockSeed(PinnedTime()));
    expected.ShufflePositions(expected.PlacementOrder);

    MainScreen->ui->SetParameters->trigger();

    QVERIFY(Market().PlacementOrder == expected.PlacementOrder);
    // Equal generator state shows that opening draws nothing beyond the shuffle; an extra draw
    // would shift the random numbers that follow.
    QCOMPARE(Market().Random.CurrentSeed(), expected.Random.CurrentSeed());
    QVERIFY(Dialog().isVisible());
    // The first opening shows no churches, so there is nothing to accept yet. The dialog must not
    // be modal, because the menu stays in use beside it, as in barsWriteLiveAndARunUsesThem().
    QVERIFY(!Dialog().ui->OKBtn->isEnabled());
    QVERIFY(!Dialog().isModal());
}

// Entries 1 and 2 are the large churches, 3 to 6 the small ones; entry 0 is computed in the test.
// At ratio 4 a large church gets four times a small one's members. A third of the 500 at 60% is
// 166.67, rounded down to 166 before it is multiplied, hence 664 in the 20% row.
void TestParams::okStoresTheSettingsAndSetsUp_data()
{
    QTest::addColumn<int>("sharePosition");
    QTest::addColumn<int>("pctNonRelig");
    QTest::addColumn<CountTable>("census");

    QTest::newRow("bars as at start") << 6 << 40 << CountTable{0, 2000, 2000, 500, 500, 500, 500};
    QTest::newRow("20% religious") << 2 << 80 << CountTable{0, 664, 664, 166, 166, 166, 166};
    QTest::newRow("80% religious") << 8 << 20 << CountTable{0, 2664, 2664, 666, 666, 666, 666};
}

void TestParams::okStoresTheSettingsAndSetsUp()
{
    QFETCH(int, sharePosition);
    QFETCH(int, pctNonRelig);
    QFETCH(CountTable, census);

    MainScreen->ui->SetParameters->trigger();
    // The share has to be set before SetUpLandscape(), whose OK places the members by it. Position
    // 2 is 20% religious, hence 80 in PctNonRelig.
    Dialog().ui->StartPctReligBar->setValue(sharePosition);
    SetUpLandscape(2, 4, 4);

    QCOMPARE(Market().NumLgRels, 2);
    QCOMPARE(Market().NumSmRels, 4);
    QCOMPARE(Market().SizeRatio, 4);
    QCOMPARE(Market().PctNonRelig, pctNonRelig);
    QCOMPARE(Market().LgRelAttract, 3);
    QCOMPARE(Market().SmRelAttract, 5);
    QCOMPARE(Market().SecRate, 1);
    QCOMPARE(Market().PlausRate, 1);
    QCOMPARE(Market().LgRelInvest, 5);
    QCOMPARE(Market().SmRelInvest, 5);
    QCOMPARE(Market().NORelInvest, 5);

    // Census[0] counts the remainder of the division too, so the map's recount matches.
    census[0] = NumCells - census[1] * 2 - census[3] * 4;
    QCOMPARE(Market().Census, census);
    QCOMPARE(Recount(), census);
    QVERIFY(Market().StartLandscape == Market().Landscape);
    QCOMPARE(Market().StartCensus, census);

    QVERIFY(!Dialog().isVisible());
    QVERIFY(SettingsForm->isVisible() && ChurchForm->isVisible() && GridForm->isVisible());
    const auto& main = *MainScreen->ui;
    for (QLabel* label :
         {main.DescriptionLbl, main.TitleLabel, main.AuthorLbl, main.EmailLbl, main.FreewareLbl, main.NoticeLbl})
        QVERIFY2(!label->isVisible(), qPrintable(label->objectName()));
    QVERIFY(main.SplashPanel->isVisible());
    QVERIFY(main.FillLbl1->isVisible());
    for (QAction* item : RunCommands()) QVERIFY(item->isEnabled());
}

void TestParams::reopeningKeepsTheFields()
{
    SetUpLandscape(2, 0, 5);
    // A copy, because the next opening replaces the order and a reference would be compared with
    // itself.
    const Positions firstOrder = Market().PlacementOrder;

    MainScreen->ui->SetParameters->trigger();
    QCOMPARE(Field(0)->text(), QString("2"));
    QCOMPARE(Field(1)->text(), QString("0"));
    QCOMPARE(Field(2)->text(), QString("5"));
    QVERIFY(Dialog().ui->OKBtn->isEnabled());
    QVERIFY(Market().PlacementOrder != firstOrder);
    // The old landscape stays until the next OK.
    QCOMPARE(Market().NumChurches, 2);
    QVERIFY(Market().Landscape == Market().StartLandscape);
}

void TestParams::barsWriteLiveAndARunUsesThem()
{
    SetUpLandscape(3, 8, 7);
    MainScreen->ui->SetParameters->trigger();

    // Moved by keyboard and by drag-like setting; each move is in the market at once.
    QTest::keyClick(Dialog().ui->PlausRateBar, Qt::Key_Right);
    QCOMPARE(Market().PlausRate, 2);
    Dialog().ui->SecRateBar->setValue(8);
    QCOMPARE(Market().SecRate, 8);
    Dialog().ui->NORelInvestBar->setValue(2);
    QCOMPARE(Market().NORelInvest, 2);
    Dialog().ui->StartPctReligBar->setValue(3);
    QCOMPARE(Market().PctNonRelig, 70);

    // Both copies take over the same map, order and random state, and PctNonRelig 70 with them.
    // They differ in the three parameters put back to their starting positions, so a difference
    // after one cycle comes from those bars.
    MarketState withOldBars = Market();
    withOldBars.PlausRate = 1;
    withOldBars.SecRate = 1;
    withOldBars.NORelInvest = 5;
    MarketState withNewBars = Market();
    withOldBars.RunCycle();
    withNewBars.RunCycle();

    MainScreen->ui->RunOne->trigger();  // the dialog is still open
    QVERIFY(Dialog().isVisible());
    QVERIFY(Market().Landscape == withNewBars.Landscape);
    // Without this the match above would prove little: it would also hold if the moved bars had no
    // effect on the cycle.
    QVERIFY(Market().Landscape != withOldBars.Landscape);
    QVERIFY(Market().Census == Recount());
}

void TestParams::menuShortcutsWorkFromTheFields()
{
    SetUpLandscape(1, 1, 4);
    MainScreen->ui->SetParameters->trigger();
    // Shortcuts are matched for the active window, so the keys below could be lost if the dialog
    // were not active yet.
    QVERIFY(QTest::qWaitForWindowActive(Parameters));
    TDigitEdit* field = Field(1);
    field->setFocus();
    // With the digit selected, a Ctrl+X taken by the field would cut it and the refill would show
    // 0, which the final comparison with "1" would catch.
    field->selectAll();

    const Grid before = Market().Landscape;
    QTest::keyClick(field, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(Market().Landscape != before);
    // Ctrl+E ("&Reset") and Ctrl+X ("&Exit") reach the menu, not the field's
    // end of line and cut.
    QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(Market().Landscape == before);
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    QVERIFY(ExitBox->isVisible());
    QCOMPARE(field->text(), QString("1"));
}

QTEST_MAIN(TestParams)
#include "tst_params.moc"
