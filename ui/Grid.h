// The landscape view "Religious Landscape": the 100 x 100 map of the market,
// one square per person in the colour of its affiliation.
#pragma once

#include "ViewFrame.h"

class QImage;
class TDrawGrid;

namespace Ui {
class TGridForm;
}

class TGridForm : public TViewFrame {
    Q_OBJECT

public:
    // Follows `controller`: hidden while a new landscape is described, shown
    // at its set-up, repainted whenever the landscape changes.
    explicit TGridForm(const TMarketController& controller, QWidget* parent = nullptr);
    ~TGridForm() override;

    // Paints cell (ACol, ARow) from Landscape; Rect is the cell's rectangle in
    // the grid's pixels. The block covers the cell and the grid lines to its
    // right and below it, so no line shows between the squares.
    void DrawGrid1DrawCell(QImage& Canvas, int ACol, int ARow, const QRect& Rect);
    // Repaints all 10,000 cells now, row by row, without waiting for the
    // event loop, so every cycle of a long run reaches the screen.
    void PaintScreen();
    // Sizes and places the window by the screen height and shows the
    // landscape just set up.
    void DisplayStart() override;

    TDrawGrid* DrawGrid1;

private:
    void SetLayout(int cellSize);

    Ui::TGridForm* ui;
};

extern TGridForm* GridForm;
