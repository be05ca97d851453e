// One person's turn (neighbours, gates, tie-break, conversion, plausibility)
// and the order of turns within a cycle.
#include "LiteralCycle.h"
#include "MarketFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// One cycle of the market as it stands, by the fast cycle and by the literal
// one. TakeTurn alone never reaches what lets the cycle skip turns, so every
// turn checked by hand is checked this way too.
void ExpectCycleAsLiteral(const MarketState& m)
{
    auto fast = std::make_unique<MarketState>(m);
    auto plain = std::make_unique<MarketState>(m);
    literal::Seen seen;
    fast->RunCycle();
    literal::Cycle(*plain, seen);
    EXPECT_EQ(fast->Landscape, plain->Landscape) << "the cycle";
    EXPECT_EQ(fast->Census, plain->Census) << "the cycle";
    EXPECT_EQ(fast->SizeClass, plain->SizeClass) << "the cycle";
    EXPECT_EQ(fast->Random.CurrentSeed(), plain->Random.CurrentSeed()) << "the cycle";
}

// A market whose thresholds come from 2 large and 4 small churches (sizes
// 2,000 and 500), with a grid of no religion to paint a neighbourhood on.
class Turn : public testing::Test {
protected:
    void SetUp() override { Prepare({2, 4, 4, 40}); }

    void Prepare(LandscapeParams params)
    {
        Describe(m, params);
        m.SetUpFromSeed(1);
        m.Landscape = m.BlankLandscape;
        m.Census = Recount(m);
        m.LgRelAttract = m.SmRelAttract = m.SecRate = 0;
        m.PlausRate = 0;
        m.Random.SetSeed(1234);
    }

    // The turn by hand, after the whole cycle from the same state.
    void Take()
    {
        ExpectCycleAsLiteral(m);
        m.TakeTurn(MidRow, MidColumn, ClassValues(m));
    }
    char Person() { return Cell(m, MidRow, MidColumn); }

private:
    std::unique_ptr<MarketState> owned = std::make_unique<MarketState>();

protected:
    MarketState& m = *owned;  // after `owned`, which it refers to
};

TEST_F(Turn, NeighboursWrapAroundTheTorusAtBothCorners)
{
    // (0, 0) wraps to row and column 99; (99, 99) wraps to row and column 0.
    const struct {
        int Row, Column;
        int Cells[8][2];
    } corners[] = {
        {0, 0, {{99, 99}, {99, 0}, {99, 1}, {0, 99}, {0, 1}, {1, 99}, {1, 0}, {1, 1}}},
        {99, 99, {{98, 98}, {98, 99}, {98, 0}, {99, 98}, {99, 0}, {0, 98}, {0, 99}, {0, 0}}},
    };
    const std::string codes = "bgryalfm";
    for (const auto& corner : corners) {
        SCOPED_TRACE(testing::Message() << corner.Row << "," << corner.Column);
        SetUp();
        for (int slot = 0; slot < 8; ++slot) Cell(m, corner.Cells[slot][0], corner.Cells[slot][1]) = codes[slot];
        m.GetNeighbours(corner.Row, corner.Column);
        EXPECT_EQ(std::string(m.Neighbours.begin(), m.Neighbours.end()), codes);
    }
}

TEST(ClassValuesOfAMarket, MiddleClassesBlendTwoToOneAndTruncate)
{
    struct Case {
        int Large, Small;  // attractiveness, and the same pair as investment
        int Upper, Lower;  // (2 large + small) / 3 and (large + 2 small) / 3, truncated
    };
    const Case cases[] = {{8, 1, 5, 3}, {1, 8, 3, 5}, {8, 2, 6, 4}, {7, 2, 5, 3}, {2, 2, 2, 2}};
    auto m = std::make_unique<MarketState>();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Large << " and " << c.Small);
        m->LgRelAttract = m->LgRelInvest = c.Large;
        m->SmRelAttract = m->SmRelInvest = c.Small;
        m->SecRate = 4;
        m->NORelInvest = 6;
        const ClassValues values(*m);
        const struct {
            char Class;
            int Value;
        } expected[] = {{'l', c.Large}, {'m', c.Upper}, {'k', c.Lower}, {'s', c.Small}};
        for (const auto& e : expected) {
            EXPECT_EQ(values.AttractOf(e.Class), e.Value) << e.Class;
            EXPECT_EQ(values.InvestOf(e.Class), e.Value) << e.Class;
        }
        EXPECT_EQ(values.AttractOf('n'), 4);
        EXPECT_EQ(values.InvestOf('n'), 6);
    }
}

