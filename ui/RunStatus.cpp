// The run's status at the end of the menu bar.
#include "RunStatus.h"

#include "MarketController.h"
#include "RunCommand.h"

TRunStatus::TRunStatus(const TMarketController& controller, QWidget* parent) : QLabel(parent), Controller(controller)
{
    setObjectName("RunStatusLbl");
    setContentsMargins(8, 0, 8, 0);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // As wide as the longest status, so that the menu bar keeps room for it
    // and the text does not shift as the cycles count up.
    QStringList everyOption;
    for (const OptionInfo& option : OptionTable) everyOption << option.Option;
    const QString longest =
        QString::fromStdString(CycleAndSeed(9999999, 4294967295u)) + "   Options: " + everyOption.join(", ");
    setMinimumWidth(fontMetrics().horizontalAdvance(longest) + 16);
    for (const auto signal : {&TMarketController::setUpDone, &TMarketController::cycleFinished,
                              &TMarketController::resetDone, &TMarketController::optionsChanged})
        connect(&controller, signal, this, &TRunStatus::DisplayStatus);
}

void TRunStatus::DisplayStatus()
{
    const CensusHistory& history = Controller.History();
    if (history.IsEmpty()) return;
    QStringList options;
    for (const OptionInfo& option : OptionTable)
        if (Controller.Market().Options().*option.Field) options << option.Option;
    setText(QString::fromStdString(CycleAndSeed(Controller.Market().Cycle, history.LandscapeSeed())) +
            "   Options: " + (options.isEmpty() ? QString("none") : options.join(", ")));
}
