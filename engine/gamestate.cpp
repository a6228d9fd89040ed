// Storage for the engine variables the user interface shares.
#include "engine/gamestate.h"

int searchBusy = 0;
int stopRequested = 0;
double frameInterval = kDefaultFrameInterval;
double lastFrameTime = 0.0;
