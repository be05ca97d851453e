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
    connect(&controller, &TMarketController::setUpDone, this, [this] {
        ShowForm(this);
        DisplayStart();
    });
}

void TViewFrame::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous()) event->ignore();
}
