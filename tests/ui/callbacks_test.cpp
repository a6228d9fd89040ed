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

#include "engine/board_history.h"
#include "engine/gamestate.h"
#include "engine/settings.h"
#include "game/game.h"
#include "input_window_support.h"
#include "persistence/campaign_level.h"
#include "persistence/slot_file.h"
#include "persistence/catalogue.h"
#include "render/grid.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/actions.h"
#include "ui/board_interaction.h"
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
        searchBusy() = k.searching;
        ui.creditsShown = k.creditsShown;
        key(k.key, k.action);
        EXPECT_EQ(ui.helpOpen, k.helpAfter);
        EXPECT_EQ(stopRequested(), k.stopAfter);
        EXPECT_EQ(ui.creditsShown, k.creditsAfter);
        EXPECT_EQ(static_cast<int>(fakeWindow.screenshotPaths.size()), k.screenshots);
    }
}

// V, H and Space fit the grid last clicked, if it zooms; being the first
// step of the key callback, they work during a search too.
TEST_F(CallbacksTest, FitKeysFitTheGridLastClickedIfItZooms) {
    const struct {
        const char* name;
        int key, action, zoomable, searching, fitMode;
        float zoom;  // afterwards, from 1
    } cases[] = {
        {"V: height fit", GLFW_KEY_V, GLFW_PRESS, 1, 0, 1, 3.0f},
        {"H: width fit", GLFW_KEY_H, GLFW_PRESS, 1, 0, 2, 2.0f},
        {"Space: the grid's own fit", GLFW_KEY_SPACE, GLFW_PRESS, 1, 0, 2, 3.0f},
        {"during a search", GLFW_KEY_V, GLFW_PRESS, 1, 1, 1, 3.0f},
        {"a grid that does not zoom", GLFW_KEY_V, GLFW_PRESS, 0, 0, 1, 1.0f},
        {"a held key fits once", GLFW_KEY_H, GLFW_REPEAT, 1, 0, 1, 1.0f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        gridinitiate panel;
        panel.zoomable = k.zoomable;
        panel.fit_mode = k.fitMode;
        panel.zoom_width_fit = 2.0f;
        panel.zoom_height_fit = 3.0f;
        ui.pressedGrid = &panel;
        searchBusy() = k.searching;
        key(k.key, k.action);
        EXPECT_FLOAT_EQ(panel.zoom, k.zoom);
        ui.pressedGrid = nullptr;
    }
    searchBusy() = 0;
    key(GLFW_KEY_V, GLFW_PRESS);  // nothing pressed: nothing to fit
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
        searchBusy() = k.searching;
        EXPECT_EQ(characterTypeable(ui, k.codepoint), k.typed);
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
    inputWindow.pickAt = [](UiState& uiState, float x, float y) {
        *px = x;
        *py = y;
        uiState.hoverGrid = fakeWindow.pickGrid;
        uiState.hoverObject = fakeWindow.pickObject;
        uiState.hoverIndex = fakeWindow.pickIndex;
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

// A press acts where it happened: at the last cursor position the events
// delivered before it, even when the pointer has moved on by the time the
// game handles the press. Before any cursor event the window is asked.
TEST_F(CallbacksTest, APressActsWhereTheEventsPutThePointer) {
    std::vector<std::pair<float, float>> picks;
    static std::vector<std::pair<float, float>>* log = nullptr;
    log = &picks;
    inputWindow.pickAt = [](UiState&, float x, float y) { log->emplace_back(x, y); };
    fakeWindow.cursorX = 10.0;
    fakeWindow.cursorY = 20.0;
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    cursorPositionCallback(nullptr, 200.0, 100.0);
    fakeWindow.cursorX = 900.0;  // where the pointer is when the press is handled
    fakeWindow.cursorY = 600.0;
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    ASSERT_EQ(picks.size(), 3u);
    EXPECT_EQ(picks[0], std::make_pair(10.0f, 719.0f - 20.0f)) << "no cursor event yet";
    EXPECT_EQ(picks[1], std::make_pair(200.0f, 719.0f - 100.0f));
    EXPECT_EQ(picks[2], picks[1]) << "the release too";
    EXPECT_FLOAT_EQ(cursorX, 200.0f);

    // A new window forgets the old one's positions.
    forgetEventCursor(ui);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    EXPECT_EQ(picks.back(), std::make_pair(900.0f, 719.0f - 600.0f));
}

// The caret of a click and the Ctrl + wheel zoom use the same position.
TEST_F(CallbacksTest, CaretAndZoomUseThePositionOfTheEvent) {
    gridinitiate zooming;
    zooming.zoomable = 1;
    pointAt(&zooming, nullptr, 0);
    cursorPositionCallback(nullptr, 1279.0, 0.0);  // the top-right pixel
    fakeWindow.cursorX = 0.0;
    fakeWindow.cursorY = 719.0;
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    fakeWindow.ctrlHeld = true;
    scrollCallback(nullptr, 0.0, 1.0);
    // The point under the cursor, NDC (1 - 1/1280, 1 - 1/720), stays put.
    const float cx = 1.0f - 1.0f / 1280.0f, cy = 1.0f - 1.0f / 720.0f;
    EXPECT_NEAR(zooming.move_x, (0.0f - cx) * (1.0f - 0.96f) / 0.96f, 1e-6);
    EXPECT_NEAR(zooming.move_y, (0.0f - cy) * (1.0f - 0.96f) / 0.96f, 1e-6);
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

    currentGame->checkShown = 1;
    ui.pressedGrid = &pillar;
    ui.selectedObject = &title;
    click(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS);
    EXPECT_EQ(ui.creditsShown, 0);
    EXPECT_EQ(currentGame->checkShown, 1) << "the press that closes the credits does nothing more";
}

TEST_F(CallbacksTest, AnyPressHidesTheCheckResultAndTheSolvedTick) {
    for (int button : {GLFW_MOUSE_BUTTON_LEFT, GLFW_MOUSE_BUTTON_RIGHT, GLFW_MOUSE_BUTTON_MIDDLE}) {
        SCOPED_TRACE(testing::Message() << "button " << button);
        currentGame->checkShown = 1;
        campaignPlay().levelCompleteShown = 1;
        click(button, GLFW_PRESS);
        EXPECT_EQ(currentGame->checkShown, 0);
        EXPECT_EQ(campaignPlay().levelCompleteShown, 0);
        currentGame->checkShown = 1;
        click(button, GLFW_RELEASE);
        EXPECT_EQ(currentGame->checkShown, 1) << "a release is not a press";
    }
}

// The middle button clears the selection and hides the check result, and
// reaches no control.
TEST_F(CallbacksTest, AMiddlePressReachesNoControl) {
    object help;
    help.object_id = 0;
    gridinitiate pillar;
    pointAt(&pillar, &help, 17);
    currentGame->checkShown = 1;
    click(GLFW_MOUSE_BUTTON_MIDDLE, GLFW_PRESS);
    EXPECT_EQ(ui.helpOpen, 0);
    EXPECT_EQ(currentGame->checkShown, 0);
    EXPECT_EQ(ui.pressedGrid, nullptr);
}

TEST_F(CallbacksTest, ALeftClickOnTheBoardShowsHiddenNumbers) {
    currentGame->valuesHidden = 1;
    gridinitiate pillar;
    pointAt(&pillar, nullptr, 0);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    EXPECT_EQ(currentGame->valuesHidden, 1) << "a click beside the board";
    pointAt(&grid1, nullptr, 0);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    EXPECT_EQ(currentGame->valuesHidden, 0);
}

// During a search a press reaches only the busy-time controls: "format"
// starts nothing, "stop" stops.
TEST_F(CallbacksTest, DuringASearchAPressStartsNoJob) {
    object switches;
    switches.object_id = 1;
    gridinitiate pillar;
    searchBusy() = 1;
    setMessage("format: creating...");
    pointAt(&pillar, &switches, 0);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    EXPECT_EQ(currentGame->formatResult, 0);
    EXPECT_EQ(stopRequested(), 0);
    EXPECT_STREQ(currentGame->message, "");
    pointAt(&pillar, &switches, 5);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    EXPECT_EQ(stopRequested(), 1);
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

    searchBusy() = 1;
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

// A cursor move recomputes the tooltip only when the last frame's pick
// found another element than the one the tooltip was made for.
TEST_F(CallbacksTest, ACursorMoveFollowsTheHoveredElementWithTheTooltip) {
    object a, b;
    ui.hoverObject = &a;
    ui.hoverIndex = 3;
    cursorPositionCallback(nullptr, 10.0, 20.0);
    EXPECT_EQ(ui.tooltipObject, &a);
    EXPECT_EQ(ui.tooltipIndex, 3);
    ui.hoverObject = &b;
    ui.hoverIndex = 3;
    cursorPositionCallback(nullptr, 11.0, 20.0);
    EXPECT_EQ(ui.tooltipObject, &b);
    ui.hoverObject = nullptr;
    ui.hoverIndex = 0;
    cursorPositionCallback(nullptr, 12.0, 20.0);
    EXPECT_EQ(ui.tooltipObject, nullptr);
    EXPECT_EQ(ui.tooltipIndex, 0);
}

TEST_F(CallbacksTest, DroppedPathsAreListedAndNothingElseHappens) {
    const char* paths[] = {"/home/player/level one.vtcamp", "%s%n"};
    testing::internal::CaptureStdout();
    dropCallback(nullptr, 2, paths);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "  0: \"/home/player/level one.vtcamp\"\n  1: \"%s%n\"\n");
    EXPECT_STREQ(currentGame->message, "");
}

// The window's own close button stops a running search, so the game can
// end; without a search it changes nothing.
TEST_F(CallbacksTest, TheWindowsCloseButtonStopsARunningSearch) {
    windowCloseCallback(nullptr);
    EXPECT_EQ(stopRequested(), 0);
    searchBusy() = 1;
    windowCloseCallback(nullptr);
    EXPECT_EQ(stopRequested(), 1);
}

// ---- screenshots -----------------------------------------------------------

TEST_F(CallbacksTest, ScreenshotsRotateThroughSevenNumberedFiles) {
    windowWidth = 1280.75f;  // sizes are truncated
    windowHeight = 720.5f;
    std::vector<std::string> messages;
    for (int i = 0; i < 9; ++i) {
        key(GLFW_KEY_P, GLFW_PRESS);
        messages.push_back(currentGame->message);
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
    takeScreenshot(ui, *currentGame);
    EXPECT_STREQ(currentGame->message, "error: could not save screenshot");
    EXPECT_EQ(ui.screenshotNumber, 1);
    fakeWindow.screenshotResult = 1;
    takeScreenshot(ui, *currentGame);
    EXPECT_STREQ(currentGame->message, "saved ...screenshots/vantile01.bmp");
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
    takeScreenshot(ui, *currentGame);
    EXPECT_STREQ(currentGame->message, "error: could not save screenshot");
    EXPECT_EQ(ui.screenshotNumber, 2);
}

// ---- the board -------------------------------------------------------------

// The board objects as the scene binds them: the 4 x 4 default board,
// numbers typed as the board font allows.
class BoardInputTest : public CallbacksTest {
protected:
    void SetUp() override {
        CallbacksTest::SetUp();
        savedDiamond = diamond;
        savedOctagon = octagon;
        savedBoardGrid = grid1;
        for (const char* ch = "0123456789+-|xX"; *ch; ++ch)
            allowed[static_cast<unsigned char>(*ch)] = 1;
        diamond.entries = currentGame->diamondEntries;
        octagon.entries = currentGame->octagonEntries;
        for (object* shape : {&diamond, &octagon}) {
            shape->text_kind = 2;
            shape->text_max_length = 9;
            shape->allowed_chars = allowed;
            shape->grid = &grid1;
        }
        grid1.pannable = 0;
        grid1.zoomable = 1;
    }
    void TearDown() override {
        diamond = savedDiamond;
        octagon = savedOctagon;
        grid1 = savedBoardGrid;
        CallbacksTest::TearDown();
    }
    void pressCell(object& shape, int index, int mods = 0) {
        pointAt(&grid1, &shape, index);
        click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, mods);
        click(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, mods);
    }
    void type(const char* text) {
        for (const char* ch = text; *ch; ++ch)
            characterCallback(nullptr, static_cast<unsigned char>(*ch), 0);
    }
    int32_t allowed[256] = {};
    object savedDiamond, savedOctagon;
    gridinitiate savedBoardGrid;
};

TEST_F(BoardInputTest, TypedCharactersReachTheClickedCellAndOthersDoNot) {
    const struct {
        const char* typed;
        int filled, value;
    } cases[] = {
        {"x", 1, 0}, {"X", 1, 0}, {"-5", 1, -5}, {"a", 0, 0}, {"7a3", 1, 73}, {"q", 0, 0},
    };
    int cell = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        pressCell(diamond, cell);
        type(k.typed);
        EXPECT_EQ(currentGame->diamondEntries[cell].filled, k.filled);
        EXPECT_EQ(currentGame->diamondEntries[cell].value, k.value);
        ++cell;
    }
}

// A click on a control first ends the typing, so the control sees the
// number; and nothing typed during a search reaches the board.
TEST_F(BoardInputTest, AClickEndsTypingBeforeTheControlActs) {
    object hide;
    hide.object_id = 0;
    gridinitiate pillar;
    pressCell(diamond, 2);
    type("4");
    pointAt(&pillar, &hide, 16);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    EXPECT_EQ(ui.editMode, 0);
    EXPECT_EQ(currentGame->diamondEntries[2].value, 4);
    EXPECT_EQ(currentGame->valuesHidden, 1);
    type("9");
    EXPECT_EQ(currentGame->diamondEntries[2].value, 4) << "typing ended with the click";

    pressCell(diamond, 3);
    searchBusy() = 1;
    type("8");
    EXPECT_EQ(currentGame->diamondEntries[3].filled, 0);
}

TEST_F(BoardInputTest, AMiddlePressEndsTypingAndClearsTheSelection) {
    pressCell(octagon, 1);
    type("12");
    click(GLFW_MOUSE_BUTTON_MIDDLE, GLFW_PRESS);
    EXPECT_EQ(ui.editMode, 0);
    EXPECT_EQ(ui.selectedObject, nullptr);
    EXPECT_EQ(currentGame->octagonEntries[1].value, 12);
    type("3");
    EXPECT_EQ(currentGame->octagonEntries[1].value, 12);
}

// What each mouse button does to the typing, the selection, the last
// control, auto sum and the count of red numbers: the player types into
// diamond 2 after a click on the help button, then presses a button over
// octagon 0, whose four diamonds are filled. Side buttons do nothing.
TEST_F(BoardInputTest, EachMouseButtonDoesItsOwnPart) {
    const struct {
        int button;
        bool typingGoesOn;   // into diamond 2
        bool typingMoves;    // to octagon 0
        bool selectionKept;  // the help button stays the last control
        bool autoSum;
        bool counted;        // red numbers counted again
    } cases[] = {
        {GLFW_MOUSE_BUTTON_LEFT, false, true, false, false, true},
        {GLFW_MOUSE_BUTTON_RIGHT, false, false, false, true, true},
        {GLFW_MOUSE_BUTTON_MIDDLE, false, false, false, false, true},
        {3, true, false, true, false, false},
        {4, true, false, true, false, false},
        {7, true, false, true, false, false},
    };
    object help;
    help.object_id = 0;
    gridinitiate pillar;
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "button " << k.button);
        endEdit(*currentGame, ui);  // the case before may still be typing
        for (GridEntry& e : currentGame->diamondEntries) e = GridEntry{};
        for (GridEntry& e : currentGame->octagonEntries) e = GridEntry{};
        for (int d : {0, 1, 4, 5}) currentGame->diamondEntries[d] = GridEntry{d + 1, 1, 0, 0};
        currentGame->diamondEntries[9] = GridEntry{3, 1, 0, 1};  // a red number
        ui.stainCount = 0;
        ui.helpOpen = 0;
        pressCell(diamond, 2);
        type("4");
        ui.pressedGrid = &pillar;  // the help button was the last control
        ui.selectedObject = &help;
        ui.selectedIndex = 17;
        ui.stainCount = 0;
        ui.caretPlacement = 0;
        currentGame->checkShown = 1;

        pointAt(&grid1, &octagon, 0);
        cursorPositionCallback(nullptr, 640.0, 300.0);
        click(k.button, GLFW_PRESS);
        EXPECT_EQ(ui.editMode == 1 && ui.editIntTarget == &currentGame->diamondEntries[2], k.typingGoesOn);
        EXPECT_EQ(ui.editMode == 1 && ui.editIntTarget == &currentGame->octagonEntries[0], k.typingMoves);
        type("7");
        click(k.button, GLFW_RELEASE);

        EXPECT_EQ(currentGame->diamondEntries[2].value, 4);
        EXPECT_EQ(currentGame->octagonEntries[0].value, k.typingMoves ? 7 : k.autoSum ? 14 : 0);
        EXPECT_EQ(currentGame->octagonEntries[0].filled, k.typingMoves || k.autoSum ? 1 : 0);
        EXPECT_EQ(ui.selectedObject == &help, k.selectionKept);
        // A left click leaves the caret to be placed at the clicked digit.
        EXPECT_EQ(ui.caretPlacement == 1 && ui.caretClickX == 640.0f, k.typingMoves);
        EXPECT_EQ(ui.helpOpen, 0) << "no press runs the last control again";
        EXPECT_EQ(ui.stainCount, k.counted ? 1 : 0);
        EXPECT_EQ(currentGame->checkShown, k.counted ? 0 : 1);
    }
}

