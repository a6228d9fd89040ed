// The "random" button: a small random board, a format for it (widening the
// num range until one exists) and its puzzle.
#include "engine/random_puzzle.h"

#include "engine/game_board.h"
#include "engine/hooks.h"
#include "engine/reduction.h"
#include "engine/search.h"

#include <cstdlib>

void randomSettings(GameBoard& game) {
    seedFromClock();
    game.width = std::rand() % 4 + 2;
    game.height = std::rand() % 3 + 2;
    game.type = std::rand() % 2 + 1;
    game.numMin = 1;
    game.numCount = 2;
    game.sumTrimLow = 0;
    game.sumTrimHigh = 0;
    game.preset = game.advancedOptions == 0 ? 2 : std::rand() % 3 + 1;
}

void createRandomPuzzle(GameBoard& game, EngineWorkspace& ws) {
    randomSettings(game);
    engineRebuildGameGrid();
    for (;;) {
        generateFormat(game, ws);
        if (game.formatResult > 0 || game.numCount >= game.numCountMax) break;
        game.numCount += 1;
    }
    if (game.formatResult > 0) {
        game.message[0] = '\0';
        reducePuzzle(game, ws);
    }
}
