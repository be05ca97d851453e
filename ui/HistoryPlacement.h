// Where the census history opens: beside the map where there is room, so
// that the map stays in sight, else over as few of the views as it can.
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

// The history's outer frame within `area` (the screen below the menu bar):
// `preferred` in size, narrower where its band is, in the first of these
// bands that is at least `minimum` wide:
// 1. beside the map, between it and the key or the settings panel;
// 2. beside the map, to the screen's edge, over the key or the settings panel;
// 3. between the key and the settings panel, over the map;
// 4. the whole width.
// Of the two sides of the map the wider is taken. Beside the map the history
// stands next to it, in the other bands in their middle; it is centred
// vertically in `area`.
QRect HistoryFrame(const QRect& area, QSize preferred, QSize minimum, const TShownViews& views);