struct StepCase {
    const char* name;
    int key;         // 0: the wheel
    double wheel;
    int given;
    int searching;
    int value;       // afterwards, from 5
    bool ctrl = false;
};

TEST_F(BoardInputTest, ArrowKeysAndTheWheelStepTheSelectedNumber) {
    const StepCase cases[] = {
        {"up", GLFW_KEY_UP, 0, 0, 0, 6},
        {"down", GLFW_KEY_DOWN, 0, 0, 0, 4},
        {"wheel up two notches", 0, 2.0, 0, 0, 7},
        {"a fraction of a notch is cut off", 0, -1.5, 0, 0, 3},
        {"a clue never changes", GLFW_KEY_UP, 0, 1, 0, 5},
        {"nor by the wheel", 0, 1.0, 1, 0, 5},
        {"no key works during a search", GLFW_KEY_UP, 0, 0, 1, 5},
        {"ctrl + wheel zooms instead", 0, 1.0, 0, 0, 5, true},
    };
    for (const StepCase& k : cases) {
        SCOPED_TRACE(k.name);
        currentGame->diamondEntries[9] = GridEntry{5, 1, k.given, 0};
        pressCell(diamond, 9);
        searchBusy() = k.searching;
        fakeWindow.ctrlHeld = k.ctrl;
        const float zoom = grid1.zoom;
        if (k.key) keyCallback(nullptr, k.key, 0, GLFW_PRESS, 0);
        else scrollCallback(nullptr, 0.0, k.wheel);
        searchBusy() = 0;
        fakeWindow.ctrlHeld = false;
        EXPECT_EQ(currentGame->diamondEntries[9].value, k.value);
        EXPECT_EQ(grid1.zoom != zoom, k.ctrl);
    }
}

