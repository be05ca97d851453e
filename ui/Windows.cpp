// The program's windows and their controller, created once.
#include "Windows.h"

#include "Background.h"
#include "ChurchCensus.h"
#include "DesignedFonts.h"
#include "ExitQuestion.h"
#include "Grid.h"
#include "History.h"
#include "Instructions.h"
#include "Main.h"
#include "MarketController.h"
#include "Options.h"
#include "Params.h"
#include "ScreenLayout.h"
#include "Settings.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
TMarketController* Controller = nullptr;
}

TMarketController& CreateWindows(std::optional<QSize> assumedScreen)
{
    InstallFontSubstitutes();
    const QSize screen = assumedScreen.value_or(QGuiApplication::primaryScreen()->size());
    ScreenLayout = {.ScreenHeight = screen.height(), .ScreenWidth = screen.width()};
    // The windows wait for the controller's signals, so their order here is free.
    Controller = new TMarketController;
    MainScreen = new TMainScreen(*Controller);
    ChurchForm = new TChurchForm(*Controller);
    GridForm = new TGridForm(*Controller);
    InstructionsForm = new TInstructionsForm;
    Parameters = new TParameters(*Controller);
    SettingsForm = new TSettingsForm(*Controller);
    ExitBox = new TExitBox;
    OptionsForm = new TOptionsForm(*Controller);
    BackgroundForm = new TBackgroundForm;
    HistoryForm = new THistoryForm(*Controller);
    // Filling the screen first keeps it full size where no window manager
    // is there to maximize it.
    MainScreen->setGeometry(MainScreen->screen()->availableGeometry());
    MainScreen->showMaximized();
    MainScreen->activateWindow();
    return *Controller;
}

void DestroyWindows()
{
    delete HistoryForm;
    delete BackgroundForm;
    delete OptionsForm;
    delete ExitBox;
    delete SettingsForm;
    delete Parameters;
    delete InstructionsForm;
    delete GridForm;
    delete ChurchForm;
    delete MainScreen;
    delete Controller;
    HistoryForm = nullptr;
    BackgroundForm = nullptr;
    OptionsForm = nullptr;
    ExitBox = nullptr;
    SettingsForm = nullptr;
    Parameters = nullptr;
    InstructionsForm = nullptr;
    GridForm = nullptr;
    ChurchForm = nullptr;
    MainScreen = nullptr;
    Controller = nullptr;
}
