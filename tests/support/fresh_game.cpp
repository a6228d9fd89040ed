#include "tests/support/fresh_game.h"

#include <memory>

#include "engine/gamestate.h"

namespace {

// The tests' own game record, made once (a few megabytes: never on the
// stack) and put back as the game starts before every test, so pointers the
// scene keeps into its board stay good from test to test.
Game& testGame() {
    static const std::unique_ptr<Game> record(new Game());
    return *record;
}

// Tests reach the record through currentGame from the start, also from a
// fixture's member initialisers, which run before its SetUp.
const bool testGameInstalled = (currentGame = &testGame(), true);

}  // namespace

Game& freshGame() {
    Game& game = testGame();
    currentGame = &game;
    resetEngineState();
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
