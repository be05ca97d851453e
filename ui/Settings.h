// The settings panel "Settings": the parameters the shown landscape was set up with.
#pragma once

#include "ViewFrame.h"

namespace Ui {
class TSettingsForm;
}

class TSettingsForm : public TViewFrame {
    Q_OBJECT

public:
    // Follows `controller`: hidden while a new landscape is described, shown
    // and filled in at its set-up.
    explicit TSettingsForm(const TMarketController& controller, QWidget* parent = nullptr);
    ~TSettingsForm() override;

    // Lays the panel out for the screen, places it at the right edge and fills
    // in the parameters the landscape was set up with.
    void DisplayStart() override;

private:
    void ApplySmallLayout();

    Ui::TSettingsForm* ui;
};

extern TSettingsForm* SettingsForm;
