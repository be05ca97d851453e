#include "RandomSource.h"

#include <chrono>

TimeOfDay SystemTimeOfDayUtc()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto sinceMidnight = now - floor<days>(now);
    const hh_mm_ss<milliseconds> t{duration_cast<milliseconds>(sinceMidnight)};
    return {static_cast<int>(t.hours().count()), static_cast<int>(t.minutes().count()),
            static_cast<int>(t.seconds().count()), static_cast<int>(t.subseconds().count())};
}

std::uint32_t ClockSeed(TimeOfDay time)
{
    return static_cast<std::uint32_t>(((time.Hours * 60 + time.Minutes) * 60 + time.Seconds) * 1000 +
                                      time.Milliseconds);
}
