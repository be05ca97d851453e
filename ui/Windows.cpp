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
    // The other windows belong to the main window: the window manager keeps
    // them with it, minimised and restored together.
    ChurchForm = new TChurchForm(*Controller, MainScreen);
    GridForm = new TGridForm(*Controller, MainScreen);
    InstructionsForm = new TInstructionsForm(MainScreen);
    Parameters = new TParameters(*Controller, MainScreen);
    SettingsForm = new TSettingsForm(*Controller, MainScreen);
    ExitBox = new TExitBox(MainScreen);
    OptionsForm = new TOptionsForm(*Controller, MainScreen);
    BackgroundForm = new TBackgroundForm(MainScreen);
    HistoryForm = new THistoryForm(*Controller, MainScreen);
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
