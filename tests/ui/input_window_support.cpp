/*
 * Implements the in-memory window declared in the header. SetUp points each input-window hook and
 * both clocks at functions here that read from or record into the global fakeWindow, and TearDown
 * puts the game's own window back through gameInputWindow(). Tests press buttons through click and
 * leftClick, which update the held-button table before calling the real mouseButtonCallback, so
 * code that polls buttons sees the same press. Every frame the code under test draws goes through
 * fakeFrame, which moves the clock, may deliver a scripted release and runs duringFrame.
 */
#include "input_window_support.h"

#include <GLFW/glfw3.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/gamestate.h"
#include "engine/hooks.h"
#include "engine/settings.h"
#include "game/game.h"
#include "persistence/campaign_level.h"
#include "render/window_state.h"
#include "ui/actions.h"
#include "ui/callbacks.h"
#include "ui/ui_state.h"
#include "tests/support/fresh_interface.h"

FakeWindow fakeWindow;

namespace {

double fakeClock() { return fakeWindow.now; }

int fakeButtonDown(GLFWwindow*, int button) {
    // Buttons outside 0..7 read as up instead of indexing past buttonHeld.
    return button >= 0 && button < 8 && fakeWindow.buttonHeld[button] ? 1 : 0;
}
int fakeKeyDown(GLFWwindow*, int key) {
    // Only the two control keys can read as down, and only together through ctrlHeld; every other
    // key reports up.
    return (key == GLFW_KEY_LEFT_CONTROL || key == GLFW_KEY_RIGHT_CONTROL) && fakeWindow.ctrlHeld;
}
void fakeCursor(GLFWwindow*, double* x, double* y) {
    *x = fakeWindow.cursorX;
    *y = fakeWindow.cursorY;
}
void deliverRelease(int button) {
    fakeWindow.buttonHeld[button] = false;
    mouseButtonCallback(nullptr, button, GLFW_RELEASE, 0);
}

// The clock moves before releaseAt is compared, so a release is delivered by the first frame whose
// new time reaches it: with frameStep 1/64 and a release 0.05 s after a press at 0, frames end at
// 0.0156, 0.0313, 0.0469 and 0.0625, and the fourth one delivers it.
void fakeFrame() {
    fakeWindow.frames += 1;
    fakeWindow.now += fakeWindow.frameStep;
    if (fakeWindow.releaseAt >= 0.0 && fakeWindow.now >= fakeWindow.releaseAt) {
        // Cleared before the release is delivered, so the scripted release fires once.
        fakeWindow.releaseAt = -1.0;
        deliverRelease(fakeWindow.releaseButton);
    }
    if (fakeWindow.duringFrame) fakeWindow.duringFrame();
    // Compared with == so the failure is reported once; letting go of every button lets a hold
    // loop that polls the buttons end.
    if (fakeWindow.frames == kFrameLimit) {
        ADD_FAILURE() << "a hold loop ran " << kFrameLimit << " frames";
        for (bool& held : fakeWindow.buttonHeld) held = false;
    }
}
void fakeClose(GLFWwindow*) { fakeWindow.closeRequests += 1; }
void fakeIconify(GLFWwindow*) { fakeWindow.iconifies += 1; }
void fakePick(UiState& uiState, float, float) {
    uiState.hoverGrid = fakeWindow.pickGrid;
    uiState.hoverObject = fakeWindow.pickObject;
    uiState.hoverIndex = fakeWindow.pickIndex;
}
void fakeViewport(int width, int height) { fakeWindow.viewports.emplace_back(width, height); }
int fakeScreenshot(const char* path, int width, int height) {
    fakeWindow.screenshotPaths.emplace_back(path);
    fakeWindow.screenshotSizes.emplace_back(width, height);
    return fakeWindow.screenshotResult;
}

}  // namespace

void InputTest::SetUp() {
    freshGame();
    applySettings(*currentGame);
    campaignPlay() = CampaignPlay{};
    recreateWindow = 0;
    windowWidth = 1280.0f;
    windowHeight = 720.0f;
    cursorX = cursorY = 0.0f;
    freshInterface();

    // Reset before the hooks are installed, so no scripted release, frame count or record carries
    // over from the previous test.
    fakeWindow = FakeWindow{};
    inputWindow.mouseButtonDown = fakeButtonDown;
    inputWindow.keyDown = fakeKeyDown;
    inputWindow.cursorPosition = fakeCursor;
    inputWindow.renderFrame = fakeFrame;
    inputWindow.requestClose = fakeClose;
    inputWindow.iconify = fakeIconify;
    inputWindow.pickAt = fakePick;
    inputWindow.setViewport = fakeViewport;
    inputWindow.saveScreenshot = fakeScreenshot;
    uiClock = fakeClock;
    engineHooks = EngineHooks{};
    engineHooks.clock = fakeClock;

    // If getcwd fails, "." is kept so TearDown still has a folder to change back to.
    char cwd[PATH_MAX];
    previousFolder = getcwd(cwd, sizeof cwd) ? cwd : ".";
    char pattern[] = "/tmp/vantile-input-XXXXXX";
    // mkdtemp fills in the XXXXXX in place, so pattern then holds the path of the folder it
    // created.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    ASSERT_EQ(chdir(folder.c_str()), 0);
}

void InputTest::TearDown() {
    inputWindow = gameInputWindow();
    uiClock = nullptr;
    engineHooks = EngineHooks{};
    // Cleared so a callback set by one test cannot run while later code draws a frame.
    fakeWindow.duringFrame = nullptr;
    searchBusy() = 0;
    freshInterface();
    EXPECT_EQ(chdir(previousFolder.c_str()), 0);
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing during TearDown.
    std::filesystem::remove_all(folder, ignored);
}

void InputTest::click(int button, int action, int mods) {
    // Set before the callback runs, so a hold loop inside it that polls fakeButtonDown sees the
    // press; a release clears it.
    if (button >= 0 && button < 8) fakeWindow.buttonHeld[button] = action == GLFW_PRESS;
    mouseButtonCallback(nullptr, button, action, mods);
}

void InputTest::pointAt(gridinitiate* grid, object* control, int index) {
    fakeWindow.pickGrid = grid;
    fakeWindow.pickObject = control;
    fakeWindow.pickIndex = index;
}

void InputTest::leftClick(gridinitiate& grid, object& control, int index, double heldFor) {
    pointAt(&grid, &control, index);
    // Scheduled before the press because a repeating control's hold loop runs inside the press
    // callback and draws frames.
    fakeWindow.releaseAt = fakeWindow.now + heldFor;
    fakeWindow.releaseButton = GLFW_MOUSE_BUTTON_LEFT;
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    // A control that does not repeat draws no frame: release it here.
    if (fakeWindow.buttonHeld[GLFW_MOUSE_BUTTON_LEFT]) {
        // The unused scripted release is cancelled so a frame drawn by a later action cannot
        // deliver it.
        fakeWindow.releaseAt = -1.0;
        click(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    }
}
