// The census history: counts kept per cycle, shown per run command, and
// written out as CSV, chart, map and the batch command that repeats them.
#include "History.h"
#include "ui_History.h"

#include "AtomicFile.h"
#include "CsvFormat.h"
#include "MapPicture.h"
#include "MarketController.h"
#include "RunCommand.h"
#include "ScreenLayout.h"
#include "SharedMarket.h"
#include "StateFile.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

THistoryForm* HistoryForm = nullptr;

namespace {
// The parameters that only a set-up reads; cycles do not depend on them.
constexpr Parameter SetUpParameters[] = {Large, Small, Ratio, Religious};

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
    connect(ui->SaveStateBtn, &QPushButton::clicked, this, &THistoryForm::SaveStateBtnClick);
    connect(ui->OpenStateBtn, &QPushButton::clicked, this, &THistoryForm::OpenStateBtnClick);

    connect(&controller, &TMarketController::placementOrderDrawn, this, &THistoryForm::NotePlacementOrderDrawn);
    // Settings that come with their seed are placed from a shuffle that nothing drew after.
    connect(&controller, &TMarketController::settingsTaken, this,
            [this] { SeedAfterShuffle = Market.Random.CurrentSeed(); });
    connect(&controller, &TMarketController::setUpDone, this, &THistoryForm::DisplayStart);
    connect(&controller, &TMarketController::resetDone, this, &THistoryForm::DisplayReset);
    connect(&controller, &TMarketController::cycleFinished, this, &THistoryForm::RecordCycle);
    connect(&controller, &TMarketController::stateOpened, this, &THistoryForm::DisplayOpenedState);
    connect(&controller, &TMarketController::runProgressed, this, &THistoryForm::DisplayHistory);
    connect(&controller, &TMarketController::runFinished, this, &THistoryForm::DisplayHistory);
    DisplayHistory();
}

THistoryForm::~THistoryForm()
{
    delete ui;
}

void THistoryForm::NotePlacementOrderDrawn()
{
    SeedAfterShuffle = Market.Random.CurrentSeed();
    // Cycles may still be run on this landscape, from the new stream.
    if (HasLandscape && !ReseededAt) ReseededAt = static_cast<std::int64_t>(History.size()) - 1;
}

void THistoryForm::DisplayStart()
{
    LandscapeSeed = Market.PlacementSeed;
    StartedByReset = false;
    StartedFromState = false;
    // Cycles run on the old landscape while the dialog was open may have
    // drawn numbers after the shuffle; the batch program draws none there.
    DrawsBeforeSetUp = SeedAfterShuffle != Market.Random.CurrentSeed();
    HasLandscape = true;
    StartHistory();
}

void THistoryForm::DisplayReset()
{
    StartedByReset = true;
    StartHistory();
}

void THistoryForm::DisplayOpenedState()
{
    StartedFromState = true;
    FirstCycle = Market.Cycle;
    DisplayHistory();
}

void THistoryForm::StartHistory()
{
    FirstCycle = 0;
    RulesFrom start{0, Market.Parameters(), Market.Options()};
    // A reset keeps the landscape, and with it the parameters it was set up with.
    if (!Rules.empty() && StartedByReset)
        for (const Parameter p : SetUpParameters) start.Values[p] = Rules.front().Values[p];
    Rules.assign(1, start);
    History.assign(1, Market.Census);
    Changes.assign(1, 0);
    ReseededAt.reset();
    DrawsAfterReseed = false;
    ui->HistoryChart->StartHistory(Market.NumChurches);
    DisplayHistory();
}

void THistoryForm::RecordCycle()
{
    if (!HasLandscape) return;
    History.push_back(Market.Census);
    Changes.push_back(Market.Changed);
    const auto cycle = static_cast<std::int64_t>(History.size()) - 1;
    RulesFrom now{cycle, Market.Parameters(), Market.Options()};
    for (const Parameter p : SetUpParameters) now.Values[p] = Rules.back().Values[p];
    if (now.Values != Rules.back().Values || !(now.Options == Rules.back().Options)) Rules.push_back(now);
    // Cycles that drew no number since the reseed ran as they would have without it.
    if (ReseededAt && Market.Random.CurrentSeed() != SeedAfterShuffle) DrawsAfterReseed = true;
}

void THistoryForm::DisplayHistory()
{
    if (HasLandscape) {
        ui->HistoryChart->ShowCounts(History);
        ui->CycleSeedLbl->setText(QString::fromStdString(CycleAndSeed(LastCycle(), LandscapeSeed)));
    }
    for (QPushButton* button : {ui->SaveCsvBtn, ui->SaveChartBtn, ui->SaveMapBtn, ui->SaveStateBtn})
        button->setEnabled(HasLandscape);
    const QString reason = NoCommandReason();
    ui->CopyCommandBtn->setEnabled(reason.isEmpty());
    ui->CopyCommandBtn->setToolTip(reason.isEmpty()
                                       ? QString("Copies the %1 command that repeats this landscape and its %2 cycles")
                                             .arg(ProgramName)
                                             .arg(History.size() - 1)
                                       : reason);
}

THistoryForm::RulesFrom THistoryForm::RulesInForce(std::int64_t cycle) const
{
    auto rules = Rules.begin();
    while (rules + 1 != Rules.end() && (rules + 1)->Cycle <= cycle) ++rules;
    return *rules;
}

QString THistoryForm::NoCommandReason() const
{
    if (!HasLandscape) return "No landscape has been set up yet.";
    if (StartedByReset)
        return "This history starts at a reset. A reset leaves the random generator where it stood, so the batch "
               "program would draw other numbers.";
    if (StartedFromState)
        return QString("This history goes on from an opened state file at cycle %1; the batch program goes on from "
                       "it with --start and that file.")
            .arg(FirstCycle);
    if (DrawsBeforeSetUp)
        return "Cycles drew random numbers while the landscape dialog was open, after this landscape was drawn, so "
               "the batch program would draw other numbers.";
    if (DrawsAfterReseed)
        return QString("The landscape dialog was opened at cycle %1 and reseeded the random generator, so the cycles "
                       "run since drew other numbers than the batch program would.")
            .arg(*ReseededAt);
    if (Rules.size() > 1)
        return QString("The bars or the options were changed after the set-up (from cycle %1 on).").arg(Rules[1].Cycle);
    return {};
}

QString THistoryForm::BatchCommand() const
{
    if (!NoCommandReason().isEmpty()) return {};
    const RulesFrom& rules = Rules.front();
    return QString::fromStdString(
        RunCommandLine(rules.Values, rules.Options, LandscapeSeed, static_cast<std::int64_t>(History.size()) - 1));
}

std::string THistoryForm::CsvText() const
{
    std::string text = CsvHeader(false);
    for (std::size_t cycle = 0; cycle < History.size(); ++cycle) {
        const RulesFrom rules = RulesInForce(static_cast<std::int64_t>(cycle));
        AppendRow(text, {0, LandscapeSeed, rules.Values, rules.Options},
                  CycleRow{FirstCycle + static_cast<std::int64_t>(cycle), History[cycle], Changes[cycle]});
    }
    return text;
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
    const std::string text = StateText(Market.Saved());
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
    return WriteFile(path, PngFile(MapPicture(Market.Landscape, ScreenLayout.MapCellSize())));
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
