// The census history window: its counts over set-up, runs, reset and a new
// set-up, its lines, the batch command it copies (run through the real batch
// program), and the files it writes.
#include "ProgramFixture.h"

#include "CensusChart.h"
#include "ColourTable.h"
#include "FramePlacement.h"
#include "History.h"
#include "HistoryPlacement.h"
#include "MeasuresChart.h"
#include "MovieFile.h"
#include "MovieFrame.h"
#include "Options.h"
#include "ui_History.h"
#include "ui_Options.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtCharts/QLineSeries>

#include <memory>

namespace {
// Works the options dialog as a user would, from the menu to the button. All three boxes are set
// each time, so the result does not depend on what an earlier call left checked.
void SetOptions(bool variability, bool strict, bool kindlewick)
{
    MainScreen->ui->ProgramOptions1->trigger();
    OptionsForm->ui->IndivVaryCheckBox->setChecked(variability);
    OptionsForm->ui->BarrierCheckBox->setChecked(strict);
    OptionsForm->ui->KindlewickCheckBox->setChecked(kindlewick);
    QTest::mouseClick(OptionsForm->ui->BitBtn1, Qt::LeftButton);
}

QString Header()
{
    return HistoryForm->ui->CycleSeedLbl->text();
}

QString CommandTip()
{
    return HistoryForm->ui->CopyCommandBtn->toolTip();
}

// Each line's last point is the count of its affiliation in the last cycle.
void CompareChartWithHistory()
{
    // Holds only for a history that starts at cycle 0 and is short enough to be drawn point for
    // point: a long one is thinned (see longHistoryKeepsItsEndsAndExtremes), and one going on from
    // an opened state starts at a later x.
    const TCensusChart& chart = *HistoryForm->ui->HistoryChart;
    const auto& counts = HistoryForm->Counts();
    QCOMPARE(chart.ShownCycles(), qsizetype(counts.size()));
    for (std::size_t k = 0; k < chart.Lines().size(); ++k) {
        const QList<QPointF> points = chart.Lines()[k]->points();
        QCOMPARE(points.size(), qsizetype(counts.size()));
        // The history includes the starting counts, so after 66 cycles it has 67 entries and the
        // last point lies at x = 66.
        QCOMPARE(points.back(), QPointF(counts.size() - 1, counts.back()[k]));
    }
    // The measures' lines end at the measures of the landscape shown.
    const MarketStatistics now = MeasureMarket(Market(), DefaultViableAbove);
    // In the order of the measures chart's lines, since they are compared by index. The first is a
    // share of the 10,000 people: 7,000 religious people give 0.7.
    const std::vector<double> expected = {now.ReligiousPeople / 10000.0, now.Hhi, now.LargestShare, now.Similarity,
                                          double(now.ChurchesAlive)};
    const auto& lines = HistoryForm->ui->MeasuresChart->Lines();
    QCOMPARE(lines.size(), expected.size());
    for (std::size_t l = 0; l < lines.size(); ++l) {
        QCOMPARE(lines[l]->points().size(), qsizetype(counts.size()));
        QCOMPARE(lines[l]->points().back(), QPointF(counts.size() - 1, expected[l]));
    }
}

// Where `widget` lies in the history window.
QRect InWindow(const QWidget* widget)
{
    // Controls may sit inside nested parents, and geometry() is relative to the parent; mapping to
    // the window gives rectangles that can be compared with each other.
    return {widget->mapTo(HistoryForm, QPoint(0, 0)), widget->size()};
}

// What keeps a chart's legend from showing every line in sight: an entry
// outside the view, over the plot or over another entry; empty if nothing.
QString LegendProblem(const TChartView& view, const std::vector<QLineSeries*>& lines)
{
    QStringList names;
    for (const QLineSeries* line : lines) names << line->name();
    // The names come first: once they match in number and order, names[e] can be used below to say
    // which box is at fault.
    if (view.Legend().EntryNames() != names) return "the legend names " + view.Legend().EntryNames().join(", ");
    const QList<QRectF> boxes = view.Legend().EntryBoxes();
    const QRectF plot = view.chart()->plotArea();
    for (qsizetype e = 0; e < boxes.size(); ++e) {
        // Boxes that merely touch pass, because QRectF::intersects needs a shared area.
        if (!QRectF(view.rect()).contains(boxes[e]) || boxes[e].intersects(plot))
            return QString("\"%1\" outside the %2 x %3 view or over the plot")
                .arg(names[e])
                .arg(view.width())
                .arg(view.height());
        // Looking only at earlier entries compares each pair once and no entry with itself.
        for (qsizetype other = 0; other < e; ++other)
            if (boxes[e].intersects(boxes[other])) return QString("\"%1\" over \"%2\"").arg(names[e], names[other]);
    }
    return {};
}

// What keeps the history window from showing all of its controls at its
// size: a control outside the window or over another, a chart squeezed, a
// legend that does not show every line; empty if nothing.
QString ArrangementProblem()
{
    const auto& ui = *HistoryForm->ui;
    // The note label is not in this list, so ArrangementProblem says nothing about where it lies.
    QList<QWidget*> controls = {ui.CycleSeedLbl, ui.CopyCommandBtn, ui.HistoryChart, ui.OpenStateBtn, ui.SaveStateBtn,
                                ui.SaveCsvBtn,   ui.SaveChartBtn,   ui.SaveMapBtn,   ui.SaveMovieBtn};
    // The window hides the measures chart when it lacks the room, and a hidden chart's old
    // geometry would raise false alarms. isHidden tells whether the chart itself was hidden,
    // whatever the state of the window around it.
    if (!ui.MeasuresChart->isHidden()) controls << ui.MeasuresChart;
    for (qsizetype c = 0; c < controls.size(); ++c) {
        const QRect place = InWindow(controls[c]);
        if (!HistoryForm->rect().contains(place))
            return QString("%1 at %2,%3 %4 x %5 is outside the window")
                .arg(controls[c]->objectName())
                .arg(place.x())
                .arg(place.y())
                .arg(place.width())
                .arg(place.height());
        for (qsizetype other = 0; other < c; ++other)
            if (place.intersects(InWindow(controls[other])))
                return controls[c]->objectName() + " over " + controls[other]->objectName();
    }
    // A layout with too little room can push a chart below its minimum height without any overlap,
    // which the loop above would not notice.
    if (ui.HistoryChart->height() < ui.HistoryChart->minimumHeight()) return "the chart is squeezed";
    if (QString problem = LegendProblem(*ui.HistoryChart, ui.HistoryChart->Lines()); !problem.isEmpty()) return problem;
    // The census legend has passed by now, so with the measures hidden nothing is left to check.
    if (ui.MeasuresChart->isHidden()) return {};
    return LegendProblem(*ui.MeasuresChart, ui.MeasuresChart->Lines());
}

// The file names in `directory`, hidden ones included.
QStringList Listing(const QTemporaryDir& directory)
{
    // Hidden files are listed so that a temporary file left behind by a save shows up too. Folders
    // are not listed.
    QStringList names = QDir(directory.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    // The sort is case-sensitive, with capitals before small letters: "chart.SVG" comes before
    // "chart.png". Expected lists have to follow that order.
    names.sort();
    return names;
}

// One column of every row of the history's CSV, by its header.
QStringList CsvColumn(const QString& header)
{
    // Splits at plain commas, so it relies on values without commas or quotes. The header must be
    // one of the CSV's columns: indexOf would give -1 for another, which is no valid index.
    const QStringList rows = QString::fromStdString(HistoryForm->CsvText()).split('\n', Qt::SkipEmptyParts);
    const qsizetype index = rows[0].split(',').indexOf(header);
    QStringList column;
    // Row 0 holds the headers, so the result's first entry belongs to the history's first cycle.
    for (qsizetype row = 1; row < rows.size(); ++row) column << rows[row].split(',')[index];
    return column;
}
}  // namespace

// Each test gets a freshly started program and ends it afterwards, so no landscape, option or
// window place carries over. The tests work mostly through menu actions and button clicks and
// check the market, the window and the files that result.
class TestHistory : public QObject {
    Q_OBJECT

private slots:
    void init() { StartProgram(); }
    void cleanup() { EndProgram(); }

