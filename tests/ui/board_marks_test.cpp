// The second-solution key through the real key callback, headless: F2 is
// refused until solve has found more than one solution (and after a unique
// one), shows a board that differs from the solved one in as many cells as
// the message line says and never in a clue, goes back on a second press,
// and gives way to any change of the board.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/gamestate.h"
#include "engine/hooks.h"
#include "engine/settings.h"
#include "engine/solver.h"
#include "engine/workspace.h"
#include "game/game.h"
#include "ui/board_marks.h"
#include "ui/callbacks.h"
#include "ui/ui_state.h"
#include "tests/support/fresh_interface.h"

namespace {

constexpr const char* kRefused = "second solution: solve finds none to show";

void pressF2() { keyCallback(nullptr, GLFW_KEY_F2, 0, GLFW_PRESS, 0); }

// Cells whose drawn value differs from the board's own entry.
int cellsShownOtherwise(const GameState& g) {
    int n = 0;
    forgetStaleBoardMarks();
    for (int c = 0; c < g.cellCount; ++c) {
        const GridEntry own = *boardEntry(g, c);
        if (shownEntry(c, own).value != own.value) ++n;
    }
    return n;
}

class SecondSolutionKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        freshGame();
        engineHooks = EngineHooks{};
        freshInterface();
        applySettings(game);
        wipeGrids();
    }
    void TearDown() override {
        // Leaves no second solution on show for the next test.
        boardEntry(game, 0)->value += 1;
        forgetStaleBoardMarks();
    }
    Game& game = *currentGame;
};

TEST_F(SecondSolutionKeyTest, ShownOnlyAfterANonUniqueSolveAndGoneAfterAnEdit) {
    pressF2();
    EXPECT_STREQ(currentGame->message, kRefused);
    EXPECT_EQ(cellsShownOtherwise(game), 0);

    *boardEntry(game, 0) = GridEntry{1, 1, 0, 0};
    solveQuestion(game, gameWorkspace());
    ASSERT_EQ(game.formatResult, game.cellCount);
    ASSERT_NE(game.solutionDifference, 0) << "one clue should leave many solutions";
    pressF2();
    const int differing = cellsShownOtherwise(game);
    EXPECT_GT(differing, 0);
    EXPECT_EQ(std::string(currentGame->message),
              "second solution: " + std::to_string(differing) + (differing == 1 ? " cell differs" : " cells differ"));
    EXPECT_EQ(shownEntry(0, *boardEntry(game, 0)).value, 1) << "the clue changed";

    pressF2();
    EXPECT_STREQ(currentGame->message, "first solution");
    EXPECT_EQ(cellsShownOtherwise(game), 0);

    pressF2();
    EXPECT_EQ(cellsShownOtherwise(game), differing);
    boardEntry(game, 5)->value += 1;  // the player changes a number
    EXPECT_EQ(cellsShownOtherwise(game), 0);
}

TEST_F(SecondSolutionKeyTest, RefusedAfterAUniqueSolve) {
    solveQuestion(game, gameWorkspace());  // the empty board: a first solution
    ASSERT_EQ(game.formatResult, game.cellCount);
    int32_t solution[kMaxCells];
    for (int c = 0; c < game.cellCount; ++c) solution[c] = game.cells[c].value;
    applySettings(game);
    wipeGrids();
    for (int c = 0; c < game.cellCount; ++c) *boardEntry(game, c) = GridEntry{solution[c], 1, 0, 0};
    solveQuestion(game, gameWorkspace());  // every cell typed: one solution
    ASSERT_EQ(game.formatResult, game.cellCount);
    ASSERT_EQ(game.solutionDifference, 0);
    pressF2();
    EXPECT_STREQ(currentGame->message, kRefused);
    EXPECT_EQ(cellsShownOtherwise(game), 0);
}

}  // namespace
