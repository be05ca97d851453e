// The landscape view: its size and place by screen height, and the map's
// pixels against the colour table.
#include "ColourTable.h"
#include "DrawGrid.h"
#include "Grid.h"
#include "MarketController.h"
#include "ScreenLayout.h"

#include <QImage>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {
constexpr int TestScreenWidth = 1280;
// Marks a row whose place depends on the window frame: layoutFollowsScreenHeight replaces it with
// a point worked out from the real frame size.
const QPoint Centred(-1000, -1000);  // the designed window, centred with its frame

// Opens a state whose landscape uses all twelve codes, with every code next
// to many others. Only its landscape matters to the map.
void ShowAllCodes(TMarketController& controller)
{
    SavedState state = controller.Market().Saved();
    // Step 7 shares no factor with 12, so twelve neighbours in a row take all twelve codes: 0, 7,
    // 2, 9 and on. The row number shifts the next row: cell 100 gets 701 % 12 = 5, against 0 for
    // cell 0 above it.
    for (int cell = 0; cell < NumCells; ++cell)
        state.Landscape[cell] = ColourCodes[(cell * 7 + cell / GridSide) % NumAffiliations];
    controller.OpenState(state);
}

ParameterValues LargestLandscape()
{
    ParameterValues values = DefaultParameterValues();
    // Three large and eight small churches with no religion make twelve affiliations, one for each
    // code.
    values[Large] = 3;
    values[Small] = 8;
    return values;
}

class CountPaints : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++Paints;
        // False passes the event on; true would swallow it and the grid would not paint.
        return false;
    }
};
}  // namespace

class TestGrid : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The layout is a global that tests change, so each one starts again from a known screen,
        // set before the form exists.
        ScreenLayout = {.ScreenHeight = 1024, .ScreenWidth = TestScreenWidth};
        Controller = std::make_unique<TMarketController>();
        Controller->SetUpFromSeed(LargestLandscape(), {}, 12345);
        Form = std::make_unique<TGridForm>(*Controller);
    }
    void cleanup()
    {
        // The form was given a reference to the controller, so it has to go first.
        Form.reset();
        Controller.reset();
    }

    void layoutFollowsScreenHeight_data();
    void layoutFollowsScreenHeight();
    void everyCellShowsItsCodeColourWithoutGridLines_data();
    void everyCellShowsItsCodeColourWithoutGridLines();
    void setUpShowsTheStartingLandscape();
    void clearGridPaintsTheMapWhite();
    void paintScreenPaintsBeforeReturning();

private:
    const MarketState& Market() const { return Controller->Market(); }

    std::unique_ptr<TMarketController> Controller;
    std::unique_ptr<TGridForm> Form;
};

void TestGrid::layoutFollowsScreenHeight_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<int>("cellSize");
    QTest::addColumn<QPoint>("position");
    // Half the screen less a fixed offset, halves rounded down: 549 / 2 is 274. The offset is
    // (255, 268) for 4-pixel cells and (355, 368) for 6-pixel ones, 100 more as the map grows from
    // 501 to 701 pixels.
    QTest::newRow("549") << 1280 << 549 << 4 << QPoint(640 - 255, 274 - 268);
    QTest::newRow("699") << 1280 << 699 << 4 << QPoint(640 - 255, 349 - 268);
    QTest::newRow("700") << 1280 << 700 << 5 << Centred;
    QTest::newRow("799") << 1280 << 799 << 5 << Centred;
    QTest::newRow("800") << 1280 << 800 << 5 << Centred;
    QTest::newRow("801") << 1280 << 801 << 6 << QPoint(640 - 355, 400 - 368);
    // 350 - 355 puts the frame at x = -5: the place is not pulled back onto the screen.
    QTest::newRow("801 high, 700 wide: past the left edge") << 700 << 801 << 6 << QPoint(350 - 355, 400 - 368);
}

void TestGrid::layoutFollowsScreenHeight()
{
    QFETCH(int, screenWidth);
    QFETCH(int, screenHeight);
    QFETCH(int, cellSize);
    QFETCH(QPoint, position);
    ScreenLayout = {.ScreenHeight = screenHeight, .ScreenWidth = screenWidth};

    Form->show();
    Form->DisplayStart();

    // 100 cells, each with a one-pixel line after it, and one pixel more: 501 for 4-pixel cells,
    // 601 for 5 and 701 for 6.
    const int extent = 100 * (cellSize + 1) + 1;
    QCOMPARE(Form->size(), QSize(extent, extent));
    QCOMPARE(Form->DrawGrid1->geometry(), QRect(0, 0, extent, extent));
    QCOMPARE(Form->DrawGrid1->DefaultColWidth, cellSize);
    QCOMPARE(Form->DrawGrid1->DefaultRowHeight, cellSize);
    const QRect frame = Form->frameGeometry();
    if (position == Centred) position = QPoint((screenWidth - frame.width()) / 2, (screenHeight - frame.height()) / 2);
    QCOMPARE(frame.topLeft(), position);
    QVERIFY(Form->isVisible());
    QCOMPARE(Form->windowTitle(), QString("Religious Landscape"));
    QVERIFY(Form->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(Form->windowFlags() & Qt::WindowCloseButtonHint));
}

