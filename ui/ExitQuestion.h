// The exit question "Exit?": "Yes" ends the program, "No" goes away.
#pragma once

#include "DialogFrame.h"

namespace Ui {
class TExitBox;
}

class TExitBox : public TDialogFrame {
    Q_OBJECT

public:
    explicit TExitBox(QWidget* parent = nullptr);
    ~TExitBox() override;

    void Button1Click();
    void Button2Click();

private:
    Ui::TExitBox* ui;
};

extern TExitBox* ExitBox;
