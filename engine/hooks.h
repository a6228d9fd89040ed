// The engine's only way out to the frame, the clock and the board geometry.
// The game installs the real renderFrame, glfwGetTime and rebuild_game_grid;
// tests and tools install their own (or none). Every hook may be null.
#pragma once

struct EngineHooks {
    void (*renderFrame)() = nullptr;      // draws one progress frame and polls input
    double (*clock)() = nullptr;          // seconds, as glfwGetTime
    void (*rebuildGameGrid)() = nullptr;  // lays the board out for the current size
};

extern EngineHooks engineHooks;

// Seconds from the installed clock; falls back to a steady clock.
double engineClock();
// Calls the installed frame hook, if any.
void engineRenderFrame();
// Calls the installed board rebuild hook, if any.
void engineRebuildGameGrid();
