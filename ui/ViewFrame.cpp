// The frame of the three views and their part in a landscape's life.
#include "ViewFrame.h"

#include "DialogFrame.h"
#include "MarketController.h"

#include <QCloseEvent>

TViewFrame::TViewFrame(const TMarketController& controller, Qt::WindowFlags extraFlags, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint |
                          extraFlags),
      Controller(controller)
{
    connect(&controller, &TMarketController::placementOrderDrawn, this, &QWidget::hide);
}

void TViewFrame::ShowAtSetUp()
{
    // Not given the keyboard: a window is given it only once it is on the
    // screen, and the window manager would then raise it over any window
    // brought to the front after it (the census history).
    BringToFront(this);
    DisplayStart();
}

void TViewFrame::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous()) event->ignore();
}

void TViewFrame::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) ComeBackIfMinimisedAlone(this);
}
