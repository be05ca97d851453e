// The census history window: the controller's history drawn per run command,
// and written out as CSV, chart, map and the batch command that repeats it.
#include "History.h"
#include "ui_History.h"

#include "AtomicFile.h"
#include "ChurchCensus.h"
#include "FramePlacement.h"
#include "Grid.h"
#include "HistoryPlacement.h"
#include "Main.h"
#include "MapPicture.h"
#include "MarketController.h"
#include "ModelessDialogs.h"
#include "RunCommand.h"
#include "RunMovie.h"
#include "ScreenLayout.h"
#include "Settings.h"
#include "StateFile.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QResizeEvent>
#include <QShowEvent>

#include <algorithm>

// Draws the controller's census history as two charts and writes the history, the map or the
// market's state to files. The controller's signals lead to DisplayHistory, which reads everything
// afresh from the history, so it may be called at any time; StartChart runs first when a new
// history begins. The save buttons pass a chosen path to their Save methods, which end in
// WriteFile except for the movie, which has a file class of its own. ArrangeForSize fits the
// contents to the window's size, and PlaceBesideMap fits the window to the screen and the other
// views.
THistoryForm* HistoryForm = nullptr;

namespace {
constexpr QSize DesignedSize(760, 660);
// A band beside the map this wide shows the charts well: the history takes it
// rather than cover the settings panel.
constexpr int RoomyWidth = 400;
// The least height at which a chart's lines can be told apart.
constexpr int ReadableChartHeight = 200;
// How long the line under the header says that the command was copied.
constexpr int CopiedNoteMilliseconds = 4000;
const QString CopiedNote = "Batch command copied to the clipboard.";
const QString StateFilter = "Steeplewood states (*.state)";
const QString AnyFilter = "All files (*)";

bool IsSvg(const QString& path)
{
    return HasEnding(path.toStdString(), ".svg");
}
}  // namespace

THistoryForm::THistoryForm(TMarketController& controller, QWidget* parent)
    // A dialog that stays on top like the views, so that it and its file
    // dialogs and message boxes can come in front of them.
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      ui(new Ui::THistoryForm), Controller(controller), CopiedNoteTimer(this)
{
    ui->setupUi(this);
    // The window lays itself out for its size (ArrangeForSize), down to the
    // narrowest and lowest arrangement, whose size is its least.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    // No room at all forces the smallest arrangement: the button under the header text, one column
    // of file buttons and no measures chart. The minimum size has to be read from the layout in
    // this state, before the next call arranges the window for its real size.
    ArrangeForSize(QSize(0, 0));
    setMinimumSize(layout()->totalMinimumSize());
    ArrangeForSize(size());
    CopiedNoteTimer.setObjectName("CopiedNoteTimer");
    CopiedNoteTimer.setSingleShot(true);
    CopiedNoteTimer.setInterval(CopiedNoteMilliseconds);
    connect(&CopiedNoteTimer, &QTimer::timeout, this, [this] {
        CopiedNoteTimer.stop();  // told by its signal alone, it would still run
        DisplayHistory();
    });

    connect(ui->CopyCommandBtn, &QPushButton::clicked, this, &THistoryForm::CopyCommandBtnClick);
    connect(ui->SaveCsvBtn, &QPushButton::clicked, this, &THistoryForm::SaveCsvBtnClick);
    connect(ui->SaveChartBtn, &QPushButton::clicked, this, &THistoryForm::SaveChartBtnClick);
    connect(ui->SaveMapBtn, &QPushButton::clicked, this, &THistoryForm::SaveMapBtnClick);
    connect(ui->SaveMovieBtn, &QPushButton::clicked, this, &THistoryForm::SaveMovieBtnClick);
    connect(ui->SaveStateBtn, &QPushButton::clicked, this, &THistoryForm::SaveStateBtnClick);
    connect(ui->OpenStateBtn, &QPushButton::clicked, this, &THistoryForm::OpenStateBtnClick);

    // The controller has recorded what changed before it says so.
    connect(&controller, &TMarketController::setUpDone, this, &THistoryForm::StartChart);
    connect(&controller, &TMarketController::resetDone, this, &THistoryForm::StartChart);
    connect(&controller, &TMarketController::placementOrderDrawn, this, &THistoryForm::DisplayHistory);
    connect(&controller, &TMarketController::runProgressed, this, &THistoryForm::DisplayHistory);
    connect(&controller, &TMarketController::runFinished, this, &THistoryForm::DisplayHistory);
    // No signal has come yet, so the buttons, tooltips and note get their first state here. While
    // the history is empty, the charts and the header keep what the design gave them.
    DisplayHistory();
}

THistoryForm::~THistoryForm()
{
    delete ui;
}

