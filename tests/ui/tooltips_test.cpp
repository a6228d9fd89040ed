// The tooltip line: for each kind of control the text the player reads,
// chosen by the game's state at the moment the tooltip is computed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "engine/gamestate.h"
#include "engine/settings.h"
#include "game/game.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/tooltips.h"
#include "ui/ui_state.h"
#include "tests/support/fresh_interface.h"

namespace {

// One hover to check: the control's object id, the element index under the cursor, a change made
// to the state before hovering, and the exact tooltip text expected.
struct TooltipCase {
    const char* name;
    int objectId;
    int element;
    std::function<void(GameState&)> setUp;
    const char* expected;
};

// Makes gtest print just the case name in failure messages.
void PrintTo(const TooltipCase& c, std::ostream* os) { *os << c.name; }

// Setup for cases that read the plain state that the fixture builds.
void nothing(GameState&) {}

class TooltipTest : public ::testing::TestWithParam<TooltipCase> {
protected:
    // Builds the plain state every case starts from: a fresh game with settings applied, a fresh
    // interface, advanced options off, fullscreen on and the board fixed. fullscreen and
    // grid1.pannable are globals, so their values are saved first to be restored in TearDown.
    void SetUp() override {
        freshGame();
        applySettings(*currentGame);
        freshInterface();
        currentGame->advancedOptions = 0;
        keptFullscreen = fullscreen;
        keptPannable = grid1.pannable;
        fullscreen = 1;
        grid1.pannable = 0;
    }
    // Resets the interface, which cases change through selectedSlot and optionsColumnOpen. It also
    // turns advanced options off and puts both globals back, so a case's state does not reach
    // later tests.
    void TearDown() override {
        freshInterface();
        currentGame->advancedOptions = 0;
        fullscreen = keptFullscreen;
        grid1.pannable = keptPannable;
    }
    int keptFullscreen = 0;
    int32_t keptPannable = 0;
    // Hovers element `element` of a control with `objectId` and computes.
    std::string hover(int objectId, int element) {
        // Only object_id is set on the control, so the tooltip can depend only on the id, the
        // element index and the game and ui state. The control is a fixture member, so the pointer
        // left in ui.hoverObject stays valid for the rest of the test.
        control.object_id = objectId;
        ui.hoverObject = &control;
        ui.hoverIndex = element;
        updateTooltip(ui, *currentGame);
        return ui.tooltip;
    }
    // The hovered control. Each call to hover overwrites its id.
    object control;
};

TEST_P(TooltipTest, ReadsAsTheControlSays) {
    const TooltipCase& c = GetParam();
    // The case's change runs after the fixture's SetUp, so it applies on top of the plain state.
    // For example, "hard_with_puzzle" sets puzzleReady, and element 10 then reads "remove number
    // from puzzle" instead of "create puzzle first!".
    c.setUp(*currentGame);
    // The line is filled with other text first. An expected "" then shows that updateTooltip
    // cleared it, for example for id -1, id 3 or element 60 of id 0, and did not just leave it
    // untouched.
    snprintf(ui.tooltip, sizeof ui.tooltip, "stale text");
    EXPECT_EQ(hover(c.objectId, c.element), c.expected);
}

// clang-format off
const TooltipCase kCases[] = {
    // name                      object element setup                                                            expected
    {"size_buttons_first",       0,  0,  nothing,                                                                "click and hold,  for rapid click"},
    {"size_buttons_last",        0,  3,  nothing,                                                                "click and hold,  for rapid click"},
    {"num_buttons_start",        0,  4,  nothing,                                                                "numbers in diamonds"},
    {"type_odd",                 0,  8,  [](GameState& g) { g.type = 1; },                                       "all sum are odd numbers"},
    {"type_even",                0,  9,  [](GameState& g) { g.type = 2; },                                       "all sum are even numbers"},
    {"custom_type_at_most",      0,  28, [](GameState& g) { g.type = 0; g.divisor = 3; g.typeMode = 0; g.remainder = 2; },
                                                                                                                 "remainder of (sum / 3)  <=  2"},
    {"custom_type_equal",        0,  33, [](GameState& g) { g.type = 0; g.divisor = 5; g.typeMode = 1; g.remainder = -4; },
                                                                                                                 "remainder of (sum / 5)  =  -4"},
    {"custom_type_at_least",     0,  30, [](GameState& g) { g.type = 0; g.divisor = 7; g.typeMode = 2; g.remainder = 0; },
                                                                                                                 "remainder of (sum / 7)  >=  0"},
    {"hard_without_puzzle",      0,  10, nothing,                                                                "create puzzle first!"},
    {"hard_with_puzzle",         0,  10, [](GameState& g) { g.puzzleReady = 1; },                                "remove number from puzzle"},
    {"easy_with_puzzle",         0,  11, [](GameState& g) { g.puzzleReady = 1; },                                "insert number to puzzle"},
    {"restart_without_puzzle",   0,  12, nothing,                                                                "create puzzle first!"},
    {"restart_with_puzzle",      0,  12, [](GameState& g) { g.puzzleReady = 1; },                                "restart current puzzle"},
    {"close_game",               0,  13, nothing,                                                                "close game"},
    {"minimise",                 0,  14, nothing,                                                                "minimize to taskbar"},
    {"screen_mode_fullscreen",   0,  15, nothing,                                                                "restart in windowed mode"},
    {"screen_mode_windowed",     0,  15, [](GameState&) { fullscreen = 0; },                                     "restart in fullscreen mode"},
    {"hide_numbers",             0,  16, nothing,                                                                "hide or show integers in puzzle"},
    {"help",                     0,  17, nothing,                                                                "open or close help"},
    {"save_icon",                0,  19, nothing,                                                                "save or load game"},
    {"advanced_off",             0,  20, nothing,                                                                "allow advance options: no"},
    {"advanced_on",              0,  21, [](GameState&) { currentGame->advancedOptions = 1; },                                "allow advance options: yes"},
    {"sum_trim",                 0,  25, nothing,                                                                "sum of four adjacent diamonds"},
    {"preset_custom",            0,  26, [](GameState& g) { g.preset = 0; },                                     "based on settings shown below"},
    {"preset_sum_unique",        0,  27, [](GameState& g) { g.preset = 1; },                                     "num & sum can't repeat in row, column"},
    {"preset_sum_not_unique",    0,  26, [](GameState& g) { g.preset = 2; },                                     "num can't, sum can repeat in row, col."},
    {"preset_only_sum_unique",   0,  27, [](GameState& g) { g.preset = 3; },                                     "num can, sum can't repeat in row, col."},
    {"weights",                  0,  36, nothing,                                                                "approx-ratio in puzzle generated"},
    {"num_row_switch_on",        0,  38, nothing,                                                                "num row repeat option: on"},
    {"num_column_switch_off",    0,  39, [](GameState& g) { g.ruleOn[1] = 0; },                                  "num column repeat option: off"},
    {"sum_row_switch",           0,  40, [](GameState& g) { g.ruleOn[2] = 0; },                                  "sum row repeat option: off"},
    {"sum_column_switch",        0,  41, [](GameState& g) { g.ruleOn[3] = 1; },                                  "sum column repeat option: on"},
    {"num_row_once",             0,  44, [](GameState& g) { g.repeat[0] = {0, 0, 1}; },                          "num in row, repeat atmost 1 time"},
    {"num_row_twice",            0,  45, [](GameState& g) { g.repeat[0] = {0, 0, 2}; },                          "num in row, repeat atmost 2 times"},
    {"num_column_equal",         0,  46, [](GameState& g) { g.repeat[1] = {1, 1, 3}; },                          "num in column, repeat equal 3 times"},
    {"sum_row_at_least",         0,  53, [](GameState& g) { g.repeat[2] = {1, 2, 1}; },                          "sum in row, repeat atleast 1 time"},
    {"sum_column_reads_rule_3",  0,  57, [](GameState& g) { g.repeat[3] = {0, 0, 12}; g.repeat[0] = {0, 0, 1}; },
                                                                                                                 "sum in column, repeat atmost 12 times"},
    {"retry",                    0,  58, nothing,                                                                "reset user input for retry"},
    {"delete_red",               0,  59, nothing,                                                                "delete all red numbers"},
    {"format",                   1,  0,  nothing,                                                                "generate format as per settings"},
    {"puzzle_without_format",    1,  1,  nothing,                                                                "create format first!"},
    {"puzzle_after_failed_format", 1, 1, [](GameState& g) { g.formatResult = -1; },                              "create format first!"},
    {"puzzle_with_format",       1,  1,  [](GameState& g) { g.formatResult = 25; },                              "create puzzle out of format"},
    {"clear",                    1,  2,  nothing,                                                                "clear/reset everything"},
    {"check_question",           1,  3,  nothing,                                                                "check user input as per settings"},
    {"check_answer",             1,  3,  [](GameState& g) { g.formatResult = 25; },                              "compare input with generated format"},
    {"solve_question",           1,  4,  nothing,                                                                "solve user input as per settings"},
    {"show_answer",              1,  4,  [](GameState& g) { g.formatResult = 25; },                              "show answer"},
    {"stop",                     1,  5,  nothing,                                                                "stop generating,   hotkey: escape"},
    {"board_fixed",              8,  0,  nothing,                                                                "allow game grid to move: no"},
    {"board_pannable",           8,  0,  [](GameState&) { grid1.pannable = 1; },                                 "allow game grid to move: yes"},
    {"default_zoom",             8,  1,  nothing,                                                                "default game grid zoom,   hotkey: space"},
    {"fit_vertically",           8,  2,  nothing,                                                                "fit game grid vertically,   hotkey: v"},
    {"fit_horizontally",         8,  3,  nothing,                                                                "fit game grid horizontally,   hotkey: h"},
    {"random",                   5,  0,  nothing,                                                                "create random puzzle"},
    {"campaign_switch",          9,  0,  nothing,                                                                "campaign, tutorial"},
    {"slider_without_puzzle",    2,  0,  nothing,                                                                "create puzzle first!"},
    {"slider_with_puzzle",       2,  0,  [](GameState& g) { g.puzzleReady = 1; },                                "change puzzle difficulty"},
    {"column_open_hide",         13, 0,  nothing,                                                                "hide options column"},
    {"column_closed_show",       13, 1,  [](GameState&) { ui.optionsColumnOpen = 0; },                           "show options column"},
    {"title",                    6,  0,  nothing,                                                                "show credit"},
    {"help_close",               7,  0,  nothing,                                                                "close help"},
    {"save_close",               12, 0,  nothing,                                                                "close save/load"},
    {"top_slot_line",            10, 14, nothing,                                                                "slot no. 1"},
    {"bottom_slot_line",         10, 0,  nothing,                                                                "slot no. 15"},
    {"load_without_slot",        11, 0,  nothing,                                                                "select save slot first!"},
    {"delete_without_slot",      11, 1,  nothing,                                                                "select save slot first!"},
    {"save_without_slot",        11, 2,  nothing,                                                                "select save slot first!"},
    {"load_slot_3",              11, 0,  [](GameState&) { ui.selectedSlot = 3; },                                "load file from slot no. 3"},
    {"delete_slot_15",           11, 1,  [](GameState&) { ui.selectedSlot = 15; },                               "delete file in slot no. 15"},
    {"save_slot_1",              11, 2,  [](GameState&) { ui.selectedSlot = 1; },                                "save file to slot no. 1"},
    // Controls without a tooltip clear the line.
    {"board_cell",               -1, 5,  nothing,                                                                ""},
    {"campaign_info_button",     18, 1,  nothing,                                                                ""},
    {"campaign_level_line",      17, 0,  nothing,                                                                ""},
    {"status_frame",             3,  0,  nothing,                                                                ""},
    {"unused_button_id",         0,  60, nothing,                                                                ""},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Controls, TooltipTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TooltipCase>& info) { return std::string(info.param.name); });

