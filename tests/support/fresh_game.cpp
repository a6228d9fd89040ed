#include "tests/support/fresh_game.h"

#include "engine/gamestate.h"

Game& freshGame() {
    currentGame = &theGameState();
    resetEngineState();
    Game& game = *currentGame;
    game.boardNotes = BoardNotes{};
    game.rating = PuzzleRatingMemo{};
    // The history is large; only its bookkeeping says what it holds.
    History& h = game.history;
    h.puzzleStepNext = false;
    h.newBoardNext = false;
    h.currentSession = 0;
    h.typing = nullptr;
    h.first = 0;
    h.count = 0;
    h.cursor = 0;
    h.depth = 0;
    return game;
}
