// The process-wide market record that the model and every window share.
#pragma once

#include "MarketState.h"

extern MarketState Market;
