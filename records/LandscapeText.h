// The landscape as text: 100 lines of 100 colour codes, row 0 first.
#pragma once

#include "MarketState.h"

#include <string>

std::string LandscapeText(const Grid& landscape);
