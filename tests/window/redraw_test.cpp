// What the main loop draws when nobody touches the game: a clock's second
// is drawn by its own frame, unasked, and on Mesa's software renderer that
// frame repaints only the clocks' bands, which must leave exactly the
// picture a whole repaint gives; with nothing changing no frame is drawn.
// A move of the real pointer is drawn the same way, repainting only what
// follows it, and must equal a whole repaint too.
// The real shell runs in this process with a clock the test steps.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/shell.h"
#include "engine/gamestate.h"
#include "engine/settings.h"
#include "game/game.h"
#include "render/present.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "tests/window/harness.h"
#include "ui/board_marks.h"
#include "ui/frame.h"
#include "ui/frame_pacing.h"
#include "ui/ui_state.h"

// Last: the X headers' macros would spoil the test framework's names.
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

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

// Runs the game in a 1280 x 720 window on the stepped clock, with `frameHook`
// called at every frame until it lets the window close. `campaign` opens
// the campaign information panel in place of the options column.
void runSteppedWindow(void (*frameHook)(), bool campaign = false) {
    clockState = SteppedClock{};
    clockState.lastFrame = std::chrono::steady_clock::now();
    currentGame->startTime = 0.0f;
    ui.optionsColumnOpen = campaign ? 0 : 1;
    ui.campaignMode = campaign ? 1 : 0;
    ui.creditsShown = 0;
    double (*keptClock)() = uiClock;
    uiClock = steppedClock;
    recreateWindow = 1;
    fullscreen = 1;  // the first window is the other mode: 1280 x 720
    firstStart = 0;
    ui.layoutDirty = 1;
    frameTestHook = frameHook;
    runRestartLoop();
    frameTestHook = nullptr;
    uiClock = keptClock;
    ui.campaignMode = 0;
    ui.optionsColumnOpen = 1;
}

TEST(RedrawTest, AClockSecondIsDrawnUnaskedAndMatchesAWholeFrame) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    prepareGame(*currentGame);
    run = IdleRun{};
    runSteppedWindow(hook);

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

// ---- The pointer -------------------------------------------------------

// Where the pointer goes, step by step: onto a diamond, the next diamond, an
// octagon, the board's corner between cells, a button of the options
// column (whose hover frame takes a whole repaint), and back onto the
// board.
enum class Spot { kDiamond0, kDiamond1, kOctagon0, kBoardCorner, kFormatButton, kDiamond2 };
constexpr Spot kPointerPath[] = {Spot::kDiamond0,     Spot::kDiamond1,     Spot::kOctagon0,
                                 Spot::kBoardCorner,  Spot::kFormatButton, Spot::kDiamond2};
constexpr int kPathLength = static_cast<int>(sizeof kPointerPath / sizeof kPointerPath[0]);

pixel_point cellCentre(const object& shape, size_t index) {
    const lattice_cell& c = shape.instance_cells.at(index);
    return lattice_to_pixel(*shape.grid, c.column, c.row);
}

pixel_point spotPixel(Spot spot) {
    switch (spot) {
        case Spot::kDiamond0: return cellCentre(diamond, 0);
        case Spot::kDiamond1: return cellCentre(diamond, 1);
        case Spot::kDiamond2: return cellCentre(diamond, 2);
        case Spot::kOctagon0: return cellCentre(octagon, 0);
        case Spot::kBoardCorner: return lattice_to_pixel(grid1, 0.5, 0.5);
        case Spot::kFormatButton: return lattice_to_pixel(optionpillar, 8.0, 23.5);
    }
    return {0, 0};
}

// Moves the X pointer over the window: a real motion event, taken by the
// frame's event pump.
void warpPointer(pixel_point p) {
    GLFWwindow* w = glfwGetCurrentContext();
    Display* display = glfwGetX11Display();
    XWarpPointer(display, None, glfwGetX11Window(w), 0, 0, 0, 0, p.x, static_cast<int>(windowHeight) - 1 - p.y);
    XSync(display, False);
}

struct PointerStep {
    Picture before, pointerFrame, whole;
    object* hoverObject = nullptr;
};
struct PointerRun {
    int frames = 0;
    int framesWhileIdle = 0;
    int step = -1;             // the step whose pointer frame is awaited
    bool awaitingWhole = false;
    bool secondMoveMade = false;
    PointerStep steps[kPathLength];
};
PointerRun pointerRun;

