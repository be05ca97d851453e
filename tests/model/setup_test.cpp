// Sizing the churches, placing the population, the shuffle, and Reset.
#include "LiteralCycle.h"
#include "MarketFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>

namespace {

// Turns the class table into printable text, with '0' for the null character of an entry not in
// use, so that a whole table can be compared with one short string.
std::string Classes(const MarketState& m)
{
    std::string letters;
    for (char c : m.SizeClass) letters += c ? c : '0';
    return letters;
}

TEST(CountChurches, SizesCountsAndClasses)
{
    struct Case {
        LandscapeParams Params;
        int NumReligious, BaseSize, LargeSize, HalfLargeSize;
        CountTable Census;
        std::string Classes;
    };
    // In the first row 40% of 10,000 cells are without religion, which leaves 6000. Two large
    // churches at ratio 4 and four small ones make 2 * 4 + 4 = 12 shares of 500, so a large church
    // has 2000 and half of that is 1000. Halves round down, as 1845 gives 922. LargeSize is worked
    // out even with no large church, so the fifth row has 72000, more than the landscape holds.
    const Case cases[] = {
        {{2, 4, 4, 40}, 6000, 500, 2000, 1000, {4000, 2000, 2000, 500, 500, 500, 500}, "nllssss00000"},
        // The remainder of the division stays without religion and is counted there.
        {{3, 8, 7, 40},
         6000,
         206,
         1442,
         721,
         {4026, 1442, 1442, 1442, 206, 206, 206, 206, 206, 206, 206, 206},
         "nlllssssssss"},
        {{3, 7, 9, 30},
         7000,
         205,
         1845,
         922,
         {3030, 1845, 1845, 1845, 205, 205, 205, 205, 205, 205, 205},
         "nlllsssssss0"},
        {{3, 8, 9, 80}, 2000, 57, 513, 256, {8005, 513, 513, 513, 57, 57, 57, 57, 57, 57, 57, 57}, "nlllssssssss"},
        {{0, 1, 9, 20}, 8000, 8000, 72000, 36000, {2000, 8000}, "ns0000000000"},
        {{1, 0, 4, 40}, 6000, 1500, 6000, 3000, {4000, 6000}, "nl0000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Params.Large << " large, " << c.Params.Small << " small, ratio "
                                        << c.Params.Ratio << ", " << c.Params.PctNonRelig << "% non-religious");
        auto m = std::make_unique<MarketState>();
        Describe(*m, c.Params);
        // Sizing needs only the parameters: no seed is set and no landscape is placed before it.
        m->CountChurches();
        EXPECT_EQ(m->NumReligious, c.NumReligious);
        EXPECT_EQ(m->BaseSize, c.BaseSize);
        EXPECT_EQ(m->SmallSize, c.BaseSize);
        EXPECT_EQ(m->LargeSize, c.LargeSize);
        EXPECT_EQ(m->HalfLargeSize, c.HalfLargeSize);
        EXPECT_EQ(m->NumChurches, c.Params.Large + c.Params.Small);
        EXPECT_EQ(m->Census, c.Census);
        // Every cell belongs to exactly one entry, so the counts must add up to the whole
        // landscape whatever the division leaves over.
        EXPECT_EQ(std::accumulate(m->Census.begin(), m->Census.end(), 0), NumCells);
        EXPECT_EQ(Classes(*m), c.Classes);
        // A reset must bring back the counts and classes of the set-up, so copies of both are kept
        // as soon as they are worked out.
        EXPECT_EQ(m->StartCensus, m->Census);
        EXPECT_EQ(m->StartSizeClass, m->SizeClass);
    }
}

TEST(PlaceStartLandscape, ChurchesTakeConsecutiveRunsOfThePlacementOrder)
{
    auto m = std::make_unique<MarketState>();
    Describe(*m, {2, 4, 4, 40});
    m->SetUpFromSeed(7);
    const std::string runs = "bgryal";
    const int sizes[] = {2000, 2000, 500, 500, 500, 500};
    // The index runs on from church to church: the first takes entries 0 to 1999, the second 2000
    // to 3999, and the last ends at 5999. The loop after that expects no religion in the remaining
    // 4000. Positions count from 1, hence the subtraction when they index the landscape.
    int entry = 0;
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < sizes[k]; ++i, ++entry) ASSERT_EQ(m->Landscape[m->PlacementOrder[entry] - 1], runs[k]);
    for (; entry < NumCells; ++entry) ASSERT_EQ(m->Landscape[m->PlacementOrder[entry] - 1], 'w');
    EXPECT_EQ(Recount(*m), m->Census);
    EXPECT_EQ(m->StartLandscape, m->Landscape);
}