const std::vector<CountTable>& THistoryForm::Counts() const
{
    return Controller.History().Counts();
}

void THistoryForm::StartChart()
{
    // Both charts learn the number of churches and the first cycle before DisplayHistory hands
    // them the rows of the new history.
    ui->HistoryChart->StartHistory(Controller.Market().NumChurches, Controller.History().FirstCycle());
    ui->MeasuresChart->StartHistory(Controller.Market().NumChurches, Controller.History().FirstCycle());
    DisplayHistory();
}

void THistoryForm::DisplayHistory()
{
    const CensusHistory& history = Controller.History();
    const bool hasLandscape = !history.IsEmpty();
    if (hasLandscape) {
        ui->HistoryChart->ShowCounts(history.Counts());
        ui->MeasuresChart->ShowMeasures(history.Measures());
        ui->CycleSeedLbl->setText(QString::fromStdString(CycleAndSeed(history.LastCycle(), history.LandscapeSeed())));
    }
    // OpenStateBtn is left out on purpose of this list: a state can be opened while there is no
    // landscape yet, whereas the others need something to save.
    for (QPushButton* button : {ui->SaveCsvBtn, ui->SaveChartBtn, ui->SaveMapBtn, ui->SaveMovieBtn, ui->SaveStateBtn})
        button->setEnabled(hasLandscape);
    const QString reason = NoCommandReason();
    ui->SaveMovieBtn->setToolTip(reason.isEmpty() ? "Runs this history again from its seed and saves every cycle's map "
                                                    "as a movie"
                                                  : reason);
    ui->CopyCommandBtn->setEnabled(reason.isEmpty());
    // Counts holds a row for the first cycle too, before anything has run, so the number of cycles
    // is one less than its rows: 101 rows are 100 cycles. The subtraction is reached only when a
    // command exists.
    ui->CopyCommandBtn->setToolTip(reason.isEmpty()
                                       ? QString("Copies the %1 command that repeats this landscape and its %2 cycles")
                                             .arg(ProgramName)
                                             .arg(history.Counts().size() - 1)
                                       : reason);
    // Said where it is seen: the rows that follow can no longer be repeated
    // from their seed; or, for a few seconds, that the command was copied.
    if (!reason.isEmpty()) CopiedNoteTimer.stop();
    // A reason outranks the copied note. As the timer has been stopped for a reason, the copied
    // note cannot come back if a new history clears that reason within the four seconds.
    const QString note = !reason.isEmpty() ? reason : CopiedNoteTimer.isActive() ? CopiedNote : QString();
    ui->RepeatNoteLbl->setText(hasLandscape ? note : QString());
    // The label's visibility must be settled before ArrangeForSize, which takes the note's height
    // from the charts unless the label is hidden.
    ui->RepeatNoteLbl->setVisible(hasLandscape && !note.isEmpty());
    ArrangeForSize(size());  // the header's text may have grown, the note come or gone
}

QString THistoryForm::NoCommandReason() const
{
    return QString::fromStdString(Controller.History().NotRepeatableReason());
}

QString THistoryForm::BatchCommand() const
{
    return QString::fromStdString(Controller.History().RepeatCommand());
}

std::string THistoryForm::CsvText() const
{
    return Controller.History().CsvText();
}

// Shared by the CSV, chart, map and state files. Opening, writing and committing sit in one try
// block, so a FileError from whichever step fails is shown to the user and turned into false; true
// is returned only after Commit.
bool THistoryForm::WriteFile(const QString& path, const QByteArray& contents)
{
    try {
        AtomicFile file(QFile::encodeName(path).toStdString());
        file.Write({contents.constData(), static_cast<std::size_t>(contents.size())});
        file.Commit();
        return true;
    } catch (const FileError& error) {
        QString message = QString::fromLocal8Bit(error.what());
        message[0] = message[0].toUpper();
        ShowProblem(message);
        return false;
    }
}

void THistoryForm::ShowProblem(const QString& message)
{
    ShowWarning(this, windowTitle(), message);
}

