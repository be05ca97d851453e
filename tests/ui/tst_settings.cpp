// The settings panel: its layouts by screen height and the values it shows
// once the landscape dialog's OK has stored them.
#include "MarketController.h"
#include "ProgramFixture.h"
#include "ScreenLayout.h"
#include "Settings.h"

#include <QLabel>
#include <QSlider>
#include <QtTest>

#include <memory>

namespace {
// A label's object name with the y it must have inside its parent, once for the designed layout
// and once for the small one expected below a screen height of 700.
struct Place {
    const char* name;
    int designedTop;
    int smallTop;
};
// The small tops are listed because no single factor gives them: a designed top of 56 becomes 40
// for NumSmLbl here but 43 for SmallNumDisp below.
const Place Captions[] = {
    {"NumLgLbl", 8, 7},     {"NumSmLbl", 56, 40},   {"RelSzLbl", 104, 78},  {"PercRelLbl", 152, 122},
    {"AttrLbl", 208, 162},  {"AttLgLbl", 232, 181}, {"AttSmLbl", 256, 200}, {"NoAttLbl", 280, 219},
    {"InvLbl", 320, 250},   {"InvLgLbl", 344, 268}, {"InvSmLbl", 368, 287}, {"NoInvLbl", 392, 306},
    {"PlausLbl", 432, 340},
};
// The order matters: the tests compare entry i with expected[i], so a row's expected texts must
// follow this table, from the number of large churches down to plausibility.
const Place Values[] = {
    {"LargeNumDisp", 16, 12}, {"SmallNumDisp", 56, 43}, {"RelSizeDisp", 104, 81}, {"PercRelDisp", 160, 125},
    {"LgAttrDisp", 232, 181}, {"SmAttrDisp", 256, 200}, {"NoAttDisp", 280, 219},  {"LgInvDisp", 344, 268},
    {"SmInvDisp", 368, 287},  {"NoInvDisp", 392, 306},  {"PlausDisp", 440, 343},
};

// A landscape set up with what the landscape dialog's fields and bars hold.
void SetUpFromDialogValues(TMarketController& controller, int large, int small, int ratio, int shareBarPosition,
                           std::array<int, 7> bars)
{
    ParameterValues values{};
    values[Large] = large;
    values[Small] = small;
    values[Ratio] = ratio;
    // The share bar moves in steps of ten percent, so position 6 is stored as 60.
    values[Religious] = shareBarPosition * 10;
    // Relies on the seven parameters from LargeAttract on having consecutive indices in the same
    // order as the bars.
    for (int bar = 0; bar < 7; ++bar) values[LargeAttract + bar] = bars[bar];
    controller.SetUpFromSeed(values, {}, 1);
}
}  // namespace

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Set again before each data row, because layoutFollowsScreenHeight leaves its own height
        // in this shared object.
        ScreenLayout = {.ScreenHeight = 1024, .ScreenWidth = 1280};
        Controller = std::make_unique<TMarketController>();
        SetUpFromDialogValues(*Controller, 1, 0, 4, 6, {3, 5, 1, 5, 5, 5, 1});
        Form = std::make_unique<TSettingsForm>(*Controller);
        Form->show();
    }
    // The form was built on *Controller, so it is destroyed first.
    void cleanup()
    {
        Form.reset();
        Controller.reset();
    }

    void layoutFollowsScreenHeight_data();
    void layoutFollowsScreenHeight();
    void showsTheStoredValues_data();
    void showsTheStoredValues();
    void designedTextsAndColours();
    void valuesAfterTheDialogsOK_data();
    void valuesAfterTheDialogsOK();

private:
    // Callers use the result directly and findChild gives null for an unknown name, so the names
    // in the tables must match the labels' object names.
    QLabel* Label(const char* name) const { return Form->findChild<QLabel*>(name); }

    std::unique_ptr<TMarketController> Controller;
    std::unique_ptr<TSettingsForm> Form;
};

void TestSettings::layoutFollowsScreenHeight_data()
{
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<bool>("small");
    // The rows close in on the switch between the layouts: 699 is the last small height and 700
    // the first designed one. Around 800 nothing may change.
    QTest::newRow("549") << 549 << true;
    QTest::newRow("699") << 699 << true;
    QTest::newRow("700") << 700 << false;
    QTest::newRow("799") << 799 << false;
    QTest::newRow("800") << 800 << false;
    QTest::newRow("801") << 801 << false;
}

