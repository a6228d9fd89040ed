// The input callbacks on a window that exists only in memory: the order in
// which a key serves the help page, a running search and the credits page,
// what a click does before its control acts, the character filter, the
// slider drag, window sizes and screenshots.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "input_window_support.h"
#include "persistence/campaign_level.h"
#include "render/grid.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/actions.h"
#include "ui/callbacks.h"
#include "ui/screenshot.h"
#include "ui/ui_state.h"

namespace {

class CallbacksTest : public InputTest {
protected:
    void key(int code, int action) { keyCallback(nullptr, code, 0, action, 0); }
};

// ---- keys ------------------------------------------------------------------

struct KeyCase {
    const char* name;
    int helpOpen, searching, creditsShown;
    int key, action;
    // What is left afterwards.
    int helpAfter, stopAfter, creditsAfter, screenshots;
};

TEST_F(CallbacksTest, KeysServeHelpThenSearchThenCreditsThenTheBoard) {
    const KeyCase cases[] = {
        {"escape closes help before it stops a search", 1, 1, 0, GLFW_KEY_ESCAPE, GLFW_PRESS,
         0, 0, 0, 0},
        {"escape stops a search", 0, 1, 0, GLFW_KEY_ESCAPE, GLFW_PRESS, 0, 1, 0, 0},
        {"releasing escape stops nothing", 0, 1, 0, GLFW_KEY_ESCAPE, GLFW_RELEASE, 0, 0, 0, 0},
        {"escape closes help", 1, 0, 0, GLFW_KEY_ESCAPE, GLFW_PRESS, 0, 0, 0, 0},
        {"escape closes help before the credits", 1, 0, 1, GLFW_KEY_ESCAPE, GLFW_PRESS, 0, 0,
         1, 0},
        {"escape with nothing open", 0, 0, 0, GLFW_KEY_ESCAPE, GLFW_PRESS, 0, 0, 0, 0},
        {"any key closes the credits", 0, 0, 1, GLFW_KEY_A, GLFW_PRESS, 0, 0, 0, 0},
        {"even its release", 0, 0, 1, GLFW_KEY_Q, GLFW_RELEASE, 0, 0, 0, 0},
        {"a search keeps the credits open", 0, 1, 1, GLFW_KEY_A, GLFW_PRESS, 0, 0, 1, 0},
        {"P takes a screenshot", 0, 0, 0, GLFW_KEY_P, GLFW_PRESS, 0, 0, 0, 1},
        {"Print Screen too", 0, 0, 0, GLFW_KEY_PRINT_SCREEN, GLFW_PRESS, 0, 0, 0, 1},
        {"but not held", 0, 0, 0, GLFW_KEY_P, GLFW_REPEAT, 0, 0, 0, 0},
        {"nor released", 0, 0, 0, GLFW_KEY_P, GLFW_RELEASE, 0, 0, 0, 0},
        {"nor during a search", 0, 1, 0, GLFW_KEY_P, GLFW_PRESS, 0, 0, 0, 0},
        {"P over the credits only closes them", 0, 0, 1, GLFW_KEY_P, GLFW_PRESS, 0, 0, 0, 0},
        {"P with the help page open", 1, 0, 0, GLFW_KEY_P, GLFW_PRESS, 1, 0, 0, 1},
    };
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(k.name);
        TearDown();
        SetUp();
        ui.helpOpen = k.helpOpen;
        searchBusy = k.searching;
        ui.creditsShown = k.creditsShown;
        key(k.key, k.action);
        EXPECT_EQ(ui.helpOpen, k.helpAfter);
        EXPECT_EQ(stopRequested, k.stopAfter);
        EXPECT_EQ(ui.creditsShown, k.creditsAfter);
        EXPECT_EQ(static_cast<int>(fakeWindow.screenshotPaths.size()), k.screenshots);
    }
}

// ---- characters ------------------------------------------------------------

TEST_F(CallbacksTest, OnlyTheSelectedElementsCharactersAreTyped) {
    int32_t allowed[256] = {};
    for (const char* ch = "0123456789+-|xX"; *ch; ++ch) allowed[static_cast<unsigned char>(*ch)] = 1;
    object cell;
    cell.allowed_chars = allowed;
    object label;  // no table: nothing can be typed into it

    const struct {
        object* selected;
        unsigned int codepoint;
        int searching;
        int typed;
    } cases[] = {
        {&cell, '7', 0, 1},     {&cell, 'x', 0, 1},     {&cell, 'X', 0, 1},
        {&cell, '-', 0, 1},     {&cell, '|', 0, 1},     {&cell, 'a', 0, 0},
        {&cell, ' ', 0, 0},     {&cell, 0, 0, 0},       {&cell, 0x100 + '7', 0, 0},
        {&cell, 0x1F600, 0, 0}, {&cell, 0xFFFFFFFFu, 0, 0},
        {&cell, '7', 1, 0},     {&label, '7', 0, 0},    {nullptr, '7', 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "code point " << k.codepoint);
        ui.selectedObject = k.selected;
        searchBusy = k.searching;
        EXPECT_EQ(characterTypeable(k.codepoint), k.typed);
        characterCallback(nullptr, k.codepoint, 0);  // must not read past the table
    }
}

