// The options dialog: store-on-OK of the three rule options.
#include "Options.h"
#include "ui_Options.h"

#include "SharedMarket.h"

TOptionsForm* OptionsForm = nullptr;

TOptionsForm::TOptionsForm(QWidget* parent)
    : TDialogFrame(parent)
    , ui(new Ui::TOptionsForm)
{
    ui->setupUi(this);
    FinishDesign(ui->BitBtn1, false);
    move(71, 72);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TOptionsForm::BitBtn1Click);
}

TOptionsForm::~TOptionsForm()
{
    delete ui;
}

void TOptionsForm::BitBtn1Click()
{
    Market.StoreOptions({.Variability = ui->IndivVaryCheckBox->isChecked(),
                         .Strict = ui->BarrierCheckBox->isChecked(),
                         .Kindlewick = ui->KindlewickCheckBox->isChecked()});
    hide();
}
