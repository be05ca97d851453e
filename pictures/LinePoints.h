// The points that draw a line of one value per cycle: every cycle up to a
// few thousand, and beyond that, for each stretch of cycles, its first,
// lowest, highest and last point, far more than the pixels across, so that
// the picture is the same and a long history costs no more to paint than a
// short one.
#pragma once

#include <QList>
#include <QPointF>

#include <cstdint>
#include <functional>

// The points of value(i) at cycle firstCycle + i for i from 0 to total - 1.
QList<QPointF> LinePoints(qsizetype total, std::int64_t firstCycle, const std::function<double(qsizetype)>& value);