// ---- the mouse -------------------------------------------------------------

TEST_F(CallbacksTest, APressReadsThePickImageAtTheFlippedCursor) {
    object control;
    control.object_id = 3;
    gridinitiate pillar;
    float pickedX = -1.0f, pickedY = -1.0f;
    static float* px = nullptr;
    static float* py = nullptr;
    px = &pickedX;
    py = &pickedY;
    inputWindow.pickAt = [](float x, float y) {
        *px = x;
        *py = y;
        ui.hoverGrid = fakeWindow.pickGrid;
        ui.hoverObject = fakeWindow.pickObject;
        ui.hoverIndex = fakeWindow.pickIndex;
    };
    fakeWindow.cursorX = 200.0;
    fakeWindow.cursorY = 100.0;
    pointAt(&pillar, &control, 4);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    EXPECT_FLOAT_EQ(pickedX, 200.0f);
    EXPECT_FLOAT_EQ(pickedY, 720.0f - 1.0f - 100.0f);
    EXPECT_EQ(ui.pressedGrid, &pillar);
    EXPECT_EQ(ui.selectedObject, &control);
    EXPECT_EQ(ui.selectedIndex, 4);
    EXPECT_EQ(ui.tooltipObject, &control);
    EXPECT_EQ(ui.tooltipIndex, 4);
}

// A right press closes the credits page and does nothing else; a left press
// leaves it open (it is what the credits' own click area takes).
TEST_F(CallbacksTest, ARightClickClosesTheCreditsALeftClickDoesNot) {
    object title;
    title.object_id = 6;
    gridinitiate pillar;
    gridinitiate credits;

    ui.creditsShown = 1;
    pointAt(&credits, nullptr, 0);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    EXPECT_EQ(ui.creditsShown, 1);

    checkShown = 1;
    ui.pressedGrid = &pillar;
    ui.selectedObject = &title;
    click(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS);
    EXPECT_EQ(ui.creditsShown, 0);
    EXPECT_EQ(checkShown, 1) << "the press that closes the credits does nothing more";
}

TEST_F(CallbacksTest, AnyPressHidesTheCheckResultAndTheSolvedTick) {
    for (int button : {GLFW_MOUSE_BUTTON_LEFT, GLFW_MOUSE_BUTTON_RIGHT, GLFW_MOUSE_BUTTON_MIDDLE}) {
        SCOPED_TRACE(testing::Message() << "button " << button);
        checkShown = 1;
        campaignPlay.levelCompleteShown = 1;
        click(button, GLFW_PRESS);
        EXPECT_EQ(checkShown, 0);
        EXPECT_EQ(campaignPlay.levelCompleteShown, 0);
        checkShown = 1;
        click(button, GLFW_RELEASE);
        EXPECT_EQ(checkShown, 1) << "a release is not a press";
    }
}

// The middle button clears the selection and hides the check result, and
// reaches no control.
TEST_F(CallbacksTest, AMiddlePressReachesNoControl) {
    object help;
    help.object_id = 0;
    gridinitiate pillar;
    pointAt(&pillar, &help, 17);
    checkShown = 1;
    click(GLFW_MOUSE_BUTTON_MIDDLE, GLFW_PRESS);
    EXPECT_EQ(ui.helpOpen, 0);
    EXPECT_EQ(checkShown, 0);
    EXPECT_EQ(ui.pressedGrid, nullptr);
}

TEST_F(CallbacksTest, ALeftClickOnTheBoardShowsHiddenNumbers) {
    valuesHidden = 1;
    gridinitiate pillar;
    pointAt(&pillar, nullptr, 0);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    EXPECT_EQ(valuesHidden, 1) << "a click beside the board";
    pointAt(&grid1, nullptr, 0);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    EXPECT_EQ(valuesHidden, 0);
}

// During a search a press reaches only the busy-time controls: "format"
// starts nothing, "stop" stops.
TEST_F(CallbacksTest, DuringASearchAPressStartsNoJob) {
    object switches;
    switches.object_id = 1;
    gridinitiate pillar;
    searchBusy = 1;
    setMessage("format: creating...");
    pointAt(&pillar, &switches, 0);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    EXPECT_EQ(currentGame->formatResult, 0);
    EXPECT_EQ(stopRequested, 0);
    EXPECT_STREQ(message, "");
    pointAt(&pillar, &switches, 5);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    EXPECT_EQ(stopRequested, 1);
}

