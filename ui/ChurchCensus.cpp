// The census key: layout by screen height, the colour bars and the counts.
#include "ChurchCensus.h"
#include "ui_ChurchCensus.h"

#include "ColourTable.h"
#include "DesignedFonts.h"
#include "DrawGrid.h"
#include "FormLayout.h"
#include "FramePlacement.h"
#include "MapPicture.h"
#include "MarketController.h"
#include "ScreenLayout.h"

#include <QLabel>

TChurchForm* ChurchForm = nullptr;

namespace {
constexpr char BlankCode = 'z';
constexpr int DesignedWidth = 170;
constexpr int DesignedHeight = 666;

// The small layout for screens below 700 pixels: affiliation k's labels sit
// level with grid row 2k, 44k pixels down.
constexpr int SmallWidth = 130;
constexpr int SmallHeight = 505;
constexpr int SmallCellWidth = 65;
constexpr int SmallCellHeight = 21;
constexpr int SmallPanelWidth = 65;
constexpr int SmallLabelSpacing = 44;
constexpr int SmallCountLeft = 55;
}  // namespace

TChurchForm::TChurchForm(const TMarketController& controller, QWidget* parent)
    : TViewFrame(controller, {}, parent), ui(new Ui::TChurchForm)
{
    ui->setupUi(this);
    UseDesignedPixelSizes(this);
    AffiliationLabels = {ui->Label1, ui->Label2, ui->Label3, ui->Label4,  ui->Label5,  ui->Label6,
                         ui->Label7, ui->Label8, ui->Label9, ui->Label10, ui->Label11, ui->Label12};
    CountLabels = {ui->NumLblNR, ui->NumLbl1, ui->NumLbl2, ui->NumLbl3, ui->NumLbl4,  ui->NumLbl5,
                   ui->NumLbl6,  ui->NumLbl7, ui->NumLbl8, ui->NumLbl9, ui->NumLbl10, ui->NumLbl11};
    for (QLabel* label : AffiliationLabels) AutoSize(label);

    const QColor infoBackground = palette().color(QPalette::ToolTipBase);
    SetBackground(ui->CensusPanel, infoBackground);
    SetBackground(ui->DrawGrid1, infoBackground);
    ui->DrawGrid1->ColCount = KeyColumns;
    ui->DrawGrid1->RowCount = KeyRows;
    ui->DrawGrid1->DefaultColWidth = 100;
    ui->DrawGrid1->DefaultRowHeight = 28;
    ui->DrawGrid1->OnDrawCell = [this](QImage& canvas, int column, int row, const QRect& rect) {
        DrawGrid1DrawCell(canvas, column, row, rect);
    };
    for (auto& row : KeyCells) row.fill(BlankCode);
    SetClientSize(DesignedWidth, DesignedHeight);

    connect(&controller, &TMarketController::countsChanged, this, &TChurchForm::DisplaySize);
}

TChurchForm::~TChurchForm()
{
    delete ui;
}

void TChurchForm::SetClientSize(int width, int height)
{
    setFixedSize(width, height);
    // The grid is docked to the left edge and the panel to the right one.
    ui->DrawGrid1->resize(ui->DrawGrid1->width(), height);
    ui->CensusPanel->setGeometry(width - ui->CensusPanel->width(), 0, ui->CensusPanel->width(), height);
}

void TChurchForm::ApplySmallLayout()
{
    ui->CensusPanel->resize(SmallPanelWidth, ui->CensusPanel->height());
    SetClientSize(SmallWidth, SmallHeight);
    ui->DrawGrid1->DefaultColWidth = SmallCellWidth;
    ui->DrawGrid1->DefaultRowHeight = SmallCellHeight;
    for (int k = 0; k < NumAffiliations; ++k) {
        QLabel* count = CountLabels[k];
        SetFontPoints(count, 12);
        // Placed as an empty auto-sized label, one blank wide, so the right
        // edge that the counts keep is the same at every set-up.
        count->setGeometry(SmallCountLeft, 3 + SmallLabelSpacing * k, count->fontMetrics().horizontalAdvance(' '),
                           count->height());
        QLabel* affiliation = AffiliationLabels[k];
        SetFontPoints(affiliation, 8);
        affiliation->move(affiliation->x(), 4 + SmallLabelSpacing * k);
        AutoSize(affiliation);
    }
}

void TChurchForm::DrawGrid1DrawCell(QImage& Canvas, int ACol, int ARow, const QRect& Rect)
{
    // The block covers the cell and the lines to its right and below, so each
    // bar fills its row and the line under it.
    const char code = KeyCells[ARow][ACol];
    const QColor& colour = code == BlankCode ? PaleYellow : CodeColour(code);
    FillBlock(Canvas, Rect.adjusted(0, 0, TDrawGrid::GridLineWidth, TDrawGrid::GridLineWidth), colour.rgb());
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

void TChurchForm::DisplaySize()
{
    for (int k = 0; k < NumAffiliations; ++k) {
        QLabel* label = CountLabels[k];
        const int right = label->x() + label->width();
        const std::int32_t count = Controller.Market().Census[k];
        label->setText(count < 1 ? QString() : QString::number(count));
        // Auto-sized and right-justified: the label keeps its right edge and
        // grows to the left.
        AutoSize(label);
        label->move(right - label->width(), label->y());
    }
}

void TChurchForm::DisplayStart()
{
    if (ScreenLayout.ScreenHeight < 700) ApplySmallLayout();
    // Staying on top is set before the placement, since changing it gives the
    // window a new frame, which would have to be placed again.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    PlaceByFrame(this,
                 [](const QSize& frame) { return QPoint(2, ScreenLayout.ScreenHeight / 2 - frame.height() / 2); });
    SetBackground(ui->CensusPanel, PaleYellow);
    SetBackground(ui->DrawGrid1, PaleYellow);
    ClearArray();
    const MarketState& market = Controller.Market();
    KeyCells[0][0] = market.ColourCode[0];
    for (int k = 1; k <= market.NumChurches; ++k) KeyCells[2 * k][0] = market.ColourCode[k];
    DisplaySize();
    PaintScreen();
    // Changing the stacking hid the shown window.
    show();
}