TEST_F(Turn, GatesAreStrictAtTheirExactThresholds)
{
    // A person without religion among church 1 ("l") and no religion (SecRate 0).
    struct Case {
        const char* Name;
        int OwnInvest;  // NORelInvest
        int Members;    // neighbours in church 1
        int Attract;    // LgRelAttract
        bool IndivVary;
        int Susceptibility;
        bool Barrier;
        int TargetInvest;  // LgRelInvest
        bool Converts;
    };
    const Case cases[] = {
        {"M 10 equals 0.4 x 5 x 5", 5, 2, 5, false, 1, false, 5, false},
        {"M 12 passes both gates", 5, 3, 4, false, 1, false, 5, true},
        {"M 6 is below 0.4 x 4 x 4", 4, 6, 1, false, 1, false, 4, false},
        {"M 7 is above 6.4", 4, 7, 1, false, 1, false, 4, true},
        {"M 2 is above 1.6", 2, 1, 2, false, 1, false, 2, true},
        {"M 1 is below 1.6", 2, 1, 1, false, 1, false, 2, false},
        {"low susceptibility passes gate one, not gate two", 5, 7, 1, true, 3, false, 5, false},
        {"low susceptibility and M 12", 5, 3, 4, true, 3, false, 5, true},
        {"high susceptibility blocks M 12", 5, 3, 4, true, 8, false, 5, false},
        {"barrier: joining costs the church's investment", 5, 3, 4, false, 1, true, 8, false},
        {"barrier: M 18 beats 0.4 x 8 x 5 = 16", 5, 3, 6, false, 1, true, 8, true},
        {"barrier: M 16 equals it", 5, 2, 8, false, 1, true, 8, false},
        // Where the second gate passes (M 4 > 0.4 x 2 x 2), the first decides alone.
        {"variability: M 4 equals 0.4 x 5 x 2", 2, 2, 2, true, 5, false, 2, false},
        {"variability: M 4 is above 0.4 x 4 x 2", 2, 2, 2, true, 4, false, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        m.NORelInvest = c.OwnInvest;
        m.LgRelAttract = c.Attract;
        m.LgRelInvest = c.TargetInvest;
        m.IndivVaryOn = c.IndivVary;
        m.BarrierOn = c.Barrier;
        m.Susceptibility[MidRow][MidColumn] = c.Susceptibility;
        std::string around(8, 'w');
        for (int i = 0; i < c.Members; ++i) around[i] = 'b';
        SetNeighbours(m, MidRow, MidColumn, around);
        Take();
        EXPECT_EQ(Person(), c.Converts ? 'b' : 'w');
        EXPECT_EQ(m.Census[1], c.Converts ? 1 : 0);
    }
}

TEST_F(Turn, WithBarrierNoReligionAsTargetCostsOnlyTheOwnInvestment)
{
    // A small-church member (investment 5) pulled by four people without
    // religion (4 x 3 = 12) and four of church 1 (4 x 2 = 8): 12 > 10 passes,
    // although 0.4 x NORelInvest 8 x 5 = 16 would not.
    m.BarrierOn = true;
    m.SecRate = 3;
    m.LgRelAttract = 2;
    m.NORelInvest = 8;
    Cell(m, MidRow, MidColumn) = 'r';
    SetNeighbours(m, MidRow, MidColumn, "wwwwbbbb");
    m.Census = Recount(m);
    Take();
    EXPECT_EQ(Person(), 'w');
}

TEST_F(Turn, WithOneTopAffiliationTheGeneratorIsUntouched)
{
    m.LgRelAttract = 3;
    m.SmRelAttract = 3;
    SetNeighbours(m, MidRow, MidColumn, "bbbbbrrw");
    Take();
    EXPECT_EQ(Person(), 'b');
    EXPECT_EQ(m.Random.CurrentSeed(), 1234u);
}

TEST_F(Turn, TiesAreBrokenByOneDrawWithEveryTieEquallyLikely)
{
    // Church 1 and 2 are large, church 3 small; the person is in church 4.
    struct Tie {
        const char* Name;
        const char* Around;
        int Large, Small, SecRate;
        std::string Tied;
    };
    const Tie ties[] = {
        {"two large churches", "bbbbgggg", 3, 3, 0, "bg"},
        {"no religion, a large and a small church", "wwwbbbrr", 2, 3, 2, "wbr"},
    };
    for (const auto& t : ties) {
        SCOPED_TRACE(t.Name);
        std::map<char, int> chosen;
        for (std::uint32_t seed = 0; seed < 600; ++seed) {
            SetUp();
            m.LgRelAttract = t.Large;
            m.SmRelAttract = t.Small;
            m.SecRate = t.SecRate;
            m.NORelInvest = 2;
            Cell(m, MidRow, MidColumn) = 'y';  // a small-church member, investment 2
            m.SmRelInvest = 2;
            SetNeighbours(m, MidRow, MidColumn, t.Around);
            m.Census = Recount(m);
            m.Random.SetSeed(seed);

            RandomSource expected;
            expected.SetSeed(seed);
            const auto draw = expected.RandomBelow(static_cast<std::uint32_t>(t.Tied.size()));
            if (seed < 10) ExpectCycleAsLiteral(m);
            m.TakeTurn(MidRow, MidColumn, ClassValues(m));
            ASSERT_EQ(Person(), t.Tied[draw]) << "seed " << seed;
            ASSERT_EQ(m.Random.CurrentSeed(), expected.CurrentSeed());
            ++chosen[Person()];
        }
        for (char code : t.Tied) EXPECT_GT(chosen[code], 600 / static_cast<int>(t.Tied.size()) * 3 / 4) << code;
    }
}

TEST_F(Turn, ConvertingToOnesOwnChurchAppliesBothRulesToAnUnchangedCount)
{
    struct Case {
        char Code;
        char ClassBefore;
        int Count;
        char ClassAfter;
    };
    const Case cases[] = {{'b', 'l', 2000, 'm'}, {'r', 's', 500, 'k'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        SetUp();
        m.LgRelAttract = m.SmRelAttract = 8;
        const int k = AffiliationOf(c.Code);
        Cell(m, MidRow, MidColumn) = c.Code;
        SetNeighbours(m, MidRow, MidColumn, std::string(8, c.Code));
        m.Census = Recount(m);
        m.Census[k] = c.Count;
        m.SizeClass[k] = c.ClassBefore;
        const CountTable before = m.Census;
        Take();
        EXPECT_EQ(Person(), c.Code);
        EXPECT_EQ(m.Census, before);
        EXPECT_EQ(m.SizeClass[k], c.ClassAfter);
    }
}

// Thresholds here: SmallSize 500, HalfLargeSize 1,000, LargeSize 2,000.
TEST_F(Turn, SizeClassRulesAtEveryThreshold)
{
    struct Case {
        int CountAfter;
        char Loss;  // class after losing a member; '=' kept
        char Gain;  // class after gaining one; '=' kept
    };
    const Case cases[] = {
        {499, 's', '='},  {500, 'k', '='},  {501, 'k', 'k'},  {999, 'k', 'k'},  {1000, 'm', 'k'},
        {1001, 'm', 'm'}, {1999, 'm', 'm'}, {2000, '=', 'm'}, {2001, '=', 'l'},
    };
    for (const auto& c : cases) {
        for (bool loss : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.CountAfter << (loss ? " after a loss" : " after a gain"));
            SetUp();
            m.LgRelAttract = m.SmRelAttract = m.SecRate = 8;
            m.LgRelInvest = m.SmRelInvest = m.NORelInvest = 2;
            // Church 1 loses its member to church 2, or gains one from no
            // religion. The loss rule never gives "l" and the gain rule never
            // "s", so starting from those shows a kept class.
            const char before = loss ? 'l' : 's';
            Cell(m, MidRow, MidColumn) = loss ? 'b' : 'w';
            SetNeighbours(m, MidRow, MidColumn, loss ? "gggggggg" : "bbbbbbbb");
            m.Census = Recount(m);
            m.Census[1] = loss ? c.CountAfter + 1 : c.CountAfter - 1;
            m.SizeClass[1] = before;
            Take();
            ASSERT_EQ(m.Census[1], c.CountAfter);
            const char expected = loss ? c.Loss : c.Gain;
            EXPECT_EQ(m.SizeClass[1], expected == '=' ? before : expected);
        }
    }
}

TEST_F(Turn, PlausibilityChallengeAtEightAndNine)
{
    // A member of small church 4 (investment 2) among D affiliations, all of
    // eleven churches in use; nobody attracts. With a large investment of 8
    // the middle classes invest 6 and 4, so only the small class lets a rate
    // of 3 or 4 challenge anybody.
    struct Case {
        int PlausRate;
        int LargeInvest;
        const char* Around;  // D distinct affiliations
        bool Challenged;
    };
    const Case cases[] = {
        {6, 5, "wwbbggyy", false},  // 4 + 6 - 2 = 8
        {7, 5, "wwbbggyy", true},   // 9
        {3, 8, "wbgrafmn", true},   // 8 + 3 - 2 = 9, church 11 among them
        {3, 8, "wbgrafmm", false},  // 7 + 3 - 2 = 8
        {4, 8, "wbgrafmm", true},   // 7 + 4 - 2 = 9
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.PlausRate << " around " << c.Around);
        Prepare({3, 8, 4, 40});  // sizes 1,200 and 300
        m.PlausRate = c.PlausRate;
        m.SmRelInvest = 2;
        m.LgRelInvest = c.LargeInvest;
        Cell(m, MidRow, MidColumn) = 'y';
        SetNeighbours(m, MidRow, MidColumn, c.Around);
        m.Census = Recount(m);
        m.Census[4] = 1000;
        Take();
        EXPECT_EQ(Person(), c.Challenged ? 'w' : 'y');
        EXPECT_EQ(m.Census[4], c.Challenged ? 999 : 1000);
        EXPECT_EQ(m.SizeClass[4], c.Challenged ? 'm' : 's');  // the loss rule ran
        EXPECT_EQ(m.Census[0], Recount(m)[0]);
    }
}

