// The census key: its layouts by screen height, its bars and its counts.
#include "ChurchCensus.h"
#include "ColourTable.h"
#include "DrawGrid.h"
#include "MarketController.h"
#include "ScreenLayout.h"

#include <QLabel>
#include <QtTest>

#include <memory>

namespace {
// Checks the census key as laid out and painted: its size and place, its coloured bars and its
// count labels. Each test gets a new controller and form; the global ScreenLayout gives the screen
// height, and DisplayStart, which the test calls itself, lays the key out for it. Counts are then
// changed through the controller only, by cycles, resets or opened states, and the labels must
// follow without another call.
const QColor PaleYellow(255, 255, 226);
// Indexed by affiliation: entry 0 is for those in no church, 1 to 11 for the churches. The name
// labels count from one instead, so affiliation k has Label(k + 1).
const char* const CountLabelNames[] = {"NumLblNR", "NumLbl1", "NumLbl2", "NumLbl3", "NumLbl4",  "NumLbl5",
                                       "NumLbl6",  "NumLbl7", "NumLbl8", "NumLbl9", "NumLbl10", "NumLbl11"};

void SetUpLandscape(TMarketController& controller, int large, int small)
{
    ParameterValues values = DefaultParameterValues();
    values[Large] = large;
    values[Small] = small;
    values[Ratio] = 5;
    // The fixed seed and the ratio of 5 make the landscape repeatable; the counts expected further
    // down rest on that ratio.
    controller.SetUpFromSeed(values, {}, 777);
}

// Opens a state with the counts `census`, which the key shows whatever the map holds.
void ShowCounts(TMarketController& controller, const CountTable& census)
{
    SavedState state = controller.Market().Saved();
    state.Census = census;
    controller.OpenState(state);
}
}  // namespace

class TestChurchCensus : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // ScreenLayout is global and outlives the form, so it is set anew here, or one row's
        // height would carry over to the next.
        ScreenLayout = {.ScreenHeight = 1024, .ScreenWidth = 1280};
        Controller = std::make_unique<TMarketController>();
        // The landscape is set up before the form exists, so the form hears nothing of it and
        // stays a normal window until a test calls DisplayStart.
        SetUpLandscape(*Controller, 2, 3);
        Form = std::make_unique<TChurchForm>(*Controller);
        Form->show();
    }
    void cleanup()
    {
        // The form goes first because it was built on a reference to the controller.
        Form.reset();
        Controller.reset();
    }

    void layoutFollowsScreenHeight_data();
    void layoutFollowsScreenHeight();
    void barsStandInRowsTwoApart_data();
    void barsStandInRowsTwoApart();
    void countsFollowSetUpCyclesAndReset();
    void countsBelowOneShowNothing();
    void countsKeepTheirRightEdge_data();
    void countsKeepTheirRightEdge();

private:
    QLabel* Label(const char* name) const { return Form->findChild<QLabel*>(name); }
    QLabel* CountLabel(int affiliation) const { return Label(CountLabelNames[affiliation]); }

    const MarketState& Market() const { return Controller->Market(); }

    std::unique_ptr<TMarketController> Controller;
    std::unique_ptr<TChurchForm> Form;
};

void TestChurchCensus::layoutFollowsScreenHeight_data()
{
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<bool>("small");
    QTest::newRow("549") << 549 << true;
    QTest::newRow("699") << 699 << true;
    QTest::newRow("700") << 700 << false;
    QTest::newRow("799") << 799 << false;
    QTest::newRow("800") << 800 << false;
    QTest::newRow("801") << 801 << false;
}

