// The census key "Key": a colour bar and the head count of every affiliation.
#pragma once

#include "ViewFrame.h"

#include <array>

class QImage;
class QLabel;
class TDrawGrid;

namespace Ui {
class TChurchForm;
}

class TChurchForm : public TViewFrame {
    Q_OBJECT

public:
    // Follows `controller`: hidden while a new landscape is described, shown
    // at its set-up, and the counts refreshed whenever they change.
    explicit TChurchForm(const TMarketController& controller, QWidget* parent = nullptr);
    ~TChurchForm() override;

    // Lays the key out for the screen, builds the bars for the churches in use
    // and shows the counts.
    void DisplayStart() override;
    // Shows Census in the twelve count labels; a count below 1 shows nothing.
    void DisplaySize();
    // Paints key cell (ACol, ARow) from KeyCells.
    void DrawGrid1DrawCell(QImage& Canvas, int ACol, int ARow, const QRect& Rect);
    void PaintScreen();
    void ClearArray();

    static constexpr int KeyRows = 23;
    static constexpr int KeyColumns = 2;
    // Colour codes of the key's cells; 'z' is a blank cell.
    std::array<std::array<char, KeyColumns>, KeyRows> KeyCells{};

private:
    void SetClientSize(int width, int height);
    void ApplySmallLayout();

    Ui::TChurchForm* ui;
    bool SmallLayout = false;
    std::array<QLabel*, 12> AffiliationLabels{};  // "NR", "#1" to "#11"
    std::array<QLabel*, 12> CountLabels{};        // by affiliation
};

extern TChurchForm* ChurchForm;