    void windowIsResizableOnTopAndShownFromTheMenu();
    void opensBesideTheMapWhereThereIsRoom_data();
    void opensBesideTheMapWhereThereIsRoom();
    void opensClearOfTheMapAndTheMenu_data();
    void opensClearOfTheMapAndTheMenu();
    void everyControlFitsTheWindow_data();
    void everyControlFitsTheWindow();
    void legendShowsEveryLineAtAnySize_data();
    void legendShowsEveryLineAtAnySize();
    void historyFollowsSetUpRunsResetAndNewSetUp();
    void linesHaveTheColoursAndNamesOfTheKey_data();
    void linesHaveTheColoursAndNamesOfTheKey();
    void longHistoryKeepsItsEndsAndExtremes();
    void copiedCommandRepeatsTheWindowsCountsInTheBatchProgram();
    void copyIsConfirmedForAFewSeconds();
    void commandOnlyWhileItRepeatsTheHistory_data();
    void commandOnlyWhileItRepeatsTheHistory();
    void filesAreWrittenAndReadBack();
    void movieFramesAreTheHistorysLandscapes();
    void movieIsTheBatchProgramsInEveryFormat_data();
    void movieIsTheBatchProgramsInEveryFormat();
    void movieRefusedWhenTheHistoryCannotBeRunAgain();
    void saveDialogAsksAboutTheNameWritten_data();
    void saveDialogAsksAboutTheNameWritten();
    void unwritablePathLeavesNoFileAndSaysWhy_data();
    void unwritablePathLeavesNoFileAndSaysWhy();
    void openedStateRunsOnAsTheSavedSession();
    void unreadableStateLeavesTheMarketAsItWas_data();
    void unreadableStateLeavesTheMarketAsItWas();
};

void TestHistory::windowIsResizableOnTopAndShownFromTheMenu()
{
    // The window exists from the start of the program but stays hidden until the menu asks for it.
    QVERIFY(!HistoryForm->isVisible());
    QCOMPARE(HistoryForm->windowTitle(), QString("Census History"));
    QCOMPARE(Header(), QString("No religious landscape yet"));
    // Only a state file can be opened before there is a landscape.
    for (QPushButton* button : HistoryForm->findChildren<QPushButton*>())
        QCOMPARE(button->isEnabled(), button == HistoryForm->ui->OpenStateBtn);

    MainScreen->ui->CensusHistory1->trigger();
    QVERIFY(HistoryForm->isVisible());
    QVERIFY(!HistoryForm->isModal());
    // On top, as the views are, so that it can come in front of them.
    QVERIFY(HistoryForm->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(HistoryForm->minimumSize() != HistoryForm->maximumSize());  // resizable
    // The texts include the & that marks a button's shortcut letter, because text() returns it as
    // well.
    const QStringList captions = {"Copy batch command", "Save CSV…",    "Save Chart…", "Save Map…",
                                  "Save Movie…",        "&Open State…", "Sa&ve State…"};
    for (QPushButton* button :
         {HistoryForm->ui->CopyCommandBtn, HistoryForm->ui->SaveCsvBtn, HistoryForm->ui->SaveChartBtn,
          HistoryForm->ui->SaveMapBtn, HistoryForm->ui->SaveMovieBtn, HistoryForm->ui->OpenStateBtn,
          HistoryForm->ui->SaveStateBtn})
        QVERIFY(captions.contains(button->text()));

    // The close button hides the window; the menu shows the same window again.
    THistoryForm* const shown = HistoryForm;
    QVERIFY(HistoryForm->close());
    QVERIFY(!HistoryForm->isVisible());
    MainScreen->ui->CensusHistory1->trigger();
    // The same pointer as before: closing hid the window and did not replace it.
    QCOMPARE(HistoryForm, shown);
    QVERIFY(HistoryForm->isVisible());
}

void TestHistory::historyFollowsSetUpRunsResetAndNewSetUp()
{
    MainScreen->ui->CensusHistory1->trigger();
    SetUpLandscape(2, 3, 5);
    // A copy, which runs its cycles apart from the program's own market. It has to be taken before
    // the first run, so that both go on from the same state and draw the same numbers.
    MarketState replay = Market();
    QCOMPARE(HistoryForm->Counts(), std::vector<CountTable>{Market().Census});
    QCOMPARE(Header(), QString("Cycle 0   Seed %1").arg(Market().PlacementSeed));
    CompareChartWithHistory();

    // Every cycle of every run command, in order.
    std::vector<CountTable> expected{replay.Census};
    const auto& ui = *MainScreen->ui;
    // 1 + 5 + 50 + 10 cycles make the 66 in the header below. The replay runs as many cycles after
    // each command, so a cycle missing from the history, or recorded twice, shows at the command
    // that caused it.
    for (const auto& [command, cycles] : {std::pair{ui.RunOne, 1}, {ui.RunFive, 5}, {ui.Run50, 50}, {ui.RunTen, 10}}) {
        command->trigger();
        for (int cycle = 0; cycle < cycles; ++cycle) {
            replay.RunCycle();
            expected.push_back(replay.Census);
        }
        // The whole history is compared, not just its end, so that earlier entries must stay as
        // they were.
        QCOMPARE(HistoryForm->Counts(), expected);
        CompareChartWithHistory();
    }
    QCOMPARE(Header(), QString("Cycle 66   Seed %1").arg(Market().PlacementSeed));
    QVERIFY(HistoryForm->ui->CopyCommandBtn->isEnabled());

    // Reset starts a new history from the starting counts.
    ui.ResetSimulation->trigger();
    QCOMPARE(HistoryForm->Counts(), std::vector<CountTable>{Market().StartCensus});
    CompareChartWithHistory();
    QCOMPARE(Header(), QString("Cycle 0   Seed %1").arg(Market().PlacementSeed));
    ui.RunFive->trigger();
    // The starting counts and five cycles. The 66 cycles from before the reset are gone.
    QCOMPARE(HistoryForm->Counts().size(), std::size_t(6));
    QCOMPARE(HistoryForm->Counts().back(), Market().Census);
    QVERIFY(!HistoryForm->ui->CopyCommandBtn->isEnabled());
    // Said plainly, not only in the greyed-out button's tooltip.
    QVERIFY(!HistoryForm->ui->RepeatNoteLbl->isHidden());
    QVERIFY2(HistoryForm->ui->RepeatNoteLbl->text().startsWith("This history starts at a reset."),
             qPrintable(HistoryForm->ui->RepeatNoteLbl->text()));

    // A new set-up starts again, with the lines of its own churches.
    SetUpLandscape(1, 1, 4);
    QCOMPARE(HistoryForm->Counts(), std::vector<CountTable>{Market().Census});
    // One large church, one small church and no religion. The lines of the earlier landscape, with
    // its five churches, must not remain.
    QCOMPARE(HistoryForm->ui->HistoryChart->Lines().size(), std::size_t(3));
    CompareChartWithHistory();
    QVERIFY(HistoryForm->ui->CopyCommandBtn->isEnabled());
    QVERIFY(HistoryForm->ui->RepeatNoteLbl->isHidden());
}

void TestHistory::linesHaveTheColoursAndNamesOfTheKey_data()
{
    QTest::addColumn<int>("large");
    QTest::addColumn<int>("small");

    QTest::newRow("one small church") << 0 << 1;
    QTest::newRow("2 large and 3 small") << 2 << 3;
    QTest::newRow("every church") << 3 << 8;
}

void TestHistory::linesHaveTheColoursAndNamesOfTheKey()
{
    QFETCH(int, large);
    QFETCH(int, small);

    SetUpLandscape(large, small, 4);
    const auto& lines = HistoryForm->ui->HistoryChart->Lines();
    // One line per church and one for no religion, which comes first; so line k belongs to church
    // k, and the same k picks its name and its colour in the table.
    QCOMPARE(int(lines.size()), 1 + large + small);
    QCOMPARE(lines[0]->name(), QString("No religion"));
    const QColor grey = lines[0]->pen().color();
    // The line for no religion is not held to the colour table: any neutral grey will do that is
    // dark enough to see, with a value below 200 where white has 255.
    QVERIFY(grey != Qt::white && grey.red() == grey.green() && grey.green() == grey.blue() && grey.value() < 200);
    for (int k = 1; k <= large + small; ++k) {
        QCOMPARE(lines[k]->name(), QString("#%1").arg(k));
        QCOMPARE(lines[k]->pen().color(), AffiliationColours[k]);
    }
    QStringList names;
    for (const QLineSeries* line : lines) names << line->name();
    // The legend has to list the lines in their own order, so that entry and line can be matched
    // by index.
    QCOMPARE(HistoryForm->ui->HistoryChart->Legend().EntryNames(), names);
}

void TestHistory::legendShowsEveryLineAtAnySize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("the batch program's picture") << QSize(960, 600);
    QTest::newRow("a wide chart") << QSize(752, 300);
    QTest::newRow("a short chart") << QSize(752, 200);
    QTest::newRow("a narrow chart") << QSize(160, 280);
    // This size is checked in the test, so raising the census chart's minimum above 140 x 200
    // breaks this row.
    QTest::newRow("the least chart") << QSize(140, 200);
}

void TestHistory::legendShowsEveryLineAtAnySize()
{
    QFETCH(QSize, size);
    TCensusChart census;
    // Eleven churches and no religion give twelve entries, the most the legend has to hold. The
    // charts stand alone here, without the history window, so that their size can be set freely.
    census.StartHistory(11);
    TMeasuresChart measures;
    // The element type is spelled out because the two addresses have different pointer types, from
    // which none could be deduced.
    for (TChartView* chart : std::initializer_list<TChartView*>{&census, &measures}) {
        // Laid out as on a screen, without appearing on one.
        chart->setAttribute(Qt::WA_DontShowOnScreen);
        chart->resize(size);
        chart->show();
    }
    // resize() does not go below a widget's minimum size. Without this check a larger minimum
    // would quietly test another size than the row names.
    QCOMPARE(census.size(), size);
    // Tried again for a while, because the legend's boxes may settle only once pending layout
    // events have been handled.
    QTRY_VERIFY2(LegendProblem(census, census.Lines()).isEmpty(), qPrintable(LegendProblem(census, census.Lines())));
    QTRY_VERIFY2(LegendProblem(measures, measures.Lines()).isEmpty(),
                 qPrintable(LegendProblem(measures, measures.Lines())));
}

void TestHistory::longHistoryKeepsItsEndsAndExtremes()
{
    // A saw tooth with one spike and one dip, far more cycles than pixels.
    std::vector<CountTable> counts(5001);
    // Church 1 climbs from 100 to 1099 and falls back every 1000 cycles. The next lines overwrite
    // single cycles: 3333 would have been 433, 4444 would have been 544, and the last, 5000, would
    // have been 100.
    for (std::size_t cycle = 0; cycle < counts.size(); ++cycle) counts[cycle][1] = 100 + int(cycle % 1000);
    counts[3333][1] = 9999;
    counts[4444][1] = 7;
    counts.back()[1] = 555;
    TCensusChart chart;
    chart.StartHistory(1);
    chart.ShowCounts(counts);

    const QList<QPointF> points = chart.Lines()[1]->points();
    // Fewer points than the 5001 cycles, so the chart must have thinned them; the checks below say
    // which ones it may not drop.
    QVERIFY(points.size() <= 2000);
    QCOMPARE(points.front(), QPointF(0, 100));
    QCOMPARE(points.back(), QPointF(5000, 555));
    // A thinning that took every nth cycle or averaged neighbours would lose these two.
    QVERIFY(points.contains(QPointF(3333, 9999)));
    QVERIFY(points.contains(QPointF(4444, 7)));
    // Strictly rising x: each cycle kept appears once and in order, even where one point is kept
    // for two reasons, such as being both an end and an extreme.
    for (qsizetype i = 1; i < points.size(); ++i) QVERIFY(points[i].x() > points[i - 1].x());
    // ShownCycles counts the cycles given to the chart, not the points left after thinning.
    QCOMPARE(chart.ShownCycles(), qsizetype(5001));
}

void TestHistory::copiedCommandRepeatsTheWindowsCountsInTheBatchProgram()
{
    // All options are switched on and several bars set by hand, so the copied command has to carry
    // each of them for the batch program to reach the same counts.
    SetOptions(true, true, true);
    MainScreen->ui->SetParameters->trigger();
    const auto& dialog = *Parameters->ui;
    TypeDigit(dialog.NumLgRelsBox, 2);
    TypeDigit(dialog.NumSmRelsBox, 4);
    TypeDigit(dialog.SizeRatioBox, 6);
    // The bar counts in tens: 7 here becomes --religious 70 in the command.
    dialog.StartPctReligBar->setValue(7);
    dialog.LgRelAttractBar->setValue(6);
    dialog.NORelInvestBar->setValue(3);
    dialog.PlausRateBar->setValue(2);
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    MainScreen->ui->RunTen->trigger();
    // Two run commands, but the batch command has to give their sum: 10 + 5 is --cycles 15.
    MainScreen->ui->RunFive->trigger();

    QVERIFY2(HistoryForm->ui->CopyCommandBtn->isEnabled(), qPrintable(CommandTip()));
    QTest::mouseClick(HistoryForm->ui->CopyCommandBtn, Qt::LeftButton);
    const QString command = QGuiApplication::clipboard()->text();
    QCOMPARE(command, HistoryForm->BatchCommand());
    QVERIFY2(command.contains("--religious 70") && command.contains("--cycles 15") &&
                 command.contains(QString("--seed %1").arg(Market().PlacementSeed)) && command.contains("--kindlewick"),
             qPrintable(command));

    // Splitting at spaces works because no argument of this command contains one.
    QStringList arguments = command.split(' ');
    // takeFirst also removes the program's name, leaving only the arguments; the program to start
    // is given by BATCH_EXECUTABLE.
    QCOMPARE(arguments.takeFirst(), QString("steeplewood-batch"));
    QProcess batch;
    batch.start(BATCH_EXECUTABLE, arguments);
    QVERIFY(batch.waitForFinished(30000));
    // Checked before the output, so that a refused command shows as such and not as a difference
    // between rows.
    QCOMPARE(batch.exitCode(), 0);
    // The same rows, column for column: the same counts in every cycle.
    QCOMPARE(QString::fromUtf8(batch.readAllStandardOutput()), QString::fromStdString(HistoryForm->CsvText()));
    // The comparison above ties the history to the batch program; this one ties it to the market,
    // so the two cannot agree on counts that the window never reached.
    QCOMPARE(HistoryForm->Counts().back(), Market().Census);
}

void TestHistory::copyIsConfirmedForAFewSeconds()
{
    SetUpLandscape(1, 2, 4);
    MainScreen->ui->CensusHistory1->trigger();
    MainScreen->ui->RunFive->trigger();
    const QLabel& note = *HistoryForm->ui->RepeatNoteLbl;
    // Found by its object name, since it is not part of the ui. A renamed timer gives null and
    // fails the next check.
    auto* timer = HistoryForm->findChild<QTimer*>("CopiedNoteTimer");
    QVERIFY(timer && note.isHidden());

    QTest::mouseClick(HistoryForm->ui->CopyCommandBtn, Qt::LeftButton);
    QVERIFY(!note.isHidden());
    QCOMPARE(note.text(), QString("Batch command copied to the clipboard."));
    QVERIFY(timer->isActive() && timer->isSingleShot());
    // Only the interval is checked, between 2 and 8 seconds, so that the test need not wait for
    // it.
    QVERIFY2(timer->interval() >= 2000 && timer->interval() <= 8000, qPrintable(QString::number(timer->interval())));
    // The run goes on; the note stays its time, then goes.
    MainScreen->ui->RunOne->trigger();
    QVERIFY(!note.isHidden());
    // Sends the timer's signal by hand instead of waiting. invokeMethod returns false if there is
    // no such method, hence the check. The timer itself is not stopped by this.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QVERIFY(note.isHidden());

    // A reason not to copy takes its place at once.
    QTest::mouseClick(HistoryForm->ui->CopyCommandBtn, Qt::LeftButton);
    // The note about the copy is showing again and its time has not run out when the reset comes.
    MainScreen->ui->ResetSimulation->trigger();
    MainScreen->ui->RunOne->trigger();
    QVERIFY2(note.text().startsWith("This history starts at a reset."), qPrintable(note.text()));
    // A timer still running would hide the new reason a few seconds later.
    QVERIFY(!timer->isActive());
}

void TestHistory::commandOnlyWhileItRepeatsTheHistory_data()
{
    // A story is a list of steps separated by spaces, which the test carries out from left to
    // right.
    QTest::addColumn<QString>("story");
    QTest::addColumn<QString>("reason");  // empty: the command is offered

    QTest::newRow("runs after the set-up") << "setup run"
                                           << "";
    QTest::newRow("after a reset") << "setup run reset run"
                                   << "reset";
    // Bars move only while the dialog is open, and opening it reseeds.
    QTest::newRow("a bar moved between runs") << "setup run dialog bar run"
                                              << "opened at cycle 1";
    // The first run is cycle 1 under the old option and the second is cycle 2 under the new one,
    // so the reason has to name cycle 2. One command gives one set of options for all of its
    // cycles.
    QTest::newRow("an option changed between runs") << "setup run option run"
                                                    << "from cycle 2 on";
    // No cycle ran under the changed option, so the history still follows a single set of rules.
    QTest::newRow("an option changed and back before a run") << "setup option optionback run"
                                                             << "";
    // Here the cycle runs with the dialog still open, and the landscape made by OK comes after it;
    // the reason stays with the history although the dialog has closed.
    QTest::newRow("cycles drawing while the dialog is open") << "setup dialog run ok run"
                                                             << "while the landscape dialog was open";
    QTest::newRow("old landscape run on after the reseed") << "setup run dialog run"
                                                           << "opened at cycle 1";
    // Opening the dialog spoils only the cycles that come after it. The one already in the history
    // can still be repeated.
    QTest::newRow("dialog opened, no cycle since") << "setup run dialog"
                                                   << "";
}

void TestHistory::commandOnlyWhileItRepeatsTheHistory()
{
    QFETCH(QString, story);
    QFETCH(QString, reason);

    // Spontaneous conversion draws numbers in every cycle.
    SetOptions(false, false, true);
    const auto& ui = *MainScreen->ui;
    // Each word is compared whole, so "optionback" does not also count as "option". A word that
    // matches none of the steps does nothing, so a misspelt step in a story would pass unnoticed.
    for (const QString& step : story.split(' ')) {
        if (step == "setup") SetUpLandscape(1, 3, 4);
        if (step == "run") ui.RunOne->trigger();
        if (step == "reset") ui.ResetSimulation->trigger();
        if (step == "dialog") ui.SetParameters->trigger();
        // The bar is moved without pressing OK, so the next run uses the new value on the old
        // landscape.
        if (step == "bar") Parameters->ui->SmRelAttractBar->setValue(2);
        if (step == "ok") QTest::mouseClick(Parameters->ui->OKBtn, Qt::LeftButton);
        if (step == "option") SetOptions(true, false, true);
        if (step == "optionback") SetOptions(false, false, true);
    }

    const bool offered = reason.isEmpty();
    QCOMPARE(HistoryForm->ui->CopyCommandBtn->isEnabled(), offered);
    // The button and the command have to agree: an empty command stands for none, just when the
    // button is disabled.
    QCOMPARE(HistoryForm->BatchCommand().isEmpty(), !offered);
    if (offered)
        QVERIFY2(CommandTip().startsWith("Copies the steeplewood-batch command"), qPrintable(CommandTip()));
    else
        QVERIFY2(CommandTip().contains(reason), qPrintable(CommandTip()));

    // The CSV gives each cycle the rules it ran under.
    if (story.contains("bar")) QCOMPARE(CsvColumn("small_attract"), QStringList({"5", "5", "2"}));
    // "option run" picks the story in which the option is still changed when the cycle runs. The
    // one with "optionback run" does not contain it.
    if (story.contains("option run")) QCOMPARE(CsvColumn("variability"), QStringList({"0", "0", "1"}));
}

void TestHistory::filesAreWrittenAndReadBack()
{
    MainScreen->ui->CensusHistory1->trigger();
    // The chart is saved at its size in the window, so the window should be laid out on the screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(HistoryForm));
    SetUpLandscape(3, 2, 4);
    MainScreen->ui->RunTen->trigger();
    MainScreen->ui->RunOne->trigger();
    QTemporaryDir directory;

    // The CSV: the batch program's per-cycle columns, one row per cycle.
    const QString csvPath = directory.filePath("history.csv");
    QVERIFY(HistoryForm->SaveCsv(csvPath));
    QFile csv(csvPath);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
    // The header, the set-up as cycle 0 and cycles 1 to 11, so rows[12] is the row of cycle 11.
    QCOMPARE(rows.size(), 13);
    QVERIFY(rows[0].startsWith("run,seed,large,small,ratio,religious,"));
    QVERIFY(rows[0].endsWith(",cycle,none,church1,church2,church3,church4,church5,church6,church7,church8,church9,"
                             "church10,church11,changed"));
    // Built from the market and not from the history, so the file is checked against the counts
    // themselves. The order is that of the columns: the twelve counts, then the number changed.
    QStringList last;
    for (const int count : Market().Census) last << QString::number(count);
    last << QString::number(Market().Changed);
    QVERIFY2(rows[12].endsWith(",11," + last.join(',')), qPrintable(rows[12]));

    // The chart, as PNG and as SVG.
    const QString pngPath = directory.filePath("chart.png");
    QVERIFY(HistoryForm->SaveChart(pngPath));
    const QImage chart(pngPath);
    QCOMPARE(chart.size(), HistoryForm->ui->HistoryChart->size());
    QVERIFY(chart.pixelColor(chart.width() / 2, chart.height() / 2).isValid());
    // The capitals are deliberate: the ending has to choose the format whatever its case.
    const QString svgPath = directory.filePath("chart.SVG");
    QVERIFY(HistoryForm->SaveChart(svgPath));
    QFile svg(svgPath);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QVERIFY(svg.readAll().contains("<svg"));

    // The map: one square of 7 pixels per person at the 6-pixel cells of a 1024-pixel screen.
    const QString mapPath = directory.filePath("map.png");
    QVERIFY(HistoryForm->SaveMap(mapPath));
    const QImage map(mapPath);
    // 100 people of 7 pixels each. The spare pixel at the far edges of the grid on the screen,
    // which makes it 701, is not in the picture.
    QCOMPARE(map.size(), QSize(700, 700));
    for (int cell = 0; cell < NumCells; cell += 97) {
        const int row = cell / GridSide;
        const int column = cell % GridSide;
        // Person (column, row) starts at (column * 7, row * 7), so + 3 is the middle of the square
        // and + 6 its last pixel, where a grid line would lie.
        QCOMPARE(map.pixel(column * 7 + 3, row * 7 + 3), CodeColour(Market().Landscape[cell]).rgb());
        QCOMPARE(map.pixel(column * 7 + 6, row * 7 + 6), CodeColour(Market().Landscape[cell]).rgb());  // no grid line
    }
    // Nothing else is left behind.
    QCOMPARE(Listing(directory), QStringList({"chart.SVG", "chart.png", "history.csv", "map.png"}));
}

// Decoded by Qt's own GIF reader: a frame for every cycle, each the landscape of its cycle.
void TestHistory::movieFramesAreTheHistorysLandscapes()
{
    SetOptions(false, false, true);
    SetUpLandscape(2, 3, 5);
    QVERIFY(Market().KindlewickOn);
    // Copied before the run and advanced on its own below, so the expected landscapes do not come
    // from the code that makes the movie.
    MarketState replay = Market();
    std::vector<Grid> landscapes{replay.Landscape};
    MainScreen->ui->RunFive->trigger();
    for (int cycle = 0; cycle < 5; ++cycle) {
        replay.RunCycle();
        landscapes.push_back(replay.Landscape);
    }
    QTemporaryDir directory;
    const QString path = directory.filePath("run.gif");
    QVERIFY(HistoryForm->SaveMovie(path));

    QImageReader reader(path);
    // Six frames for five cycles, since the landscape of the set-up comes first.
    QCOMPARE(reader.imageCount(), int(landscapes.size()));
    for (const Grid& landscape : landscapes) {
        // Each read() moves on to the next frame, so the loop has to go through the landscapes in
        // the order of their cycles.
        const QImage frame = reader.read();
        QVERIFY2(!frame.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(frame.size(), QSize(MovieWidth, MovieHeight));
        // 37 shares no factor with 100, so the samples spread over all columns. The colours have
        // to match exactly: the GIF's palette may not change them.
        for (int cell = 0; cell < NumCells; cell += 37)
            QCOMPARE(frame.pixel(MovieCellX(cell % GridSide), MovieCellY(cell / GridSide)),
                     CodeColour(landscape[cell]).rgb());
    }
    QCOMPARE(Listing(directory), QStringList({"run.gif"}));
}

void TestHistory::movieIsTheBatchProgramsInEveryFormat_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("GIF") << ".gif";
    QTest::newRow("MP4") << ".mp4";
    QTest::newRow("WebM") << ".webm";
}

// The same bytes as the batch program's movie of the history's command.
void TestHistory::movieIsTheBatchProgramsInEveryFormat()
{
    QFETCH(QString, ending);
    // GIF is written without FFmpeg, so that row runs in every build; only the video rows are left
    // out where the libraries are missing.
    if (ending != ".gif" && !VideosAvailable()) QSKIP("this build has no FFmpeg libraries");
    SetUpLandscape(2, 4, 5);
    MainScreen->ui->RunTen->trigger();
    QTemporaryDir directory;
    const QString desktop = directory.filePath("desktop" + ending);
    const QString batch = directory.filePath("batch" + ending);
    QVERIFY(HistoryForm->SaveMovie(desktop));

    QStringList arguments = HistoryForm->BatchCommand().split(' ');
    // The first word is the program's name, which QProcess takes separately.
    arguments.removeFirst();
    QProcess program;
    // The command goes unchanged before the options for the movie. The census rows are sent to
    // /dev/null, since only the movie is compared.
    program.start(BATCH_EXECUTABLE, arguments + QStringList{"--movie", batch, "--out", "/dev/null", "--quiet"});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    QFile desktopMovie(desktop);
    QFile batchMovie(batch);
    QVERIFY(desktopMovie.open(QIODevice::ReadOnly) && batchMovie.open(QIODevice::ReadOnly));
    // Equal bytes need more than equal pictures: both programs must encode the same frames with
    // the same settings, and nothing that differs from run to run may get into the file.
    QVERIFY(desktopMovie.readAll() == batchMovie.readAll());
}

void TestHistory::movieRefusedWhenTheHistoryCannotBeRunAgain()
{
    SetUpLandscape(1, 2, 4);
    MainScreen->ui->RunOne->trigger();
    MainScreen->ui->ResetSimulation->trigger();
    // Unlike the copy button, this one stays enabled when the history cannot be run again, and a
    // click gives the reason.
    QVERIFY(HistoryForm->ui->SaveMovieBtn->isEnabled());
    QCOMPARE(HistoryForm->ui->SaveMovieBtn->toolTip(), HistoryForm->NoCommandReason());

    // The reason comes before any file dialog.
    QTest::mouseClick(HistoryForm->ui->SaveMovieBtn, Qt::LeftButton);
    // findChild returns null when the window has no such child, so this shows that no file dialog
    // was opened.
    QVERIFY(!HistoryForm->findChild<QFileDialog*>());
    QMessageBox* box = HistoryForm->findChild<QMessageBox*>();
    // The box can be looked up right after the click because it does not hold the program until it
    // is answered.
    QVERIFY(box);
    QVERIFY2(box->text().endsWith(HistoryForm->NoCommandReason()) && box->text().contains("starts at a reset"),
             qPrintable(box->text()));
    box->close();
}

void TestHistory::saveDialogAsksAboutTheNameWritten_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("exists");   // land.png, before the save
    QTest::addColumn<bool>("replace");  // the answer to the question about it

