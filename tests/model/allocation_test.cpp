// Set-up and the cycle never touch the heap: every table exists once.
#include "MarketFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {
std::atomic<long> Allocations{0};
}

void* operator new(std::size_t size)
{
    ++Allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

TEST(Allocation, NoneInSetUpShuffleOrCycle)
{
    auto m = std::make_unique<MarketState>();
    Describe(*m, {3, 8, 9, 40});
    m->IndivVaryOn = m->BarrierOn = m->KindlewickOn = true;
    const long before = Allocations;
    m->ReseedAndDrawPlacementOrder();
    m->CountChurches();
    m->ClearGrid();
    m->PlaceStartLandscape();
    for (int i = 0; i < 5; ++i) m->RunCycle();
    m->ClearGrid();
    m->ResetToStart();
    EXPECT_EQ(Allocations - before, 0);
}

TEST(Allocation, TheRecordStaysSmall)
{
    // About 108 KB of landscapes and tables, 88 KB of neighbour tallies,
    // 13 KB of kept verdicts and the tables they come from, and 2 KB of what
    // each row's verdicts were made with.
    EXPECT_LT(sizeof(MarketState), 223 * 1024u);
}

}  // namespace
