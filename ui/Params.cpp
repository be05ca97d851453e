// The landscape dialog: the field check, the live bars and OK.
#include "Params.h"
#include "ui_Params.h"

#include "DigitEdit.h"
#include "MarketController.h"

// Starts null and is not set by the constructor, so whoever creates the dialog has to store it
// here.
TParameters* Parameters = nullptr;

namespace {
// The fields and the bars, each for its parameter.
constexpr Parameter FieldParameters[] = {Large, Small, Ratio};
// A parameter added here also needs a case in Bar() and a connected handler: the loops below use
// Bar(p) for each entry, and it returns null for a parameter without a case.
constexpr Parameter BarParameters[] = {Religious,   LargeAttract, SmallAttract, NoneAttract,
                                       LargeInvest, SmallInvest,  NoneInvest,   Plausibility};

// A bar moves its parameter by one Step per position: the share of religious
// people runs from 20% at position 2 to 80% at position 8.
int Position(Parameter p, int value)
{
    // Whole division: with a Step of 10, 80 gives position 8, and 25 would give 2, the position
    // below it.
    return value / ParameterTable[p].Step;
}
}  // namespace

TParameters::TParameters(TMarketController& controller, QWidget* parent)
    : TDialogFrame(parent), ui(new Ui::TParameters), Controller(controller)
{
    ui->setupUi(this);
    FinishDesign(ui->OKBtn, true);
    // Labels placed by their corner alone take the size of their text.
    for (QLabel* label : ui->Panel1->findChildren<QLabel*>())
        if (!label->wordWrap()) label->adjustSize();

    // Before the handlers are connected: the starting values are no change.
    for (const Parameter p : FieldParameters) Field(p)->setText(QString::number(ParameterTable[p].Default));
    for (const Parameter p : BarParameters) {
        const ParameterInfo& info = ParameterTable[p];
        // The range comes first because a slider clamps its value to the range it has at that
        // moment. With a Step of 10 and limits of 20 and 80, the bar runs from 2 to 8.
        Bar(p)->setRange(Position(p, info.Min), Position(p, info.Max));
        Bar(p)->setValue(Position(p, info.Default));
    }

    // textChanged and valueChanged fire for changes made by code as well as by the user.
    // ShowMarketParameters and the refill in CheckFields rely on that to run these handlers.
    connect(ui->NumLgRelsBox, &QLineEdit::textChanged, this, &TParameters::NumLgRelsBoxChange);
    connect(ui->NumSmRelsBox, &QLineEdit::textChanged, this, &TParameters::NumSmRelsChange);
    connect(ui->SizeRatioBox, &QLineEdit::textChanged, this, &TParameters::SizeRatioBoxChange);
    connect(ui->StartPctReligBar, &QSlider::valueChanged, this, &TParameters::StartPctReligBarChange);
    connect(ui->LgRelAttractBar, &QSlider::valueChanged, this, &TParameters::LgRelAttractBarChange);
    connect(ui->SmRelAttractBar, &QSlider::valueChanged, this, &TParameters::SmRelAttractBarChange);
    connect(ui->SecRateBar, &QSlider::valueChanged, this, &TParameters::SecRateBarChange);
    connect(ui->LgRelInvestBar, &QSlider::valueChanged, this, &TParameters::LgRelInvestBarChange);
    connect(ui->SmRelInvestBar, &QSlider::valueChanged, this, &TParameters::SmRelInvestBarChange);
    connect(ui->NORelInvestBar, &QSlider::valueChanged, this, &TParameters::NORelInvestBarChange);
    connect(ui->PlausRateBar, &QSlider::valueChanged, this, &TParameters::PlausRateBarChange);
    connect(ui->OKBtn, &QPushButton::clicked, this, &TParameters::OKBtnClick);

    connect(&Controller, &TMarketController::placementOrderDrawn, this, &TParameters::DisableOKWithoutChurches);
    connect(&Controller, &TMarketController::settingsTaken, this, &TParameters::ShowMarketParameters);
}

TParameters::~TParameters()
{
    // Frees the struct of pointers; the widgets are children of the dialog and are destroyed with
    // it.
    delete ui;
}

// Null for a parameter that a bar sets. The callers dereference the result, so they must pass an
// entry of FieldParameters.
TDigitEdit* TParameters::Field(Parameter p) const
{
    switch (p) {
    case Large: return ui->NumLgRelsBox;
    case Small: return ui->NumSmRelsBox;
    case Ratio: return ui->SizeRatioBox;
    default: return nullptr;
    }
}