    QTest::newRow("chart over land.png, replaced") << "chart" << true << true;
    QTest::newRow("map over land.png, kept") << "map" << true << false;
    QTest::newRow("map to a new land.png") << "map" << false << false;
}

void TestHistory::saveDialogAsksAboutTheNameWritten()
{
    QFETCH(QString, button);
    QFETCH(bool, exists);
    QFETCH(bool, replace);

    SetUpLandscape(1, 2, 4);
    MainScreen->ui->RunOne->trigger();
    QTemporaryDir directory;
    const QString written = directory.filePath("land.png");
    if (exists) {
        QFile old(written);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // These bytes are not a picture, so QImage cannot load them. That is how the checks below
        // tell the old file from a newly written one.
        old.write("old");
    }
    QTest::mouseClick(button == "chart" ? HistoryForm->ui->SaveChartBtn : HistoryForm->ui->SaveMapBtn, Qt::LeftButton);
    QFileDialog* dialog = HistoryForm->findChild<QFileDialog*>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // Neither the dialog nor its question holds the program: the menu runs a cycle meanwhile.
    QVERIFY(!dialog->isModal() && !QApplication::activeModalWidget());
    // The second cycle, after the one run before the dialog was opened. A dialog with an event
    // loop of its own would not have let the test get this far.
    MainScreen->ui->RunOne->trigger();
    QCOMPARE(Market().Cycle, 2);
    dialog->setDirectory(directory.path());
    // The ending has to be added before the program looks for an existing file: asking about
    // "land" would find nothing and then overwrite land.png.
    dialog->selectFile("land");               // typed without its ending
    // QFileDialog declares accept() protected while QDialog has it public. The call is virtual, so
    // the file dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();  // as its Save button does

    auto* question = HistoryForm->findChild<QMessageBox*>();
    // A question only where land.png was there before; a new name is saved at once.
    QCOMPARE(question != nullptr, exists);
    if (exists) {
        QVERIFY2(question->text().startsWith("land.png already exists"), qPrintable(question->text()));
        QVERIFY(question->isVisible() && !question->isModal() && !QApplication::activeModalWidget());
        MainScreen->ui->RunOne->trigger();
        QCOMPARE(Market().Cycle, 3);
        QVERIFY(QImage(written).isNull());  // nothing written before the answer
        question->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
    }
    // The same list in every row: whether replaced, kept or new, there is one file, and none
    // called plain "land".
    QCOMPARE(Listing(directory), QStringList({"land.png"}));
    // A picture is expected unless the old file was kept. Over an existing file with the answer
    // No, !exists || replace is false, and the unreadable "old" must still be there.
    QCOMPARE(!QImage(written).isNull(), !exists || replace);
}