// After the settled whole frame the pointer moves near the next spot and
// then onto it, and nothing is asked: each move's frame must come by
// itself, and the second is read; a whole frame of the same state is then
// asked for and read, and the pointer moves on.
void pointerHook() {
    clockState.lastFrame = std::chrono::steady_clock::now();
    PointerRun& r = pointerRun;
    const int frame = ++r.frames;
    if (frame < kSettleFrames) {
        requestFrame();
        return;
    }
    if (r.step >= kPathLength) {
        ++r.framesWhileIdle;
        return;
    }
    if (r.step >= 0 && !r.awaitingWhole && !r.secondMoveMade) {
        // The pointer keeps moving: the frames that follow it in a row draw
        // from the kept bottom of the picture.
        r.secondMoveMade = true;
        warpPointer(spotPixel(kPointerPath[r.step]));
        return;
    }
    if (r.step >= 0 && !r.awaitingWhole) {
        r.steps[r.step].pointerFrame = readPicture();
        r.steps[r.step].hoverObject = ui.hoverObject;
        r.awaitingWhole = true;
        requestFrame();
        return;
    }
    if (r.step >= 0) r.steps[r.step].whole = readPicture();
    r.awaitingWhole = false;
    ++r.step;
    if (r.step >= kPathLength) {
        clockState.giveUpAfter = kIdleSeconds;
        return;
    }
    r.steps[r.step].before = readPicture();
    r.secondMoveMade = false;
    pixel_point near = spotPixel(kPointerPath[r.step]);
    near.x += 3;
    near.y -= 2;
    warpPointer(near);
}

class PointerRedrawTest : public ::testing::TestWithParam<int> {};

// Parameter 0: the options column open; 1: the campaign information panel
// instead, whose readout names the cell under the cursor.
TEST_P(PointerRedrawTest, APointerMoveIsDrawnUnaskedAndMatchesAWholeFrame) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    const bool campaign = GetParam() == 1;
    prepareGame(*currentGame);
    pointerRun = PointerRun{};
    runSteppedWindow(pointerHook, campaign);

    ASSERT_GE(pointerRun.step, kPathLength) << "a pointer move was never drawn (step " << pointerRun.step << ")";
    EXPECT_EQ(pointerRun.framesWhileIdle, 0) << "frames were drawn with nothing changing";
    for (int i = 0; i < kPathLength; ++i) {
        const PointerStep& s = pointerRun.steps[i];
        ASSERT_FALSE(s.pointerFrame.empty()) << "step " << i;
        EXPECT_TRUE(s.pointerFrame == s.whole)
            << "step " << i << ": " << differingRows(s.pointerFrame, s.whole).size()
            << " rows differ from a whole repaint";
        EXPECT_FALSE(s.pointerFrame == s.before) << "step " << i << ": the move changed nothing on screen";
    }
    // The path went over the board's cells.
    EXPECT_EQ(pointerRun.steps[0].hoverObject, &diamond);
    EXPECT_EQ(pointerRun.steps[1].hoverObject, &diamond);
    EXPECT_EQ(pointerRun.steps[2].hoverObject, &octagon);
}

INSTANTIATE_TEST_SUITE_P(Panels, PointerRedrawTest, ::testing::Values(0, 1));

// ---- The kept bottom of the picture -------------------------------------

// Changes of what lies at the bottom of the picture (the board's view and
// shape), and one above it (the selected cell's tint).
enum class Change { kNone, kPan, kZoom, kNewBoardSize, kSelectCell };
constexpr Change kChanges[] = {Change::kNone, Change::kPan, Change::kZoom, Change::kNewBoardSize,
                               Change::kSelectCell};
constexpr int kChangeCount = static_cast<int>(sizeof kChanges / sizeof kChanges[0]);

void applyChange(Change c) {
    Game& g = *currentGame;
    switch (c) {
        case Change::kNone: break;
        case Change::kPan: grid1.move_x += 0.05f; break;
        case Change::kZoom: grid1.zoom *= 1.15f; break;
        case Change::kNewBoardSize:
            g.width = 6;
            g.height = 5;
            applySettings(g);
            rebuild_game_grid(g);
            break;
        case Change::kSelectCell:
            ui.selectedObject = &diamond;
            ui.selectedIndex = 2;
            break;
    }
}

// Per change: the first frame after it (drawn straight), the next one (the
// bottom kept again and copied) and a reference drawn with no shortcut:
// nothing kept, every letter lifted.
struct KeptRun {
    int frames = 0;
    int change = 0;
    int phase = 0;
    Picture first[kChangeCount], second[kChangeCount], reference[kChangeCount];
};
KeptRun keptRun;

void keptHook() {
    clockState.lastFrame = std::chrono::steady_clock::now();
    KeptRun& r = keptRun;
    if (++r.frames < kSettleFrames + 2 || r.change >= kChangeCount) {
        if (r.change >= kChangeCount) {
            recreateWindow = 0;
            glfwSetWindowShouldClose(glfwGetCurrentContext(), GLFW_TRUE);
        }
        requestFrame();
        return;
    }
    switch (r.phase) {
        case 0: applyChange(kChanges[r.change]); break;  // the next frame shows it
        case 1: r.first[r.change] = readPicture(); break;
        case 2:
            r.second[r.change] = readPicture();
            frameShortcuts = 0;
            break;
        case 3:
            r.reference[r.change] = readPicture();
            frameShortcuts = 1;
            break;
    }
    if (++r.phase == 4) {
        r.phase = 0;
        ++r.change;
    }
    requestFrame();
}