void TestSettings::layoutFollowsScreenHeight()
{
    QFETCH(int, screenHeight);
    QFETCH(bool, small);
    // Only the height changes; the form from init stays, so DisplayStart itself has to choose the
    // layout. The width remains 1280.
    ScreenLayout.ScreenHeight = screenHeight;

    // Twice: a second set-up must not move anything further.
    for (int setUp = 0; setUp < 2; ++setUp) {
        Form->DisplayStart();

        const QRect frame = Form->frameGeometry();
        // The small layout fixes the outer size, window frame included, while the designed one
        // fixes the area inside the frame.
        if (small)
            QCOMPARE(frame.size(), QSize(140, 414));
        else
            QCOMPARE(Form->size(), QSize(170, 496));
        // QRect::right() is the last column inside the rectangle, so a frame that leaves 2 pixels
        // free on a width of 1280 ends at 1277.
        QCOMPARE(frame.right(), 1280 - 2 - 1);
        // Centred by height, with each half rounded down: at 699 the small frame starts at 349 -
        // 207 = 142.
        QCOMPARE(frame.top(), screenHeight / 2 - frame.height() / 2);
        QCOMPARE(Form->findChild<QWidget*>("SettingsPnl")->geometry(), QRect(QPoint(0, 0), Form->size()));
        for (const Place& caption : Captions) {
            QLabel* label = Label(caption.name);
            QCOMPARE(label->y(), small ? caption.smallTop : caption.designedTop);
            QCOMPARE(label->font().pixelSize(), small ? 13 : 16);
        }
        for (const Place& value : Values) {
            QLabel* label = Label(value.name);
            QCOMPARE(label->y(), small ? value.smallTop : value.designedTop);
            QCOMPARE(label->font().pixelSize(), small ? 13 : 16);
            // The small layout also puts the values in one column at x 100; for the designed
            // layout x is not checked.
            if (small) QCOMPARE(label->x(), 100);
        }
    }
    QVERIFY(Form->isVisible());
}

void TestSettings::showsTheStoredValues_data()
{
    QTest::addColumn<int>("large");
    QTest::addColumn<int>("small");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<int>("shareBar");
    QTest::addColumn<QStringList>("expected");  // in the order of the Values table
    // The fourth text is the share in percent, ten times the bar's position. This row repeats the
    // values from init, so the other two are the ones that show a changed set-up reaching the
    // labels.
    QTest::newRow("1 large, 0 small, ratio 4, bar at 6")
        << 1 << 0 << 4 << 6 << QStringList{"1", "0", "4", "60", "3", "5", "1", "5", "5", "5", "1"};
    QTest::newRow("3 large, 8 small, ratio 9, bar at 2")
        << 3 << 8 << 9 << 2 << QStringList{"3", "8", "9", "20", "3", "5", "1", "5", "5", "5", "1"};
    QTest::newRow("0 large, 1 small, ratio 4, bar at 8")
        << 0 << 1 << 4 << 8 << QStringList{"0", "1", "4", "80", "3", "5", "1", "5", "5", "5", "1"};
}

void TestSettings::showsTheStoredValues()
{
    QFETCH(int, large);
    QFETCH(int, small);
    QFETCH(int, ratio);
    QFETCH(int, shareBar);
    QFETCH(QStringList, expected);
    // Sets up the same controller a second time; the open form has to pick up the new values in
    // DisplayStart.
    SetUpFromDialogValues(*Controller, large, small, ratio, shareBar, {3, 5, 1, 5, 5, 5, 1});

    Form->DisplayStart();

    for (int i = 0; i < std::ssize(Values); ++i) QCOMPARE(Label(Values[i].name)->text(), expected[i]);
}

