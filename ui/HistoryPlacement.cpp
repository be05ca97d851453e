// The census history's place beside the map.
#include "HistoryPlacement.h"

#include <algorithm>
#include <vector>

namespace {
// A stretch of the screen's width, from Left to one before Right.
struct TBand {
    enum class Stand { NextToMapRight, NextToMapLeft, Middle };
    int Left;
    int Right;
    Stand Where;

    int Width() const { return Right - Left; }
};

const TBand& WiderOf(const TBand& one, const TBand& other)
{
    return one.Width() >= other.Width() ? one : other;
}
}  // namespace

QRect HistoryFrame(const QRect& area, QSize preferred, QSize minimum, const TShownViews& views)
{
    using Stand = TBand::Stand;
    const int areaRight = area.right() + 1;
    const int keyRight = views.Key ? views.Key->right() + 1 : area.left();
    const int settingsLeft = views.Settings ? views.Settings->left() : areaRight;

    std::vector<TBand> bands;
    if (views.Map) {
        const int mapLeft = views.Map->left();
        const int mapRight = views.Map->right() + 1;
        bands.push_back(
            WiderOf({mapRight, settingsLeft, Stand::NextToMapRight}, {keyRight, mapLeft, Stand::NextToMapLeft}));
        bands.push_back(
            WiderOf({mapRight, areaRight, Stand::NextToMapRight}, {area.left(), mapLeft, Stand::NextToMapLeft}));
    }
    bands.push_back({keyRight, settingsLeft, Stand::Middle});
    bands.push_back({area.left(), areaRight, Stand::Middle});
    const auto roomy =
        std::find_if(bands.begin(), bands.end(), [&](const TBand& band) { return band.Width() >= minimum.width(); });
    const TBand& band = roomy != bands.end() ? *roomy : bands.back();

    const int width = std::min(preferred.width(), band.Width());
    const int height = std::min(preferred.height(), area.height());
    const int left = band.Where == Stand::NextToMapRight  ? band.Left
                     : band.Where == Stand::NextToMapLeft ? band.Right - width
                                                          : band.Left + (band.Width() - width) / 2;
    return {left, area.top() + (area.height() - height) / 2, width, height};
}
