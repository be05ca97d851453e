// The landscape view: sizing by screen height and painting the map cell by cell.
#include "Grid.h"
#include "ui_Grid.h"

#include "DrawGrid.h"
#include "MapPicture.h"
#include "SharedMarket.h"
#include "ViewLayout.h"

#include <QCloseEvent>

TGridForm* GridForm = nullptr;

TGridForm::TGridForm(QWidget* parent) : QWidget(parent, ViewFrame | Qt::WindowStaysOnTopHint), ui(new Ui::TGridForm)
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
    PaintPerson(Canvas, Market.Landscape[ARow * GridSide + ACol], ACol, ARow, Rect);
}

void TGridForm::PaintScreen()
{
    DrawGrid1->repaint();
}

void TGridForm::ClearGrid()
{
    Market.ClearGrid();
}

void TGridForm::CountChurches()
{
    Market.CountChurches();
}

void TGridForm::DisplayStart()
{
    const int halfWidth = Market.ScreenWidth / 2;
    const int halfHeight = Market.ScreenHeight / 2;
    if (Market.ScreenHeight > 800) {
        SetLayout(6);
        move(halfWidth - 355, halfHeight - 368);
    }
    if (Market.ScreenHeight < 700) {
        SetLayout(4);
        move(halfWidth - 255, halfHeight - 268);
    }
    show();
    Market.ClearGrid();
    Market.PlaceStartLandscape();
    // Without a registered view the model repaints nothing; the next paint
    // shows the new landscape all the same.
    DrawGrid1->update();
}

void TGridForm::showEvent(QShowEvent* event)
{
    // The designed layout is centred on the screen whenever it is shown.
    if (DrawGrid1->DefaultColWidth == DesignedCellSize)
        move((Market.ScreenWidth - frameGeometry().width()) / 2, (Market.ScreenHeight - frameGeometry().height()) / 2);
    QWidget::showEvent(event);
}

void TGridForm::closeEvent(QCloseEvent* event)
{
    // The user cannot close the map; only the program hides it.
    if (event->spontaneous()) event->ignore();
}
