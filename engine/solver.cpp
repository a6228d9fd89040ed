// The player's question: every value on the board becomes a given, the
// first solution is found upwards and the last downwards; when both are the
// same board the solution is unique.
#include "engine/solver.h"

#include "engine/game_board.h"
#include "engine/hooks.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"

namespace {

void releaseCellGivens(GameState& game) {
    const int cells = boardCellCount(game);
    for (int i = 0; i < cells; ++i) game.cells[i].given = 0;
}

}  // namespace

// applySettings rebuilds the candidates and clears the old results before checkBoard judges the
// question. The generating and solvingQuestion flags are cleared on both exits.
void solveQuestion(GameBoard& game, EngineWorkspace& ws) {
    game.generating = 1;
    game.solvingQuestion = 1;
    game.startTime = static_cast<float>(engineClock());
    applySettings(game);
    checkBoard(game);
    // questionSolved stays 0 and no search runs.
    if (game.errs > 0) {
        // The question already breaks a rule: the stains say where.
        releaseCellGivens(game);
        game.generating = 0;
        game.solvingQuestion = 0;
        return;
    }

    buildRules(game);
    buildSearchOrder(game, game.orderMode);
    seedFromClock();
    shuffleCandidates(game, 10);
    // The copy follows the shuffle, so both searches see the same candidate order: searchUp starts
    // each cell at its first candidate, searchDown at its last.
    for (int i = 0; i < kMaxCells; ++i) {
        game.alternateCells[i] = game.cells[i];
        game.alternateCells[i].nextCandidate = game.cells[i].candidateCount - 1;
    }

    game.formatResult = searchUp(game, game.cells, game.cellCount, ws);
    if (game.formatResult == kResultImpossible) setMessage(game, "not possible, try different settings");
    if (game.formatResult == kResultStopped) setMessage(game, "manually stopped, process incomplete");
    // Only an impossible question frees its givens; a stopped search keeps them.
    if (game.formatResult == kResultImpossible) releaseCellGivens(game);

    // The downward search runs only after an upward search found a board.
    if (game.formatResult > 0) {
        game.findingAlternate = 1;
        game.alternateResult = searchDown(game, game.alternateCells, game.cellCount, ws);
        if (game.alternateResult == kResultStopped) setMessage(game, "couldn't check for alternate solution");
        // solutionDifference counts the cells where the two boards differ, so 0 means both
        // searches met the same board and 3 means three cells differ. A non-positive search result
        // is stored as it is.
        if (game.alternateResult > 0) {
            int differing = 0;
            const int cells = boardCellCount(game);
            for (int i = 0; i < cells; ++i)
                if (game.cells[i].value != game.alternateCells[i].value) ++differing;
            game.solutionDifference = differing;
        } else {
            game.solutionDifference = game.alternateResult;
        }
        game.findingAlternate = 0;
    }

    showCells(game);
    game.generating = 0;
    game.solvingQuestion = 0;
    game.questionSolved = 1;
}

void solveOrShowAnswer(GameBoard& game, EngineWorkspace& ws) {
    // A positive formatResult shows the stored cells again without searching.
    if (game.formatResult > 0) showCells(game);
    else solveQuestion(game, ws);
}
