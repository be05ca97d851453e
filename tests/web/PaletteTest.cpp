// The palette for colour-blind eyes: every two of its colours stay apart in
// normal sight and in the three dichromacies, simulated as Machado, Oliveira
// and Fernandes (2009) do at full severity, and measured by CIEDE2000.
#include "AffiliationColours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Triple = std::array<double, 3>;

// Measures how far apart a palette's colours look and fails when two come too close. Each colour
// is made linear, passed through a vision's matrix and turned into L*a*b*; the CIEDE2000
// difference is then taken for every pair in every vision. The smallest difference, kept with the
// pair and vision it came from, decides the tests. One test holds the colour-blind palette to a
// minimum, and the other checks the measure itself against a known close pair.
struct Vision {
    const char* Name;
    Matrix Simulation;  // on linear RGB
};

const std::array<Vision, 4> Visions = {{
    {"normal sight", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
}};

double Linear(std::uint8_t value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Triple Times(const Matrix& m, const Triple& v)
{
    Triple result{};
    for (int i = 0; i < 3; ++i) result[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return result;
}

// CIE L*a*b* (D65) of `colour` as `vision` sees it.
Triple Lab(const Rgb& colour, const Vision& vision)
{
    Triple rgb = Times(vision.Simulation, {Linear(colour.Red), Linear(colour.Green), Linear(colour.Blue)});
    // The simulation can leave the range 0 to 1: pure green in protanopia gets a red of 1.052583
    // and a blue of -0.048116.
    for (double& c : rgb) c = std::clamp(c, 0.0, 1.0);
    const Matrix toXyz = {{{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}}};
    const Triple xyz = Times(toXyz, rgb);
    const Triple white = {0.95047, 1.0, 1.08883};
    Triple f{};
    for (int i = 0; i < 3; ++i) {
        const double t = xyz[i] / white[i];
        // Near zero a straight line replaces the cube root, whose slope would grow without bound.
        // Both branches give 6/29 at the join, so there is no jump.
        f[i] = t > std::pow(6.0 / 29, 3) ? std::cbrt(t) : t / (3 * std::pow(6.0 / 29, 2)) + 4.0 / 29;
    }
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

double Degrees(double radians)
{
    const double degrees = radians * 180 / std::numbers::pi;
    // atan2 gives -180 to 180, but the hue steps below count from 0 to 360, so -90 becomes 270.
    return degrees < 0 ? degrees + 360 : degrees;
}

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// The CIEDE2000 colour difference (Sharma, Wu and Dalal's formulation).
double DeltaE2000(const Triple& lab1, const Triple& lab2)
{
    const auto [l1, a1, b1] = lab1;
    const auto [l2, a2, b2] = lab2;
    const double meanChroma = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2;
    // g is 0.5 for a grey and falls towards 0 as chroma grows, so the stretch of a* mainly affects
    // dull colours.
    const double g = 0.5 * (1 - std::sqrt(std::pow(meanChroma, 7) / (std::pow(meanChroma, 7) + std::pow(25.0, 7))));
    const double a1p = (1 + g) * a1, a2p = (1 + g) * a2;
    const double c1 = std::hypot(a1p, b1), c2 = std::hypot(a2p, b2);
    const double h1 = c1 == 0 ? 0 : Degrees(std::atan2(b1, a1p)), h2 = c2 == 0 ? 0 : Degrees(std::atan2(b2, a2p));
    // The difference goes the shorter way round the hue circle: hues 350 and 10 give -340, which
    // becomes 20. A grey has no hue, so with one the difference is 0.
    double dh = h2 - h1;
    if (c1 * c2 == 0)
        dh = 0;
    else if (dh > 180)
        dh -= 360;
    else if (dh < -180)
        dh += 360;
    const double dL = l2 - l1, dC = c2 - c1, dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));
    const double meanL = (l1 + l2) / 2, meanC = (c1 + c2) / 2;
    double meanH = h1 + h2;
    // The mean follows the shorter arc too: 350 and 20 sum to 370, giving (370 - 360) / 2 = 5 and
    // not 185. With a grey, whose hue was set to 0, the sum is already the other colour's hue and
    // must not be halved.
    if (c1 * c2 != 0) meanH = std::abs(h1 - h2) <= 180 ? meanH / 2 : (meanH < 360 ? meanH + 360 : meanH - 360) / 2;
    const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) + 0.24 * std::cos(Radians(2 * meanH)) +
                     0.32 * std::cos(Radians(3 * meanH + 6)) - 0.20 * std::cos(Radians(4 * meanH - 63));
    const double rotation = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(meanC, 7) / (std::pow(meanC, 7) + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sc = 1 + 0.045 * meanC, sh = 1 + 0.015 * meanC * t;
    // This term couples the chroma and hue differences for blues, around hue 275, and fades out
    // away from there.
    const double rt = -std::sin(Radians(2 * rotation)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

// The starting difference is far above what two colours can reach, so the first pair measured
// replaces it.
struct Closest {
    double Difference = 1e9;
    std::string Where;
};

// The two colours of `colours` that some vision sees closest together.
Closest ClosestPair(const std::array<Rgb, NumAffiliations>& colours)
{
    Closest closest;
    for (const Vision& vision : Visions)
        for (int i = 0; i < NumAffiliations; ++i)
            for (int j = i + 1; j < NumAffiliations; ++j) {
                const double difference = DeltaE2000(Lab(colours[i], vision), Lab(colours[j], vision));
                if (difference < closest.Difference)
                    closest = {difference, std::to_string(i) + " and " + std::to_string(j) + " in " + vision.Name};
            }
    return closest;
}

TEST(Palette, TheColourBlindPaletteKeepsEveryTwoColoursApartInEveryVision)
{
    const Closest onTheMap = ClosestPair(ColourBlindRgb);
    EXPECT_GE(onTheMap.Difference, 15) << onTheMap.Where;
    // On the chart no religion's line takes the place of white.
    std::array<Rgb, NumAffiliations> chart = ColourBlindRgb;
    // Entry 0 is no religion, so the other entries stay as they are on the map.
    chart[0] = ColourBlindNoReligionLineRgb;
    const Closest onTheChart = ClosestPair(chart);
    EXPECT_GE(onTheChart.Difference, 15) << onTheChart.Where;
}

TEST(Palette, TheMeasureFindsTheStandardPalettesCloseColours)
{
    // Church #4 (yellow) and #6 (lime) in protanopia, as the colour-blind palette's makers found.
    const Closest closest = ClosestPair(AffiliationRgb);
    EXPECT_NEAR(closest.Difference, 4.07, 0.01) << closest.Where;
    EXPECT_EQ(closest.Where, "4 and 6 in protanopia");
}

}  // namespace
