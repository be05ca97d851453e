// Works out, at build time, where a full shuffle of the positions ends for
// every seed it can begin from, and writes the table (ShuffleEndTable.h) as
// C++ source. One walk backwards over the generator's whole cycle: a few
// seconds, a few megabytes.
// Usage: MakeShuffleEndTable OUTPUT
#include "GeneratorCycle.h"
#include "MarketState.h"
#include "ShuffleEndTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Places, counted from seed 0; they run past 2^32 for the shuffles that
// cross the wrap.
using Place = std::uint64_t;
constexpr Place CycleLength = Place{1} << 32;

// Further than any shuffle reaches ahead of its start (205,758 draws at
// most; the walk checks it).
constexpr Place Reach = Place{1} << 18;

constexpr std::uint32_t InverseOf(std::uint32_t odd)
{
    std::uint32_t inverse = odd;  // right in the lowest 3 bits; each step doubles that
    for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
    return inverse;
}
// The seed one draw earlier.
constexpr std::uint32_t MultiplierInverse = InverseOf(RandomSource::Multiplier);
constexpr std::uint32_t SeedBefore(std::uint32_t seed)
{
    return MultiplierInverse * (seed - RandomSource::Increment);
}
static_assert(SeedBefore(RandomSource::AdvanceBy(1).From(12345)) == 12345);

struct Segment {
    std::uint32_t Start;
    Place End;
};

[[noreturn]] void Fail(const std::string& problem)
{
    std::fprintf(stderr, "MakeShuffleEndTable: %s\n", problem.c_str());
    std::exit(1);
}

// Moves the start of a shuffle backwards one place at a time, from beyond
// the wrap down to place 0, keeping for every position the first place after
// the start that draws it. The shuffle ends at the largest of these; when
// the new first draw brings the position that came last, the end moves back
// to the largest place that is still its position's first. Returns the
// segments of equal end, in order of start.
std::vector<Segment> FindSegments()
{
    std::vector<std::uint16_t> drawnAt(Reach);        // by place modulo Reach
    std::vector<std::uint32_t> firstAfter(NumCells);  // by position; places modulo 2^32
    std::vector<bool> seen(NumCells);
    int unseen = NumCells;
    std::vector<Segment> segments;

    // The walk begins beyond the wrap, so that every shuffle begun before it
    // is complete by the time it is reached.
    const Place walkStart = CycleLength + Reach;
    std::uint32_t seed = generator_cycle::SeedAfter(0, static_cast<std::uint32_t>(walkStart));
    Place end = 0;
    std::uint32_t lastPosition = 0;
    const auto isFirstDraw = [&](Place p) { return firstAfter[drawnAt[p % Reach]] == static_cast<std::uint32_t>(p); };

    for (Place place = walkStart; place > 0; --place, seed = SeedBefore(seed)) {
        const std::uint32_t position = RandomSource::Scale(seed, NumCells);
        drawnAt[place % Reach] = static_cast<std::uint16_t>(position);
        firstAfter[position] = static_cast<std::uint32_t>(place);
        if (unseen > 0) {
            if (!seen[position]) {
                seen[position] = true;
                --unseen;
            }
            if (unseen > 0) continue;
            if (place <= CycleLength || walkStart - place >= Reach) Fail("the walk began too close to the wrap");
            for (end = walkStart; !isFirstDraw(end);) --end;
            lastPosition = drawnAt[end % Reach];
        } else if (position == lastPosition) {
            const Place previousEnd = end;
            do --end;
            while (!isFirstDraw(end));
            lastPosition = drawnAt[end % Reach];
            if (place < CycleLength) segments.push_back({static_cast<std::uint32_t>(place), previousEnd});
        }
        if (end - place >= Reach - 1) Fail("a shuffle reaches further than the walk remembers");
    }
    segments.push_back({0, end});
    std::reverse(segments.begin(), segments.end());
    return segments;
}

// The entries of the table, each step split to fit 16 bits.
std::vector<shuffle_end::Entry> EntriesOf(const std::vector<Segment>& segments)
{
    using shuffle_end::LargestStep;
    std::vector<shuffle_end::Entry> entries = {{segments[0].Start, static_cast<std::uint32_t>(segments[0].End)}};
    Place start = segments[0].Start;
    Place end = segments[0].End;
    for (std::size_t k = 1; k < segments.size(); ++k) {
        if (segments[k].End <= end) Fail("the ends do not increase");
        while (segments[k].Start - start > LargestStep) {
            start += LargestStep;
            entries.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end)});
        }
        start = segments[k].Start;
        while (segments[k].End - end > LargestStep) {
            end += LargestStep;
            entries.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end)});
        }
        end = segments[k].End;
        entries.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end)});
    }
    return entries;
}

void Write(const std::string& path, const std::vector<shuffle_end::Entry>& entries)
{
    // Written aside and renamed, so that an interrupted build leaves no half table behind.
    const std::string part = path + ".part";
    std::FILE* out = std::fopen(part.c_str(), "w");
    if (!out) Fail("cannot write " + part);
    std::fprintf(out, "// Written by MakeShuffleEndTable at build time; ShuffleEndTable.h describes it.\n");
    std::fprintf(out, "#include \"ShuffleEndTable.h\"\n\nnamespace shuffle_end {\n\n");
    std::fprintf(out, "const std::uint32_t NumEntries = %zu;\n\nconst Entry BlockEntries[] = {\n", entries.size());
    for (std::size_t k = 0; k < entries.size(); k += shuffle_end::EntriesPerBlock)
        std::fprintf(out, "    {%lluu, %lluu},\n", static_cast<unsigned long long>(entries[k].Start),
                     static_cast<unsigned long long>(entries[k].End));
    std::fprintf(out, "};\n\nconst std::uint64_t Steps[] = {\n");
    for (std::size_t k = 0; k < entries.size(); k += 2) {
        std::uint64_t word = 0;
        for (std::size_t half = 0; half < 2 && k + half < entries.size(); ++half) {
            const std::size_t entry = k + half;
            const std::uint32_t steps = entry == 0
                                            ? 0
                                            : shuffle_end::PackSteps(entries[entry].Start - entries[entry - 1].Start,
                                                                     entries[entry].End - entries[entry - 1].End);
            word |= std::uint64_t{steps} << (32 * half);
        }
        std::fprintf(out, "0x%llxu,%s", static_cast<unsigned long long>(word), k % 16 == 14 ? "\n" : "");
    }
    std::fprintf(out, "\n};\n\n}  // namespace shuffle_end\n");
    if (std::fclose(out) != 0 || std::rename(part.c_str(), path.c_str()) != 0) Fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) Fail("usage: MakeShuffleEndTable OUTPUT");
    Write(argv[1], EntriesOf(FindSegments()));
    return 0;
}
