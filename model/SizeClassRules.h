// The two rules that reclassify a church when a turn moves a member out of it
// or into it, on its count after the move (see docs/model.md, 'Conversion and
// size classes').
#pragma once

#include "MarketState.h"

inline char ClassAfterLoss(const MarketState& m, char current, int count)
{
    if (count < m.LargeSize) current = UpperMiddleClass;
    if (count < m.HalfLargeSize) current = LowerMiddleClass;
    if (count < m.SmallSize) current = SmallClass;
    return current;
}

inline char ClassAfterGain(const MarketState& m, char current, int count)
{
    if (count > m.SmallSize) current = LowerMiddleClass;
    if (count > m.HalfLargeSize) current = UpperMiddleClass;
    if (count > m.LargeSize) current = LargeClass;
    return current;
}
