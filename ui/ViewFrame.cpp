// The frame of the three views.
#include "ViewFrame.h"

#include <QCloseEvent>

TViewFrame::TViewFrame(Qt::WindowFlags extraFlags, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint |
                          extraFlags)
{
}

void TViewFrame::closeEvent(QCloseEvent* event)
{
    // The program's own close (hide) goes through; the user's is refused.
    if (event->spontaneous()) event->ignore();
}
