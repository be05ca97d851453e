// Where the run stands, shown in the free end of the main menu bar: the cycle
// since the last set-up or reset, the seed of the landscape and the rule
// options in force. Empty until a landscape exists.
#pragma once

#include <QLabel>

class QMenuBar;
class TMarketController;

class TRunStatus : public QLabel {
    Q_OBJECT

public:
    // Lies over `menuBar` right of its last command and never takes room
    // from a command: where the whole status does not fit, it drops its
    // last parts, and shows nothing where not even the cycle fits.
    TRunStatus(const TMarketController& controller, QMenuBar* menuBar);

    // "Cycle 12   Seed 3141592   Options: variability, kindlewick"
    QString FullText() const { return Status; }

    void DisplayStatus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the bar's free end and shows there as much of the status as fits.
    void FitIntoFreeEnd();

    const TMarketController& Controller;
    QMenuBar* MenuBar;
    QString Status;
};
