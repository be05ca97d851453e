/*
 * Holds the shared screen size and picks the map's cell size from its height.
 */
#include "ScreenLayout.h"

#include "MapPicture.h"

TScreenLayout ScreenLayout;

int TScreenLayout::MapCellSize() const
{
    if (ScreenHeight > 800) return 6;
    if (ScreenHeight < 700) return 4;
    return DesignedCellSize;
}