TEST_F(Turn, AChallengeBecomesPossibleWithinARowScreenedWithoutIt)
{
    // Every church large (investment 8) and a rate of 8: nobody can be
    // challenged as the cycle starts. Early in the row a member of church 1
    // joins church 2, and church 1 drops to the upper middle class
    // (investment 6); later in the same row a member of church 1 among eight
    // affiliations must now lose religion.
    Prepare({3, 8, 4, 40});  // sizes 1,200 and 300
    m.PlausRate = 8;
    m.LgRelInvest = 8;
    m.SmRelInvest = 2;
    m.LgRelAttract = 4;
    m.BarrierOn = true;  // one member of church 2 around pulls nobody once the own investment is 6
    Cell(m, MidRow, 10) = 'b';
    SetNeighbours(m, MidRow, 10, "gggggggg");
    Cell(m, MidRow, MidColumn) = 'b';
    SetNeighbours(m, MidRow, MidColumn, "gryalfmw");
    m.Census = Recount(m);
    for (int k = 1; k < NumAffiliations; ++k) {
        m.Census[k] = k == 1 ? 1200 : 1300;
        m.SizeClass[k] = 'l';
    }
    ExpectCycleAsLiteral(m);
    m.RunCycle();
    EXPECT_EQ(m.SizeClass[1], 'm');
    EXPECT_EQ(Cell(m, MidRow, 10), 'g');
    EXPECT_EQ(Person(), 'w');
}

