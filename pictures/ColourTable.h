// The affiliations' colours as Qt colours, from the one table every front end uses.
#pragma once

#include "AffiliationColours.h"

#include <QColor>

#include <array>

inline QColor ToQColor(const Rgb& rgb)
{
    return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

// Indexed by affiliation: white for no religion, then churches 1 to 11.
inline const std::array<QColor, NumAffiliations> AffiliationColours = [] {
    std::array<QColor, NumAffiliations> colours;
    for (int k = 0; k < NumAffiliations; ++k) colours[k] = ToQColor(AffiliationRgb[k]);
    return colours;
}();

inline const QColor NoReligionLineColour = ToQColor(NoReligionLineRgb);

// The colour of a Landscape code. A byte that is no code (the landscape
// before the first set-up) paints as no religion.
inline const QColor& CodeColour(char code)
{
    const int affiliation = AffiliationOf(code);
    return AffiliationColours[affiliation < 0 ? 0 : affiliation];
}
