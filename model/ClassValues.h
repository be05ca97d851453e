// What each size class is worth in one cycle: its attractiveness per
// neighbour and its members' personal investment. The dialog may change the
// parameters between cycles, never during one, so a cycle works them out once.
#pragma once

#include "Parameters.h"

#include <array>
#include <cstdint>

struct MarketState;

class ClassValues {
public:
    ClassValues() = default;
    // From the bars of the landscape dialog among `values`.
    explicit ClassValues(const ParameterValues& values);
    explicit ClassValues(const MarketState& market);

    int AttractOf(char sizeClass) const { return Attract[static_cast<unsigned char>(sizeClass)]; }
    int InvestOf(char sizeClass) const { return Invest[static_cast<unsigned char>(sizeClass)]; }

private:
    void Set(char sizeClass, int attract, int invest);

    std::array<std::int8_t, 256> Attract{};  // by class letter
    std::array<std::int8_t, 256> Invest{};
};
