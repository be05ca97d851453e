// One cycle: every person in row-major order weighs the pull of the
// affiliations around it against its own investment, may convert, and may
// lose religion under a plausibility challenge.
#include "MarketState.h"

#include <algorithm>

namespace {

// What a size class means for this cycle: the parameters may change between
// cycles (the dialog writes them live), never during one.
struct ClassValues {
    std::array<std::int8_t, 256> Attract{};  // attractiveness per neighbour, by class letter
    std::array<std::int8_t, 256> Invest{};   // personal investment, by class letter

    explicit ClassValues(const MarketState& m)
    {
        Set(LargeClass, m.LgRelAttract, m.LgRelInvest);
        Set(UpperMiddleClass, (2 * m.LgRelAttract + m.SmRelAttract) / 3, (2 * m.LgRelInvest + m.SmRelInvest) / 3);
        Set(LowerMiddleClass, (2 * m.SmRelAttract + m.LgRelAttract) / 3, (2 * m.SmRelInvest + m.LgRelInvest) / 3);
        Set(SmallClass, m.SmRelAttract, m.SmRelInvest);
        Set(NoReligionClass, m.SecRate, m.NORelInvest);
    }

    void Set(char sizeClass, int attract, int invest)
    {
        Attract[static_cast<unsigned char>(sizeClass)] = static_cast<std::int8_t>(attract);
        Invest[static_cast<unsigned char>(sizeClass)] = static_cast<std::int8_t>(invest);
    }

    int AttractOf(char sizeClass) const { return Attract[static_cast<unsigned char>(sizeClass)]; }
    int InvestOf(char sizeClass) const { return Invest[static_cast<unsigned char>(sizeClass)]; }
};

// The (pick + 1)-th affiliation, in index order, whose attraction is `highest`.
int NthTie(const std::array<int, NumAffiliations>& attraction, int highest, int pick)
{
    for (int k = 0;; ++k)
        if (attraction[k] == highest && pick-- == 0) return k;
}

int Wrap(int index)
{
    return (index + GridSide) % GridSide;
}

}  // namespace

void MarketState::GetNeighbours(int row, int column)
{
    const int above = Wrap(row - 1) * GridSide;
    const int here = row * GridSide;
    const int below = Wrap(row + 1) * GridSide;
    const int left = Wrap(column - 1);
    const int right = Wrap(column + 1);
    Neighbours = {Landscape[above + left], Landscape[above + column], Landscape[above + right],
                  Landscape[here + left],  Landscape[here + right],   Landscape[below + left],
                  Landscape[below + column], Landscape[below + right]};
}

void MarketState::ApplyLossRule(int church)
{
    const int count = Census[church];
    if (count < LargeSize) SizeClass[church] = UpperMiddleClass;
    if (count < HalfLargeSize) SizeClass[church] = LowerMiddleClass;
    if (count < SmallSize) SizeClass[church] = SmallClass;
}

void MarketState::ApplyGainRule(int church)
{
    const int count = Census[church];
    if (count > SmallSize) SizeClass[church] = LowerMiddleClass;
    if (count > HalfLargeSize) SizeClass[church] = UpperMiddleClass;
    if (count > LargeSize) SizeClass[church] = LargeClass;
}

void MarketState::RunCycle()
{
    const ClassValues values(*this);
    const int inUse = NumChurches + 1;  // affiliations 0 to NumChurches; no cell holds any other

    for (int row = 0; row < GridSide; ++row) {
        for (int column = 0; column < GridSide; ++column) {
            const int cell = row * GridSide + column;

            // 1. Tally the neighbours.
            GetNeighbours(row, column);
            std::array<int, NumAffiliations> tally{};
            for (char code : Neighbours) ++tally[AffiliationOf(code)];
            const int own = AffiliationOf(Landscape[cell]);

            // 2. to 4. Attractions, own investment, the highest attraction.
            std::array<int, NumAffiliations> attraction{};
            int highest = 0;
            for (int k = 0; k < inUse; ++k) {
                attraction[k] = tally[k] * values.AttractOf(SizeClass[k]);
                highest = std::max(highest, attraction[k]);
            }
            const int ownInvest = values.InvestOf(SizeClass[own]);

            // 5. First gate, in whole numbers: M > 0.4 * factor * OwnInvest.
            const int factor = IndivVaryOn ? Susceptibility[row][column] : ownInvest;
            if (5 * highest > 2 * factor * ownInvest) {
                // 6. Tie-break: every tied affiliation equally likely; one top
                // affiliation leaves the random source untouched.
                const int ties = static_cast<int>(std::count(attraction.begin(), attraction.begin() + inUse, highest));
                const int pick = ties > 1 ? static_cast<int>(Random.RandomBelow(static_cast<std::uint32_t>(ties))) : 0;
                const int target = NthTie(attraction, highest, pick);

                // 7. Second gate; with BarrierOn joining a church costs its investment.
                const int targetInvest = (BarrierOn && target != 0) ? values.InvestOf(SizeClass[target]) : ownInvest;
                if (5 * attraction[target] > 2 * targetInvest * ownInvest) {
                    // 8. Conversion; a conversion to one's own church still
                    // runs both size-class rules on its unchanged count.
                    --Census[own];
                    Landscape[cell] = ColourCode[target];
                    ++Census[target];
                    if (own != 0) ApplyLossRule(own);
                    if (target != 0) ApplyGainRule(target);
                }
            }

            // 9. Plausibility challenge, judged with the investment held at
            // the start of the turn.
            const int distinct = static_cast<int>(std::count_if(tally.begin(), tally.begin() + inUse, [](int n) { return n > 0; }));
            if (distinct + PlausRate - ownInvest > 8 && Landscape[cell] != ColourCode[0]) {
                const int church = AffiliationOf(Landscape[cell]);
                --Census[church];
                ApplyLossRule(church);
                Landscape[cell] = ColourCode[0];
                ++Census[0];
            }
        }
    }

    if (KindlewickOn) SpontaneousConversion();
    RequestPaintScreen();
    RequestDisplaySize();
}
