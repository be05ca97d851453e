// The program's windows and their controller, created once.
#include "Windows.h"

#include "Background.h"
#include "ChurchCensus.h"
#include "DesignedFonts.h"
#include "DialogFrame.h"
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
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = assumedScreen.value_or(screen->size());
    ScreenLayout = {.ScreenHeight = screenSize.height(), .ScreenWidth = screenSize.width()};
    // The windows wait for the controller's signals, so their order here is free.
    Controller = new TMarketController;
    MainScreen = new TMainScreen(*Controller);
    // The other windows stand by themselves, not as the main window's
    // dependants: a window manager minimises a dependant's whole family
    // with it, so minimising a view would take the main window and its menu
    // away. The main window takes them along itself.
    ChurchForm = new TChurchForm(*Controller);
    GridForm = new TGridForm(*Controller);
    InstructionsForm = new TInstructionsForm;
    Parameters = new TParameters(*Controller);
    SettingsForm = new TSettingsForm(*Controller);
    ExitBox = new TExitBox;
    OptionsForm = new TOptionsForm(*Controller);
    BackgroundForm = new TBackgroundForm;
    HistoryForm = new THistoryForm(*Controller);
    // At a set-up the views come up settings panel, key, map, each in front
    // of the one before (the window manager stacks them as they come); an
    // open census history then comes in front of them all, beside the map.
    for (TViewFrame* view : std::initializer_list<TViewFrame*>{SettingsForm, ChurchForm, GridForm})
        QObject::connect(Controller, &TMarketController::setUpDone, view, &TViewFrame::ShowAtSetUp);
    QObject::connect(Controller, &TMarketController::setUpDone, HistoryForm, [] {
        if (!HistoryForm->isVisible() || HistoryForm->isMinimized()) return;
        HistoryForm->KeepMapInSight();
        ShowForm(HistoryForm);
    });

    MainScreen->FillScreenArea(assumedScreen ? QRect(QPoint(0, 0), *assumedScreen) : screen->availableGeometry());
    MainScreen->show();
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
