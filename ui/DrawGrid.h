// An owner-drawn cell grid: columns and rows of equal cells separated by
// 1-pixel lines, each cell painted by a handler that the owning form sets.
#pragma once

#include "MapPicture.h"

#include <QImage>
#include <QWidget>

#include <functional>

class TDrawGrid : public QWidget {
    Q_OBJECT

public:
    explicit TDrawGrid(QWidget* parent = nullptr);

    // Paints cell (ACol, ARow), whose rectangle is Rect, on the grid's
    // drawing surface Canvas.
    using DrawCellHandler = std::function<void(QImage& Canvas, int ACol, int ARow, const QRect& Rect)>;

    int ColCount = 1;
    int RowCount = 1;
    int DefaultColWidth = 64;
    int DefaultRowHeight = 24;
    static constexpr int GridLineWidth = ::GridLineWidth;
    // With default drawing on, the grid fills its background before the
    // handler paints; off, the handler alone must cover every pixel.
    bool DefaultDrawing = true;
    DrawCellHandler OnDrawCell;

    // The rectangle of cell (ACol, ARow), grid lines excluded.
    QRect CellRect(int ACol, int ARow) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The cells are painted pixel by pixel here and shown in one copy: ten
    // thousand small fills through a painter cost several times as much.
    QImage Canvas;
};
