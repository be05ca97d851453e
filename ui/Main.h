// The main window: the splash with the program's title and credits, and the
// main menu through which every other window and every run is reached.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QRect>

class TMarketController;

namespace Ui {
class TMainScreen;
}

class TMainScreen : public QMainWindow {
    Q_OBJECT

public:
    // Lays the splash out for the screen; the run commands go to
    // `controller`, whose set-up hides the splash text and enables them.
    explicit TMainScreen(TMarketController& controller, QWidget* parent = nullptr);
    ~TMainScreen() override;

    // The three steps by screen height, each applying by itself: below 800,
    // below 700, and below 550 the error notice that leaves only "&Exit".
    void AdaptSplashToScreenHeight(int screenHeight);

    // Fills `area` of the screen with the window's outer frame, at a fixed
    // size: the window manager then offers neither resizing nor maximizing.
    void FillScreenArea(const QRect& area);
    // The screen row just below the menu bar.
    int MenuBarBottom() const;

    void SetParametersClick();
    void RunOneClick();
    void RunFiveClick();
    void RunTenClick();
    void Run50Click();
    // "&Go" runs cycle after cycle until the same item, now "S&top", is chosen.
    void GoStopClick();
    void ResetSimulationClick();
    void ExitClick();
    void Background1Click();
    void Instructions2Click();
    void ProgramOptions1Click();
    void CensusHistory1Click();

    // The form's controls, reached by the tests as designed.
    Ui::TMainScreen* ui;

protected:
    void closeEvent(QCloseEvent* event) override;
    // The other windows go and come back with this one when it is minimised
    // and restored.
    void changeEvent(QEvent* event) override;
    // The window stays where FillScreenArea put it: moved, it would slide its
    // menu bar under the views, which stand below it.
    void moveEvent(QMoveEvent* event) override;

private:
    void FormCreate();
    void ColourSplash();
    // A set-up hides the splash text and makes the run and reset commands
    // usable for good; opening the landscape dialog shows the text again.
    void SetSplashTextVisible(bool visible);
    void EnableRunCommands();
    // The "Speed" submenu: one checked item for each pace Go can keep.
    void FillSpeedMenu();

    TMarketController& Controller;
    QRect ScreenArea;
};

extern TMainScreen* MainScreen;

// The topmost screen row the views may take: the one below the main
// window's menu bar, or the screen's top while there is no main window.
int ViewsTop();

// Moves a view's frame down to ViewsTop if it would cover the menu bar.
QPoint KeepBelowMenuBar(QPoint frameTopLeft);