// What makes one undo step: a held arrow key is one however long it
// repeats, and a second press another; a click that takes a red mark away
// is a step apart from the number typed there next; a click that only
// selects is none.
TEST_F(BoardInputTest, HeldKeysAndRedSelectionsMakeTheStepsAPlayerExpects) {
    currentGame->diamondEntries[9] = GridEntry{1, 1, 0, 0};
    currentGame->diamondEntries[3] = GridEntry{5, 1, 0, 1};  // red
    pressCell(diamond, 9);
    historyReset(*currentGame);

    keyCallback(nullptr, GLFW_KEY_UP, 0, GLFW_PRESS, 0);
    for (int i = 0; i < 64; ++i) keyCallback(nullptr, GLFW_KEY_UP, 0, GLFW_REPEAT, 0);
    keyCallback(nullptr, GLFW_KEY_UP, 0, GLFW_RELEASE, 0);
    EXPECT_EQ(currentGame->diamondEntries[9].value, 66);
    EXPECT_EQ(historyUndoCount(*currentGame), 1) << "one hold, one step";
    keyCallback(nullptr, GLFW_KEY_DOWN, 0, GLFW_PRESS, 0);
    keyCallback(nullptr, GLFW_KEY_DOWN, 0, GLFW_REPEAT, 0);
    keyCallback(nullptr, GLFW_KEY_DOWN, 0, GLFW_RELEASE, 0);
    EXPECT_EQ(historyUndoCount(*currentGame), 2) << "the next press is a step of its own";
    // Even when the release before it never came.
    keyCallback(nullptr, GLFW_KEY_UP, 0, GLFW_PRESS, 0);
    keyCallback(nullptr, GLFW_KEY_UP, 0, GLFW_PRESS, 0);
    EXPECT_EQ(historyUndoCount(*currentGame), 4);

    pressCell(diamond, 9);
    EXPECT_EQ(historyUndoCount(*currentGame), 4) << "a selection alone is no step";
    pressCell(diamond, 3);
    EXPECT_EQ(currentGame->diamondEntries[3].stain, 0);
    type("8");
    EXPECT_EQ(historyUndoCount(*currentGame), 6) << "the red mark gone, then the typing";

    keyCallback(nullptr, GLFW_KEY_Z, 0, GLFW_PRESS, GLFW_MOD_CONTROL);
    EXPECT_EQ(currentGame->diamondEntries[3].value, 5);
    EXPECT_EQ(currentGame->diamondEntries[3].stain, 0) << "the first undo takes only the typing back";
    keyCallback(nullptr, GLFW_KEY_Z, 0, GLFW_PRESS, GLFW_MOD_CONTROL);
    EXPECT_EQ(currentGame->diamondEntries[3].value, 5);
    EXPECT_EQ(currentGame->diamondEntries[3].stain, 1) << "the next one only the red mark";
    for (int i = 0; i < 4; ++i) keyCallback(nullptr, GLFW_KEY_Z, 0, GLFW_PRESS, GLFW_MOD_CONTROL);
    EXPECT_EQ(currentGame->diamondEntries[9].value, 1);

    // A selection key that lands on a red number is a step as well.
    endEdit(*currentGame, ui);
    currentGame->diamondEntries[4] = GridEntry{2, 1, 0, 1};
    pressCell(diamond, 3);
    historyReset(*currentGame);
    keyCallback(nullptr, GLFW_KEY_D, 0, GLFW_PRESS, 0);
    ASSERT_EQ(ui.selectedIndex, 4);
    type("7");
    EXPECT_EQ(historyUndoCount(*currentGame), 2);
}

