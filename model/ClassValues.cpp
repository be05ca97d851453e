#include "ClassValues.h"

#include "MarketState.h"

ClassValues::ClassValues(const MarketState& m)
{
    // The middle classes blend the large and small values two to one.
    Set(LargeClass, m.LgRelAttract, m.LgRelInvest);
    Set(UpperMiddleClass, (2 * m.LgRelAttract + m.SmRelAttract) / 3, (2 * m.LgRelInvest + m.SmRelInvest) / 3);
    Set(LowerMiddleClass, (2 * m.SmRelAttract + m.LgRelAttract) / 3, (2 * m.SmRelInvest + m.LgRelInvest) / 3);
    Set(SmallClass, m.SmRelAttract, m.SmRelInvest);
    Set(NoReligionClass, m.SecRate, m.NORelInvest);
}

void ClassValues::Set(char sizeClass, int attract, int invest)
{
    Attract[static_cast<unsigned char>(sizeClass)] = static_cast<std::int8_t>(attract);
    Invest[static_cast<unsigned char>(sizeClass)] = static_cast<std::int8_t>(invest);
}
