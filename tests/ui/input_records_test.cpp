// The input path acts on the records it is handed. The app makes its own
// game record and installs it with the interface record on the window; a
// step of the path that slipped back to currentGame or to `ui` would type,
// press or save on the wrong record. Each test hands the path a second pair
// of records and checks that those changed and the pair behind the globals
// did not.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/gamestate.h"
#include "engine/settings.h"
#include "game/game.h"
#include "scene/elements.h"
#include "scene/scene.h"
#include "tests/ui/input_window_support.h"
#include "ui/actions.h"
#include "ui/board_interaction.h"
#include "ui/ui_state.h"

namespace {

int32_t boardChars[256] = {};

class InputRecordsTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        game.reset(new Game());  // megabytes: never on the stack
        applySettings(*game);
        for (const char* c = "0123456789"; *c; ++c) boardChars[static_cast<unsigned char>(*c)] = 1;
        // The board objects as the scene leaves them: entries on screen
        // (the globals' board), typing allowed.
        for (object* board : {&diamond, &octagon}) {
            board->text_kind = 2;
            board->text_max_length = 9;
            board->allowed_chars = boardChars;
        }
        diamond.entries = currentGame->diamondEntries;
        octagon.entries = currentGame->octagonEntries;
    }
    void TearDown() override {
        diamond.entries = nullptr;
        octagon.entries = nullptr;
        InputTest::TearDown();
    }
    // A left press on element `element` of a control with `objectId`, given
    // to the dispatcher with the handed records.
    void press(int32_t objectId, int32_t element) {
        control.object_id = objectId;
        uiState.selectedObject = &control;
        uiState.selectedIndex = element;
        dispatchAction(*game, uiState, nullptr, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    }

    std::unique_ptr<Game> game;  // the handed game record
    UiState uiState;             // the handed interface record
    object control{};
};

// A typed digit goes into the handed game's cell, through the handed
// interface record's edit buffer.
TEST_F(InputRecordsTest, ATypedDigitLandsInTheHandedGame) {
    uiState.selectedObject = &diamond;
    uiState.selectedIndex = 1;
    beginEdit(*game, uiState, 1);
    insertChar(*game, uiState, '4');
    insertChar(*game, uiState, '2');
    editKey(*game, uiState, GLFW_KEY_BACKSPACE, GLFW_PRESS);
    insertChar(*game, uiState, '7');
    endEdit(*game, uiState);

    EXPECT_EQ(game->diamondEntries[1].filled, 1);
    EXPECT_EQ(game->diamondEntries[1].value, 47);
    EXPECT_EQ(currentGame->diamondEntries[1].filled, 0);
    EXPECT_EQ(ui.editMode, 0);
    EXPECT_EQ(ui.editIntTarget, nullptr);
}

// Moving the selection reads the handed game's clues: the cell after a clue
// of the handed board is skipped, whatever the other board holds there.
TEST_F(InputRecordsTest, SelectionStepsSkipTheHandedGamesClues) {
    game->diamondEntries[1] = GridEntry{5, 1, 1, 0};
    uiState.selectedObject = &diamond;
    uiState.selectedIndex = 0;
    stepSelection(*game, uiState, SelectionStep::kRight);
    EXPECT_EQ(uiState.selectedIndex, 2);
    EXPECT_EQ(ui.selectedIndex, 0);
}

// A right press on an octagon sums into the handed game.
TEST_F(InputRecordsTest, AutoSumWorksOnTheHandedGame) {
    const int w = game->width;
    for (int d : {0, 1, w, w + 1}) game->diamondEntries[d] = GridEntry{2, 1, 0, 0};
    uiState.hoverObject = &octagon;
    uiState.hoverIndex = 0;
    autoSumOctagon(*game, uiState);
    EXPECT_EQ(game->octagonEntries[0].filled, 1);
    EXPECT_EQ(game->octagonEntries[0].value, 8);
    EXPECT_EQ(currentGame->octagonEntries[0].filled, 0);
}

// Controls run from the table on the records the dispatcher was handed.
struct ControlCase {
    const char* name;
    int32_t objectId, element;
    std::function<void(Game&, UiState&)> arrange;
    std::function<void(const Game& handed, const UiState& handedUi)> check;
};

TEST_F(InputRecordsTest, ControlsActOnTheHandedRecords) {
    const ControlCase cases[] = {
        {"width + (a held button's step)", kIdPillarIncDec, IncDecElement::kWidthUp,
         [](Game&, UiState&) { ui.layoutDirty = 0; },
         [](const Game& handed, const UiState& handedUi) {
             EXPECT_EQ(handed.width, GameState{}.width + 1);
             EXPECT_EQ(handedUi.layoutDirty, 1);
             EXPECT_EQ(currentGame->width, GameState{}.width);
             EXPECT_EQ(ui.layoutDirty, 0);
         }},
        {"hide numbers", kIdPillarIncDec, IncDecElement::kHideNumbers, [](Game&, UiState&) {},
         [](const Game& handed, const UiState&) {
             EXPECT_EQ(handed.valuesHidden, 1);
             EXPECT_EQ(currentGame->valuesHidden, 0);
         }},
        {"save to slot 3, the handed record's chosen slot", kIdSaveButton, SaveButtonElement::kSave,
         [](Game&, UiState& handedUi) {
             handedUi.selectedSlot = 3;
             ui.selectedSlot = 5;
         },
         [](const Game&, const UiState&) {
             EXPECT_TRUE(std::filesystem::exists("saves/vantilesave03.vtsave"));
             EXPECT_FALSE(std::filesystem::exists("saves/vantilesave05.vtsave"));
         }},
        {"the campaign's restart starts the handed game's clock", kIdCampInfoButton,
         CampInfoButtonElement::kRestart, [](Game&, UiState&) { fakeWindow.now = 30.0; },
         [](const Game& handed, const UiState&) {
             EXPECT_FLOAT_EQ(handed.startTime, 30.0f);
             EXPECT_FLOAT_EQ(currentGame->startTime, 0.0f);
         }},
        {"the option column's gear closes the handed record's column", kIdPillarOpen, OpenerElement::kCloseColumn,
         [](Game&, UiState&) {},
         [](const Game&, const UiState& handedUi) {
             EXPECT_EQ(handedUi.optionsColumnOpen, 0);
             EXPECT_EQ(ui.optionsColumnOpen, UiState{}.optionsColumnOpen);
         }},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        uiState = UiState{};
        c.arrange(*game, uiState);
        press(c.objectId, c.element);
        c.check(*game, uiState);
    }
}

// "format" then "puzzle" make the handed game's puzzle; the board behind
// currentGame gets none.
TEST_F(InputRecordsTest, FormatAndPuzzleMakeTheHandedGamesPuzzle) {
    press(kIdPillarSwitch4x1, SwitchElement::kFormat);
    press(kIdPillarSwitch4x1, SwitchElement::kPuzzle);
    EXPECT_GT(game->formatResult, 0);
    EXPECT_EQ(game->puzzleReady, 1);
    EXPECT_EQ(currentGame->formatResult, 0);
    EXPECT_EQ(currentGame->puzzleReady, 0);
}

}  // namespace
