// Storage for the one game state, the board entries and the engine
// variables the user interface shares.
#include "engine/gamestate.h"

#include <cstdarg>
#include <cstdio>

static GameState gameState;
GameState* currentGame = &gameState;

GameState& theGameState() { return gameState; }

GridEntry diamondEntries[kDiamondEntries];
GridEntry octagonEntries[kOctagonEntries];

int searchBusy = 0;
int stopRequested = 0;
double frameInterval = 0.03;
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
