// The cycle's rules written out as plainly as they are stated, one comparison
// at a time and slowly, to check the fast cycle against.
#pragma once

#include "MarketState.h"

namespace literal {

// How often the rarer paths of a turn came up, to show that a comparison
// reached them.
struct Seen {
    int ThreeWayTies = 0;
    int Challenges = 0;
    int ZeroAttraction = 0;  // a neighbour present whose affiliation attracts nobody
    int ClassChanges = 0;
    // Turns that drew a number or changed a cell, a count or a class at any
    // step; every other turn leaves the market exactly as it found it.
    int Acting = 0;
};

inline int Affiliation(const MarketState& m, char code)
{
    for (int k = 0; k < NumAffiliations; ++k)
        if (m.ColourCode[k] == code) return k;
    return -1;
}

inline void Attractiveness(const MarketState& m, char sizeClass, int& attract, int& invest)
{
    switch (sizeClass) {
    case 'l':
        attract = m.LgRelAttract;
        invest = m.LgRelInvest;
        break;
    case 'm':
        attract = (2 * m.LgRelAttract + m.SmRelAttract) / 3;
        invest = (2 * m.LgRelInvest + m.SmRelInvest) / 3;
        break;
    case 'k':
        attract = (2 * m.SmRelAttract + m.LgRelAttract) / 3;
        invest = (2 * m.SmRelInvest + m.LgRelInvest) / 3;
        break;
    case 's':
        attract = m.SmRelAttract;
        invest = m.SmRelInvest;
        break;
    default:
        attract = m.SecRate;
        invest = m.NORelInvest;
        break;
    }
}

inline void Loss(MarketState& m, int c)
{
    if (m.Census[c] < m.LargeSize) m.SizeClass[c] = 'm';
    if (m.Census[c] < m.HalfLargeSize) m.SizeClass[c] = 'k';
    if (m.Census[c] < m.SmallSize) m.SizeClass[c] = 's';
}

inline void Gain(MarketState& m, int c)
{
    if (m.Census[c] > m.SmallSize) m.SizeClass[c] = 'k';
    if (m.Census[c] > m.HalfLargeSize) m.SizeClass[c] = 'm';
    if (m.Census[c] > m.LargeSize) m.SizeClass[c] = 'l';
}

inline void Turn(MarketState& m, int row, int column, Seen& seen)
{
    const ClassTable classesBefore = m.SizeClass;
    m.GetNeighbours(row, column);
    int tally[NumAffiliations] = {};
    for (int k = 0; k < NumAffiliations; ++k)
        for (char code : m.Neighbours)
            if (code == m.ColourCode[k]) ++tally[k];
    char& cell = m.Landscape[row * GridSide + column];
    const int own = Affiliation(m, cell);

    int attraction[NumAffiliations] = {};
    for (int k = 0; k < NumAffiliations; ++k) {
        int attract = 0, invest = 0;
        Attractiveness(m, k == 0 ? 'n' : m.SizeClass[k], attract, invest);
        attraction[k] = tally[k] == 0 ? 0 : attract * tally[k];
        seen.ZeroAttraction += tally[k] > 0 && attract == 0;
    }
    int ownAttract = 0, ownInvest = 0;
    Attractiveness(m, m.SizeClass[own], ownAttract, ownInvest);

    bool acting = false;
    int highest = 0;
    for (int a : attraction) highest = a > highest ? a : highest;
    const double firstThreshold = 0.4 * (m.IndivVaryOn ? m.Susceptibility[row][column] : ownInvest) * ownInvest;
    if (highest > firstThreshold + 1e-9) {
        int ties = 0;
        for (int a : attraction) ties += a == highest;
        seen.ThreeWayTies += ties >= 3;
        acting |= ties > 1;
        int pick = ties > 1 ? static_cast<int>(m.Random.RandomBelow(ties)) + 1 : 1;
        int target = -1;
        for (int k = 0; k < NumAffiliations && pick > 0; ++k)
            if (attraction[k] == highest && --pick == 0) target = k;
        int targetAttract = 0, targetInvest = ownInvest;
        if (m.BarrierOn && target != 0) Attractiveness(m, m.SizeClass[target], targetAttract, targetInvest);
        if (attraction[target] > 0.4 * targetInvest * ownInvest + 1e-9) {
            const ClassTable classesBeforeConversion = m.SizeClass;
            acting |= target != own;
            m.Census[own]--;
            cell = m.ColourCode[target];
            m.Census[target]++;
            if (own != 0) Loss(m, own);
            if (target != 0) Gain(m, target);
            acting |= m.SizeClass != classesBeforeConversion;
        }
    }

    int distinct = 0;
    for (int t : tally) distinct += t > 0;
    if (distinct + m.PlausRate - ownInvest > 8 && cell != 'w') {
        ++seen.Challenges;
        acting = true;
        const int c = Affiliation(m, cell);
        m.Census[c]--;
        Loss(m, c);
        cell = 'w';
        m.Census[0]++;
    }
    seen.ClassChanges += m.SizeClass != classesBefore;
    seen.Acting += acting;
}

// A rejection sampler that keeps the positions drawn so far in a table.
inline void Shuffle(MarketState& m, Positions& order)
{
    std::array<bool, NumCells> drawn{};
    for (int i = 0; i < NumCells;) {
        const int cell = static_cast<int>(m.Random.RandomBelow(NumCells));
        if (drawn[cell]) continue;
        drawn[cell] = true;
        order[i++] = cell + 1;
    }
}

// A cycle: every turn in row-major order, then the spontaneous step when it is on.
inline void Cycle(MarketState& m, Seen& seen)
{
    for (int row = 0; row < GridSide; ++row)
        for (int column = 0; column < GridSide; ++column) Turn(m, row, column, seen);
    if (!m.KindlewickOn) return;
    Positions order;
    Shuffle(m, order);
    for (int n = 0; n < 100; ++n) {
        const int cell = order[n] - 1;
        const int chosen = static_cast<int>(m.Random.RandomBelow(m.NumChurches + 1));
        m.Census[Affiliation(m, m.Landscape[cell])]--;
        m.Landscape[cell] = m.ColourCode[chosen];
        m.Census[chosen]++;
    }
}

}  // namespace literal