TEST(KeptLayerTest, WholeFramesWithShortcutsMatchFramesDrawnTheLongWay) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    prepareGame(*currentGame);
    keptRun = KeptRun{};
    runSteppedWindow(keptHook);
    frameShortcuts = 1;
    ui.selectedObject = nullptr;

    ASSERT_EQ(keptRun.change, kChangeCount) << "the run ended early";
    for (int i = 0; i < kChangeCount; ++i) {
        ASSERT_FALSE(keptRun.reference[i].empty()) << "change " << i;
        EXPECT_TRUE(keptRun.first[i] == keptRun.reference[i])
            << "change " << i << ", first frame: " << differingRows(keptRun.first[i], keptRun.reference[i]).size()
            << " rows differ";
        EXPECT_TRUE(keptRun.second[i] == keptRun.reference[i])
            << "change " << i << ", from the kept bottom: "
            << differingRows(keptRun.second[i], keptRun.reference[i]).size() << " rows differ";
        if (i > 0) {
            EXPECT_FALSE(keptRun.reference[i] == keptRun.reference[i - 1]) << "change " << i << " showed nothing";
        }
    }
}

}  // namespace

// ---- The kept picture -----------------------------------------------------

namespace {

// Changes away from the pointer that only the game record or the board's
// marks hold, each one on top of the ones before.
enum class QuietChange { kNumber, kPin, kMessage, kClue, kColourFreeMarks };
constexpr QuietChange kQuietChanges[] = {QuietChange::kNumber, QuietChange::kPin, QuietChange::kMessage,
                                         QuietChange::kClue, QuietChange::kColourFreeMarks};
constexpr int kQuietChangeCount = static_cast<int>(sizeof kQuietChanges / sizeof kQuietChanges[0]);

void applyQuietChange(QuietChange c) {
    Game& g = *currentGame;
    switch (c) {
        case QuietChange::kNumber: g.diamondEntries[5] = {7, 1, 0, 0}; break;
        case QuietChange::kPin: g.pinned[7] = 1; break;
        case QuietChange::kMessage: snprintf(g.message, sizeof g.message, "%s", "a message line"); break;
        case QuietChange::kClue: g.diamondEntries[3] = {4, 1, 1, 0}; break;
        case QuietChange::kColourFreeMarks: toggleColourFreeMarks(); break;
    }
}

// Per change, with the picture kept and copied before it: the first frame
// after it, the next two (the picture kept again, then copied), and a
// reference drawn with no shortcut.
struct QuietRun {
    int frames = 0;
    int change = 0;
    int phase = 0;
    Picture first[kQuietChangeCount], second[kQuietChangeCount], third[kQuietChangeCount],
        reference[kQuietChangeCount];
};
QuietRun quietRun;

void quietHook() {
    clockState.lastFrame = std::chrono::steady_clock::now();
    QuietRun& r = quietRun;
    requestFrame();
    if (++r.frames < kSettleFrames) return;
    if (r.frames == kSettleFrames) {
        // The pointer rests on a corner of the window, far from the board:
        // what lies around it is drawn in every frame.
        warpPointer({4, 4});
        return;
    }
    if (r.change >= kQuietChangeCount) {
        recreateWindow = 0;
        glfwSetWindowShouldClose(glfwGetCurrentContext(), GLFW_TRUE);
        return;
    }
    const int i = r.change;
    switch (r.phase) {
        case 0: break;                               // drawn straight
        case 1: break;                               // the picture kept
        case 2: applyQuietChange(kQuietChanges[i]); break;  // drawn from the kept picture
        case 3: r.first[i] = readPicture(); break;
        case 4: r.second[i] = readPicture(); break;
        case 5:
            r.third[i] = readPicture();
            frameShortcuts = 0;
            break;
        case 6:
            r.reference[i] = readPicture();
            frameShortcuts = 1;
            break;
    }
    if (++r.phase == 7) {
        r.phase = 0;
        ++r.change;
    }
}

}  // namespace

TEST(KeptPictureTest, AChangeAwayFromThePointerIsNeverCopiedFromAnOlderPicture) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    prepareGame(*currentGame);
    quietRun = QuietRun{};
    runSteppedWindow(quietHook);
    frameShortcuts = 1;
    // The board as the other tests find it.
    Game& g = *currentGame;
    g.diamondEntries[5] = g.diamondEntries[3] = GridEntry{};
    g.pinned[7] = 0;
    g.message[0] = '\0';
    if (quietRun.change == kQuietChangeCount) toggleColourFreeMarks();
    if (!present_keeps_picture()) GTEST_SKIP() << "this renderer keeps no picture";

    ASSERT_EQ(quietRun.change, kQuietChangeCount) << "the run ended early";
    for (int i = 0; i < kQuietChangeCount; ++i) {
        SCOPED_TRACE(i);
        const std::vector<uint8_t>& reference = quietRun.reference[i];
        ASSERT_FALSE(reference.empty());
        const struct {
            const std::vector<uint8_t>* picture;
            const char* frame;
        } frames[] = {{&quietRun.first[i], "first frame"},
                      {&quietRun.second[i], "picture kept again"},
                      {&quietRun.third[i], "picture copied"}};
        for (const auto& f : frames)
            EXPECT_TRUE(*f.picture == reference)
                << f.frame << ": " << differingRows(*f.picture, reference).size() << " rows differ";
        if (i > 0) {
            EXPECT_FALSE(reference == quietRun.reference[i - 1]) << "the change showed nothing";
        }
    }
}
