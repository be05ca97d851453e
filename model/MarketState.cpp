// Start-up values of the record, its parameters as a person sets them, and
// its requests to the views.
#include "MarketState.h"

// Translates between the record's own fields and the values front ends handle, and forwards
// drawing requests to a registered view. Construction runs the start-up step, which switches every
// option off. Parameters it does not set keep their initial 0.
void MarketState::SetStartUpValues()
{
    StoreOptions({});
    // The complement of the Religious default: 100 - 60.
    PctNonRelig = 40;
    BlankLandscape.fill(ColourCodes[0]);
    ColourCode = ColourCodes;
}

ParameterValues MarketState::Parameters() const
{
    ParameterValues v{};
    v[Large] = NumLgRels;
    v[Small] = NumSmRels;
    v[Ratio] = SizeRatio;
    v[Religious] = ReligiousPercentOf(PctNonRelig);
    v[LargeAttract] = LgRelAttract;
    v[SmallAttract] = SmRelAttract;
    v[NoneAttract] = SecRate;
    v[LargeInvest] = LgRelInvest;
    v[SmallInvest] = SmRelInvest;
    v[NoneInvest] = NORelInvest;
    v[Plausibility] = PlausRate;
    return v;
}

// Checks no ranges, so the values must already be admissible. A religious share of 70 is stored as
// 30.
void MarketState::StoreParameters(const ParameterValues& v)
{
    NumLgRels = v[Large];
    NumSmRels = v[Small];
    SizeRatio = v[Ratio];
    PctNonRelig = PctNonReligOf(v[Religious]);
    LgRelAttract = v[LargeAttract];
    SmRelAttract = v[SmallAttract];
    SecRate = v[NoneAttract];
    LgRelInvest = v[LargeInvest];
    SmRelInvest = v[SmallInvest];
    NORelInvest = v[NoneInvest];
    PlausRate = v[Plausibility];
}

RuleOptions MarketState::Options() const
{
    RuleOptions options;
    for (const auto [option, flag] : OptionFlags) options.*option = this->*flag;
    return options;
}

void MarketState::StoreOptions(const RuleOptions& options)
{
    for (const auto [option, flag] : OptionFlags) this->*flag = options.*option;
}

void MarketState::RequestPaintScreen()
{
    // The link is null in a headless run and in a fresh copy of a record.
    if (Link.View) Link.View->PaintScreen();
}

void MarketState::RequestDisplaySize()
{
    if (Link.View) Link.View->DisplaySize();
}
