// What the propagators take away, on boards small enough to check by hand:
// each removal must be one no finished board could use, and a board that
// breaks a rule must fail however its cells are ordered.
#include "engine_test_support.h"

#include "engine/propagation.h"
#include "engine/rules.h"
#include "engine/settings.h"
#include "engine/workspace.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class PropagationTest : public EngineTest {
protected:
    // Settings applied and rules built; cells given by {cell, value}.
    void board(int width, int height, int numCount, int type, std::vector<std::pair<int, int>> givens = {}) {
        game.width = width;
        game.height = height;
        game.numCount = numCount;
        game.type = type;
        applySettings(game);
        buildRules(game);
        for (const auto& g : givens) {
            game.cells[g.first].value = g.second;
            game.cells[g.first].given = 1;
            game.cells[g.first].filled = 1;
        }
        ASSERT_TRUE(buildPruneModel(game, game.cells, true, *model));
        ASSERT_TRUE(initialDomains(*model, game.cells, domains));
    }
    // A searched cell fixed to one value.
    void fix(int cell, int value) { domains[cell] = static_cast<Domain>(1) << (value - model->base[cell]); }
    std::vector<int> values(int cell) const {
        std::vector<int> out;
        for (int x = 0; x < kDomainBits; ++x)
            if ((domains[cell] >> x) & 1) out.push_back(model->base[cell] + x);
        return out;
    }

    std::unique_ptr<PruneModel> model = std::make_unique<PruneModel>();
    Domain domains[kMaxCells] = {};
};

TEST_F(PropagationTest, ARowWithoutRepeats) {
    // Default rules: nums 1..5, no repeat in a row or column. Row 0 is cells
    // 0..3 of a 4 x 4 board.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> givens;
        std::vector<std::pair<int, int>> fixed;
        bool holds;
    };
    const Case cases[] = {
        {"searched cell repeats a later given", {{2, 3}}, {{0, 3}}, false},
        {"searched cell repeats an earlier given", {{0, 3}}, {{2, 3}}, false},
        {"two searched cells repeat", {}, {{1, 4}, {3, 4}}, false},
        // Givens are never tested against each other, only searched cells
        // against them.
        {"two givens repeat", {{0, 2}, {1, 2}}, {}, true},
    };
    for (const Case& c : cases) {
        resetEngine();
        board(4, 4, 5, 1, c.givens);
        for (const auto& f : c.fixed) fix(f.first, f.second);
        EXPECT_EQ(propagate(*model, domains, -1, gameWorkspace().propagation), c.holds) << c.name;
    }

    resetEngine();
    board(4, 4, 5, 1, {{0, 1}, {1, 2}});
    fix(2, 3);
    ASSERT_TRUE(propagate(*model, domains, -1, gameWorkspace().propagation));
    EXPECT_EQ(values(3), (std::vector<int>{4, 5})) << "the row's values leave the last cell";
    EXPECT_EQ(values(4), (std::vector<int>{2, 3, 4, 5})) << "the column's value leaves the cell above";
}

TEST_F(PropagationTest, ATightRowPlacesTheValueOnlyOneCellCanTake) {
    // Nums 1..4 in a row of four: every value is used once. With 1 and 2
    // placed, the cell whose column already holds 3 must take 4.
    board(4, 4, 4, 2, {{0, 1}, {1, 2}, {6, 3}});
    ASSERT_TRUE(propagate(*model, domains, -1, gameWorkspace().propagation));
    EXPECT_EQ(values(2), (std::vector<int>{4}));
    EXPECT_EQ(values(3), (std::vector<int>{3}));
}

