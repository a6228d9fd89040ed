// Storage for the one game state, the board entries and the engine
// variables the user interface shares.
#include "engine/gamestate.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/settings.h"

static GameState gameState;
GameState* currentGame = &gameState;

GameState& theGameState() { return gameState; }

GridEntry diamondEntries[kDiamondEntries];
GridEntry octagonEntries[kOctagonEntries];

int searchBusy = 0;
int stopRequested = 0;
constexpr double kDefaultFrameInterval = 0.03;
double frameInterval = kDefaultFrameInterval;
double lastFrameTime = 0.0;
float startTime = 0.0f;
int questionSolved = 0;
int checkShown = 0;
int pinned[kMaxCells];
int advancedOptions = 0;
int valuesHidden = 0;
char message[kMessageSize];

void setMessage(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(message, sizeof message, format, args);
    va_end(args);
}

void resetEngineState() {
    static const GameState defaults{};
    *currentGame = defaults;
    wipeGrids();
    std::memset(pinned, 0, sizeof pinned);
    searchBusy = 0;
    stopRequested = 0;
    frameInterval = kDefaultFrameInterval;
    lastFrameTime = 0.0;
    startTime = 0.0f;
    questionSolved = 0;
    checkShown = 0;
    advancedOptions = 0;
    valuesHidden = 0;
    message[0] = '\0';
}
