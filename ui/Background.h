// The read-only "Theoretical Background" window: what the model is about.
#pragma once

#include "DialogFrame.h"

namespace Ui {
class TBackgroundForm;
}

class TBackgroundForm : public TDialogFrame {
    Q_OBJECT

public:
    explicit TBackgroundForm(QWidget* parent = nullptr);
    ~TBackgroundForm() override;

    void BitBtn1Click();

private:
    Ui::TBackgroundForm* ui;
};

extern TBackgroundForm* BackgroundForm;
