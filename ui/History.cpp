// The census history window: the controller's history drawn per run command,
// and written out as CSV, chart, map and the batch command that repeats it.
#include "History.h"
#include "ui_History.h"

#include "AtomicFile.h"
#include "MapPicture.h"
#include "MarketController.h"
#include "RunCommand.h"
#include "RunMovie.h"
#include "ScreenLayout.h"
#include "StateFile.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProgressDialog>

THistoryForm* HistoryForm = nullptr;

namespace {
bool IsSvg(const QString& path)
{
    return HasEnding(path.toStdString(), ".svg");
}

// "png" of "PNG pictures (*.png)".
QString EndingOf(const QString& filter)
{
    return filter.section("*.", 1).section(')', 0, 0);
}

// A save dialog that gives a name without an ending the chosen filter's
// before it checks for overwriting, so that it asks about the file that will
// be written. It deletes itself when closed; nothing waits on it.
QFileDialog* SaveDialog(QWidget* parent, const QString& caption, const QString& name, const QStringList& filters)
{
    auto* dialog = new QFileDialog(parent, caption, name);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilters(filters);
    dialog->setDefaultSuffix(EndingOf(filters.front()));
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog,
                     [dialog](const QString& filter) { dialog->setDefaultSuffix(EndingOf(filter)); });
    return dialog;
}
}  // namespace

THistoryForm::THistoryForm(TMarketController& controller, QWidget* parent)
    // A dialog of the main window that stays on top like the views, so that it
    // and its file dialogs and message boxes can come in front of them.
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      ui(new Ui::THistoryForm), Controller(controller)
{
    ui->setupUi(this);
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
    ui->HistoryChart->StartHistory(Controller.Market().NumChurches, Controller.History().FirstCycle());
    DisplayHistory();
}

void THistoryForm::DisplayHistory()
{
    const CensusHistory& history = Controller.History();
    const bool hasLandscape = !history.IsEmpty();
    if (hasLandscape) {
        ui->HistoryChart->ShowCounts(history.Counts());
        ui->CycleSeedLbl->setText(QString::fromStdString(CycleAndSeed(history.LastCycle(), history.LandscapeSeed())));
    }
    for (QPushButton* button : {ui->SaveCsvBtn, ui->SaveChartBtn, ui->SaveMapBtn, ui->SaveMovieBtn, ui->SaveStateBtn})
        button->setEnabled(hasLandscape);
    const QString reason = NoCommandReason();
    ui->SaveMovieBtn->setToolTip(reason.isEmpty() ? "Runs this history again from its seed and saves every cycle's map "
                                                    "as a movie"
                                                  : reason);
    ui->CopyCommandBtn->setEnabled(reason.isEmpty());
    ui->CopyCommandBtn->setToolTip(reason.isEmpty()
                                       ? QString("Copies the %1 command that repeats this landscape and its %2 cycles")
                                             .arg(ProgramName)
                                             .arg(history.Counts().size() - 1)
                                       : reason);
    // Said where it is seen: the rows that follow can no longer be repeated from their seed.
    ui->RepeatNoteLbl->setText(hasLandscape ? reason : QString());
    ui->RepeatNoteLbl->setVisible(hasLandscape && !reason.isEmpty());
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
    // Not exec(): the window stays usable and nothing waits on the box.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

bool THistoryForm::SaveState(const QString& path)
{
    const std::string text = StateText(Controller.Market().Saved());
    return WriteFile(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

bool THistoryForm::OpenState(const QString& path)
{
    SavedState saved;
    try {
        saved = ReadStateFile(QFile::encodeName(path).toStdString());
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
    plan.Cycles = history.LastCycle() - history.FirstCycle();
    QProgressDialog progress("Making the movie…", "Cancel", 0,
                             static_cast<int>(std::min<std::int64_t>(plan.Cycles, INT_MAX)), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    struct Cancelled {};
    try {
        MovieFile movie(QFile::encodeName(path).toStdString());
        RecordMovie(plan, *run, movie, [&](std::int64_t cycle) {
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
}

void THistoryForm::SaveCsvBtnClick()
{
    const QString path = QFileDialog::getSaveFileName(this, "Save CSV", "census-history.csv", "CSV files (*.csv)");
    if (!path.isEmpty()) SaveCsv(path);
}

void THistoryForm::SaveChartBtnClick()
{
    QFileDialog* dialog =
        SaveDialog(this, "Save Chart", "census-history.png", {"PNG pictures (*.png)", "SVG drawings (*.svg)"});
    connect(dialog, &QFileDialog::fileSelected, this, &THistoryForm::SaveChart);
    dialog->open();
}

void THistoryForm::SaveMapBtnClick()
{
    QFileDialog* dialog = SaveDialog(this, "Save Map", "landscape.png", {"PNG pictures (*.png)"});
    connect(dialog, &QFileDialog::fileSelected, this, &THistoryForm::SaveMap);
    dialog->open();
}

void THistoryForm::SaveMovieBtnClick()
{
    // Refused before a file is chosen when the history cannot be run again.
    if (!NoCommandReason().isEmpty()) {
        SaveMovie(QString());
        return;
    }
    QStringList filters{"GIF animations (*.gif)"};
    if (VideosAvailable())
        filters << "MP4 videos (*.mp4)"
                << "WebM videos (*.webm)";
    QFileDialog* dialog = SaveDialog(this, "Save Movie", "census-history.gif", filters);
    connect(dialog, &QFileDialog::fileSelected, this, &THistoryForm::SaveMovie);
    dialog->open();
}

void THistoryForm::SaveStateBtnClick()
{
    const QString filter = "Steeplewood states (*.state);;All files (*)";
    QString path = QFileDialog::getSaveFileName(this, "Save State", "landscape.state", filter);
    if (!path.isEmpty()) SaveState(path);
}

void THistoryForm::OpenStateBtnClick()
{
    const QString filter = "Steeplewood states (*.state);;All files (*)";
    const QString path = QFileDialog::getOpenFileName(this, "Open State", QString(), filter);
    if (!path.isEmpty()) OpenState(path);
}
