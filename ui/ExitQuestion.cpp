// The exit question.
#include "ExitQuestion.h"
#include "ui_ExitQuestion.h"

#include <QCoreApplication>

TExitBox* ExitBox = nullptr;

TExitBox::TExitBox(QWidget* parent) : TDialogFrame(parent), ui(new Ui::TExitBox)
{
    ui->setupUi(this);
    FinishDesign(nullptr, true);
    connect(ui->Button1, &QPushButton::clicked, this, &TExitBox::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TExitBox::Button2Click);
}

TExitBox::~TExitBox()
{
    delete ui;
}

void TExitBox::Button1Click()
{
    QCoreApplication::exit(0);  // not quit(), which may first ask every window to close; the dialogs refuse
}

void TExitBox::Button2Click()
{
    hide();
}
