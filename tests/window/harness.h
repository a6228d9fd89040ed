// Drives the real shell (prepareGame, runRestartLoop, renderFrame) with a
// per-frame script: each pass of the restart loop gets an action that runs
// after a few frames, and a look at the window and the scene is recorded
// first. Everything runs in the test process on the current DISPLAY.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct GLFWwindow;

enum class PassAction {
    kToggle,           // the screen-mode toggle: a new window in the other mode
    kResizeThenToggle, // drag the window to another size first, then toggle
    kClose,            // the system's close request with no toggle pending
};

// What one pass of the restart loop showed on its settled frame.
struct PassRecord {
    int windowSizeW = 0, windowSizeH = 0;  // the library's window size
    int framebufferW = 0, framebufferH = 0;
    bool onPrimaryMonitor = false;
    std::string title;
    int screenW = 0, screenH = 0;  // the X server's screen
    float windowWidthValue = 0, windowHeightValue = 0;
    int fullscreenFlag = -1;
    float creditAspect = 0, backgroundAspect = 0;
    float gameColumns = 0, gameRows = 0;
    bool gridIdsInOrder = false;    // grids hold ids 1-10 in table order
    uint32_t interfaceFirst = 0, interfaceLast = 0, incDecFirst = 0;
    uint32_t boardFirst = 0, boardLast = 0;
    int sizeAfterResizeW = 0, sizeAfterResizeH = 0;
};

struct RunResult {
    int exitCode = -1;
    int splashCount = 0;
    bool onlySplashGridsBuiltAtSplash = false;
    // Bright pixels of the splash inside the logo's region and outside it.
    int splashLogoPixels = 0, splashOtherPixels = 0, splashPixels = 0;
    std::vector<PassRecord> passes;
    bool frameLimitHit = false;
};

// Runs the game with one action per pass (the last must close). `onSettled`,
// if given, runs on the settled frame of every pass, before the buffers are
// swapped, with the pass number.
RunResult runScripted(const std::vector<PassAction>& script,
                      std::function<void(int pass)> onSettled = nullptr);

// Skips the calling test when there is no display to open windows on.
bool haveDisplay();
