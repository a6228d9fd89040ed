// The engine's way out to the game: the clock, the frame drawn while a
// search runs and the board rebuild, each through a hook the game installs.
// Without a hook the clock is a steady clock from the first call and the
// others do nothing, so tools and tests run the engine headless.
#include "engine/hooks.h"

#include <chrono>

EngineHooks engineHooks;

double engineClock() {
    if (engineHooks.clock) return engineHooks.clock();
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

void engineRenderFrame() {
    if (engineHooks.renderFrame) engineHooks.renderFrame();
}

void engineRebuildGameGrid() {
    if (engineHooks.rebuildGameGrid) engineHooks.rebuildGameGrid();
}
