// What the forms use to change their designed layout at run time: a panel's
// background colour and labels that size themselves to their text.
#pragma once

#include <QLabel>

// The background of the key and the settings panel once a landscape is shown.
inline const QColor PaleYellow(255, 255, 226);

inline void SetBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

// Auto-size: the label drops any height set on it; a word-wrapped label keeps
// its width and takes the height its lines need, any other label fits its
// text both ways. A label in a layout takes its place there at the layout's
// next pass, sized by its text.
inline void AutoSize(QLabel* label)
{
    label->setMinimumHeight(0);
    label->setMaximumHeight(QWIDGETSIZE_MAX);
    if (label->wordWrap())
        label->resize(label->width(), label->heightForWidth(label->width()));
    else
        label->adjustSize();
}
