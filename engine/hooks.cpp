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