bool THistoryForm::SaveState(const QString& path)
{
    const std::string text = StateText(Controller.Market().Saved());
    return WriteFile(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

bool THistoryForm::OpenState(const QString& path)
{
    // The file is read and its generator checked before the controller is touched, which is why an
    // error leaves the market as it was. The variable stands outside the try block so that it
    // outlives it.
    SavedState saved;
    try {
        saved = ReadStateFile(QFile::encodeName(path).toStdString());
        RequireDefaultGenerator(saved);
    } catch (const StateFileError& error) {
        ShowProblem(path + ": " + QString::fromLocal8Bit(error.what()));
        return false;
    }
    Controller.OpenState(saved);
    return true;
}

bool THistoryForm::SaveCsv(const QString& path)
{
    const std::string text = CsvText();
    return WriteFile(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

// Saves the members' chart alone, not the measures. A name without the .svg ending gets PNG
// contents, whatever other ending it has.
bool THistoryForm::SaveChart(const QString& path)
{
    return WriteFile(path, ui->HistoryChart->Picture(IsSvg(path) ? ChartFormat::Svg : ChartFormat::Png));
}

bool THistoryForm::SaveMap(const QString& path)
{
    return WriteFile(path, PngFile(MapPicture(Controller.Market().Landscape, ScreenLayout.MapCellSize())));
}

bool THistoryForm::SaveMovie(const QString& path)
{
    const CensusHistory& history = Controller.History();
    const std::optional<RunSettings> run = history.RepeatedRun();
    if (!run) {
        ShowProblem("The movie is made by running this history again from its seed, which cannot be done: " +
                    NoCommandReason());
        return false;
    }
    SweepPlan plan;
    // The first cycle is the starting landscape and not a step to run: a history from cycle 0 to
    // 500 is made again with 500 cycles.
    plan.Cycles = history.LastCycle() - history.FirstCycle();
    QProgressDialog progress("Making the movie…", "Cancel", 0,
                             static_cast<int>(std::min<std::int64_t>(plan.Cycles, INT_MAX)), this);
    // With a modal progress dialog, setValue also processes pending events. That is how a click on
    // Cancel is noticed while RecordMovie keeps this thread busy.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // Thrown from the progress callback to unwind RecordMovie before Commit is reached. It is not
    // derived from std::runtime_error, so cancelling gets a handler of its own and shows no
    // problem message.
    struct Cancelled {};
    try {
        MovieFile movie(QFile::encodeName(path).toStdString());
        RecordMovie(plan, *run, movie, [&](std::int64_t cycle) {
            // The dialog counts in int while cycles are 64-bit. The value is capped like the
            // maximum above, so a longer run leaves the bar at its end instead of wrapping round.
            progress.setValue(static_cast<int>(std::min<std::int64_t>(cycle, INT_MAX)));
            if (progress.wasCanceled()) throw Cancelled{};
        });
        movie.Commit();
        return true;
    } catch (const Cancelled&) {
        return false;
    } catch (const std::runtime_error& error) {  // FileError, MovieError
        QString message = QString::fromLocal8Bit(error.what());
        message[0] = message[0].toUpper();
        ShowProblem(message);
        return false;
    }
}

void THistoryForm::CopyCommandBtnClick()
{
    QGuiApplication::clipboard()->setText(BatchCommand());
    // Started before DisplayHistory, which shows the copied note only while this timer is active.
    // Another click starts the four seconds again.
    CopiedNoteTimer.start();
    DisplayHistory();
}

void THistoryForm::SaveCsvBtnClick()
{
    AskPathToSave(this, "Save CSV", "census-history.csv", {"CSV files (*.csv)"},
                  [this](const QString& path) { SaveCsv(path); });
}

void THistoryForm::SaveChartBtnClick()
{
    AskPathToSave(this, "Save Chart", "census-history.png", {"PNG pictures (*.png)", "SVG drawings (*.svg)"},
                  [this](const QString& path) { SaveChart(path); });
}

void THistoryForm::SaveMapBtnClick()
{
    AskPathToSave(this, "Save Map", "landscape.png", {"PNG pictures (*.png)"},
                  [this](const QString& path) { SaveMap(path); });
}

void THistoryForm::SaveMovieBtnClick()
{
    // Refused before a file is chosen when the history cannot be run again.
    if (!NoCommandReason().isEmpty()) {
        // Called for its refusal message. The path is not used, provided the history offers no
        // RepeatedRun whenever it gives a reason; SaveMovie then returns before opening a file.
        SaveMovie(QString());
        return;
    }
    QStringList filters{"GIF animations (*.gif)"};
    if (VideosAvailable())
        filters << "MP4 videos (*.mp4)"
                << "WebM videos (*.webm)";
    AskPathToSave(this, "Save Movie", "census-history.gif", filters, [this](const QString& path) { SaveMovie(path); });
}

void THistoryForm::SaveStateBtnClick()
{
    AskPathToSave(this, "Save State", "landscape.state", {StateFilter, AnyFilter},
                  [this](const QString& path) { SaveState(path); });
}

void THistoryForm::OpenStateBtnClick()
{
    AskPathToOpen(this, "Open State", {StateFilter, AnyFilter}, [this](const QString& path) { OpenState(path); });
}

void THistoryForm::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, for example when a minimized window is
    // restored. It is passed over so that the window stays where the user had put it.
    if (!event->spontaneous()) LayOutByFrame(this, [this](const QMargins& frame) { PlaceBesideMap(frame); });
    QWidget::showEvent(event);
}

void THistoryForm::PlaceBesideMap(const QMargins& frame)
{
    // Gives the outer frame of a view that can be seen. A view that is not created, hidden or
    // minimized yields nothing and so takes up no space in the placement.
    const auto shown = [](const QWidget* view) {
        return view && view->isVisible() && !view->isMinimized() ? std::optional(OuterFrame(view)) : std::nullopt;
    };
    const int top = ViewsTop();
    const QRect area(0, top, ScreenLayout.ScreenWidth, ScreenLayout.ScreenHeight - top);
    const int frameWidth = frame.left() + frame.right();
    // HistoryFrame works in outer sizes, so the frame is added to the designed and least sizes.
    // With borders of 4 pixels and a title bar of 30, the designed 760 x 660 becomes 768 x 694.
    const QRect outer = HistoryFrame(area, {DesignedSize.width() + frameWidth, RoomyWidth, minimumWidth() + frameWidth},
                                     DesignedSize.height() + frame.top() + frame.bottom(),
                                     {shown(GridForm), shown(ChurchForm), shown(SettingsForm)});
    // Takes the frame off again, as resize sets the client area. It has to come before
    // MoveFrameTo, which may set the geometry from the window's current size.
    resize(outer.size().shrunkBy(frame));
    MoveFrameTo(this, outer.topLeft());
}

void THistoryForm::KeepMapInSight()
{
    // GridForm must have been created by now. A history that does not overlap the map is not
    // moved, so a place chosen by the user is kept.
    if (GridForm->isVisible() && OuterFrame(this).intersects(OuterFrame(GridForm)))
        LayOutByFrame(this, [this](const QMargins& frame) { PlaceBesideMap(frame); });
}

void THistoryForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeForSize(event->size());
}

void THistoryForm::ArrangeForSize(QSize size)
{
    const QMargins margins = layout()->contentsMargins();
    const int room = size.width() - margins.left() - margins.right();

    const QLabel& header = *ui->CycleSeedLbl;
    const int oneRow = header.fontMetrics().horizontalAdvance(header.text()) + ui->HeaderLayout->spacing() +
                       ui->CopyCommandBtn->sizeHint().width();
    ui->HeaderLayout->setDirection(room >= oneRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);

    const QList<QPushButton*> buttons = {ui->OpenStateBtn, ui->SaveStateBtn, ui->SaveCsvBtn,
                                         ui->SaveChartBtn, ui->SaveMapBtn,   ui->SaveMovieBtn};
    int widest = 0;
    for (const QPushButton* button : buttons) widest = std::max(widest, button->sizeHint().width());
    const int gap = ui->FileButtonsLayout->horizontalSpacing();
    // n columns need n * widest + (n - 1) * gap pixels, which gives this quotient. With room 740,
    // widest 120 and gap 6 it is 746 / 126 = 5; six columns would need 750. The clamp keeps one
    // column even when the room is negative.
    const int columns = std::clamp((room + gap) / (widest + gap), 1, static_cast<int>(buttons.size()));
    // The grid is rebuilt only when the number of columns changes, not at every step of a resize.
    // ButtonColumns starts at 0, which the clamp never gives, so the first call always builds it.
    if (columns != ButtonColumns) {
        ButtonColumns = columns;
        for (QPushButton* button : buttons) ui->FileButtonsLayout->removeWidget(button);
        for (int i = 0; i < buttons.size(); ++i) {
            ui->FileButtonsLayout->addWidget(buttons[i], i / columns, i % columns);
            // Columns no longer used get their stretch set back to 0; otherwise they would still
            // claim a share of the width after the window has become narrower.
            ui->FileButtonsLayout->setColumnStretch(i, i < columns ? 1 : 0);
        }
    }

    // The height left to the charts once the header, the note and the
    // buttons, each as laid out for this width, have theirs.
    const int spacing = layout()->spacing();
    int charts = size.height() - margins.top() - margins.bottom() - ui->HeaderLayout->heightForWidth(room) -
                 ui->FileButtonsLayout->sizeHint().height() - 2 * spacing;
    // isHidden rather than isVisible: before the window itself is shown its children are not
    // visible, yet a note that is going to appear must already be counted.
    if (!ui->RepeatNoteLbl->isHidden()) charts -= ui->RepeatNoteLbl->heightForWidth(room) + spacing;
    // Two charts of 200 pixels and the gap between them must fit: with a spacing of 6 the measures
    // appear from 406 pixels on. Below that the members' chart has the space to itself.
    ui->MeasuresChart->setVisible(charts >= 2 * ReadableChartHeight + spacing);
}
