// The main window: splash, menu and the commands behind it.
#include "Main.h"
#include "ui_Main.h"

#include "Background.h"
#include "DesignedFonts.h"
#include "DialogFrame.h"
#include "ExitQuestion.h"
#include "FormLayout.h"
#include "FramePlacement.h"
#include "History.h"
#include "Instructions.h"
#include "MarketController.h"
#include "Options.h"
#include "Params.h"
#include "RunStatus.h"
#include "ScreenLayout.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>

TMainScreen* MainScreen = nullptr;

namespace {
const QColor SplashColour(186, 214, 255);  // COLORREF 0x00FFD6BA

// A splash label sizes its height to its text until a height is set on it,
// and again from the next change of its text or font.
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
}  // namespace

TMainScreen::TMainScreen(TMarketController& controller, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ui(new Ui::TMainScreen),
      Controller(controller)
{
    ui->setupUi(this);
    UseDesignedPixelSizes(this);
    ui->Instructions1->menuAction()->setStatusTip("View instructions");
    // The spacers between the commands are captioned with one blank, which
    // the Designer file cannot hold.
    for (QAction* spacer : {ui->N1, ui->N3, ui->N4, ui->N5, ui->N7, ui->N8, ui->N9, ui->N6, ui->N2})
        spacer->setText(" ");
    FillSpeedMenu();
    new TRunStatus(Controller, ui->MainMenu1);

    connect(ui->SetParameters, &QAction::triggered, this, &TMainScreen::SetParametersClick);
    connect(ui->RunOne, &QAction::triggered, this, &TMainScreen::RunOneClick);
    connect(ui->RunFive, &QAction::triggered, this, &TMainScreen::RunFiveClick);
    connect(ui->RunTen, &QAction::triggered, this, &TMainScreen::RunTenClick);
    connect(ui->Run50, &QAction::triggered, this, &TMainScreen::Run50Click);
    connect(ui->GoStop, &QAction::triggered, this, &TMainScreen::GoStopClick);
    connect(ui->ResetSimulation, &QAction::triggered, this, &TMainScreen::ResetSimulationClick);
    connect(ui->Exit, &QAction::triggered, this, &TMainScreen::ExitClick);
    connect(ui->Background1, &QAction::triggered, this, &TMainScreen::Background1Click);
    connect(ui->Instructions2, &QAction::triggered, this, &TMainScreen::Instructions2Click);
    connect(ui->ProgramOptions1, &QAction::triggered, this, &TMainScreen::ProgramOptions1Click);
    connect(ui->CensusHistory1, &QAction::triggered, this, &TMainScreen::CensusHistory1Click);

    connect(&Controller, &TMarketController::setUpDone, this, [this] {
        SetSplashTextVisible(false);
        EnableRunCommands();
    });
    connect(&Controller, &TMarketController::goingChanged, this,
            // "&Stop" would share Alt+S with "&Set Religious Landscape".
            [this](bool going) { ui->GoStop->setText(going ? "S&top" : "&Go"); });

    FormCreate();
}

TMainScreen::~TMainScreen()
{
    delete ui;
}

void TMainScreen::FormCreate()
{
    AdaptSplashToScreenHeight(ScreenLayout.ScreenHeight);
    ColourSplash();
    // The controller's market was made with the start-up values.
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
    if (screenHeight < MinimumScreenHeight) {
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
        ui->GoSpeed1->menuAction()->setEnabled(false);
    }
}

void TMainScreen::FillScreenArea(const QRect& area)
{
    ScreenArea = area;
    // Not maximized: a maximized window can be restored by the window
    // manager, to a size that puts its title bar above the screen.
    LayOutByFrame(this, [this](const QMargins& frame) {
        setFixedSize(ScreenArea.size().shrunkBy(frame));
        MoveFrameTo(this, ScreenArea.topLeft());
    });
}

int TMainScreen::MenuBarBottom() const
{
    // Where the window is placed, not where the system last said it was,
    // which lags behind while the window manager is framing it.
    return ScreenArea.top() + ExpectedFrameMargins(this).top() + ui->MainMenu1->geometry().bottom() + 1;
}

int ViewsTop()
{
    return MainScreen ? MainScreen->MenuBarBottom() : 0;
}

QPoint KeepBelowMenuBar(QPoint frameTopLeft)
{
    return {frameTopLeft.x(), std::max(frameTopLeft.y(), ViewsTop())};
}

void TMainScreen::ColourSplash()
{
    const std::initializer_list<QWidget*> parts = {ui->SplashPanel, ui->FreewareLbl, ui->TitleLabel, ui->DescriptionLbl,
                                                   ui->AuthorLbl,   ui->NoticeLbl,   ui->EmailLbl,   ui->FillLbl1,
                                                   ui->FillLbl2,    ui->FillLbl3,    ui->FillLbl4,   ui->FillLbl5};
    for (QWidget* part : parts) SetBackground(part, SplashColour);
}

void TMainScreen::SetSplashTextVisible(bool visible)
{
    for (QLabel* label :
         {ui->DescriptionLbl, ui->TitleLabel, ui->AuthorLbl, ui->EmailLbl, ui->FreewareLbl, ui->NoticeLbl})
        label->setVisible(visible);
}

void TMainScreen::EnableRunCommands()
{
    for (QAction* item : {ui->ResetSimulation, ui->RunOne, ui->RunFive, ui->RunTen, ui->Run50, ui->GoStop})
        item->setEnabled(true);
}

void TMainScreen::FillSpeedMenu()
{
    auto* paces = new QActionGroup(this);
    for (const int pace : GoPaces) {
        QAction* item = ui->GoSpeed1->addAction(QString::fromStdString(GoPaceCaption(pace)));
        item->setCheckable(true);
        item->setChecked(pace == Controller.Pace());
        paces->addAction(item);
        connect(item, &QAction::triggered, this, [this, pace] { Controller.SetPace(pace); });
    }
}

void TMainScreen::SetParametersClick()
{
    SetSplashTextVisible(true);
    Controller.DrawPlacementOrder();  // the views of the old landscape go away
    ShowForm(Parameters);
}

void TMainScreen::RunOneClick()
{
    Controller.RunCycles(1);
}

void TMainScreen::RunFiveClick()
{
    Controller.RunCycles(5);
}

void TMainScreen::RunTenClick()
{
    Controller.RunCycles(10);
}

void TMainScreen::Run50Click()
{
    Controller.RunCycles(50);
}

void TMainScreen::GoStopClick()
{
    if (Controller.IsGoing())
        Controller.Stop();
    else
        Controller.Go();
}

void TMainScreen::ResetSimulationClick()
{
    Controller.Reset();
}

void TMainScreen::ExitClick()
{
    Controller.Stop();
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

void TMainScreen::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    // The other windows stand by themselves for the window manager (see
    // CreateWindows), so this window takes them along itself; coming back,
    // it also brings back any that were minimised on their own.
    const bool minimised = isMinimized();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == this || !window->isVisible()) continue;
        if (minimised)
            window->showMinimized();
        else if (window->isMinimized())
            window->showNormal();
    }
}

void TMainScreen::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (ScreenArea.isNull() || OuterFrame(this).topLeft() == ScreenArea.topLeft()) return;
    // Once the window manager has finished the move that it is telling of.
    QTimer::singleShot(0, this, [this] { MoveFrameTo(this, ScreenArea.topLeft()); });
}

void TMainScreen::closeEvent(QCloseEvent* event)
{
    // Closed by the system's means: the program ends at once, without the question.
    event->accept();
    QCoreApplication::exit(0);  // not quit(), which may first ask every window to close; the dialogs refuse
}
