// The program's ten windows: the nine of the simulation and the census
// history, created once and kept until the end, and the market controller
// they follow.
#pragma once

#include <QSize>

#include <optional>

class TMarketController;

// Reads the screen size (`assumedScreen` when given, else the primary
// screen's), creates the controller and the ten windows, and shows the main
// window maximized. The controller is the windows' until DestroyWindows.
TMarketController& CreateWindows(std::optional<QSize> assumedScreen = std::nullopt);

// Deletes the windows and the controller with its market.
void DestroyWindows();
