// Thinning a long line to the points that draw the same picture.
#include "LinePoints.h"

#include <algorithm>
#include <array>

namespace {
constexpr qsizetype MostPointsPerLine = 2000;
// Each stretch gives at most four points, so 500 stretches keep within the limit.
constexpr qsizetype StretchesPerLine = MostPointsPerLine / 4;
}  // namespace

QList<QPointF> LinePoints(qsizetype total, std::int64_t firstCycle, const std::function<double(qsizetype)>& value)
{
    // Rounded up, so that there are never more than 500 stretches: 2001 cycles give 2500 / 500 = 5
    // cycles each, in 401 stretches.
    const qsizetype stretch = total <= MostPointsPerLine ? 1 : (total + StretchesPerLine - 1) / StretchesPerLine;
    QList<QPointF> points;
    for (qsizetype first = 0; first < total; first += stretch) {
        const qsizetype last = std::min(first + stretch, total) - 1;
        qsizetype lowest = first;
        qsizetype highest = first;
        for (qsizetype cycle = first; cycle <= last; ++cycle) {
            if (value(cycle) < value(lowest)) lowest = cycle;
            if (value(cycle) > value(highest)) highest = cycle;
        }
        std::array<qsizetype, 4> kept = {first, lowest, highest, last};
        // Sorting puts the points in cycle order and equal ones side by side, where the loop skips
        // them. A stretch of one cycle thus gives one point.
        std::sort(kept.begin(), kept.end());
        for (qsizetype i = 0; i < 4; ++i)
            if (i == 0 || kept[i] != kept[i - 1])
                points.append(QPointF(static_cast<qreal>(firstCycle + kept[i]), value(kept[i])));
    }
    return points;
}
