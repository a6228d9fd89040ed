// Runs the game's own start-up (prepareGame, the first pass of the restart
// loop) and closes the window as soon as the first full frame has been
// presented. Prints, in milliseconds from entering main: the splash on
// screen and the first full frame drawn, and what a rebuild of all fonts
// costs.
#include <GLFW/glfw3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/shell.h"
#include "game/game.h"
#include "render/text.h"
#include "scene/scene.h"
#include "ui/frame.h"

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point entered;
double splashMs = -1.0, drawnMs = -1.0, fontsMs = -1.0;
int fontCount = 0;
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
        // What building the glyphs costs: every font the first frame built
        // (each once, at its real size) built once more.
        int rebuilt = 0;
        for (font* f : sceneFonts) {
            if (f->built_size == 0) continue;
            ++rebuilt;
            f->built_size = 0;
            build_font_glyphs(*f);
        }
        fontsMs = sinceEntry() - drawnMs;
        fontCount = rebuilt;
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
    // The game record as the game makes it: once, on the heap.
    const std::unique_ptr<Game> game(new Game());
    prepareGame(*game);
    splashTestHook = onSplash;
    frameTestHook = onFrame;
    const int code = runRestartLoop();
    printf("splash %.1f ms, first frame drawn %.1f ms (then its %d fonts rebuilt in %.1f ms)\n",
           splashMs, drawnMs, fontCount, fontsMs);
    return code;
}
