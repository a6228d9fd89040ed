// The actions behind the controls, played through the real mouse-button
// callback on a window that exists only in memory: what each button does,
// the refusals, the hold-to-repeat timing and what still works while a
// search runs.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "engine/hooks.h"
#include "engine/settings.h"
#include "game/game.h"
#include "input_window_support.h"
#include "persistence/campaign_level.h"
#include "persistence/slot_file.h"
#include "render/grid.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/actions.h"
#include "ui/callbacks.h"
#include "ui/ui_state.h"

namespace {

// Controls as the scene sets them up: only their object_id matters here.
struct Controls {
    // Only object_id and grid are set on these; the dispatcher picks a control's handler by its
    // id, so the field names only label which id each one carries.
    object incDec, switch4x1, slider, window, quickSwitch, title, helpClose, optionBar, open;
    // press hands a control's grid to leftClick, so every control needs one: most share pillar,
    // while the option bar and the help page's close button get grids of their own.
    gridinitiate pillar, bar, help;
    Controls() {
        const std::pair<object*, int> ids[] = {
            {&incDec, 0},      {&switch4x1, 1}, {&slider, 2},    {&window, 3}, {&quickSwitch, 5},
            {&title, 6},       {&helpClose, 7}, {&optionBar, 8}, {&open, 13},
        };
        // Each control gets its id and, for now, pillar; the two re-pointings after the loop must
        // come after it or the loop would overwrite them.
        for (const auto& id : ids) {
            id.first->object_id = id.second;
            id.first->grid = &pillar;
        }
        optionBar.grid = &bar;
        helpClose.grid = &help;
    }
};

// Public, so that the case tables' arrange and check steps reach the game.
class ActionsTest : public InputTest {
public:
    // grid1 is the board's grid and not part of the game record; cases change its pan and zoom
    // fields, so it is saved here and put back in TearDown, keeping one case's changes out of the
    // next.
    void SetUp() override {
        InputTest::SetUp();
        savedBoardGrid = grid1;
    }
    void TearDown() override {
        grid1 = savedBoardGrid;
        InputTest::TearDown();
    }
    // Clicks element of control on the control's own grid; heldFor is how long, in seconds, the
    // button stays down before its release, 0 being a plain click.
    void press(object& control, int element, double heldFor = 0.0) {
        leftClick(*control.grid, control, element, heldFor);
    }
    // Bound in the member initialiser, before SetUp runs; currentGame already points at the tests'
    // one record then, so the reference stays good across the TearDown and SetUp pairs the case
    // loops make.
    Game& game = *currentGame;
    Controls c;
    gridinitiate savedBoardGrid;
};

// ---- the dispatcher --------------------------------------------------------

struct ActionCase {
    // Trace label for SCOPED_TRACE, so a failed expectation names its case.
    const char* name;
    // Runs after the fresh start and before the click, setting up only what the case needs.
    std::function<void(ActionsTest&)> arrange;
    // Picks the control out of the fixture's Controls, so the table can name it before the
    // fixture's controls exist.
    std::function<object&(Controls&)> control;
    // Element of that control to click, such as 17 for help on incDec.
    int element;
    // Runs after the click; the loop has already checked the message line where the click was not
    // refused.
    std::function<void(ActionsTest&)> check;
};

TEST_F(ActionsTest, EachControlDoesItsOneThing) {
    const ActionCase cases[] = {
        {"width - shrinks the board and lays the scene out again", [](ActionsTest&) {},
         [](Controls& k) -> object& { return k.incDec; }, 0,
         [](ActionsTest& t) {
             // The fresh board is 4 wide, so one step down gives 3; diamondCount changing too
             // shows the new size went through the settings rather than only into width.
             EXPECT_EQ(t.game.width, 3);
             EXPECT_EQ(t.game.diamondCount, 12);
             EXPECT_EQ(ui.layoutDirty, 1);
         }},
        {"height + at the largest board does nothing",
         [](ActionsTest& t) { t.game.height = 12; applySettings(t.game); },
         [](Controls& k) -> object& { return k.incDec; }, 3,
         [](ActionsTest& t) {
             EXPECT_EQ(t.game.height, 12);
             EXPECT_EQ(ui.layoutDirty, 0);
         }},
        {"previous type from Odd gives Even", [](ActionsTest&) {},
         [](Controls& k) -> object& { return k.incDec; }, 8,
         [](ActionsTest& t) { EXPECT_EQ(t.game.type, 2); }},
        {"next type from Odd gives Even", [](ActionsTest&) {},
         [](Controls& k) -> object& { return k.incDec; }, 9,
         [](ActionsTest& t) { EXPECT_EQ(t.game.type, 2); }},
        {"next type from Even gives Odd, never Custom",
         [](ActionsTest& t) { t.game.type = 2; },
         [](Controls& k) -> object& { return k.incDec; }, 9,
         [](ActionsTest& t) { EXPECT_EQ(t.game.type, 1); }},
        {"restart clears the entries and restarts the play clock",
         [](ActionsTest& t) {
             // puzzleReady is what lets restart act; without it, as the next case shows, the
             // entries stay. The clock reads 42, and startTime must take that value.
             t.game.puzzleReady = 1;
             currentGame->diamondEntries[2] = GridEntry{7, 1, 0, 1};
             fakeWindow.now = 42.0;
         },
         [](Controls& k) -> object& { return k.incDec; }, 12,
         [](ActionsTest&) {
             EXPECT_EQ(currentGame->diamondEntries[2].filled, 0);
             EXPECT_FLOAT_EQ(currentGame->startTime, 42.0f);
         }},
        {"restart without a puzzle does nothing",
         [](ActionsTest&) { currentGame->diamondEntries[2] = GridEntry{7, 1, 0, 0}; },
         [](Controls& k) -> object& { return k.incDec; }, 12,
         [](ActionsTest&) { EXPECT_EQ(currentGame->diamondEntries[2].filled, 1); }},
        {"close game stops a search and closes the window", [](ActionsTest&) {},
         [](Controls& k) -> object& { return k.incDec; }, 13,
         [](ActionsTest&) {
             // stopRequested is set even though no search runs here.
             EXPECT_EQ(stopRequested(), 1);
             EXPECT_EQ(fakeWindow.closeRequests, 1);
         }},
        {"minimise", [](ActionsTest&) {}, [](Controls& k) -> object& { return k.incDec; }, 14,
         [](ActionsTest&) { EXPECT_EQ(fakeWindow.iconifies, 1); }},
        {"screen mode asks for a new window and a new layout", [](ActionsTest&) {},
         [](Controls& k) -> object& { return k.incDec; }, 15,
         [](ActionsTest&) {
             EXPECT_EQ(recreateWindow, 1);
             EXPECT_EQ(ui.layoutDirty, 1);
         }},
        {"hide numbers", [](ActionsTest&) {}, [](Controls& k) -> object& { return k.incDec; }, 16,
         [](ActionsTest&) { EXPECT_EQ(currentGame->valuesHidden, 1); }},
        {"help", [](ActionsTest&) {}, [](Controls& k) -> object& { return k.incDec; }, 17,
         [](ActionsTest&) { EXPECT_EQ(ui.helpOpen, 1); }},
        {"save panel closes and forgets the chosen slot",
         [](ActionsTest&) { ui.savePanelOpen = 1; ui.selectedSlot = 4; },
         [](Controls& k) -> object& { return k.incDec; }, 19,
         [](ActionsTest&) {
             EXPECT_EQ(ui.savePanelOpen, 0);
             EXPECT_EQ(ui.selectedSlot, 0);
         }},
        {"advanced options off restores the basic settings",
         [](ActionsTest& t) {
             currentGame->advancedOptions = 1;
             t.game.preset = 0;
             t.game.sumTrimLow = 2;
             t.game.type = 0;
             t.game.diamondWeight = 5;
         },
         [](Controls& k) -> object& { return k.incDec; }, 20,
         [](ActionsTest& t) {
             EXPECT_EQ(currentGame->advancedOptions, 0);
             EXPECT_EQ(t.game.preset, 2);
             EXPECT_EQ(t.game.sumTrimLow, 0);
             EXPECT_EQ(t.game.type, 1);
             EXPECT_EQ(t.game.diamondWeight, 1);
         }},
        {"sum high - cuts one more sum off the top", [](ActionsTest&) {},
         [](Controls& k) -> object& { return k.incDec; }, 24,
         [](ActionsTest& t) { EXPECT_EQ(t.game.sumTrimHigh, 1); }},
        {"sum high + gives one back", [](ActionsTest& t) { t.game.sumTrimHigh = 2; },
         [](Controls& k) -> object& { return k.incDec; }, 25,
         [](ActionsTest& t) { EXPECT_EQ(t.game.sumTrimHigh, 1); }},
        {"sum low - at 0 does nothing", [](ActionsTest&) {},
         [](Controls& k) -> object& { return k.incDec; }, 22,
         [](ActionsTest& t) { EXPECT_EQ(t.game.sumTrimLow, 0); }},
        {"divisor 2 -> 3 keeps remainder 1", [](ActionsTest&) {},
         [](Controls& k) -> object& { return k.incDec; }, 31,
         [](ActionsTest& t) {
             EXPECT_EQ(t.game.divisor, 3);
             EXPECT_EQ(t.game.remainder, 1);
             EXPECT_EQ(t.game.type, 0);
         }},
        {"divisor 3 -> 2 moves remainder 2 to 1",
         [](ActionsTest& t) { t.game.divisor = 3; t.game.remainder = 2; },
         [](Controls& k) -> object& { return k.incDec; }, 30,
         [](ActionsTest& t) {
             EXPECT_EQ(t.game.divisor, 2);
             EXPECT_EQ(t.game.remainder, 1);
         }},
        {"next comparison", [](ActionsTest&) {}, [](Controls& k) -> object& { return k.incDec; },
         33, [](ActionsTest& t) { EXPECT_EQ(t.game.typeMode, 2); }},
        {"octagon weight +", [](ActionsTest&) {}, [](Controls& k) -> object& { return k.incDec; },
         37, [](ActionsTest& t) { EXPECT_EQ(t.game.octagonWeight, 2); }},
        // The default preset ("sum not unique") has the two num rules on and
        // the two sum rules off.
        {"a rule that is on can be switched off without advanced options", [](ActionsTest&) {},
         [](Controls& k) -> object& { return k.incDec; }, 38,
         [](ActionsTest& t) {
             // Switching the rule off makes preset drop from 2 to 0, as the rules no longer match
             // the default preset's.
             EXPECT_EQ(t.game.ruleOn[kNumRow], 0);
             EXPECT_EQ(t.game.preset, 0);
         }},
        {"a rule that is off stays off without advanced options", [](ActionsTest&) {},
         [](Controls& k) -> object& { return k.incDec; }, 40,
         [](ActionsTest& t) {
             EXPECT_EQ(t.game.ruleOn[kSumRow], 0);
             EXPECT_EQ(t.game.preset, 2);
         }},
        {"with advanced options it can be switched on",
         [](ActionsTest&) { currentGame->advancedOptions = 1; },
         [](Controls& k) -> object& { return k.incDec; }, 40,
         [](ActionsTest& t) {
             EXPECT_EQ(t.game.ruleOn[kSumRow], 1);
             EXPECT_EQ(t.game.preset, 0);
         }},
        {"the next mode of the num-row rule", [](ActionsTest&) {},
         [](Controls& k) -> object& { return k.incDec; }, 43,
         [](ActionsTest& t) {
             // Only the num-row rule's mode moves; the column rule beside it is untouched, and the
             // change to a mode drops preset to 0.
             EXPECT_EQ(t.game.repeat[kNumRow].mode, 1);
             EXPECT_EQ(t.game.repeat[kNumColumn].mode, 0);
             EXPECT_EQ(t.game.preset, 0);
         }},
        {"a rule that is off keeps its mode", [](ActionsTest&) {},
         [](Controls& k) -> object& { return k.incDec; }, 55,
         [](ActionsTest& t) {
             // A rule that is off ignores its mode button, so neither the mode nor the preset
             // changes.
             EXPECT_EQ(t.game.repeat[kSumColumn].mode, 0);
             EXPECT_EQ(t.game.preset, 2);
         }},
        {"the count of the num-column rule",
         [](ActionsTest&) {},
         [](Controls& k) -> object& { return k.incDec; }, 49,
         [](ActionsTest& t) { EXPECT_EQ(t.game.repeat[kNumColumn].count, 2); }},
        {"retry takes the board back to a question",
         [](ActionsTest& t) {
             // A nonzero formatResult other than kResultImpossible lets retry act; the given and
             // the filled entry are what it must clear.
             t.game.formatResult = 25;
             currentGame->questionSolved = 1;
             currentGame->diamondEntries[0] = GridEntry{3, 1, 1, 0};
             currentGame->diamondEntries[1] = GridEntry{4, 1, 0, 0};
         },
         [](Controls& k) -> object& { return k.incDec; }, 58,
         [](ActionsTest& t) {
             EXPECT_EQ(t.game.formatResult, 0);
             EXPECT_EQ(currentGame->questionSolved, 0);
             EXPECT_EQ(currentGame->diamondEntries[0].given, 0);
             EXPECT_EQ(currentGame->diamondEntries[1].filled, 0);
         }},
        {"retry after an impossible format does nothing",
         [](ActionsTest& t) {
             // kResultImpossible marks a failed format; retry refuses then, leaving both the
             // result and the filled entry as they were.
             t.game.formatResult = kResultImpossible;
             currentGame->diamondEntries[1] = GridEntry{4, 1, 0, 0};
         },
         [](Controls& k) -> object& { return k.incDec; }, 58,
         [](ActionsTest& t) {
             EXPECT_EQ(t.game.formatResult, kResultImpossible);
             EXPECT_EQ(currentGame->diamondEntries[1].filled, 1);
         }},
        {"delete red numbers",
         [](ActionsTest&) {
             // The entry's last field is 1, as in the restart case; deleting must clear its filled
             // flag and hide the check.
             currentGame->checkShown = 1;
             currentGame->diamondEntries[5] = GridEntry{9, 1, 0, 1};
         },
         [](Controls& k) -> object& { return k.incDec; }, 59,
         [](ActionsTest&) {
             EXPECT_EQ(currentGame->diamondEntries[5].filled, 0);
             EXPECT_EQ(currentGame->checkShown, 0);
         }},
        {"hard without a puzzle is refused", [](ActionsTest&) {},
         [](Controls& k) -> object& { return k.incDec; }, 10,
         [](ActionsTest& t) {
             // extraClues staying 0 shows the refusal made no change beside the message.
             EXPECT_STREQ(currentGame->message, "create puzzle first!");
             EXPECT_EQ(t.game.extraClues, 0);
         }},
        {"easy without a puzzle is refused", [](ActionsTest&) {},
         [](Controls& k) -> object& { return k.incDec; }, 11,
         [](ActionsTest&) { EXPECT_STREQ(currentGame->message, "create puzzle first!"); }},
        {"the slider without a puzzle is refused", [](ActionsTest&) {},
         [](Controls& k) -> object& { return k.slider; }, 0,
         [](ActionsTest&) { EXPECT_STREQ(currentGame->message, "create puzzle first!"); }},
        {"puzzle without a format is refused",
         [](ActionsTest&) { currentGame->questionSolved = 1; currentGame->checkShown = 1; },
         [](Controls& k) -> object& { return k.switch4x1; }, 1,
         [](ActionsTest& t) {
             // A fresh record has no format, so the puzzle button is refused, yet it still clears
             // questionSolved and checkShown.
             EXPECT_STREQ(currentGame->message, "create format first!");
             EXPECT_EQ(t.game.puzzleReady, 0);
             EXPECT_EQ(currentGame->questionSolved, 0);
             EXPECT_EQ(currentGame->checkShown, 0);
         }},
        {"clear re-applies the settings",
         [](ActionsTest& t) { t.game.formatResult = 25; currentGame->diamondEntries[3] = GridEntry{2, 1, 1, 0}; },
         [](Controls& k) -> object& { return k.switch4x1; }, 2,
         [](ActionsTest& t) {
             // clear applies the settings again, which drops the format result and empties the
             // given entry.
             EXPECT_EQ(t.game.formatResult, 0);
             EXPECT_EQ(currentGame->diamondEntries[3].filled, 0);
         }},
        {"a click on the status frame only clears the message",
         [](ActionsTest&) { setMessage("not possible, try different settings"); },
         [](Controls& k) -> object& { return k.window; }, 0,
         [](ActionsTest&) { EXPECT_STREQ(currentGame->message, ""); }},
        {"the title bar shows the credits", [](ActionsTest&) {},
         [](Controls& k) -> object& { return k.title; }, 0,
         [](ActionsTest&) { EXPECT_EQ(ui.creditsShown, 1); }},
        {"the help page's close button ends a pan",
         [](ActionsTest&) { ui.helpOpen = 1; ui.panActive = 1; },
         [](Controls& k) -> object& { return k.helpClose; }, 0,
         [](ActionsTest&) {
             EXPECT_EQ(ui.helpOpen, 0);
             EXPECT_EQ(ui.panActive, 0);
         }},
        {"the move switch lets the board be dragged", [](ActionsTest&) { grid1.pannable = 0; },
         [](Controls& k) -> object& { return k.optionBar; }, 0,
         [](ActionsTest&) { EXPECT_EQ(grid1.pannable, 1); }},
        {"the option bar fits the board even when it does not zoom",
         [](ActionsTest&) {
             grid1.zoomable = 0;
             grid1.zoom = 1.0f;
             grid1.zoom_height_fit = 0.5f;
             grid1.move_height_fit_y = 0.25f;
         },
         [](Controls& k) -> object& { return k.optionBar; }, 2,
         [](ActionsTest&) {
             EXPECT_FLOAT_EQ(grid1.zoom, 0.5f);
             EXPECT_FLOAT_EQ(grid1.move_y, 0.25f);
         }},
        {"closing the column gives the board its room",
         [](ActionsTest&) {},
         [](Controls& k) -> object& { return k.open; }, 0,
         [](ActionsTest&) {
             // The column starts open, so element 0 closes it and asks for a new layout that gives
             // the board the space.
             EXPECT_EQ(ui.optionsColumnOpen, 0);
             EXPECT_EQ(ui.layoutDirty, 1);
         }},
        {"opening the column leaves the campaign",
         [](ActionsTest&) {
             // Every campaign flag is set, so the check shows that opening the column clears all
             // three and ends the level.
             ui.optionsColumnOpen = 0;
             ui.campaignMode = 1;
             ui.campaignPanelOpen = 1;
             campaignPlay().levelActive = 1;
         },
         [](Controls& k) -> object& { return k.open; }, 1,
         [](ActionsTest&) {
             EXPECT_EQ(ui.optionsColumnOpen, 1);
             EXPECT_EQ(ui.campaignMode, 0);
             EXPECT_EQ(ui.campaignPanelOpen, 0);
             EXPECT_EQ(campaignPlay().levelActive, 0);
             EXPECT_EQ(ui.layoutDirty, 1);
         }},
    };
    // gtest already ran SetUp before the body and runs TearDown after it, so pairing TearDown with
    // SetUp here gives each case a fresh start while keeping the calls balanced.
    for (const ActionCase& k : cases) {
        SCOPED_TRACE(k.name);
        TearDown();
        SetUp();
        // Set to known values after the fresh start, so the checks see only what the click itself
        // changed.
        ui.layoutDirty = 0;
        setMessage("old message");
        k.arrange(*this);
        press(k.control(c), k.element);
        // The refusals check their own message.
        if (std::strcmp(currentGame->message, "create puzzle first!") != 0 &&
            std::strcmp(currentGame->message, "create format first!") != 0) {
            EXPECT_STREQ(currentGame->message, "") << "every click clears the message line";
        }
        k.check(*this);
    }
}

TEST_F(ActionsTest, OnlyALeftOrRightPressActs) {
    // acts is 1 where the press must open help (element 17) and clear the message, 0 where both
    // must stay as they were.
    const struct {
        int button, action, acts;
    } cases[] = {
        {GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 1},    {GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, 1},
        {GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0},  {GLFW_MOUSE_BUTTON_MIDDLE, GLFW_PRESS, 0},
        {GLFW_MOUSE_BUTTON_LEFT, GLFW_REPEAT, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "button " << k.button << " action " << k.action);
        // helpOpen and the message are reset each round because the cases share one fresh start.
        ui.helpOpen = 0;
        setMessage("old message");
        // The click goes straight to dispatchAction with the selection already set, so only button
        // and action decide whether it acts.
        ui.selectedObject = &c.incDec;
        ui.selectedIndex = 17;
        dispatchAction(*currentGame, ui, nullptr, k.button, k.action, 0);
        EXPECT_EQ(ui.helpOpen, k.acts);
        EXPECT_STREQ(currentGame->message, k.acts ? "" : "old message");
    }
}

// A format, its answer on the board and a check of that answer.
TEST_F(ActionsTest, AnswerShowsTheWholeSolutionAndTheCheckFindsNoErr) {
    fakeWindow.now = 3.125;
    // Element 0 of the switch formats; success is a formatResult equal to cellCount, and on
    // failure the streamed message says why.
    press(c.switch4x1, 0);
    ASSERT_EQ(game.formatResult, game.cellCount) << currentGame->message;
    // Emptied so every entry the loop checks comes from the answer button, element 4.
    clearEntries(game);
    press(c.switch4x1, 4);
    for (int i = 0; i < game.cellCount; ++i) {
        const GridEntry* e = boardEntry(game, i);
        EXPECT_EQ(e->filled, 1) << "cell " << i;
        EXPECT_EQ(e->value, game.cells[i].value) << "cell " << i;
    }
    currentGame->checkShown = 0;
    // Element 3 checks the board; the board holds the solution, so it must find no errors.
    press(c.switch4x1, 3);
    EXPECT_EQ(game.errs, 0);
    // The check marks its result; the next click on a control hides it.
    EXPECT_EQ(currentGame->checkShown, 1);
    // Any control would do here; hide numbers is used and its own effect is not checked.
    press(c.incDec, 16);
    EXPECT_EQ(currentGame->checkShown, 0);
}

// The slider shows again the share of the removable clues where it was
// pressed.
TEST_F(ActionsTest, SliderPressSetsTheShareOfCluesShownAgain) {
    // A puzzle needs a format first, so the two presses come in this order.
    press(c.switch4x1, 0);
    press(c.switch4x1, 1);
    ASSERT_EQ(game.puzzleReady, 1) << currentGame->message;
    // With these numbers the track runs from pixel 639 to 1279, 640 pixels for the extent 0 to 10;
    // the presses below hit its two ends.
    c.slider.track_pixels = 1.0f;
    c.pillar.column_step = 0.1f;  // lattice column 0 at pixel 639, column 10 at 1279
    c.slider.extent_left = 0.0f;
    c.slider.extent_right = 10.0f;
    // The clues the puzzle can give back; more than one, so the two ends give different counts.
    const int removable = game.cellCount - game.neededClues;
    ASSERT_GT(removable, 1);

    // At 1279 the fraction is (1279 - 639) / 640 = 1.
    fakeWindow.cursorX = 639.0 + 640.0;  // the right end: every clue back
    press(c.slider, 0);
    EXPECT_FLOAT_EQ(game.extraFraction, 1.0f);
    EXPECT_EQ(game.extraClues, removable);

    fakeWindow.cursorX = 639.0;  // the left end: the bare puzzle
    press(c.slider, 0);
    EXPECT_FLOAT_EQ(game.extraFraction, 0.0f);
    EXPECT_EQ(game.extraClues, 0);
    EXPECT_STREQ(currentGame->message, "");
}

// The save panel acts through its own handler: the load, delete and save
// buttons want a slot line first, and closing the panel forgets the line.
TEST_F(ActionsTest, SaveButtonsWantASlotLineAndTheCloseButtonForgetsIt) {
    // The save panel's controls, ids 10 to 12 on a grid of their own, are built here since
    // Controls does not hold them.
    object slotLines, buttons, close;
    slotLines.object_id = 10;
    buttons.object_id = 11;
    close.object_id = 12;
    gridinitiate savePanel;
    for (object* o : {&slotLines, &buttons, &close}) o->grid = &savePanel;
    ui.savePanelOpen = 1;

    // Load, delete and save, elements 0 to 2, each refuse while no slot line is chosen.
    for (int button = 0; button < 3; ++button) {
        press(buttons, button);
        EXPECT_STREQ(currentGame->message, "select save slot first!") << "button " << button;
    }
    // Element 12 counts down from slot 15, so it chooses slot 15 - 12 = 3.
    press(slotLines, 12);  // the lines run from slot 15 at the top
    EXPECT_EQ(ui.selectedSlot, 3);
    // Saving slot 3 writes file 03 and fills summary index 2, the summaries being counted from 0.
    press(buttons, 2);
    EXPECT_STREQ(currentGame->message, "");
    EXPECT_TRUE(std::filesystem::exists("saves/vantilesave03.vtsave"));
    EXPECT_EQ(slotSummaries[2].exists, 1);

    // After two presses the panel is open again, and the load press below is refused, so the slot
    // chosen earlier was forgotten.
    press(close, 0);
    press(close, 0);
    EXPECT_EQ(ui.savePanelOpen, 1);
    press(buttons, 0);
    EXPECT_STREQ(currentGame->message, "select save slot first!");
}

// ---- holding a button ------------------------------------------------------

// Holding width + from 4: 5 at once, 6 after half a second, then a column
// every 0.13 s up to 12, where it stops; the release ends the loop.
TEST_F(ActionsTest, HeldWidthButtonRepeatsOnScheduleAndStopsAtTheLargestBoard) {
    // duringFrame runs in each frame of the hold loop, at 1/64 s per frame as the expected times
    // show.
    std::vector<double> stepTimes;
    int lastWidth = game.width;
    fakeWindow.duringFrame = [&] {
        if (game.width != lastWidth) {
            // The frame after the step: the step happened one frame earlier.
            stepTimes.push_back(fakeWindow.now - fakeWindow.frameStep);
            lastWidth = game.width;
        }
    };
    // Element 1 is width +, held for 2 s.
    press(c.incDec, 1, 2.0);
    // Steps at 0, the first frame past 0.5 s (33/64), then every first
    // frame more than 0.13 s (9/64) after the previous step.
    const std::vector<double> expected = {0.0,          33.0 / 64.0, 42.0 / 64.0, 51.0 / 64.0,
                                          60.0 / 64.0, 69.0 / 64.0, 78.0 / 64.0, 87.0 / 64.0};
    EXPECT_EQ(stepTimes, expected);
    // Eight steps take width from 4 to 12; holding on past 87/64 s adds none, 12 being the bound.
    EXPECT_EQ(game.width, 12);
    // The loop ended with the frame that delivered the release.
    EXPECT_EQ(fakeWindow.frames, 128);
    // The release reached the window, so no button is left down for what follows.
    EXPECT_FALSE(fakeWindow.buttonHeld[GLFW_MOUSE_BUTTON_LEFT]);
}

struct HoldCase {
    int element;
    // The GameState field the button changes, read through game in each frame.
    int GameState::*setting;
    int stepsInOneSecond;  // 5 at 0.13 s, 8 at 0.07 s, 1 for a button that does not repeat
    // 1 where the button needs a puzzle, built by format and puzzle before the hold.
    int withPuzzle;
};

TEST_F(ActionsTest, EachHeldButtonRepeatsAtItsOwnInterval) {
    // A 0.13 s interval gives steps at 0, 33/64, 42/64, 51/64 and 60/64 inside one second: 5. A
    // 0.07 s interval waits 5 frames (5/64 > 0.07), giving 0, 33/64, 38/64 and so on to 63/64: 8.
    const HoldCase cases[] = {
        {3, &GameState::height, 5, 0},        {4, &GameState::numMin, 8, 0},
        {7, &GameState::numCount, 5, 0},      {23, &GameState::sumTrimLow, 8, 0},
        {24, &GameState::sumTrimHigh, 8, 0},  {35, &GameState::diamondWeight, 5, 0},
        {36, &GameState::octagonWeight, 0, 0},  // at its bound: holding keeps trying
        {9, &GameState::type, 1, 0},          {27, &GameState::preset, 1, 0},
        {11, &GameState::extraClues, 5, 1},   // "easy"
        {10, &GameState::extraClues, 0, 1},   // "hard" with every removed clue still hidden
    };
    for (const HoldCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "element " << k.element);
        // TearDown then SetUp for a fresh start per case, as in the first table.
        TearDown();
        SetUp();
        if (k.withPuzzle) {
            press(c.switch4x1, 0);
            press(c.switch4x1, 1);
            ASSERT_EQ(game.puzzleReady, 1) << currentGame->message;
            // Enough removable clues that easy's bound cannot cut the count short.
            ASSERT_GE(game.cellCount - game.neededClues, k.stepsInOneSecond);
        }
        int changes = 0;
        int last = game.*k.setting;
        // Counts each frame in which the setting differs from the value seen last.
        auto count = [&] {
            if (game.*k.setting != last) ++changes;
            last = game.*k.setting;
        };
        fakeWindow.duringFrame = count;
        press(c.incDec, k.element, 1.0);
        // A last count after the press catches a change no frame's call saw.
        count();
        EXPECT_EQ(changes, k.stepsInOneSecond);
    }
}