// F1 that picks a red number (here one of two clashing 1s) takes its red
// away as a step of its own, as a click does.
TEST_F(BoardInputTest, AHintThatPicksARedNumberIsAStepApartFromTheTyping) {
    applySettings(*currentGame);
    currentGame->diamondEntries[0] = GridEntry{1, 1, 0, 1};
    currentGame->diamondEntries[1] = GridEntry{1, 1, 0, 1};
    historyReset(*currentGame);
    keyCallback(nullptr, GLFW_KEY_F1, 0, GLFW_PRESS, 0);
    keyCallback(nullptr, GLFW_KEY_F1, 0, GLFW_RELEASE, 0);
    ASSERT_EQ(ui.selectedObject, &diamond);
    const int picked = ui.selectedIndex;
    ASSERT_TRUE(picked == 0 || picked == 1);
    EXPECT_EQ(currentGame->diamondEntries[picked].stain, 0);
    EXPECT_EQ(historyUndoCount(*currentGame), 1);
    keyCallback(nullptr, GLFW_KEY_BACKSPACE, 0, GLFW_PRESS, 0);
    type("4");
    EXPECT_EQ(currentGame->diamondEntries[picked].value, 4);
    EXPECT_EQ(historyUndoCount(*currentGame), 2);
    keyCallback(nullptr, GLFW_KEY_Z, 0, GLFW_PRESS, GLFW_MOD_CONTROL);
    EXPECT_EQ(currentGame->diamondEntries[picked].value, 1);
    EXPECT_EQ(currentGame->diamondEntries[picked].stain, 0);
    keyCallback(nullptr, GLFW_KEY_Z, 0, GLFW_PRESS, GLFW_MOD_CONTROL);
    EXPECT_EQ(currentGame->diamondEntries[picked].stain, 1);
}

