// When a run may end early: once its landscape has settled.
#pragma once

#include <cstdint>

// Reached once at most `tolerance` people changed in each of `untilStable`
// cycles in a row; never with `untilStable` 0.
class StableRule {
public:
    StableRule(std::int64_t untilStable, std::int32_t tolerance) : UntilStable(untilStable), Tolerance(tolerance) {}
    // A cycle has changed `changed` people.
    void Count(std::int32_t changed) { QuietCycles = changed <= Tolerance ? QuietCycles + 1 : 0; }
    bool Reached() const { return UntilStable > 0 && QuietCycles >= UntilStable; }

private:
    std::int64_t UntilStable;
    std::int32_t Tolerance;
    std::int64_t QuietCycles = 0;
};
