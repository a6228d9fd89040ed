// Runs the game's own start-up (prepareGame, the first pass of the restart
// loop) and closes the window as soon as the first full frame has been
// presented. Prints, in milliseconds from entering main: the splash on
// screen, the first frame drawn and the first frame presented.
#include <GLFW/glfw3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "app/shell.h"
#include "ui/frame.h"

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point entered;
double splashMs = -1.0, drawnMs = -1.0;
int frames = 0;

double sinceEntry() {
    return std::chrono::duration<double, std::milli>(Clock::now() - entered).count();
}

void onSplash() { splashMs = sinceEntry(); }

// The hook runs after the frame is drawn and before it is swapped; the
// close request makes this frame the last one.
void onFrame() {
    if (++frames == 1) {
        drawnMs = sinceEntry();
        glfwSetWindowShouldClose(glfwGetCurrentContext(), GLFW_TRUE);
    }
}

}  // namespace

int main() {
    entered = Clock::now();
    if (chdir(VANTILE_DATA_DIR) != 0) {
        fprintf(stderr, "startup_probe: cannot enter %s\n", VANTILE_DATA_DIR);
        return 2;
    }
    prepareGame();
    splashTestHook = onSplash;
    frameTestHook = onFrame;
    const int code = runRestartLoop();
    printf("splash %.1f ms, first frame drawn %.1f ms, presented and closed %.1f ms\n", splashMs,
           drawnMs, sinceEntry());
    return code;
}
