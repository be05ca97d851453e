// What a census chart shows whoever draws it: the desktop program's charts,
// the batch program's pictures and the page's chart, so that they agree.
#pragma once

#include <string>

// The fewest cycles a chart's cycle axis spans, so that the first cycles do
// not fill the whole width.
inline constexpr int FewestCyclesShown = 10;
// The fewest members the members axis reaches, so that a small landscape's
// first counts do not fill the whole height.
inline constexpr int FewestMembersShown = 1000;

inline constexpr const char* CycleAxisTitle = "Cycle";
inline constexpr const char* MembersAxisTitle = "Members";

// The name of affiliation k on the chart's legend: "No religion", "#1" to "#11" as the key names them.
inline std::string LegendName(int affiliation)
{
    if (affiliation == 0) return "No religion";
    std::string name = "#";
    // Appended rather than "#" + ..., which GCC 12 wrongly warns of (-Wrestrict).
    name += std::to_string(affiliation);
    return name;
}
