// The one random source of a market: a 32-bit linear congruential generator
// whose whole state is its seed, optionally reseeded from the UTC time of day.
#pragma once

#include <cstdint>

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

class RandomSource {
public:
    explicit RandomSource(TimeOfDayClock clock = SystemTimeOfDayUtc) : Clock(clock) {}

    void ReseedFromClock() { Seed = ClockSeed(Clock()); }
    void SetSeed(std::uint32_t seed) { Seed = seed; }
    std::uint32_t CurrentSeed() const { return Seed; }
    void SetClock(TimeOfDayClock clock) { Clock = clock; }

    // Advances the seed once, then scales it into [0, n); 0 when n is 0.
    std::uint32_t RandomBelow(std::uint32_t n)
    {
        Seed = Seed * Multiplier + Increment;
        return Scale(Seed, n);
    }

    static constexpr std::uint32_t Multiplier = 134775813u;
    static constexpr std::uint32_t Increment = 1u;

    // The draw below n that a seed gives.
    static std::uint32_t Scale(std::uint32_t seed, std::uint32_t n)
    {
        return static_cast<std::uint32_t>((std::uint64_t{n} * seed) >> 32);
    }

    // The seed `steps` advances ahead of any seed s is Multiplier * s +
    // Increment in whole numbers modulo 2^32: advancing is affine, and affine
    // maps compose into affine maps.
    struct Advance {
        std::uint32_t Multiplier = 1;
        std::uint32_t Increment = 0;
        constexpr std::uint32_t From(std::uint32_t seed) const { return Multiplier * seed + Increment; }
    };
    static constexpr Advance AdvanceBy(int steps)
    {
        Advance advance;
        for (int i = 0; i < steps; ++i)
            advance = {RandomSource::Multiplier * advance.Multiplier,
                       RandomSource::Multiplier * advance.Increment + RandomSource::Increment};
        return advance;
    }

private:
    std::uint32_t Seed = 0;
    TimeOfDayClock Clock;
};
