/*
 * Defines the single MarketState object behind the header's extern declaration.
 */
#include "SharedMarket.h"

MarketState Market;
