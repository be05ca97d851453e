// The one random source of a market: a 32-bit linear congruential generator
// whose whole state is its seed, optionally reseeded from the UTC time of day;
// or, for batch and Python runs that ask for it, a PCG32 generator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TimeOfDay {
    int Hours = 0;  // 0 to 23, UTC
    int Minutes = 0;
    int Seconds = 0;
    int Milliseconds = 0;
};

// Replaceable so that tests can pin the time; the default reads the system clock.
using TimeOfDayClock = TimeOfDay (*)();

TimeOfDay SystemTimeOfDayUtc();

// Milliseconds since midnight: the seed that a reseed at that moment sets.
std::uint32_t ClockSeed(TimeOfDay time);

// Which generator a random source draws from. Lcg32 is the default and the only
// one the desktop program and the browser run.
enum class GeneratorKind : std::uint8_t { Lcg32, Pcg32 };

std::string_view GeneratorName(GeneratorKind kind);
std::optional<GeneratorKind> GeneratorNamed(std::string_view name);
// "lcg32 or pcg32", for messages.
std::string GeneratorNames();

// The state `steps` draws ahead of any state s of a linear congruential
// recurrence is Multiplier * s + Increment in whole numbers modulo the
// word's range: advancing is affine, and affine maps compose into affine maps.
template <class Word>
struct AffineStep {
    Word Multiplier = 1;
    Word Increment = 0;
    constexpr Word From(Word state) const { return Multiplier * state + Increment; }
    // `steps` of this step, one after the other.
    constexpr AffineStep Repeated(int steps) const
    {
        AffineStep repeated;
        for (int i = 0; i < steps; ++i)
            repeated = {Multiplier * repeated.Multiplier, Multiplier * repeated.Increment + Increment};
        return repeated;
    }
};

// PCG32 (XSH RR): 64-bit state, one fixed stream, a period of 2^64.
class Pcg32 {
public:
    static constexpr std::uint64_t Multiplier = 6364136223846793005u;
    // Stream 54, shifted and made odd as the seeding procedure does.
    static constexpr std::uint64_t Increment = (std::uint64_t{54} << 1) | 1u;

    // The published seeding procedure: step from 0, add the seed, step again.
    static constexpr std::uint64_t Seeded(std::uint64_t seed, std::uint64_t increment = Increment)
    {
        std::uint64_t state = increment;  // the step from 0
        state += seed;
        return state * Multiplier + increment;
    }

    static constexpr std::uint32_t Next(std::uint64_t& state, std::uint64_t increment = Increment)
    {
        const std::uint64_t old = state;
        state = old * Multiplier + increment;
        return Output(old);
    }

    // The output drawn from `state`, as the step leaves it.
    static constexpr std::uint32_t Output(std::uint64_t state)
    {
        const auto xorShifted = static_cast<std::uint32_t>(((state >> 18u) ^ state) >> 27u);
        const auto rotation = static_cast<std::uint32_t>(state >> 59u);
        return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
    }

    // The state `steps` draws ahead, on the fixed stream.
    static constexpr AffineStep<std::uint64_t> AdvanceBy(int steps)
    {
        return AffineStep<std::uint64_t>{Multiplier, Increment}.Repeated(steps);
    }
};

class RandomSource {
public:
    explicit RandomSource(TimeOfDayClock clock = SystemTimeOfDayUtc) : Clock(clock) {}

    void ReseedFromClock() { Start(ClockSeed(Clock())); }
    void SetClock(TimeOfDayClock clock) { Clock = clock; }

    // The linear congruential generator's seed; only meaningful with Lcg32.
    void SetSeed(std::uint32_t seed) { Seed = seed; }
    std::uint32_t CurrentSeed() const { return Seed; }

    GeneratorKind Kind() const { return Generator; }
    void SetKind(GeneratorKind kind) { Generator = kind; }
    // Starts the current generator from a run's seed.
    void Start(std::uint32_t seed)
    {
        if (Generator == GeneratorKind::Lcg32)
            Seed = seed;
        else
            PcgState = Pcg32::Seeded(seed);
    }
    // The whole state of the current generator, to save and restore exactly.
    std::uint64_t State() const { return Generator == GeneratorKind::Lcg32 ? Seed : PcgState; }
    void SetState(std::uint64_t state)
    {
        if (Generator == GeneratorKind::Lcg32)
            Seed = static_cast<std::uint32_t>(state);
        else
            PcgState = state;
    }

    // One 32-bit output of the current generator.
    std::uint32_t Next()
    {
        if (Generator != GeneratorKind::Lcg32) [[unlikely]]
            return Pcg32::Next(PcgState);
        Seed = Seed * Multiplier + Increment;
        return Seed;
    }

    // Draws one output and scales it into [0, n); 0 when n is 0.
    std::uint32_t RandomBelow(std::uint32_t n) { return Scale(Next(), n); }

    static constexpr std::uint32_t Multiplier = 134775813u;
    static constexpr std::uint32_t Increment = 1u;

    // The draw below n that a seed gives.
    static std::uint32_t Scale(std::uint32_t seed, std::uint32_t n)
    {
        return static_cast<std::uint32_t>((std::uint64_t{n} * seed) >> 32);
    }

    // The seed `steps` draws ahead of any seed.
    using Advance = AffineStep<std::uint32_t>;
    static constexpr Advance AdvanceBy(int steps) { return Advance{Multiplier, Increment}.Repeated(steps); }

private:
    std::uint32_t Seed = 0;
    std::uint64_t PcgState = 0;
    GeneratorKind Generator = GeneratorKind::Lcg32;
    TimeOfDayClock Clock;
};
