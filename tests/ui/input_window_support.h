// A window that exists only in memory, for the tests of the input callbacks
// and the actions: its clock, mouse buttons, keys and cursor are set by the
// test, every frame it is asked to draw moves the clock on and may deliver
// scripted input, and it records closes, iconifies, viewports, picks and
// screenshots.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct gridinitiate;
struct object;

struct FakeWindow {
    double now = 0.0;
    double frameStep = 1.0 / 64.0;  // exact in binary: no drift in the timing tests
    int frames = 0;
    bool buttonHeld[8] = {};
    bool ctrlHeld = false;
    double cursorX = 0.0, cursorY = 0.0;  // from the top-left, as the library reports
    // What the pick image shows, wherever the cursor is.
    gridinitiate* pickGrid = nullptr;
    object* pickObject = nullptr;
    int pickIndex = 0;
    int closeRequests = 0;
    int iconifies = 0;
    std::vector<std::pair<int, int>> viewports;
    std::vector<std::string> screenshotPaths;
    std::vector<std::pair<int, int>> screenshotSizes;
    int screenshotResult = 1;
    // The first frame at or after this time delivers the release of
    // `releaseButton` through the mouse-button callback, as the event pump
    // of a real frame would; negative: no release is scripted.
    double releaseAt = -1.0;
    int releaseButton = 0;
    // Runs inside every frame, after the clock moved: more scripted input.
    std::function<void()> duringFrame;
};

// A hold loop that never sees its release would hang the test: after this
// many frames the fake window lets go of every button and reports it.
constexpr int kFrameLimit = 100000;

extern FakeWindow fakeWindow;

// Installs the fake window and clocks, and puts the game, the engine
// variables and the interface back to their defaults; works in a fresh
// temporary folder so files written by the game land there.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A press (or release) of `button` on what the fake pick image shows,
    // through the real mouse-button callback.
    void click(int button, int action, int mods = 0);
    // A left press on element `index` of `control` on `grid`, held until
    // `heldFor` seconds have passed (a quick click releases in the first
    // frame), then released.
    void leftClick(gridinitiate& grid, object& control, int index, double heldFor = 0.0);
    // Points the fake pick image at an element.
    void pointAt(gridinitiate* grid, object* control, int index);

    std::string folder;
    std::string previousFolder;
};
