// The main window: splash, menu and the commands behind it.
#include "Main.h"
#include "ui_Main.h"

#include "Background.h"
#include "ChurchCensus.h"
#include "DesignedFonts.h"
#include "DialogFrame.h"
#include "ExitQuestion.h"
#include "Grid.h"
#include "History.h"
#include "Instructions.h"
#include "Options.h"
#include "Params.h"
#include "Settings.h"
#include "SharedMarket.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

TMainScreen* MainScreen = nullptr;

namespace {
const QColor SplashColour(186, 214, 255);  // COLORREF 0x00FFD6BA

// A splash label sizes its height to its text until a height is set on it,
// and again from the next change of its text or font.
void AutoSize(QLabel* label)
{
    label->setMinimumHeight(0);
    label->setMaximumHeight(QWIDGETSIZE_MAX);
}

void SetHeight(QLabel* label, int height)
{
    label->setFixedHeight(height);
}

void SetText(QLabel* label, const QString& text)
{
    label->setText(text);
    AutoSize(label);
}

void SetPoints(QLabel* label, int points)
{
    SetFontPoints(label, points);
    AutoSize(label);
}

QSize PrimaryScreenSize()
{
    return QGuiApplication::primaryScreen()->size();
}
}  // namespace

TMainScreen::TMainScreen(QWidget* parent)
    : TMainScreen(PrimaryScreenSize(), parent)
{
}

