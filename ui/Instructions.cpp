// The read-only "Instructions" window.
#include "Instructions.h"
#include "ui_Instructions.h"

// Wires up a dialog laid out by its Designer form, whose OK button hides the window without
// destroying it, so one instance can be shown repeatedly.
TInstructionsForm* InstructionsForm = nullptr;

TInstructionsForm::TInstructionsForm(QWidget* parent) : TDialogFrame(parent), ui(new Ui::TInstructionsForm)
{
    ui->setupUi(this);
    FinishDesign(ui->InstOKBtn, true);
    connect(ui->InstOKBtn, &QPushButton::clicked, this, &TInstructionsForm::InstOKBtnClick);
}

TInstructionsForm::~TInstructionsForm()
{
    delete ui;
}

void TInstructionsForm::InstOKBtnClick()
{
    hide();
}
