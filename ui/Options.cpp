// The options dialog: store-on-OK of the three rule options.
#include "Options.h"
#include "ui_Options.h"

#include "FramePlacement.h"
#include "MarketController.h"

TOptionsForm* OptionsForm = nullptr;

TOptionsForm::TOptionsForm(TMarketController& controller, QWidget* parent)
    : TDialogFrame(parent), ui(new Ui::TOptionsForm), Controller(controller)
{
    ui->setupUi(this);
    FinishDesign(ui->BitBtn1, false);
    PlaceByFrame(this, [](const QSize&) { return QPoint(71, 72); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TOptionsForm::BitBtn1Click);
    connect(&Controller, &TMarketController::settingsTaken, this, &TOptionsForm::ShowMarketOptions);
}

TOptionsForm::~TOptionsForm()
{
    delete ui;
}

void TOptionsForm::BitBtn1Click()
{
    Controller.SetOptions({.Variability = ui->IndivVaryCheckBox->isChecked(),
                           .Strict = ui->BarrierCheckBox->isChecked(),
                           .Kindlewick = ui->KindlewickCheckBox->isChecked()});
    hide();
}

void TOptionsForm::ShowMarketOptions()
{
    const RuleOptions options = Controller.Market().Options();
    ui->IndivVaryCheckBox->setChecked(options.Variability);
    ui->BarrierCheckBox->setChecked(options.Strict);
    ui->KindlewickCheckBox->setChecked(options.Kindlewick);
}
