// Search orders, the first and last solution of the two searches (against
// a brute-force enumeration) and the formats the generator returns.
#include "engine_test_support.h"

#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/workspace.h"
#include "game/game.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using SearchTest = EngineTest;

std::vector<int> orderOf(Game& g, int mode) {
    // Filling the order with 0xff bytes sets every slot to -1, so any position buildSearchOrder
    // leaves unwritten shows up in the comparison.
    std::memset(g.searchOrder, 0xff, sizeof g.searchOrder);
    buildSearchOrder(g, mode);
    return std::vector<int>(g.searchOrder, g.searchOrder + g.cellCount);
}

TEST_F(SearchTest, OrdersOfA3x3Board) {
    game.width = 3;
    game.height = 3;
    applySettings(game);
    // Diamonds 0..8 row by row, octagons 9 10 / 11 12.
    const std::vector<std::vector<int>> want = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
        {0, 1, 2, 9, 10, 3, 4, 5, 11, 12, 6, 7, 8},
        {9, 10, 11, 12, 0, 1, 2, 3, 4, 5, 6, 7, 8},
        {0, 1, 2, 3, 9, 4, 10, 5, 6, 11, 7, 12, 8},
        {0, 1, 2, 3, 4, 9, 5, 10, 6, 7, 11, 8, 12},
        {0, 1, 2, 5, 4, 10, 3, 9, 6, 7, 11, 8, 12},
    };
    for (int mode = 0; mode < 6; ++mode) EXPECT_EQ(orderOf(game, mode), want[mode]) << "mode " << mode;
    // A mode outside 0-5 (only from a file) takes the default order.
    EXPECT_EQ(orderOf(game, 6), want[4]);
    EXPECT_EQ(orderOf(game, -1), want[4]);
    EXPECT_EQ(orderOf(game, 1 << 30), want[4]);
}

TEST_F(SearchTest, OrdersOfBoardsThatAreNotSquare) {
    struct Case { int width, height; std::vector<std::vector<int>> want; };
    const Case cases[] = {
        // 3 wide, 2 high: diamonds 0 1 2 / 3 4 5, octagons 6 7.
        {3, 2, {{0, 1, 2, 3, 4, 5, 6, 7},
                {0, 1, 2, 6, 7, 3, 4, 5},
                {6, 7, 0, 1, 2, 3, 4, 5},
                {0, 1, 2, 3, 6, 4, 7, 5},
                {0, 1, 2, 3, 4, 6, 5, 7},
                {0, 1, 2, 5, 4, 7, 3, 6}}},
        // 2 wide, 3 high: diamonds 0 1 / 2 3 / 4 5, octagons 6 / 7.
        {2, 3, {{0, 1, 2, 3, 4, 5, 6, 7},
                {0, 1, 6, 2, 3, 7, 4, 5},
                {6, 7, 0, 1, 2, 3, 4, 5},
                {0, 1, 2, 6, 3, 4, 7, 5},
                {0, 1, 2, 3, 6, 4, 5, 7},
                {0, 1, 3, 2, 6, 4, 5, 7}}},
    };
    for (const Case& c : cases) {
        game.width = c.width;
        game.height = c.height;
        applySettings(game);
        for (int mode = 0; mode < 6; ++mode)
            EXPECT_EQ(orderOf(game, mode), c.want[mode]) << c.width << "x" << c.height << " mode " << mode;
    }
}

TEST_F(SearchTest, EveryOrderIsAPermutation) {
    // Widths 2, 7 and 12 against heights 2, 5, 8 and 11 cover square, wide and tall boards. After
    // sorting, each order must equal 0..cellCount-1, which means every cell appears exactly once.
    for (int w = 2; w <= 12; w += 5) {
        for (int h = 2; h <= 12; h += 3) {
            game.width = w;
            game.height = h;
            applySettings(game);
            for (int mode = 0; mode < 6; ++mode) {
                std::vector<int> order = orderOf(game, mode);
                std::sort(order.begin(), order.end());
                for (int i = 0; i < game.cellCount; ++i) ASSERT_EQ(order[i], i) << w << "x" << h << " mode " << mode;
            }
        }
    }
}

struct SmallCase {
    const char* name;
    int width, height, numMin, numCount, type, preset;
    int orderMode;
    // Custom repeat rules when preset is 0: {on, mode, count} x 4.
    int rules[4][3];
    int divisor, remainder, typeMode;  // used when type is 0
};