void TestHistory::unwritablePathLeavesNoFileAndSaysWhy_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");  // within the scratch directory
    QTest::addColumn<QString>("reason");

    QTest::newRow("CSV into a missing folder") << "csv"
                                               << "missing/history.csv"
                                               << "No such file or directory";
    // "folder" is made by the test itself, so the path exists but cannot be written as a file.
    QTest::newRow("chart over a folder") << "chart"
                                         << "folder"
                                         << "Is a directory";
    QTest::newRow("map into a missing folder") << "map"
                                               << "missing/map.png"
                                               << "No such file or directory";
    QTest::newRow("movie into a missing folder") << "movie"
                                                 << "missing/run.gif"
                                                 << "No such file or directory";
    // Refused for its ending alone: the folder it would go into exists and can be written to.
    QTest::newRow("movie of an unknown format") << "movie"
                                                << "run.avi"
                                                << "unknown movie format; allowed: a file name ending in .gif";
}

void TestHistory::unwritablePathLeavesNoFileAndSaysWhy()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QString, reason);

    SetUpLandscape(1, 2, 4);
    MainScreen->ui->RunOne->trigger();
    QTemporaryDir directory;
    QVERIFY(QDir(directory.path()).mkdir("folder"));
    const QString path = directory.filePath(name);

    // Starts as true, so that a row whose word matches none of the four saves fails at the check
    // below instead of passing.
    bool saved = true;
    if (file == "csv") saved = HistoryForm->SaveCsv(path);
    if (file == "chart") saved = HistoryForm->SaveChart(path);
    if (file == "map") saved = HistoryForm->SaveMap(path);
    if (file == "movie") saved = HistoryForm->SaveMovie(path);
    QVERIFY(!saved);

    QMessageBox* box = HistoryForm->findChild<QMessageBox*>();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    // The message has to name both the file and the cause, which for three of the saves is the
    // system's own text.
    QVERIFY2(box->text().contains(path) && box->text().contains(reason), qPrintable(box->text()));
    QVERIFY(Listing(directory).isEmpty());
    // Listing names only files directly in the scratch directory, so the folder is looked into
    // separately.
    QVERIFY(QDir(directory.filePath("folder")).isEmpty());
    box->close();
}

