/*
 * Reads the UTC time of day, turns it into a 32-bit seed, and maps generator kinds to their names
 * and back.
 */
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

// Runs from 0 to 86,399,999, so the int arithmetic cannot overflow: 23:59:59.999 gives 86,399
// seconds, times 1000, plus 999.
std::uint32_t ClockSeed(TimeOfDay time)
{
    return static_cast<std::uint32_t>(((time.Hours * 60 + time.Minutes) * 60 + time.Seconds) * 1000 +
                                      time.Milliseconds);
}

std::string_view GeneratorName(GeneratorKind kind)
{
    return kind == GeneratorKind::Lcg32 ? "lcg32" : "pcg32";
}

std::optional<GeneratorKind> GeneratorNamed(std::string_view name)
{
    // Comparing against GeneratorName keeps both directions in step; the match is exact, so
    // "LCG32" or an empty name gives none.
    for (const GeneratorKind kind : {GeneratorKind::Lcg32, GeneratorKind::Pcg32})
        if (name == GeneratorName(kind)) return kind;
    return std::nullopt;
}

std::string GeneratorNames()
{
    return std::string(GeneratorName(GeneratorKind::Lcg32)) + " or " + std::string(GeneratorName(GeneratorKind::Pcg32));
}