QSlider* TParameters::Bar(Parameter p) const
{
    switch (p) {
    case Religious: return ui->StartPctReligBar;
    case LargeAttract: return ui->LgRelAttractBar;
    case SmallAttract: return ui->SmRelAttractBar;
    case NoneAttract: return ui->SecRateBar;
    case LargeInvest: return ui->LgRelInvestBar;
    case SmallInvest: return ui->SmRelInvestBar;
    case NoneInvest: return ui->NORelInvestBar;
    case Plausibility: return ui->PlausRateBar;
    default: return nullptr;
    }
}

int TParameters::BarValue(Parameter p) const
{
    // The inverse of Position: with a Step of 10, position 2 reads as 20.
    return Bar(p)->value() * ParameterTable[p].Step;
}

ParameterValues TParameters::DialogValues() const
{
    // FieldParameters and BarParameters together must name every parameter, as one in neither list
    // would stay 0 here.
    ParameterValues values{};
    // toInt gives 0 for an empty text, which is why CheckFields returns before calling this while
    // a field is empty.
    for (const Parameter p : FieldParameters) values[p] = Field(p)->text().toInt();
    for (const Parameter p : BarParameters) values[p] = BarValue(p);
    return values;
}

void TParameters::DisableOKWithoutChurches()
{
    // This can switch OK off but not on; switching it on again is left to CheckFields at the next
    // edit.
    if (ui->NumLgRelsBox->text() == "0" && ui->NumSmRelsBox->text() == "0") ui->OKBtn->setEnabled(false);
}

void TParameters::ShowMarketParameters()
{
    // A copy, because moving a bar below runs its handler, which writes to the controller while
    // the loop still needs the remaining values.
    const ParameterValues values = Controller.Market().Parameters();
    for (const Parameter p : FieldParameters) Field(p)->setText(QString::number(values[p]));
    for (const Parameter p : BarParameters) Bar(p)->setValue(Position(p, values[p]));
}

void TParameters::CheckFields(Parameter changed)
{
    // Off first, so that the early return below leaves OK disabled. A nested run started by the
    // refill may enable it, but this outer run then goes on to decide again from the current
    // texts.
    ui->OKBtn->setEnabled(false);
    TDigitEdit* field = Field(changed);
    // May run this check again, nested, on the refilled text.
    if (field->text().isEmpty()) field->setText(QString::number(ParameterTable[changed].Default));

    for (const Parameter p : FieldParameters)
        if (Field(p)->text().isEmpty()) return;
    // The bars cannot leave their ranges, so only the fields can make the values inadmissible.
    ui->OKBtn->setEnabled(InadmissibleReason(DialogValues()).empty());
}

void TParameters::NumLgRelsBoxChange()
{
    CheckFields(Large);
}

void TParameters::NumSmRelsChange()
{
    CheckFields(Small);
}

void TParameters::SizeRatioBoxChange()
{
    CheckFields(Ratio);
}

void TParameters::StoreBar(Parameter p)
{
    Controller.SetBar(p, BarValue(p));
}

void TParameters::StartPctReligBarChange()
{
    // This bar has a controller call of its own instead of StoreBar; what it passes is still the
    // percentage, not the position.
    Controller.SetNextShareReligious(BarValue(Religious));
}

void TParameters::LgRelAttractBarChange()
{
    StoreBar(LargeAttract);
}

void TParameters::SmRelAttractBarChange()
{
    StoreBar(SmallAttract);
}

void TParameters::SecRateBarChange()
{
    StoreBar(NoneAttract);
}

void TParameters::LgRelInvestBarChange()
{
    StoreBar(LargeInvest);
}

void TParameters::SmRelInvestBarChange()
{
    StoreBar(SmallInvest);
}

void TParameters::NORelInvestBarChange()
{
    StoreBar(NoneInvest);
}

void TParameters::PlausRateBarChange()
{
    StoreBar(Plausibility);
}

void TParameters::OKBtnClick()
{
    // The fields' numbers reach the controller through this call alone, while the bars have also
    // reported theirs on each move.
    Controller.SetUp(DialogValues());
    hide();  // last, so the dialog stays above the views until they are set up
}
