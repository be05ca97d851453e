// What the three views share: their frame, their pale yellow background,
// and the helpers with which their screen-height layouts change labels at
// run time.
#pragma once

#include "DesignedFonts.h"

#include <QLabel>

// A fixed-size frame with a title bar and no buttons: the user can move a
// view but neither resize nor close it.
inline constexpr Qt::WindowFlags ViewFrame =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

// The background of the key and the settings panel once a landscape is shown.
inline const QColor PaleYellow(255, 255, 226);

inline void SetBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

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
