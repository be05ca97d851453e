// The landscape view: sizing by screen height and painting the map cell by cell.
#include "Grid.h"
#include "ui_Grid.h"

#include "DesignedFonts.h"
#include "DrawGrid.h"
#include "FramePlacement.h"
#include "MapPicture.h"
#include "MarketController.h"
#include "ScreenLayout.h"

TGridForm* GridForm = nullptr;

TGridForm::TGridForm(const TMarketController& controller, QWidget* parent)
    : TViewFrame(controller, Qt::WindowStaysOnTopHint, parent), ui(new Ui::TGridForm)
{
    ui->setupUi(this);
    UseDesignedPixelSizes(this);
    DrawGrid1 = ui->DrawGrid1;
    DrawGrid1->ColCount = GridSide;
    DrawGrid1->RowCount = GridSide;
    DrawGrid1->DefaultDrawing = false;
    DrawGrid1->OnDrawCell = [this](QImage& canvas, int column, int row, const QRect& rect) {
        DrawGrid1DrawCell(canvas, column, row, rect);
    };
    SetLayout(DesignedCellSize);

    connect(&controller, &TMarketController::landscapeChanged, this, &TGridForm::PaintScreen);
}

TGridForm::~TGridForm()
{
    delete ui;
}

void TGridForm::SetLayout(int cellSize)
{
    const int extent = MapExtent(cellSize);
    setFixedSize(extent, extent);
    DrawGrid1->setGeometry(0, 0, extent, extent);
    DrawGrid1->DefaultColWidth = cellSize;
    DrawGrid1->DefaultRowHeight = cellSize;
}

void TGridForm::DrawGrid1DrawCell(QImage& Canvas, int ACol, int ARow, const QRect& Rect)
{
    PaintPerson(Canvas, Controller.Market().Landscape[ARow * GridSide + ACol], ACol, ARow, Rect);
}

void TGridForm::PaintScreen()
{
    DrawGrid1->repaint();
}

void TGridForm::DisplayStart()
{
    SetLayout(ScreenLayout.MapCellSize());
    // The larger and the smaller map are placed from the screen's centre; the
    // designed one is centred.
    PlaceByFrame(this, [](const QSize& frame) {
        const int halfWidth = ScreenLayout.ScreenWidth / 2;
        const int halfHeight = ScreenLayout.ScreenHeight / 2;
        if (ScreenLayout.ScreenHeight > 800) return QPoint(halfWidth - 355, halfHeight - 368);
        if (ScreenLayout.ScreenHeight < 700) return QPoint(halfWidth - 255, halfHeight - 268);
        return QPoint((ScreenLayout.ScreenWidth - frame.width()) / 2, (ScreenLayout.ScreenHeight - frame.height()) / 2);
    });
    show();
    // The landscape was placed before the window was shown, when a repaint
    // reaches no screen: paint it at the next pass.
    DrawGrid1->update();
}