TEST(PlaceStartLandscape, PositionsMapToRowsAndColumns)
{
    auto m = std::make_unique<MarketState>();
    Describe(*m, {0, 1, 4, 80});  // one church of 2,000: the first 2,000 entries
    // An order made by hand puts known positions at the front. The two swaps send position 1 to
    // entry 99, still inside the church's run, and position 2 to the last entry, outside it.
    std::iota(m->PlacementOrder.begin(), m->PlacementOrder.end(), 1);
    std::swap(m->PlacementOrder[0], m->PlacementOrder[99]);    // position 100 first
    std::swap(m->PlacementOrder[1], m->PlacementOrder[9999]);  // position 10,000 second
    // The steps are called one by one because SetUpFromSeed would shuffle a new order over the one
    // just made. The sizes must be known before the placing, which uses them to cut the order into
    // runs.
    m->CountChurches();
    m->ClearGrid();
    m->PlaceStartLandscape();
    EXPECT_EQ(Cell(*m, 0, 99), 'b');   // position 100
    EXPECT_EQ(Cell(*m, 1, 0), 'b');    // position 101
    EXPECT_EQ(Cell(*m, 99, 99), 'b');  // position 10,000
    EXPECT_EQ(Cell(*m, 0, 1), 'w');    // position 2 went to the end of the order
}

TEST(PlaceStartLandscape, SusceptibilityFollowsTheScanOrder)
{
    auto m = std::make_unique<MarketState>();
    Describe(*m, {1, 1, 4, 40});
    m->SetUpFromSeed(1);
    // The values 1 to 8 repeat along the rows without starting afresh at a new one. Cell (0, 99)
    // is number 99 from 0, and 99 % 8 + 1 is 4; the next cell, (1, 0), goes on with 5.
    const struct {
        int Row, Column, Value;
    } cases[] = {{0, 0, 1}, {0, 7, 8}, {0, 8, 1}, {0, 99, 4}, {1, 0, 5}, {99, 99, 8}};
    for (const auto& c : cases) EXPECT_EQ(m->Susceptibility[c.Row][c.Column], c.Value) << c.Row << "," << c.Column;
    for (int value = 1; value <= 8; ++value) {
        int held = 0;
        for (const auto& row : m->Susceptibility) held += static_cast<int>(std::count(row.begin(), row.end(), value));
        // 10,000 cells divide evenly among the eight values.
        EXPECT_EQ(held, 1250);
    }
}

TEST(ShufflePositions, GivesAPermutationThatDependsOnlyOnTheSeed)
{
    auto m = std::make_unique<MarketState>();
    // The two arrays start with different contents, all zeros and 1 to 10,000, so equal results
    // show that the shuffle fills its output without reading it.
    Positions first{};
    Positions second;
    std::iota(second.begin(), second.end(), 1);  // earlier content plays no part
    m->Random.SetSeed(99);
    m->ShufflePositions(first);
    m->Random.SetSeed(99);
    m->ShufflePositions(second);
    EXPECT_EQ(first, second);

    // Sorting a copy and finding 1 to 10,000 shows that each position occurs exactly once. The
    // shuffled order itself is still needed for the last comparison.
    Positions sorted = first;
    std::sort(sorted.begin(), sorted.end());
    Positions identity;
    std::iota(identity.begin(), identity.end(), 1);
    EXPECT_EQ(sorted, identity);

    // Without a reseed the next shuffle draws on and differs.
    m->ShufflePositions(second);
    EXPECT_NE(first, second);
}

