// The settings panel "Settings": the parameters the shown landscape was set up with.
#pragma once

#include <QWidget>

namespace Ui {
class TSettingsForm;
}

class TSettingsForm : public QWidget {
    Q_OBJECT

public:
    explicit TSettingsForm(QWidget* parent = nullptr);
    ~TSettingsForm() override;

    // Lays the panel out for the screen, places it at the right edge and fills
    // in the parameters stored by the landscape dialog's OK.
    void DisplayStart();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplySmallLayout();

    Ui::TSettingsForm* ui;
};

extern TSettingsForm* SettingsForm;
