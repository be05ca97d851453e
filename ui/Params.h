// The landscape dialog "Set Parameters": the numbers of churches, their size
// ratio and the eight settings of a starting religious landscape.
#pragma once

#include "DialogFrame.h"
#include "Parameters.h"

class QSlider;
class TDigitEdit;
class TMarketController;

namespace Ui {
class TParameters;
}

class TParameters : public TDialogFrame {
    Q_OBJECT

public:
    // The fields' admissible values and refills and the bars' ranges and
    // starting positions are the parameters' own (ParameterTable). OK sets
    // the landscape up through `controller`.
    explicit TParameters(TMarketController& controller, QWidget* parent = nullptr);
    ~TParameters() override;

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

    // Sets the landscape up from every field and bar, then closes the dialog.
    void OKBtnClick();

    Ui::TParameters* ui;

private:
    // The field and the bar that set each parameter.
    TDigitEdit* Field(Parameter p) const;
    QSlider* Bar(Parameter p) const;
    int BarValue(Parameter p) const;
    // What the fields and bars hold now, as the parameters' values.
    ParameterValues DialogValues() const;
    // Opening the dialog: with no church in either field OK starts disabled;
    // otherwise it stays as the last field check left it.
    void DisableOKWithoutChurches();
    // Settings taken from elsewhere (a command line, a state file) fill the
    // fields and move the bars, as if typed and moved.
    void ShowMarketParameters();
    void CheckFields(Parameter changed);
    void StoreBar(Parameter p);

    TMarketController& Controller;
};

extern TParameters* Parameters;
