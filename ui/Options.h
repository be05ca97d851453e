// The options dialog "Program Options": the three switches that change the
// rules of a cycle. Ticking a box does nothing until OK.
#pragma once

#include "DialogFrame.h"

namespace Ui {
class TOptionsForm;
}

class TOptionsForm : public TDialogFrame {
    Q_OBJECT

public:
    explicit TOptionsForm(QWidget* parent = nullptr);
    ~TOptionsForm() override;

    // Stores the three boxes in the market's options and closes.
    void BitBtn1Click();

    Ui::TOptionsForm* ui;
};

extern TOptionsForm* OptionsForm;
