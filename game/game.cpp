// Storage for the one game record, and the forms of the engine's board
// functions that act on it for the interface.
#include "game/game.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

static Game gameRecord;
Game* currentGame = &gameRecord;

Game& theGameState() { return gameRecord; }


void setMessage(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(currentGame->message, sizeof currentGame->message, format, args);
    va_end(args);
}

void resetEngineState() {
    static const GameState defaults{};
    Game& game = *currentGame;
    static_cast<GameState&>(game) = defaults;
    wipeGrids(game);
    std::memset(game.pinned, 0, sizeof game.pinned);
    gameWorkspace().control = SearchControl{};
    game.startTime = 0.0f;
    game.questionSolved = 0;
    game.checkShown = 0;
    game.advancedOptions = 0;
    game.valuesHidden = 0;
    game.message[0] = '\0';
}