void TestChurchCensus::layoutFollowsScreenHeight()
{
    QFETCH(int, screenHeight);
    QFETCH(bool, small);
    ScreenLayout.ScreenHeight = screenHeight;
    QVERIFY(!(Form->windowFlags() & Qt::WindowStaysOnTopHint));  // a normal window until set up

    Form->DisplayStart();

    const auto* grid = Form->findChild<TDrawGrid*>("DrawGrid1");
    const auto* panel = Form->findChild<QWidget*>("CensusPanel");
    const int height = small ? 505 : 666;
    QCOMPARE(Form->size(), QSize(small ? 130 : 170, height));
    // Centred by the frame, title bar included, with whole-number halves: a frame 666 high on a
    // screen of 800 starts at 400 - 333 = 67.
    QCOMPARE(Form->frameGeometry().topLeft(), QPoint(2, screenHeight / 2 - Form->frameGeometry().height() / 2));
    QCOMPARE(grid->geometry(), QRect(0, 0, 105, height));
    QCOMPARE(grid->DefaultColWidth, small ? 65 : 100);
    QCOMPARE(grid->DefaultRowHeight, small ? 21 : 28);
    // The panel ends at the form's right edge, 65 + 65 = 130 or 81 + 89 = 170, and overlaps the
    // grid, which is 105 wide in both layouts.
    QCOMPARE(panel->geometry(), small ? QRect(65, 0, 65, 505) : QRect(81, 0, 89, 666));

    // These steps are 56, but 64 from 176 to 240 and from 352 to 416, so no formula in k gives
    // them. The small layout steps evenly by 44, two rows of 21 pixels and a grid line each.
    const int designedTops[] = {8, 64, 120, 176, 240, 296, 352, 416, 472, 528, 584, 640};
    for (int k = 0; k < NumAffiliations; ++k) {
        QLabel* affiliation = Label(qPrintable(QString("Label%1").arg(k + 1)));
        QLabel* count = CountLabel(k);
        QCOMPARE(affiliation->y(), small ? 4 + 44 * k : designedTops[k]);
        QCOMPARE(count->y(), small ? 3 + 44 * k : designedTops[k]);
        QCOMPARE(affiliation->font().pixelSize(), small ? 11 : 13);
        QCOMPARE(count->font().pixelSize(), small ? 16 : 20);
        QVERIFY(affiliation->font().bold() && count->font().bold());
        if (small) QCOMPARE(count->x() + count->width(), 55 + count->fontMetrics().horizontalAdvance(' '));
    }
    QCOMPARE(Form->windowTitle(), QString("Key"));
    QVERIFY(Form->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(Form->windowFlags() & Qt::WindowCloseButtonHint));
    // Qt hides a window whose flags are changed, so the form must have been shown again after
    // them.
    QVERIFY(Form->isVisible());
}

void TestChurchCensus::barsStandInRowsTwoApart_data()
{
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<int>("large");
    QTest::addColumn<int>("small");
    QTest::newRow("2 large, 3 small") << 800 << 2 << 3;
    QTest::newRow("2 large, 3 small, small layout") << 699 << 2 << 3;
    QTest::newRow("3 large, 8 small: last bar in row 22") << 800 << 3 << 8;
    QTest::newRow("1 small") << 800 << 0 << 1;
}

void TestChurchCensus::barsStandInRowsTwoApart()
{
    QFETCH(int, screenHeight);
    QFETCH(int, large);
    QFETCH(int, small);
    ScreenLayout.ScreenHeight = screenHeight;
    SetUpLandscape(*Controller, large, small);

    Form->DisplayStart();

    auto* grid = Form->findChild<TDrawGrid*>("DrawGrid1");
    const QImage key = grid->grab().toImage();
    const int pitch = grid->DefaultRowHeight + 1;
    for (int row = 0; row < TChurchForm::KeyRows; ++row) {
        const int affiliation = row / 2;
        // Even rows hold the bars and odd rows the gaps. With 2 large and 3 small churches the
        // bars stand in rows 0, 2, 4, 6, 8 and 10, row 0 being affiliation 0.
        const bool bar = row % 2 == 0 && affiliation <= large + small;
        const QRgb expected = bar ? AffiliationColours[affiliation].rgb() : PaleYellow.rgb();
        // The bar fills its row and the grid line below it.
        for (const int y : {row * pitch, row * pitch + pitch / 2, row * pitch + pitch - 1}) {
            // The grid line below row 22 falls just outside the image: 22 * 29 + 28 = 666 in a
            // grid 666 high, and 22 * 22 + 21 = 505 in one of 505.
            if (y >= key.height()) continue;
            QVERIFY2(key.pixel(10, y) == expected, qPrintable(QString("row %1, y %2").arg(row).arg(y)));
        }
    }
}