TEST_F(ActionsTest, ReleaseInsideTheLoopEndsItBeforeTheSecondStep) {
    // The release at 0.3 s comes before the 0.5 s delay, so only the immediate step happens: 4 to
    // 5.
    press(c.incDec, 1, 0.3);
    EXPECT_EQ(game.width, 5);
    EXPECT_EQ(fakeWindow.frames, 20);  // 0.3 s in frames of 1/64 s, rounded up
}

// ---- during a search -------------------------------------------------------

// What a search in progress lets through: the option bar, the help page's
// close button, "stop" and four buttons of the column. Everything else only
// clears the message line, and no job and no hold loop starts.
TEST_F(ActionsTest, DuringASearchOnlyTheBusyTimeControlsAct) {
    struct Target {
        object* control;
        int element;
    };
    // Every element of incDec, the switch and the option bar, element 0 of the other controls and
    // element 1 of open, so no control that should be blocked is left out.
    std::vector<Target> targets;
    for (int e = 0; e < 60; ++e) targets.push_back({&c.incDec, e});
    for (int e = 0; e < 6; ++e) targets.push_back({&c.switch4x1, e});
    for (int e = 0; e < 4; ++e) targets.push_back({&c.optionBar, e});
    for (object* o : {&c.slider, &c.window, &c.quickSwitch, &c.title, &c.helpClose, &c.open})
        targets.push_back({o, 0});
    targets.push_back({&c.open, 1});

    for (const Target& t : targets) {
        SCOPED_TRACE(testing::Message() << "object " << t.control->object_id << " element "
                                        << t.element);
        TearDown();
        SetUp();
        // A puzzle and a format exist so no control is refused for lacking them; searchBusy makes
        // a search look as if it were running.
        game.puzzleReady = 1;
        game.formatResult = 25;
        searchBusy() = 1;
        setMessage("old message");
        // Static so these copies stay off the stack; they are refilled each round.
        static GameState gameBefore;
        static UiState uiBefore;
        // The game part of the record, compared byte for byte after the click: any change in it
        // counts.
        std::memcpy(static_cast<void*>(&gameBefore), static_cast<GameState*>(&game), sizeof gameBefore);
        const gridinitiate boardBefore = grid1;
        // The selection is set by hand, as a press would set it, before the UI snapshot, so that
        // setting it is not seen as a change.
        ui.pressedGrid = t.control->grid;
        ui.selectedObject = t.control;
        ui.selectedIndex = t.element;
        std::memcpy(static_cast<void*>(&uiBefore), &ui, sizeof ui);

        // The button is reported down, so a control allowed to repeat would start a hold loop and
        // draw frames.
        fakeWindow.buttonHeld[GLFW_MOUSE_BUTTON_LEFT] = true;
        // busyAction and dispatchAction both get the press, so neither path may let a blocked
        // control through.
        busyAction(*currentGame, ui, nullptr, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
        dispatchAction(*currentGame, ui, nullptr, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);

        EXPECT_STREQ(currentGame->message, "");
        EXPECT_EQ(fakeWindow.frames, 0) << "a hold loop started";
        EXPECT_EQ(std::memcmp(&gameBefore, static_cast<GameState*>(&game), sizeof gameBefore), 0) << "the game changed";

        // Each expectation below names the only targets allowed to change that value; every other
        // target must leave it at its fresh value.
        const int id = t.control->object_id, e = t.element;
        const bool closeGame = id == 0 && e == 13;
        const bool stop = closeGame || (id == 1 && e == 5);
        const bool help = (id == 0 && e == 17) || id == 7;
        EXPECT_EQ(stopRequested(), stop ? 1 : 0);
        EXPECT_EQ(fakeWindow.closeRequests, closeGame ? 1 : 0);
        EXPECT_EQ(fakeWindow.iconifies, id == 0 && e == 14 ? 1 : 0);
        EXPECT_EQ(currentGame->valuesHidden, id == 0 && e == 16 ? 1 : 0);
        EXPECT_EQ(ui.helpOpen, help ? 1 : 0);
        // The move switch, element 0 of the option bar, flips pannable; every other target leaves
        // it.
        EXPECT_EQ(grid1.pannable, boardBefore.pannable ^ (id == 8 && e == 0 ? 1 : 0));
        // Opening help changes ui, so the byte comparison is skipped for those targets.
        if (!help) {
            EXPECT_EQ(std::memcmp(&uiBefore, &ui, sizeof ui), 0) << "the interface changed";
        }
    }
}

// The road of a stop: the search draws progress frames, their event pump
// delivers Escape or a click on "stop" or "close game", and the search ends
// as stopped. A click on "format" inside a progress frame starts nothing.
TEST_F(ActionsTest, ASearchStopsFromInsideItsOwnProgressFrames) {
    enum Stop { kEscape, kStopButton, kCloseButton };
    for (Stop stop : {kEscape, kStopButton, kCloseButton}) {
        SCOPED_TRACE(testing::Message() << "stop " << stop);
        TearDown();
        SetUp();
        game.width = 12;
        game.height = 12;
        game.numCount = 25;  // twelve different nums fit every line
        applySettings(game);
        // The hooks' lambdas capture nothing, so they reach this round through these statics,
        // which are set again each round.
        static ActionsTest* test = nullptr;
        static Stop how = kEscape;
        static int progressFrames = 0;
        test = this;
        how = stop;
        progressFrames = 0;
        // Every reading of the clock is a frame interval later.
        engineHooks.clock = [] { return fakeWindow.now += 1.0; };
        // Frame 1 tries format again, which must be refused while the search is busy; each later
        // frame delivers the chosen stop.
        engineHooks.renderFrame = [] {
            ++progressFrames;
            if (progressFrames == 1) {
                test->press(test->c.switch4x1, 0);  // "format" again: refused
                EXPECT_EQ(searchBusy(), 1);
            } else if (how == kEscape) {
                keyCallback(nullptr, GLFW_KEY_ESCAPE, 0, GLFW_PRESS, 0);
            } else {
                test->press(how == kStopButton ? test->c.switch4x1 : test->c.incDec,
                            how == kStopButton ? 5 : 13);
            }
        };
        press(c.switch4x1, 0);
        // The search ended as stopped, drew at least the refusing frame and one stop frame, and
        // left searchBusy cleared.
        EXPECT_EQ(game.formatResult, kResultStopped);
        EXPECT_GE(progressFrames, 2);
        EXPECT_EQ(searchBusy(), 0);
        EXPECT_EQ(fakeWindow.closeRequests, stop == kCloseButton ? 1 : 0);
        // Unhooked so later rounds and tests draw no progress frames through this lambda.
        engineHooks.renderFrame = nullptr;
    }
}

TEST_F(ActionsTest, NoHoldLoopStartsWhileASearchRunsAndNoneNests) {
    int steps = 0;
    // countStep is a plain function pointer, so its captureless lambda reaches steps through this
    // static.
    static int* counter = nullptr;
    counter = &steps;
    void (*countStep)(Game&, UiState&) = [](Game&, UiState&) { ++*counter; };

    // With a search busy the loop neither steps nor draws, even with the button down.
    searchBusy() = 1;
    fakeWindow.buttonHeld[GLFW_MOUSE_BUTTON_LEFT] = true;
    repeatWhileHeld(*currentGame, ui, nullptr, GLFW_MOUSE_BUTTON_LEFT, countStep, kHoldSlow);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(fakeWindow.frames, 0);

    // A hold whose frame delivers a second press: it steps once at once and
    // draws no frame of its own; the running loop goes on for it.
    searchBusy() = 0;
    // -1 until the first frame runs; the guard lets only that frame nest a second loop.
    int innerFrames = -1;
    fakeWindow.duringFrame = [&] {
        if (innerFrames >= 0) return;
        const int before = fakeWindow.frames;
        repeatWhileHeld(*currentGame, ui, nullptr, GLFW_MOUSE_BUTTON_LEFT, countStep, kHoldSlow);
        innerFrames = fakeWindow.frames - before;
    };
    // Release at 0.25 s, before the first repeat at 0.5 s, so the outer loop steps only at once.
    fakeWindow.releaseAt = 0.25;
    fakeWindow.releaseButton = GLFW_MOUSE_BUTTON_LEFT;
    repeatWhileHeld(*currentGame, ui, nullptr, GLFW_MOUSE_BUTTON_LEFT, countStep, kHoldSlow);
    EXPECT_EQ(innerFrames, 0);
    // Two steps: the outer loop's immediate one and the nested press's.
    EXPECT_EQ(steps, 2);
}

// Quick clicks on a repeating button while frames are slow: every press
// and release reaches the game inside a frame of the loop the first press
// started. Each click counts once, and none turns into a hold.
TEST_F(ActionsTest, QuickClicksInsideSlowFramesEachStepOnce) {
    // frame is the seconds per frame; clicks counts presses, the first made outside any loop.
    const struct {
        int element;
        int GameState::*setting;
        double frame;   // seconds per frame
        int clicks;
    } cases[] = {
        {7, &GameState::numCount, 0.25, 8},  // "num count +", 80 ms apart
        {1, &GameState::width, 0.5, 6},      // width + from 4: 10
        {5, &GameState::numMin, 0.125, 5},   // "num start +", a fast repeater
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "element " << k.element);
        TearDown();
        SetUp();
        const int before = game.*k.setting;
        fakeWindow.frameStep = k.frame;
        // Clicks 80 ms apart, each held 40 ms: the frames deliver every
        // event that happened while they were drawn, in order.
        struct Event {
            double at;
            int action;
        };
        std::vector<Event> events;
        // Click 0's press is made below, so only its release is queued: release at 0.04, then for
        // each further click a press at 0.08 i and a release 40 ms later.
        for (int i = 0; i < k.clicks; ++i) {
            if (i > 0) events.push_back({0.08 * i, GLFW_PRESS});
            events.push_back({0.08 * i + 0.04, GLFW_RELEASE});
        }
        size_t next = 0;
        // Each frame delivers, in time order, every queued event whose time it has reached.
        fakeWindow.duringFrame = [&] {
            // A press may start a loop whose frames deliver the rest.
            while (next < events.size() && events[next].at <= fakeWindow.now)
                click(GLFW_MOUSE_BUTTON_LEFT, events[next++].action);
        };
        // pointAt aims the cursor at the element, so every click lands on it.
        pointAt(c.incDec.grid, &c.incDec, k.element);
        click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
        // The main loop's frames deliver what the hold loop left.
        while (next < events.size()) inputWindow.renderFrame();
        // Each press added exactly one: with width from 4 and six clicks, 10.
        EXPECT_EQ(game.*k.setting - before, k.clicks);
    }
}

