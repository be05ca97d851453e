// Small layout helpers shared by the key and the settings panel, whose
// screen-height layouts change label fonts and sizes at run time.
#pragma once

#include "DesignedFonts.h"

#include <QLabel>

// Gives `widget` its font at `points` points, as pixels at 96 dpi.
inline void SetFontPoints(QWidget* widget, int points)
{
    QFont font = widget->font();
    font.setPixelSize(PixelsForPoints(points));
    widget->setFont(font);
}

// Auto-size: a word-wrapped label keeps its width and takes the height its
// lines need; any other label fits its text both ways.
inline void AutoSize(QLabel* label)
{
    if (label->wordWrap())
        label->resize(label->width(), label->heightForWidth(label->width()));
    else
        label->adjustSize();
}
