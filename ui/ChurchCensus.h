// The census key "Key": a colour bar and the head count of every affiliation.
#pragma once

#include <QWidget>

#include <array>

class QPainter;
class QLabel;
class TDrawGrid;

namespace Ui {
class TChurchForm;
}

class TChurchForm : public QWidget {
    Q_OBJECT

public:
    explicit TChurchForm(QWidget* parent = nullptr);
    ~TChurchForm() override;

    // Lays the key out for the screen, builds the bars for the churches in use
    // and shows the counts.
    void DisplayStart();
    // Shows Census in the twelve count labels; a count below 1 shows nothing.
    void DisplaySize();
    // Paints key cell (ACol, ARow) from KeyCells.
    void DrawGrid1DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect);
    void PaintScreen();
    void ClearArray();

    static constexpr int KeyRows = 23;
    static constexpr int KeyColumns = 2;
    // Colour codes of the key's cells; 'z' is a blank cell.
    std::array<std::array<char, KeyColumns>, KeyRows> KeyCells{};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Ui::TChurchForm* ui;
};

extern TChurchForm* ChurchForm;
