// The options dialog "Program Options": the three switches that change the
// rules of a cycle. Ticking a box does nothing until OK.
#pragma once

#include "DialogFrame.h"

class TMarketController;

namespace Ui {
class TOptionsForm;
}

class TOptionsForm : public TDialogFrame {
    Q_OBJECT

public:
    // OK stores the options through `controller`; options taken from
    // elsewhere (a command line, a state file) tick the boxes.
    explicit TOptionsForm(TMarketController& controller, QWidget* parent = nullptr);
    ~TOptionsForm() override;

    // Stores the three boxes in the market's options and closes.
    void BitBtn1Click();

    Ui::TOptionsForm* ui;

private:
    void ShowMarketOptions();

    TMarketController& Controller;
};

extern TOptionsForm* OptionsForm;
