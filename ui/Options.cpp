// The options dialog: store-on-OK of the rule options, a box for each row of
// the option table.
#include "Options.h"
#include "ui_Options.h"

#include "FramePlacement.h"
#include "MarketController.h"

#include <algorithm>

TOptionsForm* OptionsForm = nullptr;

namespace {
// Between the bottom of one row and the box of the next, as designed.
constexpr int RowGap = 8;

// The lowest bottom edge of the controls in `panel` other than `except`.
int RowsEnd(const QWidget& panel, const QWidget* except)
{
    int end = 0;
    for (const QWidget* control : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != except) end = std::max(end, control->geometry().bottom() + 1);
    return end;
}

QCheckBox* AddRow(QDialog& dialog, QPushButton& okButton, const QCheckBox& pattern, const OptionInfo& option)
{
    QWidget& panel = *pattern.parentWidget();
    const int rowsEnd = RowsEnd(panel, &okButton);
    const int buttonGap = okButton.y() - rowsEnd;
    auto* box = new QCheckBox(option.Words, &panel);
    box->setObjectName(option.Box);
    box->setFont(pattern.font());
    box->setGeometry(pattern.x(), rowsEnd + RowGap, dialog.width() - 2 * pattern.x(), pattern.height());
    const int shift = box->geometry().bottom() + 1 + buttonGap - okButton.y();
    okButton.move(okButton.x(), okButton.y() + shift);
    dialog.setFixedSize(dialog.width(), dialog.height() + shift);
    return box;
}
}  // namespace

std::vector<QCheckBox*> OptionBoxes(QDialog& dialog, QPushButton& okButton, std::span<const OptionInfo> options)
{
    std::vector<QCheckBox*> boxes;
    for (const OptionInfo& option : options) {
        QCheckBox* box = dialog.findChild<QCheckBox*>(option.Box);
        boxes.push_back(box ? box : AddRow(dialog, okButton, *boxes.front(), option));
    }
    return boxes;
}

TOptionsForm::TOptionsForm(TMarketController& controller, QWidget* parent)
    : TDialogFrame(parent), ui(new Ui::TOptionsForm), Controller(controller)
{
    ui->setupUi(this);
    FinishDesign(ui->BitBtn1, false);
    // After the designed labels have taken their final height.
    Boxes = OptionBoxes(*this, *ui->BitBtn1, OptionTable);
    PlaceByFrame(this, [](const QSize&) { return QPoint(71, 72); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TOptionsForm::BitBtn1Click);
    connect(&Controller, &TMarketController::settingsTaken, this, &TOptionsForm::ShowMarketOptions);
}

TOptionsForm::~TOptionsForm()
{
    delete ui;
}

void TOptionsForm::BitBtn1Click()
{
    RuleOptions options;
    for (std::size_t o = 0; o < OptionTable.size(); ++o) options.*OptionTable[o].Field = Boxes[o]->isChecked();
    Controller.SetOptions(options);
    hide();
}

void TOptionsForm::ShowMarketOptions()
{
    const RuleOptions options = Controller.Market().Options();
    for (std::size_t o = 0; o < OptionTable.size(); ++o) Boxes[o]->setChecked(options.*OptionTable[o].Field);
}
