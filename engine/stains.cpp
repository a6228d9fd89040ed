/*
 * Counts the stained entries that hold a nonzero value in the diamond and octagon arrays, cutting
 * each count to its array's capacity, and adds the two totals.
 */
#include "engine/stains.h"

namespace {

int32_t stainedIn(const GridEntry* entries, int count, int capacity) {
    const int n = count < 0 ? 0 : count < capacity ? count : capacity;
    int32_t stained = 0;
    for (int i = 0; i < n; ++i)
        if (entries[i].value != 0 && entries[i].stain != 0) ++stained;
    return stained;
}

}  // namespace

int32_t countStains(const GridEntry* diamonds, int diamondCount, const GridEntry* octagons, int octagonCount) {
    return stainedIn(diamonds, diamondCount, kDiamondEntries) + stainedIn(octagons, octagonCount, kOctagonEntries);
}
