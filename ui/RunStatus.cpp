// The run's status at the end of the menu bar.
#include "RunStatus.h"

#include "MarketController.h"
#include "RunCommand.h"
#include "SharedMarket.h"

TRunStatus::TRunStatus(const TMarketController& controller, QWidget* parent) : QLabel(parent)
{
    setObjectName("RunStatusLbl");
    setContentsMargins(8, 0, 8, 0);
    connect(&controller, &TMarketController::setUpDone, this, [this] {
        HasLandscape = true;
        LandscapeSeed = Market.PlacementSeed;
        DisplayStatus();
    });
    for (const auto signal : {&TMarketController::cycleFinished, &TMarketController::resetDone,
                              &TMarketController::optionsChanged})
        connect(&controller, signal, this, &TRunStatus::DisplayStatus);
}

void TRunStatus::DisplayStatus()
{
    if (!HasLandscape) return;
    QStringList options;
    for (const OptionInfo& option : OptionTable)
        if (Market.Options().*option.Field) options << option.Option;
    setText(QString::fromStdString(CycleAndSeed(Market.Cycle, LandscapeSeed)) + "   Options: " +
            (options.isEmpty() ? QString("none") : options.join(", ")));
}
