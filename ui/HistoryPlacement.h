// Where the census history opens: beside the map, so that the map and the
// main menu stay in sight at every screen size, over the settings panel where
// the screen leaves no room between the views.
#pragma once

#include <QRect>
#include <QSize>

#include <optional>

// The outer frames of the views that are shown.
struct TShownViews {
    std::optional<QRect> Map;
    std::optional<QRect> Key;
    std::optional<QRect> Settings;
};

// How wide the history's frame may be made.
struct THistoryWidths {
    int Preferred;
    // A band beside the map at least this wide is taken before any view is covered.
    int Roomy;
    // The narrowest the history can be laid out in.
    int Least;
};

// The history's outer frame within `area` (the screen below the menu bar), in
// the first of these bands that is wide enough for it:
// 1. beside the map, between it and the key or the settings panel (the wider
//    side), at least `Roomy` wide;
// 2. beside the map to the screen's right edge, over the settings panel, at
//    least `Least` wide;
// 3. the same to the left edge, over the key;
// 4. between the key and the settings panel, over the map, at least `Least` wide;
// 5. the whole width.
// Beside the map the history stands next to it, in the other bands in their
// middle. It is `preferred` in size where the band is wide enough; narrowed,
// it takes the whole height of `area` for what it stacks. It is centred
// vertically in `area`.
QRect HistoryFrame(const QRect& area, const THistoryWidths& widths, int preferredHeight, const TShownViews& views);
