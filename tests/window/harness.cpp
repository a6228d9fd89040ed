/*
 * Runs the game's real restart loop with two hooks installed: a frame hook that walks a script of
 * one action per pass, and a splash hook that measures the splash screen. Each pass is counted in
 * frames from one; on frame three a snapshot of the window, the screen-mode globals and the
 * scene's grids and id ranges is appended to the result, then the optional callback runs. The
 * pass's action fires on frame three, or on frame nine after a resize, and either closes the
 * window or asks the loop for a new window, which starts the next pass.
 */
#include "tests/window/harness.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <vector>

#include "app/shell.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "tests/window/x11_probe.h"
#include "ui/frame.h"
#include "ui/frame_pacing.h"
#include "ui/ui_state.h"

namespace {

// Frame number within a pass, counted from one, on which the snapshot, the callback and any resize
// request happen.
constexpr int kSettleFrames = 3;       // frames before a pass is looked at
// A resize-then-toggle acts on frame 3 + 6 = 9, giving the new size time to reach the window.
constexpr int kResizeFrames = 6;       // frames for a resize to arrive
// Counted over all passes together, not per pass.
constexpr int kFrameLimit = 400;       // a script that hangs ends here

struct ScriptState {
    std::vector<PassAction> script;
    std::function<void(int)> onSettled;
    RunResult* result = nullptr;
    // Starts true so the first frame moves pass from -1 to 0.
    bool newPass = true;  // the next frame is the first of a new pass
    int pass = -1;
    int frame = 0;
    int totalFrames = 0;
};
// Shared by the frame and splash hooks; runScripted replaces it with a fresh value before every
// run.
ScriptState state;

PassRecord lookAtPass(GLFWwindow* w) {
    PassRecord r;
    glfwGetWindowSize(w, &r.windowSizeW, &r.windowSizeH);
    glfwGetFramebufferSize(w, &r.framebufferW, &r.framebufferH);
    // The null check keeps a windowed window from matching when there is no primary monitor, since
    // both calls would then return null.
    r.onPrimaryMonitor = glfwGetWindowMonitor(w) == glfwGetPrimaryMonitor() &&
                         glfwGetWindowMonitor(w) != nullptr;
    r.title = windowTitle(w);
    screenSize(r.screenW, r.screenH);
    r.windowWidthValue = windowWidth;
    r.windowHeightValue = windowHeight;
    r.fullscreenFlag = fullscreen;
    r.creditAspect = creditgrid.cell_aspect;
    r.backgroundAspect = background.cell_aspect;
    r.gameColumns = grid1.columns;
    r.gameRows = grid1.rows;
    r.gridIdsInOrder = true;
    for (int i = 0; i < kSceneGridCount; ++i) {
        const select_id_range& range = sceneGrids[i]->select_range;
        // Grid i must hold exactly the single id i + 1, so grid 0 holds id 1; any mismatch clears
        // the flag.
        if (range.select_first != static_cast<uint32_t>(i + 1) || range.select_count != 1)
            r.gridIdsInOrder = false;
    }
    r.interfaceFirst = vtname.select_range.select_first;
    r.interfaceLast = optionbar1x1.select_range.select_last;
    r.incDecFirst = pillarincdec.select_range.select_first;
    r.boardFirst = octagon.select_range.select_first;
    r.boardLast = helpdia.select_range.select_last;
    return r;
}

void countSplash() {
    RunResult& result = *state.result;
    ++result.splashCount;
    // At splash time only the credit and logo grids may have a background VAO; the board,
    // background and save grids must still be unbuilt.
    result.onlySplashGridsBuiltAtSplash = creditgrid.background_vao != 0 &&
                                          logogrid.background_vao != 0 &&
                                          background.background_vao == 0 &&
                                          grid1.background_vao == 0 && savegrid.background_vao == 0;

    // The logo fills the middle (-0.6..0.6 x -0.4..0.4 of the window); the
    // rest stays dark.
    const int w = static_cast<int>(windowWidth), h = static_cast<int>(windowHeight);
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    result.splashPixels = w * h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            // A pixel counts as bright only when its red channel is at least 96.
            if (p[0] < 96) continue;
            // The window's -0.6..0.6 maps to 0.2w..0.8w: with w = 1000, x runs 200..799.
            const bool inLogo = x >= 0.2 * w && x < 0.8 * w && y >= 0.3 * h && y < 0.7 * h;
            ++(inLogo ? result.splashLogoPixels : result.splashOtherPixels);
        }
}

void scriptFrame() {
    GLFWwindow* w = glfwGetCurrentContext();
    // The script counts frames: keep them coming although nothing changes.
    requestFrame();
    RunResult& result = *state.result;
    // A toggle ends its pass at the end of that frame, so the next frame
    // belongs to the new window.
    if (state.newPass) {
        state.newPass = false;
        ++state.pass;
        state.frame = 0;
    }
    ++state.frame;
    if (++state.totalFrames > kFrameLimit) {
        result.frameLimitHit = true;
        // Cleared so that the restart loop ends instead of opening another window after this
        // close.
        recreateWindow = 0;
        glfwSetWindowShouldClose(w, GLFW_TRUE);
        return;
    }
    const int pass = state.pass;
    if (pass >= static_cast<int>(state.script.size())) {
        glfwSetWindowShouldClose(w, GLFW_TRUE);
        return;
    }
    const PassAction action = state.script[pass];

    if (state.frame == kSettleFrames) {
        result.passes.push_back(lookAtPass(w));
        if (state.onSettled) state.onSettled(pass);
        // Asked after the snapshot, so the record keeps the size from before the resize.
        if (action == PassAction::kResizeThenToggle) glfwSetWindowSize(w, 1000, 600);
    }
    const int actAt = action == PassAction::kResizeThenToggle ? kSettleFrames + kResizeFrames
                                                              : kSettleFrames;
    if (state.frame == actAt) {
        if (action == PassAction::kResizeThenToggle) {
            // This is the current pass's record, pushed on frame three, which always comes before
            // actAt.
            PassRecord& r = result.passes.back();
            glfwGetWindowSize(w, &r.sizeAfterResizeW, &r.sizeAfterResizeH);
        }
        if (action == PassAction::kClose) {
            glfwSetWindowShouldClose(w, GLFW_TRUE);
        } else {
            // What the screen-mode toggle does.
            recreateWindow = 1;
            ui.layoutDirty = 1;
            // The next frame becomes frame one of the following pass.
            state.newPass = true;
        }
    }
}

}  // namespace

bool haveDisplay() {
    const char* display = getenv("DISPLAY");
    return display && *display;
}

RunResult runScripted(const std::vector<PassAction>& script, std::function<void(int)> onSettled) {
    RunResult result;
    state = ScriptState{};
    state.script = script;
    state.onSettled = std::move(onSettled);
    state.result = &result;
    // A fresh start, also when a test process runs the game more than once.
    recreateWindow = 1;
    fullscreen = 0;
    firstStart = 1;
    ui.layoutDirty = 1;
    frameTestHook = scriptFrame;
    splashTestHook = countSplash;
    result.exitCode = runRestartLoop();
    // Both hooks are cleared once the loop returns, so later runs of the shell outside the harness
    // call neither.
    frameTestHook = nullptr;
    splashTestHook = nullptr;
    return result;
}
