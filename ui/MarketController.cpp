// The market's commands, each announcing what it changed.
#include "MarketController.h"

#include "SharedMarket.h"

TMarketController::TMarketController(QObject* parent) : QObject(parent)
{
    Market.SetView(&Link);
}

TMarketController::~TMarketController()
{
    Market.SetView(nullptr);
}

void TMarketController::DrawPlacementOrder()
{
    Market.ReseedAndDrawPlacementOrder();
    emit placementOrderDrawn();
}

void TMarketController::SetUp(const ParameterValues& values)
{
    Market.SetUp(values, Market.Options(), std::nullopt);
    emit setUpDone();
}

void TMarketController::RunCycles(int cycles)
{
    for (int cycle = 0; cycle < cycles; ++cycle) {
        Market.RunCycle();
        emit cycleFinished();
    }
    emit runFinished();
}

void TMarketController::Reset()
{
    Market.ClearGrid();  // the map shows blank first
    Market.ResetToStart();
    emit countsChanged();
    emit landscapeChanged();
    emit resetDone();
}
