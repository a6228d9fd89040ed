// What the main loop draws when nobody touches the game: a clock's second
// is drawn by its own frame, unasked, and on Mesa's software renderer that
// frame repaints only the clocks' bands, which must leave exactly the
// picture a whole repaint gives; with nothing changing no frame is drawn.
// The real shell runs in this process with a clock the test steps.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "app/shell.h"
#include "engine/gamestate.h"
#include "render/present.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "tests/window/harness.h"
#include "ui/frame.h"
#include "ui/frame_pacing.h"
#include "ui/ui_state.h"

namespace {

using Picture = std::vector<uint8_t>;

// The picture in the back buffer (the one about to be presented).
Picture readPicture() {
    const int w = static_cast<int>(windowWidth), h = static_cast<int>(windowHeight);
    Picture rgb(static_cast<size_t>(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// Rows (window pixels from the bottom) where two pictures differ.
std::vector<int> differingRows(const Picture& a, const Picture& b) {
    std::vector<int> rows;
    const size_t row = static_cast<size_t>(windowWidth) * 3;
    for (size_t y = 0; y * row < a.size() && y * row < b.size(); ++y)
        for (size_t i = y * row; i < (y + 1) * row; ++i)
            if (a[i] != b[i]) {
                rows.push_back(static_cast<int>(y));
                break;
            }
    return rows;
}

// The game's clock, stepped by the test. It also ends a run that waits for
// a frame that never comes.
struct SteppedClock {
    double now = 500.25;
    std::chrono::steady_clock::time_point lastFrame;
    double giveUpAfter = 20.0;  // real seconds without a frame
    bool gaveUp = false;
};
SteppedClock clockState;

double steppedClock() {
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - clockState.lastFrame).count();
    if (waited > clockState.giveUpAfter && glfwGetCurrentContext()) {
        clockState.gaveUp = true;
        recreateWindow = 0;
        glfwSetWindowShouldClose(glfwGetCurrentContext(), GLFW_TRUE);
    }
    return clockState.now;
}

struct IdleRun {
    int frames = 0;
    int framesWhileIdle = 0;
    bool partialPresents = false;
    Picture before, clockFrame, wholeAfter;
    float runClockLow = 0, runClockHigh = 0, playClockLow = 0, playClockHigh = 0;
};
IdleRun run;

constexpr int kSettleFrames = 3;
constexpr double kIdleSeconds = 2.5;

// Frame 3 is a whole frame at 500.25 s; the test then steps the clock one
// second and asks for nothing: frame 4 must come by itself (the clocks
// changed) and is read; frame 5 is asked for and drawn whole at the same
// second. After that nothing changes and no frame may come.
void hook() {
    clockState.lastFrame = std::chrono::steady_clock::now();
    const int frame = ++run.frames;
    if (frame < kSettleFrames) {
        requestFrame();
    } else if (frame == kSettleFrames) {
        run.partialPresents = present_keeps_picture() != 0;
        run.before = readPicture();
        run.runClockLow = static_cast<float>(lattice_to_pixel(optionpillar, 0, 6.0).y);
        run.runClockHigh = static_cast<float>(lattice_to_pixel(optionpillar, 0, 7.0).y);
        run.playClockLow = static_cast<float>(lattice_to_pixel(optionpillar, 0, 18.0).y);
        run.playClockHigh = static_cast<float>(lattice_to_pixel(optionpillar, 0, 19.0).y);
        clockState.now += 1.0;
    } else if (frame == kSettleFrames + 1) {
        run.clockFrame = readPicture();
        requestFrame();
    } else if (frame == kSettleFrames + 2) {
        run.wholeAfter = readPicture();
        // From now on the test waits for frames that must not come.
        clockState.giveUpAfter = kIdleSeconds;
    } else {
        ++run.framesWhileIdle;
    }
}

bool inside(int row, float low, float high) {
    const float lo = low < high ? low : high, hi = low < high ? high : low;
    return row >= lo - 1 && row <= hi + 1;
}

TEST(RedrawTest, AClockSecondIsDrawnUnaskedAndMatchesAWholeFrame) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    prepareGame();
    run = IdleRun{};
    clockState = SteppedClock{};
    clockState.lastFrame = std::chrono::steady_clock::now();
    startTime = 0.0f;
    ui.optionsColumnOpen = 1;
    ui.creditsShown = 0;
    double (*keptClock)() = uiClock;
    uiClock = steppedClock;
    recreateWindow = 1;
    fullscreen = 1;  // the first window is the other mode: 1280 x 720
    firstStart = 0;
    ui.layoutDirty = 1;
    frameTestHook = hook;
    runRestartLoop();
    frameTestHook = nullptr;
    uiClock = keptClock;

    ASSERT_GE(run.frames, kSettleFrames + 2) << "the clock's second was never drawn";
    EXPECT_EQ(run.framesWhileIdle, 0) << "frames were drawn with nothing changing";
    ASSERT_FALSE(run.before.empty());
    ASSERT_FALSE(run.clockFrame.empty());
    // The frame of the second shows exactly what a whole repaint shows.
    EXPECT_TRUE(run.clockFrame == run.wholeAfter)
        << differingRows(run.clockFrame, run.wholeAfter).size() << " rows differ from a whole repaint";
    // And only the clocks changed, both of them.
    bool runClockChanged = false, playClockChanged = false;
    for (int row : differingRows(run.before, run.clockFrame)) {
        const bool runRow = inside(row, run.runClockLow, run.runClockHigh);
        const bool playRow = inside(row, run.playClockLow, run.playClockHigh);
        runClockChanged |= runRow;
        playClockChanged |= playRow;
        EXPECT_TRUE(runRow || playRow) << "row " << row << " changed with the clock";
    }
    EXPECT_TRUE(runClockChanged) << "the run clock did not turn";
    EXPECT_TRUE(playClockChanged) << "the play clock did not turn";
    if (!run.partialPresents) std::printf("(whole frames: no partial presents here)\n");
}

}  // namespace
