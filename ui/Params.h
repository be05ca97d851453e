// The landscape dialog "Set Parameters": the numbers of churches, their size
// ratio and the eight settings of a starting religious landscape.
#pragma once

#include "DialogFrame.h"

class TDigitEdit;

namespace Ui {
class TParameters;
}

class TParameters : public TDialogFrame {
    Q_OBJECT

public:
    explicit TParameters(QWidget* parent = nullptr);
    ~TParameters() override;

    // Opening the dialog: with no church in either field OK starts disabled;
    // otherwise it stays as the last field check left it.
    void DisableOKWithoutChurches();

    // The field check, each refilling its own field when it is emptied.
    void NumLgRelsBoxChange();
    void NumSmRelsChange();
    void SizeRatioBoxChange();

    // The bars write their parameters at once, OK or not.
    void StartPctReligBarChange();
    void LgRelAttractBarChange();
    void SmRelAttractBarChange();
    void SecRateBarChange();
    void LgRelInvestBarChange();
    void SmRelInvestBarChange();
    void NORelInvestBarChange();
    void PlausRateBarChange();

    // Stores every setting, sets the landscape up, opens the three views and
    // closes the dialog.
    void OKBtnClick();

    Ui::TParameters* ui;

private:
    void CheckFields(TDigitEdit* changed, const QString& refill);
};

extern TParameters* Parameters;
