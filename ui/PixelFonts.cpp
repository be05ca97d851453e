#include "PixelFonts.h"

#include <QWidget>

#include <utility>
#include <vector>

int PixelsForPoints(int points)
{
    return (points * 96 + 36) / 72;
}

void SetFontPoints(QWidget* widget, int points)
{
    QFont font = widget->font();
    font.setPixelSize(PixelsForPoints(points));
    widget->setFont(font);
}

void FixFontsToPixels(QWidget* form)
{
    // Read every font before setting any: a child inherits its parent's font
    // until it is given its own.
    std::vector<std::pair<QWidget*, int>> points;
    points.emplace_back(form, form->font().pointSize());
    for (QWidget* child : form->findChildren<QWidget*>()) points.emplace_back(child, child->font().pointSize());
    for (const auto& [widget, size] : points)
        if (size > 0) SetFontPoints(widget, size);
}
