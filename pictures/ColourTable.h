// The colour in which the map, the key and the chart show each affiliation.
#pragma once

#include "MarketState.h"

#include <QColor>

#include <array>

// Indexed by affiliation: white for no religion, then churches 1 to 11.
inline const std::array<QColor, NumAffiliations> AffiliationColours = {
    QColor(255, 255, 255), QColor(0, 0, 255),   QColor(0, 128, 0),   QColor(255, 0, 0),
    QColor(255, 255, 0),   QColor(0, 255, 255), QColor(0, 255, 0),   QColor(255, 0, 255),
    QColor(128, 0, 0),     QColor(128, 0, 128), QColor(0, 128, 128), QColor(0, 0, 128),
};

// The chart's line of no religion: grey, since white would not show on the chart.
inline const QColor NoReligionLineColour(128, 128, 128);

// The colour of a Landscape code. A byte that is no code (the landscape
// before the first set-up) paints as no religion.
inline const QColor& CodeColour(char code)
{
    const int affiliation = AffiliationOf(code);
    return AffiliationColours[affiliation < 0 ? 0 : affiliation];
}
