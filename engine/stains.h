// Stains: entries the player typed that the game marks as breaking a rule.
#pragma once

#include <cstdint>

#include "engine/gamestate.h"

// The number of entries that hold a non-zero value and are stained, among
// the first `diamondCount` of `diamonds` and the first `octagonCount` of
// `octagons` (each cut to its array's capacity, kDiamondEntries and
// kOctagonEntries; a negative count reads as none).
int32_t countStains(const GridEntry* diamonds, int diamondCount, const GridEntry* octagons, int octagonCount);
