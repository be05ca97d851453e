// The census history's place beside the map.
#include "HistoryPlacement.h"

#include <algorithm>
#include <vector>

namespace {
// A stretch of the screen's width, from Left to one before Right, and the
// least width at which the history is placed in it.
struct TBand {
    enum class Stand { NextToMapRight, NextToMapLeft, Middle };
    int Left;
    int Right;
    Stand Where;
    int Least = 0;

    // Negative when Right lies left of Left, as where the key and the settings panel overlap; such
    // a band fails any Least of zero or more.
    int Width() const { return Right - Left; }
};

// The result refers to an argument, so a caller passing temporaries must copy it within the same
// statement. A tie goes to `one`.
const TBand& WiderOf(const TBand& one, const TBand& other)
{
    return one.Width() >= other.Width() ? one : other;
}
}  // namespace

QRect HistoryFrame(const QRect& area, const THistoryWidths& widths, int preferredHeight, const TShownViews& views)
{
    using Stand = TBand::Stand;
    // QRect::right() is the last column inside, hence the 1: left 0 and width 800 give 799, so the
    // end is 800.
    const int areaRight = area.right() + 1;
    const int keyRight = views.Key ? views.Key->right() + 1 : area.left();
    const int settingsLeft = views.Settings ? views.Settings->left() : areaRight;

    std::vector<TBand> bands;
    if (views.Map) {
        const int mapLeft = views.Map->left();
        const int mapRight = views.Map->right() + 1;
        TBand clear =
            WiderOf({mapRight, settingsLeft, Stand::NextToMapRight}, {keyRight, mapLeft, Stand::NextToMapLeft});
        clear.Least = widths.Roomy;
        bands.push_back(clear);
        bands.push_back({mapRight, areaRight, Stand::NextToMapRight, widths.Least});
        bands.push_back({area.left(), mapLeft, Stand::NextToMapLeft, widths.Least});
    }
    bands.push_back({keyRight, settingsLeft, Stand::Middle, widths.Least});
    // Least stays 0, so this band fits any area of non-negative width and keeps the search below
    // from dereferencing end().
    bands.push_back({area.left(), areaRight, Stand::Middle});
    const TBand& band = *std::find_if(bands.begin(), bands.end(), [](const TBand& b) { return b.Width() >= b.Least; });

    const int width = std::min(widths.Preferred, band.Width());
    const int height = width < widths.Preferred ? area.height() : std::min(preferredHeight, area.height());
    // A history 400 wide in a Middle band from 200 to 800 starts at 200 + (600 - 400) / 2 = 300.
    const int left = band.Where == Stand::NextToMapRight  ? band.Left
                     : band.Where == Stand::NextToMapLeft ? band.Right - width
                                                          : band.Left + (band.Width() - width) / 2;
    return {left, area.top() + (area.height() - height) / 2, width, height};
}