TEST(ShufflePositions, DrawsLikeAPlainRejectionSampler)
{
    auto fast = std::make_unique<MarketState>();
    auto plain = std::make_unique<MarketState>();
    for (std::uint32_t seed : {0u, 1u, 49530250u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        Positions fromFast;
        Positions fromPlain;
        fast->Random.SetSeed(seed);
        plain->Random.SetSeed(seed);
        fast->ShufflePositions(fromFast);
        literal::Shuffle(*plain, fromPlain);
        EXPECT_EQ(fromFast, fromPlain);
        // Equal orders are not enough: the fast shuffle must also use up as many draws as the
        // plain one, or everything drawn afterwards would differ.
        EXPECT_EQ(fast->Random.CurrentSeed(), plain->Random.CurrentSeed());
    }
}

TEST(ShufflePositions, OpeningTheDialogReseedsFromTheClockOnly)
{
    auto m = std::make_unique<MarketState>();
    m->Random.SetClock([] { return TimeOfDay{13, 45, 30, 250}; });
    m->ReseedAndDrawPlacementOrder();
    const Positions fromClock = m->PlacementOrder;
    // PlacementSeed keeps the seed the order was drawn from, while the generator itself has moved
    // on through the shuffle. The next lines draw the order again from that number.
    EXPECT_EQ(m->PlacementSeed, 49530250u);

    m->Random.SetSeed(49530250);
    m->ShufflePositions(m->PlacementOrder);
    EXPECT_EQ(m->PlacementOrder, fromClock);

    m->Random.SetSeed(5);
    m->ReseedAndDrawPlacementOrder();  // same millisecond, same order
    EXPECT_EQ(m->PlacementOrder, fromClock);
}

TEST(SetUp, ASecondSetUpWithFewerChurchesLeavesNoTraceOfTheFirst)
{
    auto m = std::make_unique<MarketState>();
    // Eleven churches fill every entry of the tables. The second set-up uses only entries 0 to 2,
    // so anything found from 3 upwards would be left over from the first.
    Describe(*m, {3, 8, 7, 40});
    m->SetUpFromSeed(3);
    for (int i = 0; i < 5; ++i) m->RunCycle();
    Describe(*m, {1, 1, 4, 40});
    m->SetUpFromSeed(4);
    EXPECT_EQ(Recount(*m), m->Census);
    for (int k = 3; k < NumAffiliations; ++k) {
        EXPECT_EQ(m->Census[k], 0);
        EXPECT_EQ(m->SizeClass[k], '\0');
    }
}

TEST(ResetToStart, BringsBackTheSetUpAndKeepsEverythingElse)
{
    auto m = std::make_unique<MarketState>();
    Describe(*m, {2, 4, 4, 40});
    m->IndivVaryOn = m->BarrierOn = m->KindlewickOn = true;
    m->SetUpFromSeed(11);
    const Grid landscape = m->Landscape;
    const CountTable census = m->Census;
    const ClassTable classes = m->SizeClass;

    m->ClearGrid();
    m->ResetToStart();  // right after set-up: nothing changes
    EXPECT_EQ(m->Landscape, landscape);

    for (int i = 0; i < 20; ++i) m->RunCycle();
    // These two guards make sure the run really moved away from the start; without that, the
    // checks after the reset would hold even if it did nothing.
    ASSERT_NE(m->Landscape, landscape);
    ASSERT_GT(m->Changed, 0);
    m->LgRelAttract = 7;  // a live change in the dialog since the set-up
    // A reset does not rewind the random stream. A run after it goes on from this seed and so does
    // not repeat the run that began with seed 11.
    const std::uint32_t seed = m->Random.CurrentSeed();
    const Positions order = m->PlacementOrder;

    m->ClearGrid();
    m->ResetToStart();
    EXPECT_EQ(m->Landscape, landscape);
    EXPECT_EQ(m->Census, census);
    EXPECT_EQ(m->SizeClass, classes);
    EXPECT_EQ(m->LgRelAttract, 7);
    EXPECT_EQ(m->Random.CurrentSeed(), seed);
    EXPECT_EQ(m->PlacementOrder, order);
    EXPECT_EQ(m->Cycle, 0);
    EXPECT_EQ(m->Changed, 0);
}

TEST(Restore, TakesTheSavedCycleAndForgetsTheChangesOfTheLast)
{
    auto m = std::make_unique<MarketState>();
    Describe(*m, {2, 4, 4, 40});
    m->KindlewickOn = true;
    m->SetUpFromSeed(11);
    for (int i = 0; i < 7; ++i) m->RunCycle();
    const SavedState saved = m->Saved();
    // Three more cycles move the record past the saved point, so the restore has something to
    // undo.
    for (int i = 0; i < 3; ++i) m->RunCycle();
    ASSERT_GT(m->Changed, 0);

    m->Restore(saved);
    EXPECT_TRUE(m->Saved() == saved);
    EXPECT_EQ(m->Cycle, 7);
    // The count of changes describes the last cycle run, and after a restore there is none, so it
    // becomes 0 even though the saved cycle is 7.
    EXPECT_EQ(m->Changed, 0);
}

TEST(StartUp, TheRecordStartsAsTheProgramStarts)
{
    auto m = std::make_unique<MarketState>();
    EXPECT_EQ(m->PctNonRelig, 40);
    EXPECT_FALSE(m->IndivVaryOn);
    EXPECT_FALSE(m->BarrierOn);
    EXPECT_FALSE(m->KindlewickOn);
    EXPECT_EQ(m->ColourCode, ColourCodes);
    EXPECT_EQ(std::count(m->BlankLandscape.begin(), m->BlankLandscape.end(), 'w'), NumCells);
    // Until a set-up, the landscape holds null characters and not the 'w' of no religion, so a
    // record that was never set up can be told from an empty landscape.
    EXPECT_EQ(std::count(m->Landscape.begin(), m->Landscape.end(), '\0'), NumCells);
    EXPECT_EQ(m->Census, CountTable{});
    EXPECT_EQ(m->SizeClass, ClassTable{});
    EXPECT_EQ(m->NumChurches, 0);
    EXPECT_EQ(m->Random.CurrentSeed(), 0u);
}

// The windows' link belongs to the record it was registered on: a copy
// replays cycles without repainting them, and an assignment keeps the link.
TEST(MarketViewLink, StaysWithTheRecordItWasRegisteredOn)
{
    // The view is a local object declared before the records, so it outlives them. The record is
    // handed only its address and must not delete it.
    struct CountingView : MarketView {
        int Paints = 0;
        void PaintScreen() override { ++Paints; }
    } view;
    auto shown = std::make_unique<MarketState>();
    shown->SetView(&view);
    Describe(*shown, {1, 2, 4, 40});
    shown->SetUpFromSeed(5);
    // How often a set-up paints is not fixed here; the count so far serves as the baseline.
    const int paintsAtSetUp = view.Paints;

    auto copy = std::make_unique<MarketState>(*shown);
    copy->RunCycle();
    EXPECT_EQ(view.Paints, paintsAtSetUp);
    *shown = *copy;
    // The copy assigned from has no link. If assignment took over the link as well, this cycle
    // would paint nothing and the count would stay at the baseline.
    shown->RunCycle();
    EXPECT_EQ(view.Paints, paintsAtSetUp + 1);
}

}  // namespace