// Even with a stale hoverIndex of 3, a null hoverObject must clear the line rather than keep the
// old text or read a tooltip for index 3.
TEST_F(TooltipTest, NothingUnderTheCursorClearsTheLine) {
    snprintf(ui.tooltip, sizeof ui.tooltip, "stale text");
    ui.hoverObject = nullptr;
    ui.hoverIndex = 3;
    updateTooltip(ui, *currentGame);
    EXPECT_STREQ(ui.tooltip, "");
}

// The tooltip is computed from the state when updateTooltip runs, not stored with the control.
// Element 42 of id 0 reads rule 0 under both states below.
TEST_F(TooltipTest, FollowsTheStateAtTheTimeItIsComputed) {
    // The same hovered rule button reads the rule as it is now.
    EXPECT_EQ(hover(0, 42), "num in row, repeat atmost 1 time");
    // The table shows how a repeat triple reads: {0, 0, n} as "atmost", {1, 1, n} as "equal" and
    // {1, 2, n} as "atleast", with "time" for 1 and "times" otherwise. So {1, 2, 4} must read
    // "atleast 4 times".
    currentGame->repeat[0] = {1, 2, 4};
    EXPECT_EQ(hover(0, 42), "num in row, repeat atleast 4 times");
}

// helpFont builds codes 0-127 and 169 only: any other character (a typed
// curly quote, say) would silently draw nothing.
TEST(HelpPage, EveryCharacterIsOneTheHelpFontBuilds) {
    // Walks every piece of every help line; a null piece text is skipped by the `c &&` test. Each
    // byte is cast to unsigned char so that bytes above 127 compare as 128 or more instead of as
    // negative values that would pass.
    for (const HelpLine& line : helpLines)
        for (const HelpPiece& piece : line.pieces)
            for (const char* c = piece.text; c && *c; ++c)
                EXPECT_LT(static_cast<unsigned char>(*c), 128u) << piece.text;
    EXPECT_EQ(helpWideText[0], u'\u00a9');
    // Each character of the wide text, up to its terminating zero, must be below 128 or exactly
    // 169.
    for (const char16_t* c = helpWideText; *c; ++c) EXPECT_TRUE(*c < 128 || *c == 169);
}

}  // namespace