// The player's last right number says the board is solved, with the time;
// a full board with a wrong number does not, and neither does a right board
// that undo brings back.
TEST_F(BoardInputTest, TheLastRightNumberSaysTheBoardIsSolved) {
    Game& g = *currentGame;
    applySettings(g);
    for (int i = 0; i < g.cellCount; ++i) {
        g.cells[i].value = 1 + i % 5;
        *boardEntry(g, i) = GridEntry{g.cells[i].value, 1, 0, 0};
    }
    g.puzzleReady = 1;
    currentGame->diamondEntries[9] = GridEntry{};
    const std::string right = std::to_string(g.cells[9].value);
    const auto solvedSaid = [] { return std::string(currentGame->message).rfind("solved in ", 0) == 0; };
    pressCell(diamond, 9);
    historyReset(*currentGame);
    type("9");
    EXPECT_FALSE(solvedSaid()) << "full, but not right";
    keyCallback(nullptr, GLFW_KEY_BACKSPACE, 0, GLFW_PRESS, 0);
    type(right.c_str());
    EXPECT_TRUE(solvedSaid()) << currentGame->message;

    currentGame->message[0] = '\0';
    keyCallback(nullptr, GLFW_KEY_END, 0, GLFW_PRESS, 0);
    EXPECT_FALSE(solvedSaid()) << "once per finish";
    pressCell(diamond, 2);
    pressCell(diamond, 9);
    keyCallback(nullptr, GLFW_KEY_END, 0, GLFW_PRESS, 0);
    type("1");
    pressCell(diamond, 2);
    keyCallback(nullptr, GLFW_KEY_Z, 0, GLFW_PRESS, GLFW_MOD_CONTROL);
    ASSERT_EQ(currentGame->diamondEntries[9].value, g.cells[9].value);
    EXPECT_FALSE(solvedSaid()) << "undo is not the player's finish";
}

