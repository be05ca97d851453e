// The settings panel: layout by screen height and the values of the shown landscape.
#include "Settings.h"
#include "ui_Settings.h"

#include "DesignedFonts.h"
#include "FormLayout.h"
#include "FramePlacement.h"
#include "MarketController.h"
#include "ScreenLayout.h"

TSettingsForm* SettingsForm = nullptr;

namespace {
// A label and the y position, in pixels within its parent, that the small layout gives it.
struct SmallPlace {
    QLabel* label;
    int top;
};
}  // namespace

TSettingsForm::TSettingsForm(const TMarketController& controller, QWidget* parent)
    : TViewFrame(controller, Qt::WindowStaysOnTopHint, parent), ui(new Ui::TSettingsForm)
{
    ui->setupUi(this);
    UseDesignedPixelSizes(this);
    // The fonts are settled first, so that each label is sized for the font it will show.
    for (QLabel* label : ui->SettingsPnl->findChildren<QLabel*>()) AutoSize(label);
    SetBackground(ui->SettingsPnl, palette().color(QPalette::ToolTipBase));
    // Locks the designed size; on a low screen DisplayStart later replaces it with a smaller fixed
    // one.
    setFixedSize(size());
}

TSettingsForm::~TSettingsForm()
{
    delete ui;
}

void TSettingsForm::ApplySmallLayout()
{
    // Captions keep their designed x and change their height alone, while the values are all lined
    // up at x 100. Where a caption and its value share a row, as at 181 or 268, both tables must
    // be changed together.
    const SmallPlace captions[] = {
        {ui->NumLgLbl, 7},   {ui->NumSmLbl, 40},  {ui->RelSzLbl, 78},  {ui->PercRelLbl, 122}, {ui->AttrLbl, 162},
        {ui->AttLgLbl, 181}, {ui->AttSmLbl, 200}, {ui->NoAttLbl, 219}, {ui->InvLbl, 250},     {ui->InvLgLbl, 268},
        {ui->InvSmLbl, 287}, {ui->NoInvLbl, 306}, {ui->PlausLbl, 340},
    };
    const SmallPlace values[] = {
        {ui->LargeNumDisp, 12}, {ui->SmallNumDisp, 43}, {ui->RelSizeDisp, 81}, {ui->PercRelDisp, 125},
        {ui->LgAttrDisp, 181},  {ui->SmAttrDisp, 200},  {ui->NoAttDisp, 219},  {ui->LgInvDisp, 268},
        {ui->SmInvDisp, 287},   {ui->NoInvDisp, 306},   {ui->PlausDisp, 343},
    };
    for (const auto& [label, top] : captions) {
        SetFontPoints(label, 10);
        label->move(label->x(), top);
        AutoSize(label);
    }
    for (const auto& [label, top] : values) {
        SetFontPoints(label, 10);
        label->move(100, top);
        AutoSize(label);
    }
}

void TSettingsForm::DisplayStart()
{
    SetBackground(ui->SettingsPnl, PaleYellow);
    const bool small = ScreenLayout.ScreenHeight < 700;
    if (small) ApplySmallLayout();
    LayOutByFrame(this, [this, small](const QMargins& frame) {
        // The small layout gives the outer size; the frame comes off it for the client area.
        if (small) {
            setFixedSize(QSize(140, 414).shrunkBy(frame));
            ui->SettingsPnl->resize(size());
        }
        // In the small layout this gives back 140 by 414. On a screen of 800 by 600 the panel then
        // goes to x = 800 - 140 - 2 = 658 and y = 300 - 207 = 93.
        const QSize outer = size().grownBy(frame);
        MoveFrameTo(this,
                    {ScreenLayout.ScreenWidth - outer.width() - 2, ScreenLayout.ScreenHeight / 2 - outer.height() / 2});
    });
    show();

    const MarketState& market = Controller.Market();
    // The market record holds the share of nonreligious people, so that one entry is converted to
    // the religious share; the others are shown as stored.
    const std::pair<QLabel*, int> texts[] = {
        {ui->LargeNumDisp, market.NumLgRels},  {ui->SmallNumDisp, market.NumSmRels},
        {ui->RelSizeDisp, market.SizeRatio},   {ui->PercRelDisp, ReligiousPercentOf(market.PctNonRelig)},
        {ui->LgAttrDisp, market.LgRelAttract}, {ui->SmAttrDisp, market.SmRelAttract},
        {ui->LgInvDisp, market.LgRelInvest},   {ui->SmInvDisp, market.SmRelInvest},
        {ui->NoInvDisp, market.NORelInvest},   {ui->PlausDisp, market.PlausRate},
        {ui->NoAttDisp, market.SecRate},
    };
    for (const auto& [label, value] : texts) {
        label->setText(QString::number(value));
        // Sized again after each new text, since the number of digits may have changed.
        AutoSize(label);
    }
}
