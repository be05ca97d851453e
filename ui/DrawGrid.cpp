#include "DrawGrid.h"

#include <QPainter>

TDrawGrid::TDrawGrid(QWidget* parent) : QWidget(parent) {}

QRect TDrawGrid::CellRect(int ACol, int ARow) const
{
    return {ACol * (DefaultColWidth + GridLineWidth), ARow * (DefaultRowHeight + GridLineWidth), DefaultColWidth,
            DefaultRowHeight};
}

void TDrawGrid::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    if (DefaultDrawing) canvas.fillRect(rect(), palette().color(QPalette::Window));
    if (!OnDrawCell) return;
    // Row by row from the top, left to right: a handler whose block runs past
    // its cell is covered by the cells painted after it.
    for (int row = 0; row < RowCount; ++row)
        for (int column = 0; column < ColCount; ++column) OnDrawCell(canvas, column, row, CellRect(column, row));
}
