#include "ChurchCensus.h"
#include "ui_ChurchCensus.h"

#include "ColourTable.h"
#include "PixelFonts.h"
#include "SharedMarket.h"

#include <QCloseEvent>
#include <QPainter>

TChurchForm* ChurchForm = nullptr;

namespace {
const QColor PaleYellow(255, 255, 226);
constexpr char BlankCode = 'z';
}  // namespace

TChurchForm::TChurchForm(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      ui(new Ui::TChurchForm)
{
    ui->setupUi(this);
    FixFontsToPixels(this);
    for (auto& row : KeyCells) row.fill(BlankCode);
}

TChurchForm::~TChurchForm()
{
    delete ui;
}

void TChurchForm::DrawGrid1DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect)
{
    const char code = KeyCells[ARow][ACol];
    const QColor& colour = code == BlankCode ? PaleYellow : CodeColour(code);
    Canvas.fillRect(Rect.adjusted(0, 0, 1, 1), colour);
}

void TChurchForm::PaintScreen()
{
    ui->DrawGrid1->repaint();
}

void TChurchForm::ClearArray()
{
    for (auto& row : KeyCells) row.fill(BlankCode);
    PaintScreen();
}

void TChurchForm::DisplaySize() {}

void TChurchForm::DisplayStart() {}

void TChurchForm::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous()) event->ignore();
}