TMainScreen::TMainScreen(QSize screenSize, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(new Ui::TMainScreen)
{
    ui->setupUi(this);
    UseDesignedPixelSizes(this);
    ui->Instructions1->menuAction()->setStatusTip("View instructions");
    // The spacers between the commands are captioned with one blank, which
    // the Designer file cannot hold.
    for (QAction* spacer : {ui->N1, ui->N3, ui->N4, ui->N5, ui->N7, ui->N6, ui->N2}) spacer->setText(" ");

    connect(ui->SetParameters, &QAction::triggered, this, &TMainScreen::SetParametersClick);
    connect(ui->RunOne, &QAction::triggered, this, &TMainScreen::RunOneClick);
    connect(ui->RunFive, &QAction::triggered, this, &TMainScreen::RunFiveClick);
    connect(ui->RunTen, &QAction::triggered, this, &TMainScreen::RunTenClick);
    connect(ui->Run50, &QAction::triggered, this, &TMainScreen::Run50Click);
    connect(ui->ResetSimulation, &QAction::triggered, this, &TMainScreen::ResetSimulationClick);
    connect(ui->Exit, &QAction::triggered, this, &TMainScreen::ExitClick);
    connect(ui->Background1, &QAction::triggered, this, &TMainScreen::Background1Click);
    connect(ui->Instructions2, &QAction::triggered, this, &TMainScreen::Instructions2Click);
    connect(ui->ProgramOptions1, &QAction::triggered, this, &TMainScreen::ProgramOptions1Click);
    connect(ui->CensusHistory1, &QAction::triggered, this, &TMainScreen::CensusHistory1Click);

    FormCreate(screenSize);
}

TMainScreen::~TMainScreen()
{
    delete ui;
}

void TMainScreen::FormCreate(QSize screenSize)
{
    Market.ScreenHeight = screenSize.height();
    Market.ScreenWidth = screenSize.width();
    AdaptSplashToScreenHeight(Market.ScreenHeight);
    ColourSplash();
    Market.SetStartUpValues();
}

void TMainScreen::AdaptSplashToScreenHeight(int screenHeight)
{
    if (screenHeight < 800) SetHeight(ui->FillLbl1, 150);
    if (screenHeight < 700) {
        SetHeight(ui->FillLbl1, 100);
        SetHeight(ui->FillLbl2, 40);
        SetHeight(ui->FillLbl3, 30);
        SetHeight(ui->FillLbl4, 20);
        SetPoints(ui->TitleLabel, 45);
        SetHeight(ui->TitleLabel, 75);
        SetPoints(ui->DescriptionLbl, 20);
    }
    if (screenHeight < 550) {
        SetHeight(ui->FillLbl1, 50);
        SetText(ui->TitleLabel, "Screen Resolution Error!!");
        SetPoints(ui->TitleLabel, 35);
        SetHeight(ui->TitleLabel, 50);
        SetPoints(ui->DescriptionLbl, 20);
        SetText(ui->DescriptionLbl, "Simulation needs at least 800 by 600 pixel resolution.");
        SetPoints(ui->FillLbl3, 20);
        SetText(ui->FillLbl3, "Close program, reset screen resolution, and try again.");
        SetText(ui->AuthorLbl, " ");
        SetText(ui->NoticeLbl, " ");
        SetText(ui->FreewareLbl, " ");
        ui->SetParameters->setEnabled(false);
        ui->Instructions1->menuAction()->setEnabled(false);
    }
}

void TMainScreen::ColourSplash()
{
    const std::initializer_list<QWidget*> parts = {ui->SplashPanel, ui->FreewareLbl, ui->TitleLabel, ui->DescriptionLbl,
                                                   ui->AuthorLbl,   ui->NoticeLbl,   ui->EmailLbl,   ui->FillLbl1,
                                                   ui->FillLbl2,    ui->FillLbl3,    ui->FillLbl4,   ui->FillLbl5};
    for (QWidget* part : parts) {
        QPalette palette = part->palette();
        palette.setColor(QPalette::Window, SplashColour);
        part->setPalette(palette);
    }
}

void TMainScreen::SetSplashTextVisible(bool visible)
{
    for (QLabel* label : {ui->DescriptionLbl, ui->TitleLabel, ui->AuthorLbl, ui->EmailLbl, ui->FreewareLbl, ui->NoticeLbl})
        label->setVisible(visible);
}

void TMainScreen::EnableRunCommands()
{
    for (QAction* item : {ui->ResetSimulation, ui->RunOne, ui->RunFive, ui->RunTen, ui->Run50}) item->setEnabled(true);
}

void TMainScreen::SetParametersClick()
{
    SetSplashTextVisible(true);
    ChurchForm->hide();
    GridForm->hide();
    SettingsForm->hide();
    Market.ReseedAndDrawPlacementOrder();
    HistoryForm->NotePlacementOrderDrawn();
    Parameters->DisableOKWithoutChurches();
    ShowForm(Parameters);
}

// Each run command ends by showing the history once, whatever its cycles.
void TMainScreen::RunOneClick()
{
    Market.RunCycle();
    HistoryForm->DisplayHistory();
}

void TMainScreen::RunFiveClick()
{
    for (int cycle = 0; cycle < 5; ++cycle) Market.RunCycle();
    HistoryForm->DisplayHistory();
}

void TMainScreen::RunTenCycles()
{
    for (int cycle = 0; cycle < 10; ++cycle) Market.RunCycle();
}

void TMainScreen::RunTenClick()
{
    RunTenCycles();
    HistoryForm->DisplayHistory();
}

void TMainScreen::Run50Click()
{
    for (int run = 0; run < 5; ++run) RunTenCycles();
    HistoryForm->DisplayHistory();
}

void TMainScreen::ResetSimulationClick()
{
    GridForm->ClearGrid();
    Market.ResetToStart();
    ChurchForm->DisplaySize();
    GridForm->PaintScreen();
    HistoryForm->DisplayReset();
}

void TMainScreen::ExitClick()
{
    ShowForm(ExitBox);
}

void TMainScreen::Background1Click()
{
    ShowForm(BackgroundForm);
}

void TMainScreen::Instructions2Click()
{
    ShowForm(InstructionsForm);
}

void TMainScreen::ProgramOptions1Click()
{
    ShowForm(OptionsForm);
}

void TMainScreen::CensusHistory1Click()
{
    ShowForm(HistoryForm);
}

void TMainScreen::closeEvent(QCloseEvent* event)
{
    // Closed by the system's means: the program ends at once, without the question.
    event->accept();
    QCoreApplication::exit(0);  // not quit(), which may first ask every window to close; the dialogs refuse
}
