// The run's status in the free end of the menu bar.
#include "RunStatus.h"

#include "MarketController.h"
#include "RunCommand.h"

#include <QEvent>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>

namespace {
// Between the parts of the status ("Cycle 12", "Seed 3141592", "Options: ...").
const QString PartGap = "   ";
constexpr int Margin = 8;  // left and right of the text
}  // namespace

TRunStatus::TRunStatus(const TMarketController& controller, QMenuBar* menuBar)
    : QLabel(menuBar), Controller(controller), MenuBar(menuBar)
{
    setObjectName("RunStatusLbl");
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The bar tells of a new width or a changed command before it has laid
    // its commands out again: the status follows once it has.
    menuBar->installEventFilter(this);
    for (const auto signal : {&TMarketController::setUpDone, &TMarketController::cycleFinished,
                              &TMarketController::resetDone, &TMarketController::optionsChanged})
        connect(&controller, signal, this, &TRunStatus::DisplayStatus);
    FitIntoFreeEnd();
}

bool TRunStatus::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::ActionAdded:
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
    case QEvent::FontChange:
    case QEvent::StyleChange: QTimer::singleShot(0, this, &TRunStatus::FitIntoFreeEnd); break;
    default: break;
    }
    return QLabel::eventFilter(watched, event);
}

void TRunStatus::DisplayStatus()
{
    const CensusHistory& history = Controller.History();
    if (history.IsEmpty()) return;
    QStringList options;
    for (const OptionInfo& option : OptionTable)
        if (Controller.Market().Options().*option.Field) options << option.Option;
    Status = QString::fromStdString(CycleAndSeed(Controller.Market().Cycle, history.LandscapeSeed())) + PartGap +
             "Options: " + (options.isEmpty() ? QString("none") : options.join(", "));
    FitIntoFreeEnd();
}

void TRunStatus::FitIntoFreeEnd()
{
    int commandsEnd = 0;
    for (QAction* command : MenuBar->actions())
        if (command->isVisible()) commandsEnd = std::max(commandsEnd, MenuBar->actionGeometry(command).right() + 1);
    setGeometry(commandsEnd + Margin, 0, std::max(0, MenuBar->width() - commandsEnd - 2 * Margin), MenuBar->height());

    QStringList parts = Status.split(PartGap);
    while (!parts.isEmpty() && fontMetrics().horizontalAdvance(parts.join(PartGap)) > width()) parts.removeLast();
    setText(parts.join(PartGap));
}