// "clear" on a solved question, then Ctrl+Z: the board comes back as it
// stood, solved, with its answer behind it.
TEST_F(BoardInputTest, UndoOfClearBringsBackTheSolvedQuestion) {
    Game& g = *currentGame;
    applySettings(g);
    for (int i = 0; i < g.cellCount; ++i) {
        g.cells[i].value = 1 + i % 5;
        *boardEntry(g, i) = GridEntry{g.cells[i].value, 1, i == 3 ? 1 : 0, 0};
    }
    g.formatResult = g.cellCount;
    currentGame->questionSolved = 1;
    historyReset(*currentGame);
    object switches;
    switches.object_id = 1;  // "pillarswitch4x1"
    gridinitiate pillar;
    pointAt(&pillar, &switches, 2);  // "clear"
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    EXPECT_EQ(currentGame->diamondEntries[3].filled, 0);
    EXPECT_EQ(g.formatResult, 0);
    keyCallback(nullptr, GLFW_KEY_Z, 0, GLFW_PRESS, GLFW_MOD_CONTROL);
    EXPECT_EQ(currentGame->diamondEntries[3].given, 1);
    EXPECT_EQ(currentGame->diamondEntries[7].value, 3);
    EXPECT_EQ(g.formatResult, g.cellCount);
    EXPECT_EQ(g.cells[7].value, 3);
    EXPECT_EQ(currentGame->questionSolved, 1);
}

