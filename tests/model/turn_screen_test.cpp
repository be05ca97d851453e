// What lets the cycle pass over turns: it must judge every gate exactly as a
// full turn does, and the cycle must really pass over the turns it rules out.
#include "LiteralCycle.h"
#include "MarketFixture.h"
#include "NeighbourTally.h"
#include "TurnScreen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every threshold the two gates can form (investments 2 to 8, susceptibility
// 1 to 8 or none, the strict option's target investment) with every
// attractiveness and every number of neighbours: the screen lets the turn
// through exactly when the turn converts. A wrong entry anywhere in the
// screen's tables shows here.
TEST(TurnScreen, JudgesBothGatesLikeTheTurnAtEveryThreshold)
{
    auto m = std::make_unique<MarketState>();
    Describe(*m, {2, 4, 4, 40});
    m->SetUpFromSeed(1);
    m->Landscape = m->BlankLandscape;
    m->SmRelAttract = m->SecRate = m->PlausRate = 0;
    // A person without religion among church 1 ("l") and no religion, which attracts nobody.
    for (int own = 2; own <= 8; ++own) {
        for (int factor = 0; factor <= 8; ++factor) {                                   // 0: without variability
            for (int target = 0; target <= 8; target = target == 0 ? 2 : target + 1) {  // 0: not strict
                for (int attract = 0; attract <= 8; ++attract) {
                    m->NORelInvest = own;
                    m->LgRelAttract = attract;
                    m->LgRelInvest = target == 0 ? own : target;
                    m->IndivVaryOn = factor != 0;
                    m->BarrierOn = target != 0;
                    m->Susceptibility[MidRow][MidColumn] = factor;
                    const ClassValues values(*m);
                    TurnScreen screen;
                    screen.Update(*m);
                    for (int members = 0; members <= 8; ++members) {
                        SCOPED_TRACE(testing::Message() << "investment " << own << " factor " << factor << " target "
                                                        << target << " attract " << attract << " members " << members);
                        std::string around(8, 'w');
                        for (int i = 0; i < members; ++i) around[i] = 'b';
                        SetNeighbours(*m, MidRow, MidColumn, around);
                        Cell(*m, MidRow, MidColumn) = 'w';
                        m->Census = Recount(*m);
                        std::uint64_t tally = 0;
                        for (char code : around) tally += tally::UnitOf(code);

                        const int pull = 5 * members * attract;
                        const bool converts = pull > 2 * (factor == 0 ? own : factor) * own &&
                                              pull > 2 * (target == 0 ? own : target) * own;
                        m->TakeTurn(MidRow, MidColumn, values);
                        ASSERT_EQ(Cell(*m, MidRow, MidColumn), converts ? 'b' : 'w');
                        ASSERT_EQ(screen.Judge(tally, 0, factor).Acts, converts);
                    }
                }
            }
        }
    }
}

// The full turns a cycle takes are the turns that act, as the literal cycle
// counts them: a cycle that took every turn in full would give the same
// landscape, only slowly.
TEST(TurnScreen, TheCycleTakesInFullOnlyTheTurnsThatAct)
{
    struct Case {
        const char* Name;
        int Attract;      // of every class and of no religion
        bool LoneChurch;  // one member of church 1 in a sea of no religion
    };
    const Case cases[] = {{"nothing attracts", 0, false}, {"one church spreading", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto fast = std::make_unique<MarketState>();
        Describe(*fast, {2, 4, 4, 40});
        fast->SetUpFromSeed(5);
        fast->LgRelAttract = fast->SmRelAttract = c.Attract;
        fast->SecRate = c.LoneChurch ? 0 : c.Attract;
        fast->PlausRate = 0;
        if (c.LoneChurch) {
            fast->NORelInvest = 2;
            fast->Landscape = fast->BlankLandscape;
            Cell(*fast, 10, 10) = 'b';
            fast->Census = Recount(*fast);
        }
        auto plain = std::make_unique<MarketState>(*fast);
        for (int cycle = 0; cycle < 3; ++cycle) {
            literal::Seen seen;
            fast->RunCycle();
            literal::Cycle(*plain, seen);
            ASSERT_EQ(fast->Landscape, plain->Landscape);
            EXPECT_EQ(fast->FullTurns, seen.Acting) << "cycle " << cycle;
        }
    }
}

}  // namespace
