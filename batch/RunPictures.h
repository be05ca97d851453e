// The pictures of a single run: the chart of its counts and the map of its
// final landscape. The batch library knows no drawing toolkit; the program
// hands it a painter when it is built with one, which loads the toolkit only
// when a picture is asked for.
#pragma once

#include "MarketState.h"
#include "ModuleBoundary.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The pictures cannot be drawn here; what() says why, in one line.
class PicturesUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RunPictures {
public:
    virtual ~RunPictures() = default;

    // Readies what drawing needs, before any run is made, so that pictures
    // that cannot be drawn stop the program before the work: it then ends
    // with status 1 and one line saying why (PicturesUnavailable, or a
    // platform that does not start).
    virtual void Start() {}
    // The contents of a chart file of `counts` (cycle `firstCycle` first) for
    // a market of `numChurches` churches, titled `title`: SVG when `svg`, PNG
    // otherwise.
    virtual std::string Chart(const std::vector<CountTable>& counts, std::int64_t firstCycle, int numChurches,
                              const std::string& title, bool svg) = 0;
    // The contents of a PNG file of the landscape, as the map shows it.
    virtual std::string Map(const Grid& landscape) = 0;
};

// The painter this program was built with, or nullptr when it has none.
std::unique_ptr<RunPictures> MakeRunPictures();

// The painter in the pictures module: RunPictures' calls, each handing back
// how it failed instead of throwing (ModuleBoundary.h).
class PicturesModule {
public:
    virtual ~PicturesModule() = default;
    virtual ModuleFailure Start() noexcept = 0;
    virtual ModuleFailure Chart(const std::vector<CountTable>& counts, std::int64_t firstCycle, int numChurches,
                                const std::string& title, bool svg, std::string& picture) noexcept = 0;
    virtual ModuleFailure Map(const Grid& landscape, std::string& picture) noexcept = 0;
};

// The name of the function that the pictures module exports: it returns a
// new painter, which the caller owns.
inline constexpr const char* PicturesModuleEntry = "SteeplewoodRunPictures";
using PicturesModuleFunction = PicturesModule* (*)();
