// The screen the windows lay themselves out for: its size in pixels, read
// once at start-up, and the map's cell size that follows from it.
#pragma once

// Below this screen height only the error notice and "&Exit" are shown.
inline constexpr int MinimumScreenHeight = 550;

struct TScreenLayout {
    int ScreenHeight = 0;
    int ScreenWidth = 0;

    // 6 pixels on a screen over 800 pixels high, 4 below 700, else the designed 5.
    int MapCellSize() const;
};

// The screen of this program, filled by CreateWindows before any window exists.
extern TScreenLayout ScreenLayout;
