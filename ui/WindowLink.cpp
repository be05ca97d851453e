// The market's link to the windows.
#include "WindowLink.h"

#include "ChurchCensus.h"
#include "Grid.h"
#include "History.h"

void TWindowLink::PaintScreen()
{
    GridForm->PaintScreen();
}

void TWindowLink::DisplaySize()
{
    ChurchForm->DisplaySize();
    HistoryForm->RecordCycle();
}
