// The records a window's input acts on are the ones installed on that
// window: the game's callbacks, called with the window, type into the game
// registered with it and leave the one behind currentGame alone.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/callbacks.h"
#include "engine/gamestate.h"
#include "engine/settings.h"
#include "game/game.h"
#include "scene/scene.h"
#include "tests/window/harness.h"
#include "ui/board_interaction.h"
#include "ui/callbacks.h"
#include "ui/ui_state.h"

namespace {

int32_t digits[256] = {};

class WindowRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY: window tests run under Xvfb (scripts/test.sh)";
        ASSERT_TRUE(glfwInit());
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window = glfwCreateWindow(320, 200, "records", nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        game.reset(new Game());
        applySettings(*game);
        for (char c = '0'; c <= '9'; ++c) digits[static_cast<unsigned char>(c)] = 1;
        savedDiamond = diamond;
        diamond.text_kind = 2;
        diamond.text_max_length = 9;
        diamond.allowed_chars = digits;
        diamond.entries = currentGame->diamondEntries;
        records.game = game.get();
        records.ui = &uiState;
        registerInputCallbacks(window, records);
    }
    void TearDown() override {
        if (!window) return;  // skipped, or no window to act on
        diamond = savedDiamond;
        glfwDestroyWindow(window);
        glfwTerminate();
    }

    GLFWwindow* window = nullptr;
    object savedDiamond{};
    std::unique_ptr<Game> game;
    UiState uiState;
    InputRecords records;
};

TEST_F(WindowRecordsTest, TypedDigitsGoIntoTheGameInstalledOnTheWindow) {
    const InputRecords found = inputRecordsOf(window);
    EXPECT_EQ(found.game, game.get());
    EXPECT_EQ(found.ui, &uiState);

    // Earlier tests of the suite leave their board behind currentGame.
    const GridEntry before = currentGame->diamondEntries[2];
    const int32_t editModeBefore = ui.editMode;
    uiState.selectedObject = &diamond;
    uiState.selectedIndex = 2;
    beginEdit(*game, uiState, 1);
    characterCallback(window, '6', 0);
    keyCallback(window, GLFW_KEY_UP, 0, GLFW_PRESS, 0);  // steps the number: 7

    EXPECT_EQ(game->diamondEntries[2].filled, 1);
    EXPECT_EQ(game->diamondEntries[2].value, 7);
    EXPECT_EQ(currentGame->diamondEntries[2].filled, before.filled);
    EXPECT_EQ(currentGame->diamondEntries[2].value, before.value);
    EXPECT_EQ(ui.editMode, editModeBefore);
}

}  // namespace