void TestChurchCensus::countsFollowSetUpCyclesAndReset()
{
    Form->DisplayStart();
    const auto expectTexts = [this](const CountTable& counts) {
        for (int k = 0; k < NumAffiliations; ++k)
            QCOMPARE(CountLabel(k)->text(), counts[k] < 1 ? QString() : QString::number(counts[k]));
    };
    // 2 large and 3 small churches of ratio 5: 6,000 div 13 = 461 a small church.
    QCOMPARE(CountLabel(0)->text(), QString("4007"));
    // A large church has 5 * 461 = 2,305 members. The 4,007 above are what is left of 10,000 after
    // 2 * 2,305 and 3 * 461.
    QCOMPARE(CountLabel(1)->text(), QString("2305"));
    QCOMPARE(CountLabel(5)->text(), QString("461"));
    for (int k = 6; k <= 11; ++k) {
        QCOMPARE(CountLabel(k)->text(), QString());
        QCOMPARE(Label(qPrintable(QString("Label%1").arg(k + 1)))->text(), QString("#%1").arg(k));
        QVERIFY(Label(qPrintable(QString("Label%1").arg(k + 1)))->isVisible());
    }

    Controller->SetBar(LargeAttract, 8);
    Controller->SetBar(Plausibility, 8);
    Controller->RunCycles(5);
    // Without a changed census the two checks that follow would pass even if the labels never
    // moved.
    QVERIFY(Market().Census != Market().StartCensus);
    expectTexts(Market().Census);

    Controller->Reset();
    expectTexts(Market().StartCensus);
}

void TestChurchCensus::countsBelowOneShowNothing()
{
    Form->DisplayStart();
    CountTable census = Market().Census;
    census[0] = 0;
    census[3] = 0;
    census[4] = 1;
    ShowCounts(*Controller, census);
    QCOMPARE(CountLabel(0)->text(), QString());
    QCOMPARE(CountLabel(3)->text(), QString());
    QCOMPARE(CountLabel(4)->text(), QString("1"));
}

void TestChurchCensus::countsKeepTheirRightEdge_data()
{
    QTest::addColumn<int>("screenHeight");
    QTest::newRow("designed") << 800;
    QTest::newRow("small") << 699;
}

void TestChurchCensus::countsKeepTheirRightEdge()
{
    QFETCH(int, screenHeight);
    ScreenLayout.ScreenHeight = screenHeight;
    Form->DisplayStart();
    std::array<int, NumAffiliations> rightEdges{};
    for (int k = 0; k < NumAffiliations; ++k) rightEdges[k] = CountLabel(k)->geometry().right();
    if (screenHeight >= 700) {
        QCOMPARE(CountLabel(0)->geometry().right(), 74 + 7 - 1);
        QCOMPARE(CountLabel(2)->geometry().right(), 73 + 7 - 1);
    }

    // From the widest text to an empty one and back to longer ones, so that the labels both shrink
    // and grow. The counts need not add up to the map.
    for (const int count : {10000, 0, 7, 123}) {
        CountTable census;
        census.fill(count);
        ShowCounts(*Controller, census);
        for (int k = 0; k < NumAffiliations; ++k) {
            QLabel* label = CountLabel(k);
            QCOMPARE(label->geometry().right(), rightEdges[k]);
            QVERIFY(label->alignment() & Qt::AlignRight);
            // Auto-sized: the whole text fits left of the edge.
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
        }
    }

    // A second set-up lays the key out again in the same places.
    Form->DisplayStart();
    // The labels show 123 now, not the counts of the first layout, so the edges must not depend on
    // the text.
    for (int k = 0; k < NumAffiliations; ++k) QCOMPARE(CountLabel(k)->geometry().right(), rightEdges[k]);
}

QTEST_MAIN(TestChurchCensus)
#include "tst_churchcensus.moc"