void applyCase(Game& g, const SmallCase& c) {
    g.width = c.width;
    g.height = c.height;
    g.numMin = c.numMin;
    g.numCount = c.numCount;
    g.type = c.type;
    g.preset = c.preset;
    g.orderMode = c.orderMode;
    if (c.type == 0) {
        g.divisor = c.divisor;
        g.remainder = c.remainder;
        g.typeMode = c.typeMode;
    }
    // The custom repeat rows are only copied when preset is 0. Otherwise the preset chooses the
    // rules and the empty rules array is ignored.
    if (c.preset == 0) {
        for (int k = 0; k < 4; ++k) {
            g.ruleOn[k] = c.rules[k][0];
            g.repeat[k] = RepeatSetting{0, c.rules[k][1], c.rules[k][2]};
        }
    }
    applySettings(g);
}

// "2x2 1..2 odd (none)" has no solution at all, so it exercises the impossible result of both
// searches.
const SmallCase kSmallCases[] = {
    {"2x2 1..3 odd", 2, 2, 1, 3, 1, 2, 4, {}, 0, 0, 0},
    {"2x2 1..2 odd (none)", 2, 2, 1, 2, 1, 2, 4, {}, 0, 0, 0},
    {"2x3 1..3 even", 2, 3, 1, 3, 2, 2, 0, {}, 0, 0, 0},
    {"3x2 1..3 sum unique", 3, 2, 1, 4, 1, 1, 1, {}, 0, 0, 0},
    {"3x3 1..3 odd", 3, 3, 1, 3, 1, 2, 5, {}, 0, 0, 0},
    {"3x3 1..4 sum unique", 3, 3, 1, 4, 2, 1, 3, {}, 0, 0, 0},
    {"3x3 only sum unique", 3, 3, 1, 3, 1, 3, 2, {}, 0, 0, 0},
    {"2x4 atleast 2", 2, 4, 1, 3, 2, 0, 4, {{1, 2, 2}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, 0, 0, 0},
    {"4x2 equal 2 rows", 4, 2, 1, 3, 1, 0, 5, {{1, 1, 2}, {1, 0, 1}, {0, 0, 1}, {0, 0, 1}}, 0, 0, 0},
    {"3x3 equal 1 sums", 3, 3, 0, 3, 0, 0, 4, {{0, 0, 1}, {0, 0, 1}, {1, 1, 1}, {1, 2, 1}}, 3, 0, 2},
    {"2x3 -1..1 custom <=", 2, 3, -1, 3, 0, 0, 1, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, 3, -1, 0},
};

// Position of each cell's value in its (shuffled) candidate list, in search
// order: the searches enumerate solutions in this lexicographic order.
std::vector<int> listKey(const GameState& g, const Board& b) {
    // Gives each cell, in search order, the index of the board's value in that cell's candidate
    // list (-1 if the value is absent). Comparing two keys as vectors then ranks boards in the
    // order the searches meet them.
    std::vector<int> key;
    for (int i = 0; i < g.cellCount; ++i) {
        const int cell = g.searchOrder[i];
        int index = -1;
        for (int j = 0; j < g.cells[cell].candidateCount; ++j)
            if (g.candidates[cell][j].value == b[cell]) index = j;
        key.push_back(index);
    }
    return key;
}

TEST_F(SearchTest, UpFindsTheFirstAndDownTheLastSolution) {
    for (const SmallCase& c : kSmallCases) {
        for (unsigned seed : {1u, 77u, 4242u}) {
            resetEngine();
            applyCase(game, c);
            buildRules(game);
            buildSearchOrder(game, game.orderMode);
            std::srand(seed);
            shuffleCandidates(game, 10);
            // The second copy starts each cell at its last candidate, so searchDown walks the
            // lists from the end and stops at the last solution in key order.
            for (int i = 0; i < kMaxCells; ++i) {
                game.alternateCells[i] = game.cells[i];
                game.alternateCells[i].nextCandidate = game.cells[i].candidateCount - 1;
            }
            const int n = game.cellCount;
            const int up = searchUp(game, game.cells, n, gameWorkspace());
            const int down = searchDown(game, game.alternateCells, n, gameWorkspace());
            EXPECT_EQ(searchBusy(), 0);

            // The brute-force enumeration, with no clues and a cap of 2^20 boards, is the
            // reference. The smallest key must be what searchUp found, and the largest key what
            // searchDown found.
            std::vector<Board> all = enumerateSolutions(game, noClues(game), 1u << 20);
            const std::string label = std::string(c.name) + " seed " + std::to_string(seed);
            if (all.empty()) {
                EXPECT_EQ(up, kResultImpossible) << label;
                EXPECT_EQ(down, kResultImpossible) << label;
                // On failure, both searches leave every searched cell unfilled.
                for (int i = 0; i < n; ++i) EXPECT_EQ(game.cells[i].filled, 0) << label;
                continue;
            }
            auto byKey = [&](const Board& a, const Board& b) { return listKey(game, a) < listKey(game, b); };
            const Board first = *std::min_element(all.begin(), all.end(), byKey);
            const Board last = *std::max_element(all.begin(), all.end(), byKey);
            ASSERT_EQ(up, n) << label;
            ASSERT_EQ(down, n) << label;
            EXPECT_EQ(cellValues(game.cells, n), first) << label;
            EXPECT_EQ(cellValues(game.alternateCells, n), last) << label;
            // The first and last solutions coincide exactly when the solution is unique.
            EXPECT_EQ(all.size() == 1, first == last) << label;
        }
    }
}

TEST_F(SearchTest, GivensAreKeptAndSkipped) {
    game.width = 3;
    game.height = 3;
    game.numCount = 4;
    game.preset = 1;
    applySettings(game);
    buildRules(game);
    buildSearchOrder(game, 4);
    std::srand(9);
    shuffleCandidates(game, 10);
    Clues clues = noClues(game);
    // Fixes diamonds 0 and 4 to 1 and 2 (cell / 4 + 1), and octagon 9 to the sum 11. The cells
    // carry them as givens, and the clues carry them for the enumeration.
    for (int cell : {0, 4, 9}) {
        int value = cell == 9 ? 11 : cell / 4 + 1;
        game.cells[cell].value = value;
        game.cells[cell].given = 1;
        game.cells[cell].filled = 1;
        clues.isClue[cell] = 1;
        clues.value[cell] = value;
    }
    std::vector<Board> all = enumerateSolutions(game, clues, 1u << 20);
    ASSERT_FALSE(all.empty());
    auto byKey = [&](const Board& a, const Board& b) { return listKey(game, a) < listKey(game, b); };
    ASSERT_EQ(searchUp(game, game.cells, game.cellCount, gameWorkspace()), game.cellCount);
    EXPECT_EQ(cellValues(game.cells, game.cellCount), *std::min_element(all.begin(), all.end(), byKey));
    EXPECT_EQ(game.cells[9].given, 1);
    EXPECT_EQ(game.cells[9].value, 11);
}

TEST_F(SearchTest, CountZeroReturnsAtOnce) {
    static int frames;
    frames = 0;
    engineHooks.renderFrame = [] { ++frames; };
    testClock = 100.0;
    // A count of 0, or a negative count, returns 0 at once: no frame is drawn and the busy state
    // stays clear.
    EXPECT_EQ(searchUp(game, game.cells, 0, gameWorkspace()), 0);
    EXPECT_EQ(searchDown(game, game.cells, -3, gameWorkspace()), 0);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(searchBusy(), 0);
}

struct FormatCase {
    // sumTrimLow and sumTrimHigh narrow the octagon sum range at each end before generation.
    SmallCase settings;
    int sumTrimLow, sumTrimHigh;
};

const FormatCase kFormatCases[] = {
    {{"default 4x4", 4, 4, 1, 5, 1, 2, 4, {}, 0, 0, 0}, 0, 0},
    {{"6x6 1..7 even", 6, 6, 1, 7, 2, 2, 4, {}, 0, 0, 0}, 0, 0},
    {{"5x4 sum unique", 5, 4, 1, 7, 2, 1, 4, {}, 0, 0, 0}, 0, 0},
    {{"4x4 order 0", 4, 4, 1, 5, 1, 2, 0, {}, 0, 0, 0}, 0, 0},
    {{"4x4 order 1", 4, 4, 1, 5, 2, 2, 1, {}, 0, 0, 0}, 0, 0},
    {{"3x3 order 2", 3, 3, 1, 5, 1, 2, 2, {}, 0, 0, 0}, 0, 0},
    {{"4x4 order 3", 4, 4, 1, 5, 1, 2, 3, {}, 0, 0, 0}, 0, 0},
    {{"4x4 order 5", 4, 4, 1, 5, 1, 2, 5, {}, 0, 0, 0}, 0, 0},
    {{"4x4 order 9 (file)", 4, 4, 1, 5, 1, 2, 9, {}, 0, 0, 0}, 0, 0},
    {{"-2..2 odd", 4, 4, -2, 5, 1, 2, 4, {}, 0, 0, 0}, 0, 0},
    {{"4x4 equal 2", 4, 4, 1, 2, 2, 0, 4, {{1, 1, 2}, {1, 1, 2}, {0, 0, 1}, {0, 0, 1}}, 0, 0, 0}, 0, 0},
    {{"4x4 atleast 2 sums", 4, 4, 1, 4, 0, 0, 4, {{1, 0, 2}, {0, 0, 1}, {1, 2, 2}, {0, 0, 1}}, 3, 1, 2}, 0, 0},
    {{"3x3 one sum", 3, 3, 1, 3, 2, 0, 4, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, 0, 0, 0}, 4, 0},
};

TEST_F(SearchTest, EveryFormatSatisfiesEveryRule) {
    for (const FormatCase& c : kFormatCases) {
        std::vector<Board> formats;
        // Each clock value starts a separate run. Its generated board must satisfy every rule of
        // the settings, be mirrored into the board entries as filled, non-given values, and leave
        // the generating and busy flags clear.
        for (double clock : {0.1, 0.5, 0.9}) {
            resetEngine(clock);
            game.sumTrimLow = c.sumTrimLow;
            game.sumTrimHigh = c.sumTrimHigh;
            applyCase(game, c.settings);
            generateFormat(game, gameWorkspace());
            const int n = game.cellCount;
            ASSERT_EQ(game.formatResult, n) << c.settings.name;
            const Board values = cellValues(game.cells, n);
            EXPECT_TRUE(satisfiesSettings(game, values)) << c.settings.name;
            EXPECT_EQ(game.generating, 0);
            EXPECT_EQ(searchBusy(), 0);
            EXPECT_STREQ(currentGame->message, "");
            for (int i = 0; i < n; ++i) {
                const GridEntry* entry = boardEntry(game, i);
                EXPECT_EQ(entry->value, values[i]);
                EXPECT_EQ(entry->filled, 1);
                EXPECT_EQ(entry->given, 0);
            }
            formats.push_back(values);
        }
        if (std::string(c.settings.name) == "default 4x4") {
            // For the default 4 x 4 board, the three runs must not all give the same format.
            EXPECT_TRUE(formats[0] != formats[1] || formats[1] != formats[2]);
        }
    }
}

TEST_F(SearchTest, OneSumLeftFillsEveryOctagonWithIt) {
    game.width = 3;
    game.height = 3;
    game.numCount = 3;
    game.type = 2;
    game.preset = 0;
    for (int k = 0; k < 4; ++k) game.ruleOn[k] = 0;
    game.sumTrimLow = 4;
    // Four diamonds of 1..3 add up to between 4 and 12. Trimming 4 off each end leaves only 8,
    // which is even as type 2 needs, so every octagon must get 8.
    game.sumTrimHigh = 4;  // 4..12 trimmed to 8
    generateFormat(game, gameWorkspace());
    ASSERT_EQ(game.formatResult, game.cellCount);
    for (int o = game.diamondCount; o < game.cellCount; ++o) EXPECT_EQ(game.cells[o].value, 8);
}

TEST_F(SearchTest, ImpossibleSettings) {
    game.width = 5;
    game.numCount = 2;
    // With width 5 and only two numbers, generation fails. It must report the message, leave no
    // cell filled, and clear the board entry placed beforehand.
    currentGame->diamondEntries[0] = GridEntry{4, 1, 0, 1};
    generateFormat(game, gameWorkspace());
    EXPECT_EQ(game.formatResult, kResultImpossible);
    EXPECT_STREQ(currentGame->message, "not possible, try different settings");
    for (int i = 0; i < game.cellCount; ++i) EXPECT_EQ(game.cells[i].filled, 0);
    EXPECT_EQ(currentGame->diamondEntries[0].filled, 0);
    EXPECT_EQ(searchBusy(), 0);
    EXPECT_EQ(game.generating, 0);
}

}  // namespace
