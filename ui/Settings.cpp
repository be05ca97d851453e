#include "Settings.h"
#include "ui_Settings.h"

#include "PixelFonts.h"
#include "SharedMarket.h"

#include <QCloseEvent>

TSettingsForm* SettingsForm = nullptr;

TSettingsForm::TSettingsForm(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowStaysOnTopHint),
      ui(new Ui::TSettingsForm)
{
    ui->setupUi(this);
    FixFontsToPixels(this);
}

TSettingsForm::~TSettingsForm()
{
    delete ui;
}

void TSettingsForm::DisplayStart() {}

void TSettingsForm::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous()) event->ignore();
}
