// Where the run stands, shown at the right end of the main menu bar: the
// cycle since the last set-up or reset, the seed of the landscape and the
// rule options in force. Empty until a landscape exists.
#pragma once

#include <QLabel>

class TMarketController;

class TRunStatus : public QLabel {
    Q_OBJECT

public:
    explicit TRunStatus(const TMarketController& controller, QWidget* parent = nullptr);

    // "Cycle 12   Seed 3141592   Options: variability, kindlewick"
    void DisplayStatus();

private:
    const TMarketController& Controller;
};