TEST_F(BoardInputTest, SelectionKeysMoveOnlyABoardSelection) {
    pressCell(diamond, 15);
    keyCallback(nullptr, GLFW_KEY_D, 0, GLFW_PRESS, 0);
    EXPECT_EQ(ui.selectedIndex, 0) << "the top-right diamond wraps to the first";
    keyCallback(nullptr, GLFW_KEY_TAB, 0, GLFW_REPEAT, 0);
    EXPECT_EQ(ui.selectedObject, &octagon);

    object help;
    help.object_id = 0;
    gridinitiate pillar;
    leftClick(pillar, help, 17);
    keyCallback(nullptr, GLFW_KEY_D, 0, GLFW_PRESS, 0);
    EXPECT_EQ(ui.selectedObject, &help);
    EXPECT_EQ(ui.selectedIndex, 17);
}

// Ctrl + wheel zooms the grid last clicked, wherever the cursor is.
TEST_F(BoardInputTest, CtrlWheelZoomsTheGridLastClicked) {
    gridinitiate savePanel;
    savePanel.zoomable = 1;
    pointAt(&savePanel, nullptr, 0);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    pointAt(&grid1, &diamond, 0);  // the cursor is over the board now
    fakeWindow.ctrlHeld = true;
    scrollCallback(nullptr, 0.0, 1.0);
    EXPECT_FLOAT_EQ(savePanel.zoom, 0.96f);
    EXPECT_FLOAT_EQ(grid1.zoom, 1.0f);

    savePanel.zoomable = 0;
    scrollCallback(nullptr, 0.0, 1.0);
    EXPECT_FLOAT_EQ(savePanel.zoom, 0.96f) << "a grid that does not zoom";
}