void TestHistory::openedStateRunsOnAsTheSavedSession()
{
    SetUpLandscape(2, 4, 6);
    // Changed after the set-up, so the options in the saved state are those in force at the save
    // and not those the landscape began with.
    SetOptions(true, false, true);
    MainScreen->ui->RunTen->trigger();
    QTemporaryDir directory;
    const QString path = directory.filePath("week1.state");
    QVERIFY(HistoryForm->SaveState(path));
    // Copied at cycle 10, the moment of the save, and run on to cycle 17 without ever passing
    // through the file.
    MarketState expected = Market();
    for (int cycle = 0; cycle < 7; ++cycle) expected.RunCycle();

    // Another landscape and other options in between.
    SetOptions(false, true, false);
    SetUpLandscape(1, 1, 4);
    MainScreen->ui->RunFive->trigger();

    QVERIFY(HistoryForm->OpenState(path));
    QCOMPARE(Market().Cycle, 10);
    QCOMPARE(Header(), QString("Cycle 10   Seed %1").arg(expected.PlacementSeed));
    MainScreen->ui->RunFive->trigger();
    // 5 + 1 + 1 cycles, the 7 that the expected market has run. It must make no difference how the
    // cycles are split over commands.
    MainScreen->ui->RunOne->trigger();
    MainScreen->ui->RunOne->trigger();
    QVERIFY(Market().Landscape == expected.Landscape);
    QCOMPARE(Market().Census, expected.Census);
    // The history starts at the cycle of the opened state, not at 0: the cycles before the save
    // are not in the file's history.
    QCOMPARE(CsvColumn("cycle").front(), QString("10"));
    QCOMPARE(CsvColumn("cycle").back(), QString("17"));
    QVERIFY2(CommandTip().contains("--start"), qPrintable(CommandTip()));
    // The chart counts the same cycles.
    for (const QLineSeries* line : HistoryForm->ui->HistoryChart->Lines()) {
        QCOMPARE(line->points().front().x(), 10.0);
        QCOMPARE(line->points().back().x(), 17.0);
    }
    // The batch program going on from the same file writes the same rows, seed column included.
    QProcess batch;
    // --cycles counts the cycles still to run and not the last one: 7 from cycle 10 end at cycle
    // 17.
    batch.start(BATCH_EXECUTABLE, {"--start", path, "--cycles", "7"});
    QVERIFY(batch.waitForFinished(30000));
    QCOMPARE(batch.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(batch.readAllStandardOutput()), QString::fromStdString(HistoryForm->CsvText()));
    // Reset brings back the saved session's starting landscape.
    MainScreen->ui->ResetSimulation->trigger();
    // The state file therefore carries the starting landscape as well as the current one. Without
    // it a reset could not get back to cycle 0 of the saved session.
    QVERIFY(Market().Landscape == expected.StartLandscape);
}

