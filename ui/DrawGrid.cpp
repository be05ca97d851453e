// The owner-drawn cell grid of the map and the key.
#include "DrawGrid.h"

#include <QPainter>

TDrawGrid::TDrawGrid(QWidget* parent) : QWidget(parent)
{
    // The canvas covers every pixel, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect TDrawGrid::CellRect(int ACol, int ARow) const
{
    return {ACol * (DefaultColWidth + GridLineWidth), ARow * (DefaultRowHeight + GridLineWidth), DefaultColWidth,
            DefaultRowHeight};
}

void TDrawGrid::paintEvent(QPaintEvent*)
{
    if (Canvas.size() != size()) Canvas = QImage(size(), QImage::Format_RGB32);
    if (DefaultDrawing) Canvas.fill(palette().color(QPalette::Window));
    // Row by row from the top, left to right: a handler whose block runs past
    // its cell is covered by the cells painted after it.
    if (OnDrawCell)
        for (int row = 0; row < RowCount; ++row)
            for (int column = 0; column < ColCount; ++column) OnDrawCell(Canvas, column, row, CellRect(column, row));
    QPainter(this).drawImage(0, 0, Canvas);
}
