// The program's windows: the nine of the simulation, then the census history,
// created once in their fixed order and kept until the end.
#pragma once

#include <QSize>

#include <optional>

// Creates the ten windows, links the market to them and shows the main
// window maximized. The splash is laid out for `assumedScreen` when given,
// for the primary screen otherwise.
void CreateWindows(std::optional<QSize> assumedScreen = std::nullopt);

// Unlinks the market and deletes the windows, last created first.
void DestroyWindows();