void TestHistory::unreadableStateLeavesTheMarketAsItWas_data()
{
    QTest::addColumn<QString>("contents");  // none: no such file
    QTest::addColumn<QString>("reason");

    // A null string means that no file is made, which is not the same as an empty file; the test
    // asks isNull.
    QTest::newRow("no such file") << QString() << "No such file or directory";
    QTest::newRow("not a state") << "a shopping list\n"
                                 << "line 1";
    // The first line is accepted here, so the message has to point to the second.
    QTest::newRow("a value out of range") << "steeplewood-state 1\nlarge 7\n"
                                          << "line 2";
}

void TestHistory::unreadableStateLeavesTheMarketAsItWas()
{
    QFETCH(QString, contents);
    QFETCH(QString, reason);
    SetUpLandscape(1, 2, 4);
    MainScreen->ui->RunFive->trigger();
    // A copy of the cells and not a reference, which would follow the market and always compare
    // equal.
    const Grid before = Market().Landscape;
    QTemporaryDir directory;
    const QString path = directory.filePath("broken.state");
    if (!contents.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents.toLatin1());
    }

    // Through the dialog, which passes on a name that does not exist too.
    QTest::mouseClick(HistoryForm->ui->OpenStateBtn, Qt::LeftButton);
    auto* dialog = HistoryForm->findChild<QFileDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    // The full path, so it does not matter which folder the dialog opened in.
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
    QMessageBox* box = HistoryForm->findChild<QMessageBox*>();
    QVERIFY(box && box->isVisible());
    QVERIFY2(box->text().contains(path) && box->text().contains(reason), qPrintable(box->text()));
    QVERIFY(!box->isModal() && !QApplication::activeModalWidget());
    // The file has to be read and checked completely before anything of it is taken over, so a
    // failure at any line leaves landscape, cycle and history together as they were.
    QVERIFY(Market().Landscape == before);
    QCOMPARE(Market().Cycle, 5);
    // The set-up and the five cycles run since: a failed opening must not start a new history.
    QCOMPARE(HistoryForm->Counts().size(), std::size_t(6));
}