void TestSettings::designedTextsAndColours()
{
    // Each bar its own value, so a label showing the wrong parameter shows.
    SetUpFromDialogValues(*Controller, 2, 5, 7, 3, {0, 1, 2, 3, 4, 6, 8});
    Form->DisplayStart();

    const std::pair<const char*, const char*> texts[] = {
        {"LgAttrDisp", "0"},
        {"SmAttrDisp", "1"},
        {"NoAttDisp", "2"},
        {"LgInvDisp", "3"},
        {"SmInvDisp", "4"},
        {"NoInvDisp", "6"},
        {"PlausDisp", "8"},
        {"PercRelDisp", "30"},
        {"NumLgLbl", "Large Churches:"},
        {"PlausLbl", "Plausibility Challenge:"},
        {"NoInvLbl", "No Relig:"},
    };
    for (const auto& [name, text] : texts) QCOMPARE(Label(name)->text(), QString(text));
    QCOMPARE(Form->windowTitle(), QString("Settings"));
    // The panel has to stay above the other windows and offer no close button.
    QVERIFY(Form->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(Form->windowFlags() & Qt::WindowCloseButtonHint));

    const QImage panel = Form->grab().toImage();
    // The point (2, 2) lies above the highest label, whose top is 8, so it shows the panel's
    // background.
    QCOMPARE(panel.pixel(2, 2), qRgb(255, 255, 226));
    // The values are painted in red.
    const QRect value = Label("PlausDisp")->geometry();
    // The label's geometry fits the grabbed image because the panel starts at (0, 0) of the form.
    // One pure red pixel is enough, since smoothed edges of the digits may have mixed colours.
    bool red = false;
    for (int y = value.top(); y <= value.bottom() && !red; ++y)
        for (int x = value.left(); x <= value.right() && !red; ++x) red = panel.pixel(x, y) == qRgb(255, 0, 0);
    QVERIFY(red);
}

void TestSettings::valuesAfterTheDialogsOK_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QList<int>>("fields");  // large, small, ratio
    QTest::addColumn<QList<int>>("bars");    // share, then LgRelAttract ... PlausRate as in Values
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("1 large, 0 small, ratio 4, bars at start")
        << QSize(1280, 1024) << QList<int>{1, 0, 4} << QList<int>{6, 3, 5, 1, 5, 5, 5, 1}
        << QStringList{"1", "0", "4", "60", "3", "5", "1", "5", "5", "5", "1"};
    QTest::newRow("bars moved, small screen")
        << QSize(1024, 699) << QList<int>{3, 8, 9} << QList<int>{2, 8, 0, 7, 2, 8, 3, 6}
        << QStringList{"3", "8", "9", "20", "8", "0", "7", "2", "8", "3", "6"};
}

void TestSettings::valuesAfterTheDialogsOK()
{
    QFETCH(QSize, screen);
    QFETCH(QList<int>, fields);
    QFETCH(QList<int>, bars);
    QFETCH(QStringList, expected);
    // A failed check returns from the test at once; the destructor still ends the program then.
    struct Program {
        explicit Program(QSize screen) { StartProgram(screen); }
        ~Program() { EndProgram(); }
    } program(screen);

    MainScreen->ui->SetParameters->trigger();
    // In the order of the bars column: the share first, then the seven bars as in Values from
    // LgAttrDisp on.
    const char* const barNames[] = {"StartPctReligBar", "LgRelAttractBar", "SmRelAttractBar", "SecRateBar",
                                    "LgRelInvestBar",   "SmRelInvestBar",  "NORelInvestBar",  "PlausRateBar"};
    // A slider limits setValue to its own range, so a position outside it would be stored as
    // another value and fail the comparison below.
    for (int i = 0; i < bars.size(); ++i) Parameters->findChild<QSlider*>(barNames[i])->setValue(bars[i]);
    SetUpLandscape(fields[0], fields[1], fields[2]);

    // From here on the program's own SettingsForm is checked, not the Form that init made.
    QVERIFY(SettingsForm->isVisible());
    for (int i = 0; i < std::ssize(Values); ++i)
        QCOMPARE(SettingsForm->findChild<QLabel*>(Values[i].name)->text(), expected[i]);
    const QRect frame = SettingsForm->frameGeometry();
    QCOMPARE(frame.right(), screen.width() - 2 - 1);
    // On the 699 high screen the program has to arrive at the same small frame as the form on its
    // own.
    if (screen.height() < 700) QCOMPARE(frame.size(), QSize(140, 414));
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