TEST_F(Turn, EveryAffiliationsNeighboursAreCounted)
{
    // With eleven churches, each affiliation in turn surrounds a person of
    // another one and takes it over: all attract 8 against investments of 2.
    for (int k = 0; k < NumAffiliations; ++k) {
        SCOPED_TRACE(ColourCodes[k]);
        Prepare({3, 8, 4, 40});
        m.LgRelAttract = m.SmRelAttract = m.SecRate = 8;
        m.LgRelInvest = m.SmRelInvest = m.NORelInvest = 2;
        Cell(m, MidRow, MidColumn) = ColourCodes[(k + 1) % NumAffiliations];
        SetNeighbours(m, MidRow, MidColumn, std::string(8, ColourCodes[k]));
        m.Census = Recount(m);
        Take();
        EXPECT_EQ(Person(), ColourCodes[k]);
        EXPECT_EQ(m.Census, Recount(m));
    }
}

TEST_F(Turn, AConvertLosesTheNewReligionInTheSameTurn)
{
    // No religion (investment 2) joins church 3, then faces 3 + 8 - 2 = 9.
    m.SmRelAttract = 8;
    m.NORelInvest = 2;
    m.PlausRate = 8;
    SetNeighbours(m, MidRow, MidColumn, "rrrrrbbw");
    m.Census = Recount(m);
    m.Census[3] = 500;
    m.SizeClass[3] = 's';
    const CountTable before = m.Census;
    Take();
    EXPECT_EQ(Person(), 'w');
    EXPECT_EQ(m.Census, before);
    EXPECT_EQ(m.SizeClass[3], 'k');  // gain to 501 gives "k", loss back to 500 keeps "k"
}

TEST_F(Turn, NobodyConvertsWhenNothingAttracts)
{
    Describe(m, {2, 4, 4, 40});
    m.SetUpFromSeed(5);
    m.LgRelAttract = m.SmRelAttract = m.SecRate = 0;
    m.PlausRate = 0;
    const Grid before = m.Landscape;
    m.RunCycle();
    EXPECT_EQ(m.Landscape, before);
}

TEST_F(Turn, LaterTurnsInACycleSeeEarlierConversions)
{
    // One member of church 1 in a sea of no religion that nothing else attracts.
    m.LgRelAttract = 2;
    m.NORelInvest = 2;
    Cell(m, 10, 10) = 'b';
    m.Census = Recount(m);
    m.RunCycle();
    EXPECT_EQ(Cell(m, 9, 9), 'b');    // its neighbour, converted on its turn
    EXPECT_EQ(Cell(m, 9, 8), 'w');    // its turn came before (9, 9) converted
    EXPECT_EQ(Cell(m, 10, 12), 'b');  // never next to (10, 10): sees (9, 11) converted this cycle
    EXPECT_EQ(Recount(m), m.Census);
}

}  // namespace