TEST_F(PropagationTest, OctagonSumsNarrowTheirDiamonds) {
    // Nums 1..5, odd sums, no repeat rules: an octagon of 19 needs four
    // diamonds adding to 19 out of at most 20, so each holds 4 or 5, and
    // exactly one a 4.
    game.preset = 0;
    for (int k = 0; k < 4; ++k) game.ruleOn[k] = 0;
    board(2, 2, 5, 1, {{4, 19}});
    ASSERT_TRUE(propagate(*model, domains, -1, gameWorkspace().propagation));
    for (int d = 0; d < 4; ++d) EXPECT_EQ(values(d), (std::vector<int>{4, 5})) << d;
    fix(0, 4);
    ASSERT_TRUE(propagate(*model, domains, 0, gameWorkspace().propagation));
    for (int d = 1; d < 4; ++d) EXPECT_EQ(values(d), (std::vector<int>{5})) << d;

    // Without a given octagon, three diamonds leave the fourth only the
    // values that make an odd sum: 1 + 2 + 3 needs an odd fourth, and not
    // the 3 of its row.
    resetEngine();
    board(2, 2, 5, 1);
    fix(0, 1);
    fix(1, 2);
    fix(2, 3);
    ASSERT_TRUE(propagate(*model, domains, -1, gameWorkspace().propagation));
    EXPECT_EQ(values(3), (std::vector<int>{1, 5}));
    EXPECT_EQ(values(4), (std::vector<int>{7, 11}));
}

TEST_F(PropagationTest, RemaindersReachAcrossTheBoard) {
    // The far corner of a 3 x 3 board shares no octagon with the three
    // corners placed, yet its remainder follows from theirs: (2,2) = (2,0)
    // + (0,2) - (0,0) (mod the divisor), as every board that fits shows.
    // Every case is checked against all boards that fit.
    struct Case {
        const char* name;
        int width, numCount, type, divisor, remainder;
        int corners[3];  // values of (0,0), (0,w-1), (w-1,0)
    };
    const Case cases[] = {
        {"even", 3, 9, 2, 2, 0, {1, 2, 4}},
        {"odd", 3, 9, 1, 2, 1, {1, 2, 4}},
        {"remainder 1 of 3", 3, 3, 0, 3, 1, {1, 1, 2}},
        {"remainder 2 of 4", 3, 6, 0, 4, 2, {1, 3, 2}},
    };
    for (const Case& c : cases) {
        resetEngine();
        game.preset = 0;
        for (int k = 0; k < 4; ++k) game.ruleOn[k] = 0;
        game.divisor = c.divisor;
        game.remainder = c.remainder;
        game.typeMode = 1;
        board(c.width, c.width, c.numCount, c.type);
        const int w = c.width;
        const int corners[3] = {0, w - 1, (w - 1) * w};
        Clues clues = noClues(game);
        for (int k = 0; k < 3; ++k) {
            fix(corners[k], c.corners[k]);
            clues.isClue[corners[k]] = 1;
            clues.value[corners[k]] = c.corners[k];
        }
        ASSERT_TRUE(propagate(*model, domains, -1, gameWorkspace().propagation)) << c.name;
        std::vector<int> reachable;
        for (const Board& b : enumerateSolutions(game, clues, 1u << 22)) {
            const int v = b[w * w - 1];
            if (std::find(reachable.begin(), reachable.end(), v) == reachable.end()) reachable.push_back(v);
        }
        std::sort(reachable.begin(), reachable.end());
        EXPECT_EQ(values(w * w - 1), reachable) << c.name;
    }
}

TEST_F(PropagationTest, RepeatCountsOfEveryValue) {
    // "equal 2" along rows of four, nums 1..3: a value seen once needs
    // a second cell that can still take it.
    game.preset = 0;
    game.ruleOn[kNumRow] = 1;
    game.repeat[kNumRow] = RepeatSetting{1, 1, 2};
    game.ruleOn[kNumColumn] = 0;
    board(4, 2, 3, 2);
    fix(0, 1);
    fix(1, 2);
    fix(2, 3);
    EXPECT_FALSE(propagate(*model, domains, -1, gameWorkspace().propagation)) << "three values, one cell left";

    resetEngine();
    game.preset = 0;
    game.ruleOn[kNumRow] = 1;
    game.repeat[kNumRow] = RepeatSetting{1, 1, 2};
    game.ruleOn[kNumColumn] = 0;
    // Kind 1 tests every member, so givens breaking the count fail too.
    board(4, 2, 3, 2, {{0, 2}, {1, 2}, {2, 2}});
    EXPECT_FALSE(propagate(*model, domains, -1, gameWorkspace().propagation));
}

}  // namespace