void TestHistory::opensBesideTheMapWhereThereIsRoom_data()
{
    // Outer frames on screens whose menu bar ends at row 30 or 38; the
    // history would be 760 x 480, is taken beside the map without covering a
    // view from 400 wide on, and is at least 150 wide.
    QTest::addColumn<QRect>("area");
    QTest::addColumn<std::optional<QRect>>("map");
    QTest::addColumn<std::optional<QRect>>("key");
    QTest::addColumn<std::optional<QRect>>("settings");
    QTest::addColumn<QRect>("expected");

    // Right of the map there are 2400 - 1600 = 800 pixels, enough for the full 760; left of it
    // only 700. The window stands against the map and in the middle of the area's height: 30 +
    // (1410 - 480) / 2 = 495.
    QTest::newRow("its own size, between the map and the settings panel")
        << QRect(0, 30, 2560, 1410) << std::optional(QRect(900, 300, 700, 720))
        << std::optional(QRect(0, 400, 200, 500)) << std::optional(QRect(2400, 400, 160, 500))
        << QRect(1600, 495, 760, 480);
    const QRect full(0, 30, 1920, 1050);
    // The map ends at 605 + 703 = 1308, which leaves 1746 - 1308 = 438 pixels on the right and 605
    // - 173 = 432 on the left. Neither holds 760 but both are over 400, so the wider one is
    // filled.
    QTest::newRow("narrowed between the map and the settings panel, the whole height")
        << full << std::optional(QRect(605, 170, 703, 735)) << std::optional(QRect(0, 200, 173, 690))
        << std::optional(QRect(1746, 280, 174, 530)) << QRect(1308, 30, 438, 1050);
    // With the map 15 pixels further right the left band has 620 - 173 = 447 pixels and the right
    // one 1746 - 1323 = 423, so the side changes.
    QTest::newRow("the map's left side the wider")
        << full << std::optional(QRect(620, 170, 703, 735)) << std::optional(QRect(0, 200, 173, 690))
        << std::optional(QRect(1746, 280, 174, 530)) << QRect(173, 30, 447, 1050);
    const QRect projector(0, 38, 1024, 730);
    const std::optional<QRect> key(QRect(0, 40, 174, 690));
    const std::optional<QRect> settings(QRect(850, 125, 174, 517));
    // The bands between the views are 36 and 37 pixels, far below 400. Measured to the screen's
    // edges they are 210 on the left and 1024 - 813 = 211 on the right, both at least 150, and the
    // wider one is taken.
    QTest::newRow("no roomy band: to the screen's edge, over the settings panel")
        << projector << std::optional(QRect(210, 73, 603, 622)) << key << settings << QRect(813, 38, 211, 730);
    // The map ends at 1003, so the right side has 21 pixels. The left has 226 beside the key and
    // is not roomy either, but 400 to the screen's edge.
    QTest::newRow("the map moved to the right: over the key")
        << projector << std::optional(QRect(400, 73, 603, 622)) << key << settings << QRect(0, 38, 400, 730);
    // 100 pixels on either side of the map are less than the least width of 150. The window then
    // covers the map but keeps clear of the other two views: 658 - 138 = 520 wide.
    QTest::newRow("no room on either side: over the map, between the key and the settings panel")
        << QRect(0, 38, 800, 562) << std::optional(QRect(100, 38, 600, 523)) << std::optional(QRect(0, 40, 138, 540))
        << std::optional(QRect(658, 100, 142, 414)) << QRect(138, 38, 520, 562);
    // (1024 - 760) / 2 = 132 across and 30 + (738 - 480) / 2 = 159 down.
    QTest::newRow("no views yet: centred")
        << QRect(0, 30, 1024, 738) << std::optional<QRect>() << std::optional<QRect>() << std::optional<QRect>()
        << QRect(132, 159, 760, 480);
}