// ---- the slider ------------------------------------------------------------

TEST_F(CallbacksTest, DraggingTheSliderMovesTheClueCountOnlyWhileHeld) {
    object slider;
    slider.object_id = 2;
    slider.track_pixels = 1.0f;
    slider.pixel_left = 100.0f;
    slider.pixel_width = 400.0f;
    gridinitiate pillar;
    slider.grid = &pillar;
    currentGame->puzzleReady = 1;
    currentGame->extraStep = 0.25f;
    currentGame->neededClues = 10;

    ui.pressedGrid = &pillar;
    ui.selectedObject = &slider;
    cursorPositionCallback(nullptr, 300.0, 50.0);
    EXPECT_FLOAT_EQ(currentGame->extraFraction, 0.0f) << "not held";

    ui.sliderHeld = 1;
    cursorPositionCallback(nullptr, 300.0, 50.0);
    EXPECT_FLOAT_EQ(currentGame->extraFraction, 0.5f);
    EXPECT_EQ(currentGame->extraClues, 2);

    searchBusy = 1;
    cursorPositionCallback(nullptr, 500.0, 50.0);
    EXPECT_FLOAT_EQ(currentGame->extraFraction, 0.5f) << "a search keeps the slider";
    EXPECT_FLOAT_EQ(cursorX, 500.0f);
    EXPECT_FLOAT_EQ(cursorY, 720.0f - 1.0f - 50.0f);
}

// ---- window size -----------------------------------------------------------

TEST_F(CallbacksTest, OnlyARealSizeChangeLaysTheSceneOutAgain) {
    const struct {
        int width, height;
        int relayout;
    } cases[] = {
        {1280, 720, 0}, {0, 0, 0}, {0, 600, 0}, {800, 0, 0}, {800, 600, 1}, {800, 600, 0},
    };
    ui.layoutDirty = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.width << " x " << k.height);
        framebufferSizeCallback(nullptr, k.width, k.height);
        EXPECT_EQ(ui.layoutDirty, k.relayout);
        EXPECT_EQ(fakeWindow.viewports.size(), k.relayout ? 1u : 0u);
        ui.layoutDirty = 0;
        fakeWindow.viewports.clear();
    }
    EXPECT_FLOAT_EQ(windowWidth, 800.0f);
    EXPECT_FLOAT_EQ(windowHeight, 600.0f);
}

// ---- screenshots -----------------------------------------------------------

TEST_F(CallbacksTest, ScreenshotsRotateThroughSevenNumberedFiles) {
    windowWidth = 1280.75f;  // sizes are truncated
    windowHeight = 720.5f;
    std::vector<std::string> messages;
    for (int i = 0; i < 9; ++i) {
        key(GLFW_KEY_P, GLFW_PRESS);
        messages.push_back(message);
    }
    const std::vector<std::string> files = {
        "screenshots/vantile01.bmp", "screenshots/vantile02.bmp", "screenshots/vantile03.bmp",
        "screenshots/vantile04.bmp", "screenshots/vantile05.bmp", "screenshots/vantile06.bmp",
        "screenshots/vantile07.bmp", "screenshots/vantile01.bmp", "screenshots/vantile02.bmp",
    };
    EXPECT_EQ(fakeWindow.screenshotPaths, files);
    for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(messages[i], "saved ..." + files[i]);
    EXPECT_EQ(fakeWindow.screenshotSizes[0], std::make_pair(1280, 720));
    EXPECT_TRUE(std::filesystem::is_directory("screenshots"));
}

TEST_F(CallbacksTest, AScreenshotThatCannotBeWrittenSaysSoAndStillAdvances) {
    fakeWindow.screenshotResult = 0;
    ui.screenshotNumber = 7;
    takeScreenshot();
    EXPECT_STREQ(message, "error: could not save screenshot");
    EXPECT_EQ(ui.screenshotNumber, 1);
    fakeWindow.screenshotResult = 1;
    takeScreenshot();
    EXPECT_STREQ(message, "saved ...screenshots/vantile01.bmp");
}

// A file where the folder should be: the screenshot fails with its message
// instead of writing somewhere else.
TEST_F(CallbacksTest, AFileNamedScreenshotsBlocksTheFolder) {
    inputWindow = gameInputWindow();
    inputWindow.saveScreenshot = [](const char* path, int, int) {
        FILE* f = std::fopen(path, "wb");
        if (!f) return 0;
        std::fclose(f);
        return 1;
    };
    FILE* blocker = std::fopen("screenshots", "wb");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
    takeScreenshot();
    EXPECT_STREQ(message, "error: could not save screenshot");
    EXPECT_EQ(ui.screenshotNumber, 2);
}

}  // namespace
