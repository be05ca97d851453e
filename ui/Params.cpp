// The landscape dialog: the field check, the live bars and the OK sequence.
#include "Params.h"
#include "ui_Params.h"

#include "ChurchCensus.h"
#include "DigitEdit.h"
#include "Grid.h"
#include "History.h"
#include "Main.h"
#include "Settings.h"
#include "SharedMarket.h"

TParameters* Parameters = nullptr;

TParameters::TParameters(QWidget* parent)
    : TDialogFrame(parent)
    , ui(new Ui::TParameters)
{
    ui->setupUi(this);
    FinishDesign(ui->OKBtn, true);
    // Labels placed by their corner alone take the size of their text.
    for (QLabel* label : ui->Panel1->findChildren<QLabel*>())
        if (!label->wordWrap()) label->adjustSize();

    connect(ui->NumLgRelsBox, &QLineEdit::textChanged, this, &TParameters::NumLgRelsBoxChange);
    connect(ui->NumSmRelsBox, &QLineEdit::textChanged, this, &TParameters::NumSmRelsChange);
    connect(ui->SizeRatioBox, &QLineEdit::textChanged, this, &TParameters::SizeRatioBoxChange);
    connect(ui->StartPctReligBar, &QSlider::valueChanged, this, &TParameters::StartPctReligBarChange);
    connect(ui->LgRelAttractBar, &QSlider::valueChanged, this, &TParameters::LgRelAttractBarChange);
    connect(ui->SmRelAttractBar, &QSlider::valueChanged, this, &TParameters::SmRelAttractBarChange);
    connect(ui->SecRateBar, &QSlider::valueChanged, this, &TParameters::SecRateBarChange);
    connect(ui->LgRelInvestBar, &QSlider::valueChanged, this, &TParameters::LgRelInvestBarChange);
    connect(ui->SmRelInvestBar, &QSlider::valueChanged, this, &TParameters::SmRelInvestBarChange);
    connect(ui->NORelInvestBar, &QSlider::valueChanged, this, &TParameters::NORelInvestBarChange);
    connect(ui->PlausRateBar, &QSlider::valueChanged, this, &TParameters::PlausRateBarChange);
    connect(ui->OKBtn, &QPushButton::clicked, this, &TParameters::OKBtnClick);
}

TParameters::~TParameters()
{
    delete ui;
}

void TParameters::DisableOKWithoutChurches()
{
    if (ui->NumLgRelsBox->text() == "0" && ui->NumSmRelsBox->text() == "0") ui->OKBtn->setEnabled(false);
}

void TParameters::CheckFields(TDigitEdit* changed, const QString& refill)
{
    ui->OKBtn->setEnabled(false);
    if (changed->text().isEmpty()) changed->setText(refill);  // may run this check again, nested

    const QString large = ui->NumLgRelsBox->text();
    const QString small = ui->NumSmRelsBox->text();
    const QString ratio = ui->SizeRatioBox->text();
    if (large.isEmpty() || small.isEmpty() || ratio.isEmpty()) return;
    const int L = large.toInt();
    const int S = small.toInt();
    const int R = ratio.toInt();
    ui->OKBtn->setEnabled(L <= 3 && S <= 8 && R >= 4 && R <= 9 && (L > 0 || S > 0));
}

void TParameters::NumLgRelsBoxChange()
{
    CheckFields(ui->NumLgRelsBox, "0");
}

void TParameters::NumSmRelsChange()
{
    CheckFields(ui->NumSmRelsBox, "0");
}

void TParameters::SizeRatioBoxChange()
{
    CheckFields(ui->SizeRatioBox, "4");
}

void TParameters::StartPctReligBarChange()
{
    Market.PctNonRelig = 100 - 10 * ui->StartPctReligBar->value();
}

void TParameters::LgRelAttractBarChange()
{
    Market.LgRelAttract = ui->LgRelAttractBar->value();
}

void TParameters::SmRelAttractBarChange()
{
    Market.SmRelAttract = ui->SmRelAttractBar->value();
}

void TParameters::SecRateBarChange()
{
    Market.SecRate = ui->SecRateBar->value();
}

void TParameters::LgRelInvestBarChange()
{
    Market.LgRelInvest = ui->LgRelInvestBar->value();
}

void TParameters::SmRelInvestBarChange()
{
    Market.SmRelInvest = ui->SmRelInvestBar->value();
}

void TParameters::NORelInvestBarChange()
{
    Market.NORelInvest = ui->NORelInvestBar->value();
}

void TParameters::PlausRateBarChange()
{
    Market.PlausRate = ui->PlausRateBar->value();
}

void TParameters::OKBtnClick()
{
    Market.NumLgRels = ui->NumLgRelsBox->text().toInt();
    Market.NumSmRels = ui->NumSmRelsBox->text().toInt();
    Market.SizeRatio = ui->SizeRatioBox->text().toInt();
    Market.PctNonRelig = (10 - ui->StartPctReligBar->value()) * 10;
    Market.SmRelAttract = ui->SmRelAttractBar->value();
    Market.LgRelAttract = ui->LgRelAttractBar->value();
    Market.PlausRate = ui->PlausRateBar->value();
    Market.SecRate = ui->SecRateBar->value();
    Market.LgRelInvest = ui->LgRelInvestBar->value();
    Market.SmRelInvest = ui->SmRelInvestBar->value();
    Market.NORelInvest = ui->NORelInvestBar->value();

    MainScreen->SetSplashTextVisible(false);
    MainScreen->EnableRunCommands();
    GridForm->CountChurches();

    ShowForm(SettingsForm);
    SettingsForm->DisplayStart();
    ShowForm(ChurchForm);
    ChurchForm->DisplayStart();
    ShowForm(GridForm);
    GridForm->DisplayStart();
    HistoryForm->DisplayStart();

    hide();  // last, so the dialog stays above the views until they are set up
}
