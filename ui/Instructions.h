// The read-only "Instructions" window: how to use the program.
#pragma once

#include "DialogFrame.h"

namespace Ui {
class TInstructionsForm;
}

class TInstructionsForm : public TDialogFrame {
    Q_OBJECT

public:
    explicit TInstructionsForm(QWidget* parent = nullptr);
    ~TInstructionsForm() override;

    void InstOKBtnClick();

private:
    Ui::TInstructionsForm* ui;
};

extern TInstructionsForm* InstructionsForm;