// A press on another control inside a hold loop ends the loop's repeating:
// holding that control does not repeat the first one.
TEST_F(ActionsTest, APressOnAnotherControlInsideAHoldTakesTheLoopOver) {
    const struct {
        int element;  // the second control, held for a second; -1 beside every control
        int widthSteps, typeSteps, heightSteps;
    } cases[] = {
        {9, 1, 1, 0},   // next type: does not repeat
        {3, 1, 0, 4},   // height +: at once, after 0.5 s, then twice 0.2 s apart
        {-1, 1, 0, 0},  // a press on nothing
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "element " << k.element);
        TearDown();
        SetUp();
        // A copy taken before the press, to count each setting's change.
        const GameState before = game;
        fakeWindow.frameStep = 0.1;
        bool pressed = false;
        // Only the first frame acts: it releases width +, points at the second target, schedules
        // that press's release 1 s later and presses it.
        fakeWindow.duringFrame = [&] {
            if (pressed) return;
            pressed = true;
            click(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
            // Element -1 points at no control, so the second press hits nothing.
            if (k.element < 0) pointAt(nullptr, nullptr, 0);
            else pointAt(c.incDec.grid, &c.incDec, k.element);
            fakeWindow.releaseAt = fakeWindow.now + 1.0;
            fakeWindow.releaseButton = GLFW_MOUSE_BUTTON_LEFT;
            click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
        };
        press(c.incDec, 1, 10.0);  // width +, released by the second press
        // width + stepped once, at once; the second press ended its repeating.
        EXPECT_EQ(game.width - before.width, k.widthSteps);
        EXPECT_EQ(game.type != before.type ? 1 : 0, k.typeSteps);
        EXPECT_EQ(game.height - before.height, k.heightSteps);
        EXPECT_FALSE(fakeWindow.buttonHeld[GLFW_MOUSE_BUTTON_LEFT]);
    }
}

}  // namespace
