// Fonts at the pixel sizes the forms were designed with.
#include "DesignedFonts.h"

#include <QFont>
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

void UseDesignedPixelSizes(QWidget* root)
{
    // Read every size before setting any: a child inherits its parent's font
    // until it is given its own.
    std::vector<std::pair<QWidget*, int>> points;
    points.emplace_back(root, root->font().pointSize());
    for (QWidget* child : root->findChildren<QWidget*>()) points.emplace_back(child, child->font().pointSize());
    for (const auto& [widget, size] : points)
        if (size > 0) SetFontPoints(widget, size);
}

void InstallFontSubstitutes()
{
    // Liberation Sans keeps the proportions of the faces the forms were laid
    // out in; DejaVu Sans is there on every Debian desktop as a fallback.
    const QStringList substitutes = {"Liberation Sans", "DejaVu Sans"};
    QFont::insertSubstitutions("MS Sans Serif", substitutes);
    QFont::insertSubstitutions("Microsoft Sans Serif", substitutes);
}
