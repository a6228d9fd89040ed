// Storage for the one game record and the engine variables the user
// interface shares.
#include "engine/gamestate.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/settings.h"
#include "game/game.h"

static Game gameRecord;
Game* currentGame = &gameRecord;

Game& theGameState() { return gameRecord; }

int searchBusy = 0;
int stopRequested = 0;
constexpr double kDefaultFrameInterval = 0.03;
double frameInterval = kDefaultFrameInterval;
double lastFrameTime = 0.0;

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
    wipeGrids();
    std::memset(game.pinned, 0, sizeof game.pinned);
    searchBusy = 0;
    stopRequested = 0;
    frameInterval = kDefaultFrameInterval;
    lastFrameTime = 0.0;
    game.startTime = 0.0f;
    game.questionSolved = 0;
    game.checkShown = 0;
    game.advancedOptions = 0;
    game.valuesHidden = 0;
    game.message[0] = '\0';
}
