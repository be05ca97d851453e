// The read-only "Theoretical Background" window.
#include "Background.h"
#include "ui_Background.h"

// Builds a dialog from its designed layout and lets its button put it away.
TBackgroundForm* BackgroundForm = nullptr;

TBackgroundForm::TBackgroundForm(QWidget* parent) : TDialogFrame(parent), ui(new Ui::TBackgroundForm)
{
    ui->setupUi(this);
    FinishDesign(ui->BitBtn1, true);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TBackgroundForm::BitBtn1Click);
}

TBackgroundForm::~TBackgroundForm()
{
    delete ui;
}

void TBackgroundForm::BitBtn1Click()
{
    // Hiding keeps the form alive, so it can be shown again.
    hide();
}
