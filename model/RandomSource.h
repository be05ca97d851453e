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
        Seed = Seed * 134775813u + 1u;
        return static_cast<std::uint32_t>((std::uint64_t{n} * Seed) >> 32);
    }

private:
    std::uint32_t Seed = 0;
    TimeOfDayClock Clock;
};