void TestGrid::everyCellShowsItsCodeColourWithoutGridLines_data()
{
    QTest::addColumn<int>("screenHeight");
    QTest::newRow("4-pixel cells") << 699;
    QTest::newRow("5-pixel cells") << 700;
    QTest::newRow("6-pixel cells") << 801;
}

void TestGrid::everyCellShowsItsCodeColourWithoutGridLines()
{
    QFETCH(int, screenHeight);
    // The width stays as init set it. The new height has to be in place before DisplayStart lays
    // out the grid.
    ScreenLayout.ScreenHeight = screenHeight;
    Form->show();
    Form->DisplayStart();
    ShowAllCodes(*Controller);

    const QImage map = Form->DrawGrid1->grab().toImage();
    const int pitch = Form->DrawGrid1->DefaultColWidth + 1;
    for (int row = 0; row < GridSide; ++row) {
        for (int column = 0; column < GridSide; ++column) {
            const QRgb expected = CodeColour(Market().Landscape[row * GridSide + column]).rgb();
            const QRect cell = Form->DrawGrid1->CellRect(column, row);
            // Each person is a solid square of cell size + 1: the cell and
            // the grid lines to its right and below.
            const QPoint probes[] = {cell.center(), cell.topLeft() + QPoint(pitch - 1, pitch - 1),
                                     cell.topLeft() + QPoint(pitch - 1, 0), cell.topLeft() + QPoint(0, pitch - 1)};
            for (const QPoint& probe : probes)
                if (map.pixel(probe) != expected)
                    QFAIL(qPrintable(
                        QString("cell (%1, %2) at pixel (%3, %4)").arg(column).arg(row).arg(probe.x()).arg(probe.y())));
        }
    }
    // The grid's spare pixel at the far edges takes the last cells' colours.
    const int edge = map.width() - 1;
    // At 4-pixel cells column 99 covers pixels 495 to 499 and the edge is pixel 500, which no
    // probe above reaches.
    QCOMPARE(map.pixel(edge, edge), CodeColour(Market().Landscape[NumCells - 1]).rgb());
    QCOMPARE(map.pixel(edge, 0), CodeColour(Market().Landscape[GridSide - 1]).rgb());
}

void TestGrid::setUpShowsTheStartingLandscape()
{
    Form->show();
    Controller->DrawPlacementOrder();  // a new landscape is described: the old one's map goes away
    QVERIFY(!Form->isVisible());
    Controller->SetUp(LargestLandscape());

    QVERIFY(Form->isVisible());
    QCOMPARE(Market().StartLandscape, Market().Landscape);
    // Census is indexed by church number with no religion at 0, so 'n' is the code of church 11.
    QCOMPARE(std::count(Market().Landscape.begin(), Market().Landscape.end(), 'n'), Market().Census[11]);
    const QImage map = Form->DrawGrid1->grab().toImage();
    // 97 shares no factor with 100, so the 104 sampled cells move through the columns instead of
    // staying in one.
    for (int cell = 0; cell < NumCells; cell += 97) {
        const QRect rect = Form->DrawGrid1->CellRect(cell % GridSide, cell / GridSide);
        QCOMPARE(map.pixel(rect.center()), CodeColour(Market().Landscape[cell]).rgb());
    }
}

void TestGrid::clearGridPaintsTheMapWhite()
{
    Form->show();
    Form->DisplayStart();
    // A reset clears the grid first: the map as that first repaint leaves it.
    QImage map;
    // The isNull test keeps the first grab and ignores later signals; a map still null afterwards
    // means that no signal came. RGB32 gives every pixel full alpha, as qRgb does, so the two
    // compare equal.
    connect(Controller.get(), &TMarketController::landscapeChanged, this, [&] {
        if (map.isNull()) map = Form->DrawGrid1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    });
    Controller->Reset();
    QVERIFY(!map.isNull());

    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            if (map.pixel(x, y) != qRgb(255, 255, 255)) QFAIL(qPrintable(QString("pixel (%1, %2)").arg(x).arg(y)));
}

void TestGrid::paintScreenPaintsBeforeReturning()
{
    // A long run does not return to the event loop between cycles, so each
    // PaintScreen must paint by itself.
    Form->show();
    Form->DisplayStart();
    // An unexposed window may get no paint events, and its first paint should be over before
    // counting starts.
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    CountPaints counter;
    Form->DrawGrid1->installEventFilter(&counter);

    Form->PaintScreen();
    // The test processes no events between the calls, so a paint only queued for later would leave
    // the count unchanged.
    QCOMPARE(counter.Paints, 1);
    Form->PaintScreen();
    QCOMPARE(counter.Paints, 2);
}

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