void TestHistory::opensBesideTheMapWhereThereIsRoom()
{
    QFETCH(QRect, area);
    QFETCH(std::optional<QRect>, map);
    QFETCH(std::optional<QRect>, key);
    QFETCH(std::optional<QRect>, settings);
    QFETCH(QRect, expected);
    // HistoryFrame works on rectangles alone, so these cases need no real screen or window. The
    // order map, key, settings matters, as the map is treated differently from the other two.
    QCOMPARE(HistoryFrame(area, {.Preferred = 760, .Roomy = 400, .Least = 150}, 480, {map, key, settings}), expected);
}

void TestHistory::opensClearOfTheMapAndTheMenu_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("openedFirst");  // before the landscape is set up

    // From a screen too small for any band beside the map up to one with room to spare, each with
    // the window opened after the set-up and also before it.
    for (const QSize screen :
         {QSize(800, 600), QSize(1024, 768), QSize(1280, 720), QSize(1366, 768), QSize(1920, 1080)}) {
        const QByteArray name = QByteArray::number(screen.width()) + " x " + QByteArray::number(screen.height());
        QTest::newRow(name) << screen << false;
        QTest::newRow(name + ", opened before the landscape") << screen << true;
    }
}

void TestHistory::opensClearOfTheMapAndTheMenu()
{
    QFETCH(QSize, screen);
    QFETCH(bool, openedFirst);
    // init has already started a program on its usual screen. It has to end before another can
    // start with this one; cleanup then ends the second.
    EndProgram();
    StartProgram(screen);
    // Opened now, the window finds no map to keep clear of. The same checks apply to it after the
    // set-up and the second menu command, so its early place may not stick.
    if (openedFirst) MainScreen->ui->CensusHistory1->trigger();
    SetUpLandscape(3, 8, 4);
    MainScreen->ui->CensusHistory1->trigger();

    // The outer frame, since the title bar and borders can cover a view or leave the screen even
    // where the contents do not.
    const QRect history = OuterFrame(HistoryForm);
    QVERIFY2(
        QRect(QPoint(0, 0), screen).contains(history),
        qPrintable(
            QString("%1,%2 %3 x %4").arg(history.x()).arg(history.y()).arg(history.width()).arg(history.height())));
    QVERIFY(!history.intersects(OuterFrame(GridForm)));
    QVERIFY(!history.intersects(OuterFrame(ChurchForm)));
    QVERIFY(history.top() >= MainScreen->MenuBarBottom());
    QTRY_VERIFY2(ArrangementProblem().isEmpty(), qPrintable(ArrangementProblem()));
}

void TestHistory::everyControlFitsTheWindow_data()
{
    QTest::addColumn<QSize>("size");  // empty: the least
    QTest::addColumn<bool>("measuresShown");

    QTest::newRow("the least") << QSize() << false;
    QTest::newRow("beside the map at 800 x 600") << QSize(150, 541) << false;
    QTest::newRow("beside the map at 1024 x 768") << QSize(209, 709) << true;
    QTest::newRow("beside the map at 1280 x 720") << QSize(337, 661) << true;
    QTest::newRow("as designed") << QSize(760, 660) << true;
    // Width does not make up for height: at 380 pixels the measures chart is hidden although the
    // window is 1200 wide.
    QTest::newRow("wide and short") << QSize(1200, 380) << false;
}

void TestHistory::everyControlFitsTheWindow()
{
    QFETCH(QSize, size);
    QFETCH(bool, measuresShown);
    SetUpLandscape(3, 8, 4);
    MainScreen->ui->CensusHistory1->trigger();
    // A default QSize is -1 x -1 and counts as empty, so the first row gets the window's minimum
    // size, whatever that is.
    HistoryForm->resize(size.isEmpty() ? HistoryForm->minimumSize() : size);
    // Checked before the arrangement, because ArrangementProblem passes over a hidden measures
    // chart and would accept one that should be showing. The window may decide this only after the
    // resize has been handled, hence the retries.
    QTRY_COMPARE(!HistoryForm->ui->MeasuresChart->isHidden(), measuresShown);
    QTRY_VERIFY2(ArrangementProblem().isEmpty(), qPrintable(ArrangementProblem()));
}

// The test class is declared in a .cpp file, so the code moc writes for its slots has to be
// included here, after the class.
QTEST_MAIN(TestHistory)
#include "tst_history.moc"
