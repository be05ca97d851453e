// The market's commands and what they change. The menu and the landscape
// dialog give the commands; every window that shows the market listens to
// the signals and repaints itself, so no window drives another.
#pragma once

#include "MarketView.h"
#include "Parameters.h"

#include <QObject>

class TMarketController : public QObject {
    Q_OBJECT

public:
    // Registers itself as the process-wide market's view, so the model's
    // repaint requests arrive as landscapeChanged and countsChanged.
    explicit TMarketController(QObject* parent = nullptr);
    ~TMarketController() override;

public slots:
    // A new landscape is to be described: reseeds the generator from the
    // clock and draws the PlacementOrder the next set-up places from.
    void DrawPlacementOrder();
    // Sets the landscape up from `values` under the options in force, along
    // the placement order drawn last. The landscape dialog lets only
    // admissible values through; others throw InadmissibleSettings before
    // anything changes.
    void SetUp(const ParameterValues& values);
    // Runs `cycles` cycles back to back, without returning to the event loop.
    void RunCycles(int cycles);
    // Brings the starting landscape and its counts back; the parameters,
    // options and random generator stay as they are.
    void Reset();

signals:
    void placementOrderDrawn();
    void setUpDone();
    // The map's cells changed (a cleared grid, a placed landscape, a cycle, a reset).
    void landscapeChanged();
    // The twelve counts changed (a cycle, a reset).
    void countsChanged();
    void cycleFinished();
    // A run command has done all its cycles.
    void runFinished();
    void resetDone();

private:
    // The model's link to the windows: its requests become signals.
    class ViewLink : public MarketView {
    public:
        explicit ViewLink(TMarketController& controller) : Controller(controller) {}
        void PaintScreen() override { emit Controller.landscapeChanged(); }
        void DisplaySize() override { emit Controller.countsChanged(); }

    private:
        TMarketController& Controller;
    };

    ViewLink Link{*this};
};
