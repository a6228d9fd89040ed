// The random draws, number by number: the seed taken from the clock, the
// shuffle of every candidate list, and the weighted removal order. A save
// or a test that replays a seed must get the same board, so the order of
// the draws matters as much as their ranges. The references below are
// written from the rules of the game, not from the engine's code.
#include "engine_test_support.h"

#include "engine/reduction.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/solver.h"
#include "engine/workspace.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using DrawsTest = EngineTest;

using Lists = std::vector<std::vector<int>>;  // candidate values per cell

Lists listsOf(const GameState& g, int cells) {
    Lists lists(cells);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < g.cells[i].candidateCount; ++j) lists[i].push_back(g.candidates[i][j].value);
    return lists;
}

// Every pass walks every cell of the board; position k swaps with a draw
// over the whole list.
Lists referenceShuffle(Lists lists, unsigned seed, int passes) {
    std::srand(seed);
    for (int pass = 0; pass < passes; ++pass) {
        for (auto& list : lists) {
            const int n = static_cast<int>(list.size());
            for (int k = 0; k < n; ++k) std::swap(list[k], list[std::rand() % n]);
        }
    }
    return lists;
}

struct Group {
    int lo, hi, weight;
};

// One draw picks the group by weight, a second the cell inside it; a cell
// drawn twice is dropped.
std::vector<int> referenceRemovalOrder(unsigned seed, const std::vector<Group>& groups, int total) {
    std::srand(seed);
    int weights = 0;
    for (const Group& g : groups) weights += g.weight;
    std::vector<int> order;
    std::vector<bool> seen(kMaxCells, false);
    while (static_cast<int>(order.size()) < total) {
        const int b = std::rand() % weights;
        size_t g = 0;
        for (int cum = groups[0].weight; g < groups.size() && b >= cum;) {
            ++g;
            if (g < groups.size()) cum += groups[g].weight;
        }
        if (g == groups.size()) g = 0;
        const int x = groups[g].lo + std::rand() % (groups[g].hi - groups[g].lo);
        if (seen[x]) continue;
        seen[x] = true;
        order.push_back(x);
    }
    return order;
}

std::vector<int> nextDraws(int count) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(std::rand());
    return draws;
}

TEST_F(DrawsTest, SeedIsTheClocksFractionTimes32767) {
    struct Case { double clock; unsigned seed; };
    const Case cases[] = {
        {123.25, 8191},     // 0.25 x 32767 = 8191.75
        {0.99999, 32766},   // always below 32767
        {5.0, 0},
        {7.5, 16383},
    };
    for (const Case& c : cases) {
        testClock = c.clock;
        seedFromClock();
        const std::vector<int> got = nextDraws(4);
        std::srand(c.seed);
        EXPECT_EQ(got, nextDraws(4)) << "clock " << c.clock;
    }
}

TEST_F(DrawsTest, ShuffleWalksEveryCellGivensIncluded) {
    auto prepare = [this] {
        resetEngine();
        game.width = 3;
        game.height = 2;
        game.numCount = 4;
        game.type = 2;
        applySettings(game);
        game.cells[2] = Cell{3, 1, 1, game.cells[2].candidateCount, 0};  // givens are shuffled too
        // A list past the board stays as it is.
        game.cells[game.cellCount].candidateCount = 3;
        for (int j = 0; j < 3; ++j) game.candidates[game.cellCount][j] = Candidate{10 + j, 1};
    };
    for (int passes : {1, 3, 10}) {
        prepare();
        const Lists before = listsOf(game, game.cellCount);
        std::srand(321);
        shuffleCandidates(game, passes);
        EXPECT_EQ(listsOf(game, game.cellCount), referenceShuffle(before, 321, passes)) << passes << " passes";
        EXPECT_EQ(listsOf(game, game.cellCount + 1)[game.cellCount], (std::vector<int>{10, 11, 12}));
    }
}

TEST_F(DrawsTest, GenerationShufflesFreshListsWithTheClocksSeed) {
    for (double clock : {0.3, 2.71}) {
        resetEngine(clock);
        applySettings(game);
        const Lists ascending = listsOf(game, game.cellCount);
        // Lists left shuffled by an earlier job must not leak into this one.
        std::srand(99);
        shuffleCandidates(game, 4);
        generateFormat(game, gameWorkspace());
        const unsigned seed = static_cast<unsigned>((clock - static_cast<int>(clock)) * 32767.0);
        EXPECT_EQ(listsOf(game, game.cellCount), referenceShuffle(ascending, seed, 10)) << clock;
        ASSERT_EQ(game.formatResult, game.cellCount);
    }
}

TEST_F(DrawsTest, SolveShufflesAfterTheCheckAndCopiesTheShuffledCells) {
    applySettings(game);
    const Lists ascending = listsOf(game, game.cellCount);
    *boardEntry(game, 0) = GridEntry{2, 1, 0, 0};
    testClock = 4.6;
    solveQuestion(game, gameWorkspace());
    ASSERT_EQ(game.formatResult, game.cellCount);
    const unsigned seed = static_cast<unsigned>(0.6 * 32767.0);
    EXPECT_EQ(listsOf(game, game.cellCount), referenceShuffle(ascending, seed, 10));
    EXPECT_EQ(game.cells[0].value, 2);
    EXPECT_EQ(game.alternateCells[0].given, 1);
    EXPECT_EQ(game.alternateCells[0].value, 2);
}

TEST(RemovalOrderDraws, FollowTheWeightedDrawExactly) {
    struct Case { std::vector<Group> groups; int total; };
    const Case cases[] = {
        {{{0, 16, 1}, {16, 25, 1}}, 25},
        {{{0, 16, 9}, {16, 25, 1}}, 25},
        {{{0, 144, 2}, {144, 265, 7}}, 265},
        {{{0, 4, 5}, {4, 5, 3}}, 5},
    };
    int32_t out[kMaxCells];
    for (const Case& c : cases) {
        for (unsigned seed : {1u, 4711u}) {
            std::vector<RemovalGroup> groups;
            for (const Group& g : c.groups) groups.push_back(RemovalGroup{g.lo, g.hi, g.weight});
            std::srand(seed);
            ASSERT_EQ(buildRemovalOrder(groups.data(), static_cast<int>(groups.size()), c.total, out), c.total);
            EXPECT_EQ(std::vector<int>(out, out + c.total), referenceRemovalOrder(seed, c.groups, c.total))
                << "seed " << seed << " total " << c.total;
        }
    }
}

TEST_F(DrawsTest, ReductionDrawsItsOrderFromTheClocksSeed) {
    game.diamondWeight = 4;
    game.octagonWeight = 7;
    generateFormat(game, gameWorkspace());
    ASSERT_EQ(game.formatResult, 25);
    testClock = 11.125;
    reducePuzzle(game, gameWorkspace());
    const unsigned seed = static_cast<unsigned>(0.125 * 32767.0);
    EXPECT_EQ(std::vector<int>(game.removalOrder, game.removalOrder + 25),
              referenceRemovalOrder(seed, {{0, 16, 4}, {16, 25, 7}}, 25));
}

}  // namespace
