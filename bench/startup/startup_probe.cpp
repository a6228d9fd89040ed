// Runs the game's own start-up (prepareGame, the first pass of the restart
// loop) and closes the window as soon as the first full frame has been
// presented. Prints, in milliseconds from entering main: the splash on
// screen and the first full frame drawn, and what a rebuild of all fonts
// costs.
#include <GLFW/glfw3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "app/shell.h"
#include "render/text.h"
#include "scene/scene.h"
#include "ui/frame.h"

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point entered;
double splashMs = -1.0, drawnMs = -1.0, fontsMs = -1.0;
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
        // What building the glyphs costs: every font once more at the size
        // the first frame gave it (set-up builds them once at the default
        // size, the first frame again at their real sizes).
        for (font* f : sceneFonts) {
            f->built_size = 0;
            build_font_glyphs(*f);
        }
        fontsMs = sinceEntry() - drawnMs;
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
    printf("splash %.1f ms, first frame drawn %.1f ms (then all 17 fonts rebuilt in %.1f ms)\n",
           splashMs, drawnMs, fontsMs);
    return code;
}
