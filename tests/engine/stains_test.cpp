// Counting stains: only entries with a value and a stain count, only within
// the board's cells, and never past the arrays' capacities.
#include <gtest/gtest.h>

#include <string>

#include "engine/stains.h"

namespace {

struct StainCase {
    const char* name;
    int diamondCount;
    int octagonCount;
    int expected;
};

class StainCount : public ::testing::TestWithParam<StainCase> {
protected:
    void SetUp() override {
        // Diamonds 0..3: stained with a value, stained empty, plain, stained;
        // octagons 0..2: stained, plain, stained. The last diamond and
        // octagon of the arrays are stained too, to show a count that runs
        // past the capacity stops at it.
        diamonds[0] = {5, 1, 0, 1};
        diamonds[1] = {0, 0, 0, 1};
        diamonds[2] = {3, 1, 0, 0};
        diamonds[3] = {7, 1, 0, 1};
        octagons[0] = {12, 1, 0, 1};
        octagons[1] = {9, 1, 0, 0};
        octagons[2] = {-4, 1, 0, 1};
        diamonds[kDiamondEntries - 1] = {1, 1, 0, 1};
        octagons[kOctagonEntries - 1] = {1, 1, 0, 1};
    }
    GridEntry diamonds[kDiamondEntries] = {};
    GridEntry octagons[kOctagonEntries] = {};
};

TEST_P(StainCount, CountsStainedValuesWithinTheBoard) {
    const StainCase& c = GetParam();
    EXPECT_EQ(countStains(diamonds, c.diamondCount, octagons, c.octagonCount), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, StainCount,
    ::testing::Values(StainCase{"EmptyBoard", 0, 0, 0}, StainCase{"NegativeCountsReadAsNone", -3, -1, 0},
                      StainCase{"AStainedEmptyCellIsNotCounted", 2, 0, 1},
                      StainCase{"DiamondsAndOctagons", 4, 3, 4}, StainCase{"OnlyTheBoardsCells", 3, 1, 2},
                      StainCase{"CutToTheCapacities", kDiamondEntries + 5, kOctagonEntries + 5, 6}),
    [](const ::testing::TestParamInfo<StainCase>& info) { return std::string(info.param.name); });

}  // namespace
