// The options dialog "Program Options": a box for each rule option, which
// changes the rules of a cycle. Ticking a box does nothing until OK.
#pragma once

#include "DialogFrame.h"
#include "Parameters.h"

#include <span>
#include <vector>

class QCheckBox;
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

    // Stores the boxes in the market's options and closes.
    void BitBtn1Click();

    Ui::TOptionsForm* ui;

private:
    void ShowMarketOptions();

    TMarketController& Controller;
    std::vector<QCheckBox*> Boxes;  // in OptionTable's order
};

// The boxes of `options` in `dialog`, in their order: each found by its
// object name, or, for an option that the form was not designed with, made
// like the first option's box (which the form must hold) and placed in a row
// of its own below the others; the OK button moves down and the dialog grows
// by that row.
std::vector<QCheckBox*> OptionBoxes(QDialog& dialog, QPushButton& okButton, std::span<const OptionInfo> options);

extern TOptionsForm* OptionsForm;