TEST_F(BoardInputTest, AltClickPinsARightClickAddsUp) {
    pressCell(octagon, 4, GLFW_MOD_ALT);
    EXPECT_EQ(currentGame->pinned[currentGame->diamondCount + 4], 1);
    pressCell(octagon, 4, GLFW_MOD_ALT | GLFW_MOD_SHIFT);
    EXPECT_EQ(currentGame->pinned[currentGame->diamondCount + 4], 1) << "only Alt alone pins";

    // Octagon 0 touches diamonds 0, 1, 4 and 5.
    currentGame->diamondEntries[0] = GridEntry{1, 1, 0, 0};
    currentGame->diamondEntries[1] = GridEntry{2, 1, 0, 0};
    currentGame->diamondEntries[4] = GridEntry{3, 1, 0, 0};
    currentGame->diamondEntries[5] = GridEntry{4, 1, 0, 0};
    pointAt(&grid1, &octagon, 0);
    click(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS);
    EXPECT_EQ(currentGame->octagonEntries[0].filled, 1);
    EXPECT_EQ(currentGame->octagonEntries[0].value, 10);
}

// ---- panels that list files ------------------------------------------------

TEST_F(CallbacksTest, AClickRereadsWhatTheOpenPanelsList) {
    saveSlot(*currentGame, 3);
    slotSummaries[2].exists = 0;
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    EXPECT_EQ(slotSummaries[2].exists, 0) << "the save panel is closed";
    ui.savePanelOpen = 1;
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    EXPECT_EQ(slotSummaries[2].exists, 1);

    // A level of the campaign panel is previewed from its file.
    fillCatalogue();
    currentGame->width = 7;
    applySettings(*currentGame);
    saveSlot(*currentGame, 1);
    std::filesystem::create_directory("campaign");
    std::filesystem::copy_file("saves/vantilesave01.vtsave", "campaign/bridgeofspies.vtcamp");
    levelPreview() = defaultSlotRecord();
    ui.campaignPanelOpen = 1;
    ui.campaignTab = 1;
    ui.campaignLevel = 0;
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    EXPECT_NE(levelPreview().width, 7) << "outside campaign mode";
    ui.campaignMode = 1;
    click(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    EXPECT_EQ(levelPreview().width, 7);
}

}  // namespace
