// The program's windows, created once in their fixed order.
#include "Windows.h"

#include "Background.h"
#include "ChurchCensus.h"
#include "DesignedFonts.h"
#include "ExitQuestion.h"
#include "Grid.h"
#include "History.h"
#include "Instructions.h"
#include "Main.h"
#include "Options.h"
#include "Params.h"
#include "Settings.h"
#include "SharedMarket.h"
#include "WindowLink.h"

#include <QScreen>

namespace {
TWindowLink Link;
}

void CreateWindows(std::optional<QSize> assumedScreen)
{
    InstallFontSubstitutes();
    // The main window first: its creation reads the screen and sets the
    // market's start-up values before any other window exists.
    MainScreen = assumedScreen ? new TMainScreen(*assumedScreen) : new TMainScreen;
    ChurchForm = new TChurchForm;
    GridForm = new TGridForm;
    InstructionsForm = new TInstructionsForm;
    Parameters = new TParameters;
    SettingsForm = new TSettingsForm;
    ExitBox = new TExitBox;
    OptionsForm = new TOptionsForm;
    BackgroundForm = new TBackgroundForm;
    HistoryForm = new THistoryForm;
    Market.SetView(&Link);
    // Filling the screen first keeps it full size where no window manager
    // is there to maximize it.
    MainScreen->setGeometry(MainScreen->screen()->availableGeometry());
    MainScreen->showMaximized();
    MainScreen->activateWindow();
}

void DestroyWindows()
{
    Market.SetView(nullptr);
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
}
