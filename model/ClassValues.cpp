/*
 * Fills two tables indexed by class letter from the parameter values; letters not set here keep
 * the zero they start with.
 */
#include "ClassValues.h"

#include "MarketState.h"

ClassValues::ClassValues(const ParameterValues& v)
{
    // The middle classes blend the large and small values two to one.
    const int largeAttract = v[LargeAttract], smallAttract = v[SmallAttract];
    const int largeInvest = v[LargeInvest], smallInvest = v[SmallInvest];
    Set(LargeClass, largeAttract, largeInvest);
    // The division drops the remainder: large 8 and small 3 give 19 / 3 = 6 here and 14 / 3 = 4
    // below.
    Set(UpperMiddleClass, (2 * largeAttract + smallAttract) / 3, (2 * largeInvest + smallInvest) / 3);
    Set(LowerMiddleClass, (2 * smallAttract + largeAttract) / 3, (2 * smallInvest + largeInvest) / 3);
    Set(SmallClass, smallAttract, smallInvest);
    Set(NoReligionClass, v[NoneAttract], v[NoneInvest]);
}

ClassValues::ClassValues(const MarketState& market) : ClassValues(market.Parameters()) {}

void ClassValues::Set(char sizeClass, int attract, int invest)
{
    // Where char is signed, a negative one would index before the array without this cast; values
    // must fit -128 to 127.
    Attract[static_cast<unsigned char>(sizeClass)] = static_cast<std::int8_t>(attract);
    Invest[static_cast<unsigned char>(sizeClass)] = static_cast<std::int8_t>(invest);
}
