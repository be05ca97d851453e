// The paces Go keeps, in cycles a second, and their captions: one list for
// the desktop program's Speed menu and the page's speed choice.
#pragma once

#include <array>
#include <string>

// Runs the next cycle as soon as the last one is on the screen.
inline constexpr int AsFastAsItCanPaint = 0;
inline constexpr std::array<int, 6> GoPaces = {1, 2, 5, 10, 25, AsFastAsItCanPaint};
// The pace a program starts with.
inline constexpr int StartingGoPace = 10;

// "1 cycle a second", "5 cycles a second", "As fast as it can paint".
inline std::string GoPaceCaption(int cyclesPerSecond)
{
    if (cyclesPerSecond == AsFastAsItCanPaint) return "As fast as it can paint";
    if (cyclesPerSecond == 1) return "1 cycle a second";
    return std::to_string(cyclesPerSecond) + " cycles a second";
}
