// Solving the player's question and the uniqueness test.
#include "engine_test_support.h"

#include "engine/reduction.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/solver.h"
#include "engine/workspace.h"
#include "game/game.h"

#include <algorithm>
#include <vector>

namespace {

using SolverTest = EngineTest;

// Reads only each entry's value for the first cellCount cells, so a test can compare what the
// board shows with a format without looking at the filled, given or stain flags.
Board entriesOnBoard(const GameState& g) {
    Board b(g.cellCount);
    for (int i = 0; i < g.cellCount; ++i) b[i] = boardEntry(g, i)->value;
    return b;
}

// Puts the value in as a filled entry that is neither a clue nor stained, which is what a player
// typing into the cell leaves behind.
void typeIn(const GameState& g, int cell, int value) {
    *boardEntry(g, cell) = GridEntry{value, 1, 0, 0};
}

// With no entries, the default 25-cell settings have more than one answer, so the solver puts a
// first solution on the board and also finds an alternate that differs from it (solutionDifference
// above zero). Every cell ends up filled but not a clue.
TEST_F(SolverTest, EmptyDefaultBoardHasManySolutions) {
    applySettings(game);
    solveQuestion(game, gameWorkspace());
    // Asserted, so the per-cell checks below do not run on a board that was never solved.
    ASSERT_EQ(game.formatResult, 25);
    EXPECT_EQ(game.alternateResult, 25);
    EXPECT_GT(game.solutionDifference, 0);
    EXPECT_EQ(currentGame->questionSolved, 1);
    EXPECT_EQ(game.generating, 0);
    EXPECT_EQ(game.solvingQuestion, 0);
    EXPECT_EQ(game.findingAlternate, 0);
    EXPECT_STREQ(currentGame->message, "");
    EXPECT_TRUE(satisfiesSettings(game, entriesOnBoard(game)));
    // The alternate is checked against the settings as well, not just the solution shown on the
    // board.
    EXPECT_TRUE(satisfiesSettings(game, cellValues(game.alternateCells, 25)));
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(boardEntry(game, i)->given, 0);
        EXPECT_EQ(boardEntry(game, i)->filled, 1);
    }
}

// Every value of a generated format is typed back as an entry. Solving that board must give the
// same format with no other solution, and it turns every entry into a clue.
TEST_F(SolverTest, FullCorrectBoardIsUnique) {
    generateFormat(game, gameWorkspace());
    const Board format = cellValues(game.cells, game.cellCount);
    resetEngine(0.7);
    applySettings(game);
    for (int i = 0; i < game.cellCount; ++i) typeIn(game, i, format[i]);
    solveQuestion(game, gameWorkspace());
    ASSERT_EQ(game.formatResult, game.cellCount);
    EXPECT_EQ(game.solutionDifference, 0);
    EXPECT_EQ(entriesOnBoard(game), format);
    for (int i = 0; i < game.cellCount; ++i) EXPECT_EQ(boardEntry(game, i)->given, 1);
}

// Two entries of 2, at cells 0 and 3, break a rule. The solver stains both, counts two errors and
// shows the check instead of searching, so there is no result and no clue is set.
TEST_F(SolverTest, QuestionBreakingARuleIsNotSolved) {
    applySettings(game);
    typeIn(game, 0, 2);
    typeIn(game, 3, 2);
    solveQuestion(game, gameWorkspace());
    EXPECT_EQ(game.errs, 2);
    EXPECT_EQ(currentGame->checkShown, 1);
    EXPECT_EQ(boardEntry(game, 0)->stain, 1);
    EXPECT_EQ(boardEntry(game, 3)->stain, 1);
    EXPECT_STREQ(currentGame->message, "");
    EXPECT_EQ(currentGame->questionSolved, 0);
    EXPECT_EQ(game.formatResult, 0);
    EXPECT_EQ(game.generating, 0);
    EXPECT_EQ(game.solvingQuestion, 0);
    for (int i = 0; i < game.cellCount; ++i) EXPECT_EQ(game.cells[i].given, 0);
}

// On a 2 x 2 board, these four entries break no rule on their own (errs stays 0), but the search
// finds no solution. The typed entries are kept as plain entries and entry 3 stays empty.
TEST_F(SolverTest, QuestionWithoutSolution) {
    game.width = 2;
    game.height = 2;
    applySettings(game);
    typeIn(game, 0, 1);
    typeIn(game, 1, 2);
    typeIn(game, 2, 3);
    typeIn(game, 4, 9);  // forces a second 3 into the top row
    solveQuestion(game, gameWorkspace());
    EXPECT_EQ(game.errs, 0);
    EXPECT_EQ(game.formatResult, kResultImpossible);
    EXPECT_STREQ(currentGame->message, "not possible, try different settings");
    for (int i = 0; i < game.cellCount; ++i) EXPECT_EQ(game.cells[i].given, 0);
    EXPECT_EQ(boardEntry(game, 4)->value, 9);
    EXPECT_EQ(boardEntry(game, 4)->filled, 1);
    EXPECT_EQ(boardEntry(game, 4)->given, 0);
    EXPECT_EQ(boardEntry(game, 3)->filled, 0);
}

// Generates and reduces a puzzle, then types in only its clue cells. Solving must give back the
// original format with no alternate, and only the typed cells become clues.
TEST_F(SolverTest, RetypedPuzzleIsUniqueAndGivesTheFormatBack) {
    generateFormat(game, gameWorkspace());
    const Board format = cellValues(game.cells, game.cellCount);
    reducePuzzle(game, gameWorkspace());
    std::vector<int> clueCells;
    for (int i = 0; i < game.cellCount; ++i)
        if (boardEntry(game, i)->given) clueCells.push_back(i);
    // The cells left as clues after reduction must number exactly neededClues.
    EXPECT_EQ(static_cast<int>(clueCells.size()), game.neededClues);

    resetEngine(0.61);
    applySettings(game);
    for (int cell : clueCells) typeIn(game, cell, format[cell]);
    solveQuestion(game, gameWorkspace());
    ASSERT_EQ(game.formatResult, game.cellCount);
    EXPECT_EQ(game.alternateResult, game.cellCount);
    EXPECT_EQ(game.solutionDifference, 0);
    EXPECT_EQ(entriesOnBoard(game), format);
    for (int i = 0; i < game.cellCount; ++i) {
        const bool clue = std::find(clueCells.begin(), clueCells.end(), i) != clueCells.end();
        EXPECT_EQ(boardEntry(game, i)->given, clue ? 1 : 0);
    }
}

// After wipeGrids, the solve action shows the stored format in place of the player's entries
// rather than solving their question, so questionSolved stays 0.
TEST_F(SolverTest, SolveButtonShowsTheStoredAnswer) {
    generateFormat(game, gameWorkspace());
    const Board format = cellValues(game.cells, game.cellCount);
    wipeGrids();
    // Types 2 when the format has 1 there, and 1 otherwise, so the entry is always wrong.
    typeIn(game, 0, format[0] == 1 ? 2 : 1);  // a wrong entry is replaced
    solveOrShowAnswer(game, gameWorkspace());
    EXPECT_EQ(entriesOnBoard(game), format);
    EXPECT_EQ(game.formatResult, game.cellCount);
    EXPECT_EQ(currentGame->questionSolved, 0);
}

}  // namespace
