// Typing into board cells, moving the selection, value steps, auto sum,
// drag and drop, pins and the views of grids, on a 4 x 4 board without a
// window. Diamonds 0..15 (row 0 at the bottom), octagons 0..8; octagon
// (r, c) touches diamonds (r, c), (r, c + 1), (r + 1, c), (r + 1, c + 1).
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "game/game.h"
#include "render/grid.h"
#include "render/window_state.h"
#include "scene/scene.h"
#include "ui/board_interaction.h"
#include "ui/ui_state.h"
#include "tests/support/fresh_interface.h"

namespace {

// Fake clock that the fixture installs as uiClock. Tests set it directly, so the caret-blink test
// can compare lastEditKeyTime with an exact value.
double fakeNow = 0.0;
double fakeClock() { return fakeNow; }

// Table of 256 entries, indexed by an unsigned character. A nonzero entry marks a character that
// board cells accept; SetUp sets the entries for digits, '+', '-', '|', 'x' and 'X'.
int32_t allowedBoardChars[256] = {};

// Fixture that shrinks the game to a 4 x 4 board with empty, unpinned cells. It gives both board
// objects the same text rules and puts the UI clock and cursor into known states. TearDown
// restores only the saved board size and the clock, not the cell contents.
class BoardTest : public ::testing::Test {
protected:
    // Board geometry goes into currentGame before any press. The press, step and tab code read
    // width, height and diamondCount to bound indices and to find row lengths.
    void SetUp() override {
        savedWidth = currentGame->width;
        savedHeight = currentGame->height;
        savedDiamondCount = currentGame->diamondCount;
        // A 4 x 4 board has 16 diamonds in rows of 4 and 3 x 3 = 9 octagons in rows of 3. Every
        // index expectation below assumes these sizes unless a test changes them.
        currentGame->width = 4;
        currentGame->height = 4;
        currentGame->diamondCount = 16;
        memset(currentGame->diamondEntries, 0, sizeof currentGame->diamondEntries);
        memset(currentGame->octagonEntries, 0, sizeof currentGame->octagonEntries);
        memset(currentGame->pinned, 0, sizeof currentGame->pinned);
        // The table is a global and is never cleared, so every test sees at least these characters
        // allowed.
        for (const char* c = "0123456789+-|xX"; *c; ++c)
            allowedBoardChars[static_cast<unsigned char>(*c)] = 1;
        for (object* board : {&diamond, &octagon}) {
            // A length limit of 9 is what refuses the tenth typed character and what
            // ui.editMaxLength reports.
            board->text_kind = 2;
            board->text_max_length = 9;
            board->allowed_chars = allowedBoardChars;
        }
        // The board objects point straight at the game's arrays, so c.shape->entries[i] in the
        // table-driven tests is the same cell that the UI functions change.
        diamond.entries = currentGame->diamondEntries;
        octagon.entries = currentGame->octagonEntries;
        // A fixed grid makes a press on a filled cell start a drag rather than a pan. The pan test
        // switches this on.
        grid1.pannable = 0;
        grid1.zoomable = 1;
        freshInterface();
        fakeNow = 0.0;
        // Reset to nullptr in TearDown so no other test keeps calling into this fixture's clock.
        uiClock = fakeClock;
        cursorX = 0.0f;
        cursorY = 0.0f;
        // The pan test turns pixel moves into NDC with these sizes: 2 * 50 / 1000 = 0.1 and 2 * 20
        // / 500 = 0.08.
        windowWidth = 1000.0f;
        windowHeight = 500.0f;
    }
    // Only the size and clock are put back. Entries, pins and the board objects' text settings
    // stay as the test left them.
    void TearDown() override {
        uiClock = nullptr;
        currentGame->width = savedWidth;
        currentGame->height = savedHeight;
        currentGame->diamondCount = savedDiamondCount;
    }

    // A left press on a board cell as the mouse callback makes it.
    void press(object& shape, int index) {
        // Ends any edit left from an earlier press first, so keystrokes meant for that cell cannot
        // land in the newly pressed one.
        endEdit(*currentGame, ui);
        clearPressState(ui);
        // Selection and hover point at the same cell, as in a real click without motion.
        // beginPress reads them to decide between a drag and a pan.
        ui.pressedGrid = &grid1;
        ui.selectedObject = &shape;
        ui.selectedIndex = index;
        ui.hoverObject = &shape;
        ui.hoverIndex = index;
        beginPress(*currentGame, ui);
        // Mode 1 puts the caret at the end of the cell's text. The tests below also use mode 0
        // (caret at start) and mode 2 (caret placed later from the click position).
        beginEdit(*currentGame, ui, 1);
    }
    void type(const char* text) {
        // Characters go in one at a time, as key callbacks deliver them. The cast keeps bytes
        // above 127 from turning into negative codes.
        for (const char* c = text; *c; ++c) insertChar(*currentGame, ui, static_cast<unsigned char>(*c));
    }
    // Leaves stain alone, so a test that wants a red cell sets it after filling.
    void fill(GridEntry& entry, int value, int given = 0) {
        entry.filled = 1;
        entry.value = value;
        entry.given = given;
    }
    // "(none)" tells a missing edit buffer apart from an empty one, which shows as "".
    std::string editText() const { return ui.editText ? ui.editText : "(none)"; }

    int savedWidth = 0, savedHeight = 0, savedDiamondCount = 0;
};

// ---- typing ----------------------------------------------------------------

struct TypingCase {
    const char* typed;
    // The value column shows what the digits parse to: the leading digits after an optional sign,
    // so "12x3" gives 12, "5-3" gives 5, "-x4" gives 0 and "007" gives 7.
    const char* text;  // what the cell shows while typing
    int filled;
    int value;
};

TEST_F(BoardTest, TypedTextSetsTheCellAtEveryKeystroke) {
    // Each case starts from an empty diamond 6. A sign or separator alone already marks the cell
    // filled with 0, and empty text leaves it unfilled. In the ten-digit case the limit of 9 drops
    // the final '0', so the value is 123456789.
    const TypingCase cases[] = {
        {"-", "-", 1, 0},
        {"-5", "-5", 1, -5},
        {"x", "x", 1, 0},
        {"X", "X", 1, 0},
        {"|", "|", 1, 0},
        {"+7", "+7", 1, 7},
        {"12x3", "12x3", 1, 12},
        {"-x4", "-x4", 1, 0},
        {"5-3", "5-3", 1, 5},
        {"007", "007", 1, 7},
        {"999999999", "999999999", 1, 999999999},
        {"-99999999", "-99999999", 1, -99999999},
        {"1234567890", "123456789", 1, 123456789},  // the tenth is refused
        {"", "", 0, 0},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.typed);
        endEdit(*currentGame, ui);  // the last case's typing must not land in the fresh cell
        // The cell is cleared before the press because the edit starts from the cell's number. A
        // left-over value would show up as leading text.
        currentGame->diamondEntries[6] = GridEntry{};
        press(diamond, 6);
        type(c.typed);
        EXPECT_EQ(editText(), c.text);
        EXPECT_EQ(currentGame->diamondEntries[6].filled, c.filled);
        EXPECT_EQ(currentGame->diamondEntries[6].value, c.value);
    }
}

TEST_F(BoardTest, MinusThenFiveShowsAFilledZeroThenMinusFive) {
    press(diamond, 0);
    insertChar(*currentGame, ui, '-');
    EXPECT_EQ(currentGame->diamondEntries[0].filled, 1);
    EXPECT_EQ(currentGame->diamondEntries[0].value, 0);
    insertChar(*currentGame, ui, '5');
    EXPECT_EQ(currentGame->diamondEntries[0].value, -5);
    endEdit(*currentGame, ui);
    EXPECT_EQ(ui.editMode, 0);
    EXPECT_EQ(currentGame->diamondEntries[0].value, -5);
}

TEST_F(BoardTest, TenthCharacterLeavesTextAndValueAndParksTheCaret) {
    press(octagon, 4);
    type("987654321");
    // The caret is moved to the middle before the refused character. The expectation of 9 shows
    // that a refused insert still parks the caret at the end of the text.
    ui.editCursor = 3;
    insertChar(*currentGame, ui, '1');
    EXPECT_EQ(editText(), "987654321");
    EXPECT_EQ(currentGame->octagonEntries[4].value, 987654321);
    EXPECT_EQ(ui.editCursor, 9);
}

TEST_F(BoardTest, OverlongDigitRunsSaturateInsteadOfWrapping) {
    // Text that did not come through the nine-character limit still gives
    // a defined value.
    const TypingCase cases[] = {
        {nullptr, "99999999999999999999", 1, INT32_MAX},
        {nullptr, "-99999999999999999999", 1, INT32_MIN},
        {nullptr, "2147483648", 1, INT32_MAX},
        {nullptr, "-2147483649", 1, INT32_MIN},
        {nullptr, "2147483647", 1, INT32_MAX},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.text);
        press(diamond, 2);
        // The buffer is written directly so that the parser sees more than nine digits. commitEdit
        // must clamp: 2147483648 is INT32_MAX + 1 and gives INT32_MAX, and -2147483649 gives
        // INT32_MIN.
        snprintf(ui.numberText, sizeof ui.numberText, "%s", c.text);
        commitEdit(*currentGame, ui);
        EXPECT_EQ(currentGame->diamondEntries[2].filled, c.filled);
        EXPECT_EQ(currentGame->diamondEntries[2].value, c.value);
    }
}

TEST_F(BoardTest, EditingStartsFromTheCellsNumberAndClearsItsStain) {
    // A stained cell gets its stain cleared as soon as an edit on it begins. The starting text is
    // the decimal form of the stored value, with the caret after its three characters.
    fill(currentGame->diamondEntries[5], -42);
    currentGame->diamondEntries[5].stain = 1;
    press(diamond, 5);
    EXPECT_EQ(ui.editMode, 1);
    EXPECT_EQ(editText(), "-42");
    EXPECT_EQ(ui.editCursor, 3);
    EXPECT_EQ(ui.editIntTarget, &currentGame->diamondEntries[5]);
    EXPECT_EQ(currentGame->diamondEntries[5].stain, 0);
    EXPECT_EQ(ui.editMaxLength, 9);

    // Calling beginEdit again on the same selection only moves the caret, here to 0.
    beginEdit(*currentGame, ui, 0);
    EXPECT_EQ(ui.editCursor, 0);

    cursorX = 321.0f;
    cursorY = 123.0f;
    // Mode 2 does not place the caret itself. It records the cursor position and sets
    // caretPlacement, so the text drawer can place the caret later.
    beginEdit(*currentGame, ui, 2);
    EXPECT_EQ(ui.caretPlacement, 1);
    EXPECT_EQ(ui.caretClickX, 321.0f);
    EXPECT_EQ(ui.caretClickY, 123.0f);
}

TEST_F(BoardTest, CluesAndOtherObjectsAreNeverEdited) {
    // given = 1 makes diamond 3 a clue. Pressing it ends the edit on diamond 2, which keeps the
    // typed 7, and no new edit starts, so the later "5" goes nowhere.
    fill(currentGame->diamondEntries[3], 8, 1);
    press(diamond, 2);
    type("7");
    press(diamond, 3);  // the clue: the edit of 2 ends, nothing starts
    EXPECT_EQ(ui.editMode, 0);
    type("5");
    EXPECT_EQ(currentGame->diamondEntries[3].value, 8);
    EXPECT_EQ(currentGame->diamondEntries[2].value, 7);

    // A press on a non-board object also starts no edit, and the earlier cell is not touched.
    press(pillarslider, 0);
    EXPECT_EQ(ui.editMode, 0);
    type("5");
    EXPECT_EQ(currentGame->diamondEntries[2].value, 7);
}

TEST_F(BoardTest, SelectionBeyondTheBoardStartsNoEdit) {
    // Indices outside 0..15 for diamonds and 0..8 for octagons, including negative ones, start no
    // edit.
    press(diamond, 16);  // a 4 x 4 board has diamonds 0..15
    EXPECT_EQ(ui.editMode, 0);
    press(octagon, 9);
    EXPECT_EQ(ui.editMode, 0);
    press(diamond, -1);
    EXPECT_EQ(ui.editMode, 0);
}

// ---- caret keys ------------------------------------------------------------

struct KeyCase {
    const char* name;
    // A key code paired with a GLFW action. The cases show that Home and End act only on press,
    // while Left, Right, Backspace and Delete also act on repeat. Releases do nothing.
    std::vector<std::pair<int, int>> keys;  // key, action
    const char* text;
    int caret;
    int value;
};

TEST_F(BoardTest, EditKeysMoveTheCaretAndDeleteAroundIt) {
    const int kPress = GLFW_PRESS, kRepeat = GLFW_REPEAT, kRelease = GLFW_RELEASE;
    const int home = GLFW_KEY_HOME, end = GLFW_KEY_END, left = GLFW_KEY_LEFT,
              right = GLFW_KEY_RIGHT, back = GLFW_KEY_BACKSPACE, del = GLFW_KEY_DELETE;
    // Every case starts from "1234" with the caret at 4. For example, in "backspace between
    // digits" two Lefts bring the caret to 2, and Backspace removes '2', giving "134" with the
    // caret at 1. Deleting at caret 2 removes '3' instead, giving "124".
    const KeyCase cases[] = {
        {"backspace at the end", {{back, kPress}}, "123", 3, 123},
        {"backspace between digits", {{left, kPress}, {left, kRepeat}, {back, kPress}}, "134", 1, 134},
        {"delete between digits", {{left, kPress}, {left, kPress}, {del, kPress}}, "124", 2, 124},
        {"backspace at the start", {{home, kPress}, {back, kPress}}, "1234", 0, 1234},
        {"delete at the start", {{home, kPress}, {del, kRepeat}}, "234", 0, 234},
        {"delete at the end", {{end, kPress}, {del, kPress}}, "1234", 4, 1234},
        {"left stops at 0", {{left, kPress}, {left, kPress}, {left, kPress}, {left, kPress}, {left, kRepeat}}, "1234", 0, 1234},
        {"right stops at the end", {{right, kPress}, {right, kRepeat}}, "1234", 4, 1234},
        {"home and end only on press", {{home, kRepeat}, {left, kPress}, {end, kRepeat}}, "1234", 3, 1234},
        {"releases do nothing", {{left, kRelease}, {back, kRelease}, {del, kRelease}, {home, kRelease}}, "1234", 4, 1234},
        {"backspace repeats to empty",
         {{back, kPress}, {back, kRepeat}, {back, kRepeat}, {back, kRepeat}, {back, kRepeat}}, "", 0, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        endEdit(*currentGame, ui);
        fill(currentGame->diamondEntries[9], 1234);
        press(diamond, 9);
        // Each key goes through editKey, and the cell's value follows the text after every key, as
        // it does for typed characters.
        for (const auto& [key, action] : c.keys) editKey(*currentGame, ui, key, action);
        EXPECT_EQ(editText(), c.text);
        EXPECT_EQ(ui.editCursor, c.caret);
        EXPECT_EQ(currentGame->diamondEntries[9].value, c.value);
        // Empty text unfills the cell. Once Backspace has taken all four digits, filled is 0.
        EXPECT_EQ(currentGame->diamondEntries[9].filled, c.text[0] != '\0' ? 1 : 0);
    }
}

TEST_F(BoardTest, CaretPlacedBetweenDigitsThenBackspaceRemovesTheLeftOne) {
    fill(currentGame->octagonEntries[0], 567);
    press(octagon, 0);
    ui.editCursor = 2;  // where the text drawer puts a click between 6 and 7
    editKey(*currentGame, ui, GLFW_KEY_BACKSPACE, GLFW_PRESS);
    EXPECT_EQ(editText(), "57");
    EXPECT_EQ(currentGame->octagonEntries[0].value, 57);
}

TEST_F(BoardTest, UnsetCaretCountsAsTheEndAndTypedCharactersGoAtTheCaret) {
    fill(currentGame->diamondEntries[1], 12);
    press(diamond, 1);
    // A caret of -1 counts as the end of "12", so Left moves it to 1. The next character goes in
    // at that caret, between 1 and 2.
    ui.editCursor = -1;
    editKey(*currentGame, ui, GLFW_KEY_LEFT, GLFW_PRESS);
    EXPECT_EQ(ui.editCursor, 1);
    insertChar(*currentGame, ui, '5');
    EXPECT_EQ(editText(), "152");
    ui.editCursor = 40;  // beyond the text: typing appends
    insertChar(*currentGame, ui, '9');
    EXPECT_EQ(editText(), "1529");
}

TEST_F(BoardTest, CaretKeysRestartTheBlinkOthersDoNot) {
    // The typed "12" gives a last key time that is still 0.0 from the fresh state. Backspace must
    // not change it. Each caret-moving key must set it to the fake clock, which advances 1.0 per
    // key.
    press(diamond, 0);
    type("12");
    fakeNow = 5.25;
    editKey(*currentGame, ui, GLFW_KEY_BACKSPACE, GLFW_PRESS);
    EXPECT_EQ(ui.lastEditKeyTime, 0.0);
    for (int key : {GLFW_KEY_HOME, GLFW_KEY_END, GLFW_KEY_LEFT, GLFW_KEY_RIGHT}) {
        fakeNow += 1.0;
        editKey(*currentGame, ui, key, GLFW_PRESS);
        EXPECT_EQ(ui.lastEditKeyTime, fakeNow) << key;
    }
}

TEST_F(BoardTest, KeysAndCharactersWithoutAnEditChangeNothing) {
    fill(currentGame->diamondEntries[0], 31);
    press(diamond, 0);
    // With the edit ended, insertChar and editKey must be no-ops, and the committed 31 stays.
    endEdit(*currentGame, ui);
    insertChar(*currentGame, ui, '7');
    editKey(*currentGame, ui, GLFW_KEY_BACKSPACE, GLFW_PRESS);
    EXPECT_EQ(currentGame->diamondEntries[0].value, 31);
    EXPECT_EQ(currentGame->diamondEntries[0].filled, 1);
}

// ---- selection moves -------------------------------------------------------

struct StepCase {
    const char* name;
    // The grid the selection moves on; clue indices refer to this grid too.
    object* shape;
    int start;
    SelectionStep step;
    std::vector<int> clues;
    int expected;
};

TEST_F(BoardTest, SelectionWrapsAndSkipsCluesInTheDirectionOfTravel) {
    // Moves act on the linear index, modulo the cell count. Right and Left step by 1, and Up and
    // Down by the row length, so 13 + 4 = 17 wraps to 1 and 2 - 4 wraps to 14. Clues are skipped
    // in the direction of travel. On octagons, 4 - 3 hits clue 1 and 1 - 3 wraps to 7. Up from 1
    // over clues 5, 9 and 13 comes back to 1.
    const StepCase cases[] = {
        {"D from the top-right diamond", &diamond, 15, SelectionStep::kRight, {}, 0},
        {"D along a row", &diamond, 5, SelectionStep::kRight, {}, 6},
        {"D off a row end", &diamond, 3, SelectionStep::kRight, {}, 4},
        {"A from diamond 0", &diamond, 0, SelectionStep::kLeft, {}, 15},
        {"W from the top row", &diamond, 13, SelectionStep::kUp, {}, 1},
        {"S from the bottom row", &diamond, 2, SelectionStep::kDown, {}, 14},
        {"D over two clues", &diamond, 0, SelectionStep::kRight, {1, 2}, 3},
        {"W over a clue", &diamond, 0, SelectionStep::kUp, {4}, 8},
        {"A over clues through the wrap", &diamond, 1, SelectionStep::kLeft, {0, 15}, 14},
        {"D from the top-right octagon", &octagon, 8, SelectionStep::kRight, {}, 0},
        {"W from the top octagon row", &octagon, 7, SelectionStep::kUp, {}, 1},
        {"S over an octagon clue", &octagon, 4, SelectionStep::kDown, {1}, 7},
        {"column of clues above a free cell", &diamond, 1, SelectionStep::kUp, {5, 9, 13}, 1},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        endEdit(*currentGame, ui);
        memset(currentGame->diamondEntries, 0, sizeof currentGame->diamondEntries);
        memset(currentGame->octagonEntries, 0, sizeof currentGame->octagonEntries);
        // Clues are made only on the grid being stepped. The other grid stays empty from the
        // memset.
        for (int clue : c.clues) fill(c.shape->entries[clue], 3, 1);
        press(*c.shape, c.start);
        stepSelection(*currentGame, ui, c.step);
        EXPECT_EQ(ui.selectedObject, c.shape);
        EXPECT_EQ(ui.selectedIndex, c.expected);
        // Landing on a free cell always starts an edit there, so typing follows the selection.
        EXPECT_EQ(ui.editMode, 1);
        EXPECT_EQ(ui.editIntTarget, &c.shape->entries[c.expected]);
    }
}

TEST_F(BoardTest, SelectionMoveStartsTypingAtTheEndOfTheNewCell) {
    // The typed 8 is committed to diamond 0 when the selection moves. The new cell's "45" is
    // edited with the caret at 2, so '6' appends and gives 456.
    fill(currentGame->diamondEntries[1], 45);
    press(diamond, 0);
    type("8");
    stepSelection(*currentGame, ui, SelectionStep::kRight);
    EXPECT_EQ(currentGame->diamondEntries[0].value, 8);
    EXPECT_EQ(editText(), "45");
    EXPECT_EQ(ui.editCursor, 2);
    insertChar(*currentGame, ui, '6');
    EXPECT_EQ(currentGame->diamondEntries[1].value, 456);
}

TEST_F(BoardTest, GridOfCluesKeepsTheSelectionAndStartsNoEdit) {
    // Every diamond is a clue, so no step in any direction finds a free cell. The selection stays
    // at 6 and no edit begins.
    for (int i = 0; i < 16; ++i) fill(currentGame->diamondEntries[i], i, 1);
    for (SelectionStep step :
         {SelectionStep::kRight, SelectionStep::kLeft, SelectionStep::kUp, SelectionStep::kDown}) {
        press(diamond, 6);
        stepSelection(*currentGame, ui, step);
        EXPECT_EQ(ui.selectedObject, &diamond);
        EXPECT_EQ(ui.selectedIndex, 6);
        EXPECT_EQ(ui.editMode, 0);
    }
    // A column of clues stops W after one turn too, while other columns are free.
    endEdit(*currentGame, ui);
    memset(currentGame->diamondEntries, 0, sizeof currentGame->diamondEntries);
    // Column 2, 6, 10, 14 is all clues. Up from 10 visits 14, 2 and 6 and comes back to 10, so the
    // selection stays. The start cell is a clue itself, so its press also started no edit.
    for (int i : {2, 6, 10, 14}) fill(currentGame->diamondEntries[i], 1, 1);
    press(diamond, 10);
    stepSelection(*currentGame, ui, SelectionStep::kUp);
    EXPECT_EQ(ui.selectedIndex, 10);
    EXPECT_EQ(ui.editMode, 0);
}

TEST_F(BoardTest, SelectionMovesOnlyOnTheBoard) {
    press(pillarslider, 3);
    // Both stepSelection and switchBoardGrid leave a selection on a non-board object as it was.
    stepSelection(*currentGame, ui, SelectionStep::kRight);
    switchBoardGrid(*currentGame, ui);
    EXPECT_EQ(ui.selectedObject, &pillarslider);
    EXPECT_EQ(ui.selectedIndex, 3);
}

struct TabCase {
    const char* name;
    object* from;
    int index;
    // Clues are made on the target grid only, before the press on the source grid.
    std::vector<int> clues;  // on the target grid
    object* to;
    int expected;
};

TEST_F(BoardTest, TabMapsDiamondsAndOctagonsBothWays) {
    // Diamond (r, c) maps to octagon (r, c), with r and c capped at the last octagon row and
    // column. Diamond 3 = (0, 3) gives octagon (0, 2) = 2, and diamond 15 gives 8. Octagon (r, c)
    // maps to its lower-left diamond (r, c): octagon 8 gives 10. If the target is a clue, the next
    // free index going upward is taken, with wrap. Octagon 8 over diamonds 10..15 ends at 0.
    const TabCase cases[] = {
        {"bottom-left diamond", &diamond, 0, {}, &octagon, 0},
        {"inner diamond", &diamond, 5, {}, &octagon, 4},
        {"last column, bottom row", &diamond, 3, {}, &octagon, 2},
        {"top row, first column", &diamond, 12, {}, &octagon, 6},
        {"top-right diamond", &diamond, 15, {}, &octagon, 8},
        {"octagon clue, next one", &diamond, 5, {4}, &octagon, 5},
        {"octagon clues through the wrap", &diamond, 15, {8, 0}, &octagon, 1},
        {"octagon 0", &octagon, 0, {}, &diamond, 0},
        {"inner octagon", &octagon, 4, {}, &diamond, 5},
        {"top-right octagon", &octagon, 8, {}, &diamond, 10},
        {"diamond clue, next one", &octagon, 8, {10, 11}, &diamond, 12},
        {"diamond clue at the end wraps", &octagon, 8, {10, 11, 12, 13, 14, 15}, &diamond, 0},
    };
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.name);
        endEdit(*currentGame, ui);
        memset(currentGame->diamondEntries, 0, sizeof currentGame->diamondEntries);
        memset(currentGame->octagonEntries, 0, sizeof currentGame->octagonEntries);
        for (int clue : c.clues) fill(c.to->entries[clue], 3, 1);
        press(*c.from, c.index);
        switchBoardGrid(*currentGame, ui);
        EXPECT_EQ(ui.selectedObject, c.to);
        EXPECT_EQ(ui.selectedIndex, c.expected);
        EXPECT_EQ(ui.editIntTarget, &c.to->entries[c.expected]);
    }
}

TEST_F(BoardTest, TabToAGridOfCluesStaysOnTheCellAndKeepsItsTyping) {
    // With every octagon a clue, Tab finds no target and keeps the diamond's edit open. The typed
    // 4 followed by 2 gives 42.
    for (int j = 0; j < 9; ++j) fill(currentGame->octagonEntries[j], 9, 1);
    press(diamond, 5);
    type("4");
    switchBoardGrid(*currentGame, ui);
    EXPECT_EQ(ui.selectedObject, &diamond);
    EXPECT_EQ(ui.selectedIndex, 5);
    insertChar(*currentGame, ui, '2');
    EXPECT_EQ(currentGame->diamondEntries[5].value, 42);
}

TEST_F(BoardTest, SizesOtherThanSquareUseTheirOwnRowLength) {
    // 5 wide, 3 high: diamonds 0..14, octagons 0..7 in rows of 4.
    currentGame->width = 5;
    currentGame->height = 3;
    currentGame->diamondCount = 15;
    press(diamond, 14);
    switchBoardGrid(*currentGame, ui);
    EXPECT_EQ(ui.selectedIndex, 7);
    stepSelection(*currentGame, ui, SelectionStep::kUp);
    EXPECT_EQ(ui.selectedIndex, 3);
    switchBoardGrid(*currentGame, ui);
    EXPECT_EQ(ui.selectedIndex, 3);  // octagon 3's lower-left diamond
    stepSelection(*currentGame, ui, SelectionStep::kDown);
    EXPECT_EQ(ui.selectedIndex, 13);
}

// ---- value steps -----------------------------------------------------------

struct ValueStepCase {
    const char* name;
    GridEntry before;
    // The aggregates are read in the order value, filled, given, stain, as the case names show,
    // for example {5, 1, 0, 1} for "up keeps a stain".
    int delta;       // used when wheel is NaN
    double wheel;    // NaN: an arrow key
    GridEntry after;
};

TEST_F(BoardTest, ArrowsAndWheelStepTheValueWithoutBounds) {
    const double key = std::nan("");
    // Arrow steps of ±1 saturate at the int limits and mark an empty cell filled. A wheel step
    // adds the offset and truncates the sum toward zero: 1 + 2.7 gives 3, -3 + 1.5 gives -1, and 0
    // - 0.5 gives 0, with the cell filled. Offsets of ±1e30 clamp. Clues and stains are never
    // changed.
    const ValueStepCase cases[] = {
        {"up on an empty cell", {0, 0, 0, 0}, +1, key, {1, 1, 0, 0}},
        {"down below zero", {0, 1, 0, 0}, -1, key, {-1, 1, 0, 0}},
        {"up keeps a stain", {5, 1, 0, 1}, +1, key, {6, 1, 0, 1}},
        {"clue untouched", {5, 1, 1, 0}, +1, key, {5, 1, 1, 0}},
        {"up at the int limit", {INT32_MAX, 1, 0, 0}, +1, key, {INT32_MAX, 1, 0, 0}},
        {"down at the int limit", {INT32_MIN, 1, 0, 0}, -1, key, {INT32_MIN, 1, 0, 0}},
        {"wheel one notch", {3, 1, 0, 0}, 0, 1.0, {4, 1, 0, 0}},
        {"wheel fraction truncates", {1, 1, 0, 0}, 0, 2.7, {3, 1, 0, 0}},
        {"wheel fraction towards zero", {-3, 1, 0, 0}, 0, 1.5, {-1, 1, 0, 0}},
        {"wheel small step fills", {0, 0, 0, 0}, 0, -0.5, {0, 1, 0, 0}},
        {"wheel absurd up", {7, 1, 0, 0}, 0, 1e30, {INT32_MAX, 1, 0, 0}},
        {"wheel absurd down", {7, 1, 0, 0}, 0, -1e30, {INT32_MIN, 1, 0, 0}},
        {"wheel on a clue", {5, 1, 1, 0}, 0, 3.0, {5, 1, 1, 0}},
    };
    for (const ValueStepCase& c : cases) {
        SCOPED_TRACE(c.name);
        press(octagon, 2);
        endEdit(*currentGame, ui);  // a clue press leaves no edit; others are ended by the step
        // The entry is set after the press and endEdit, so the edit that the press opened cannot
        // write its text over it.
        currentGame->octagonEntries[2] = c.before;
        if (std::isnan(c.wheel))
            stepEntryValue(*currentGame, ui, c.delta);
        else
            stepEntryValueByWheel(*currentGame, ui, c.wheel);
        const GridEntry& e = currentGame->octagonEntries[2];
        EXPECT_EQ(e.value, c.after.value);
        EXPECT_EQ(e.filled, c.after.filled);
        EXPECT_EQ(e.given, c.after.given);
        EXPECT_EQ(e.stain, c.after.stain);
    }
}

TEST_F(BoardTest, ValueStepEndsTheTyping) {
    press(diamond, 4);
    type("12");
    // The step commits the typed 12 before adding 1, giving 13, and ends the edit. The '5' typed
    // afterwards changes nothing.
    stepEntryValue(*currentGame, ui, +1);
    EXPECT_EQ(currentGame->diamondEntries[4].value, 13);
    EXPECT_EQ(ui.editMode, 0);
    insertChar(*currentGame, ui, '5');
    EXPECT_EQ(currentGame->diamondEntries[4].value, 13);
}

// ---- auto sum and subtract ---------------------------------------------------

struct AutoSumCase {
    const char* name;
    int octagonIndex;
    // Octagon then its four diamonds (lower-left, lower-right, upper-left,
    // upper-right); INT32_MIN + 1 marks an empty cell.
    int before[5];
    int after[5];
};

constexpr int E = INT32_MIN + 1;

TEST_F(BoardTest, RightClickSubtractsOrSums) {
    // The action happens only when exactly one of the five cells is empty. An empty octagon gets
    // the sum of its four diamonds, as in 1 + 2 + 3 + 4 = 10. An empty diamond gets the octagon
    // minus the other three, as in 2 - 5 - 5 - 5 = -13. Results clamp: INT32_MIN - INT32_MAX gives
    // INT32_MIN.
    const AutoSumCase cases[] = {
        {"subtract fills the fourth", 0, {10, 1, 2, 3, E}, {10, 1, 2, 3, 4}},
        {"subtract into any corner", 4, {10, E, 2, 3, 1}, {10, 4, 2, 3, 1}},
        {"subtract may go negative", 8, {2, 5, E, 5, 5}, {2, 5, -13, 5, 5}},
        {"sum fills the octagon", 0, {E, 1, 2, 3, 4}, {10, 1, 2, 3, 4}},
        {"sum in the top-right corner", 8, {E, -1, 7, 0, 9}, {15, -1, 7, 0, 9}},
        {"filled octagon, four diamonds", 0, {99, 1, 2, 3, 4}, {99, 1, 2, 3, 4}},
        {"filled octagon, two diamonds", 0, {10, 1, E, 3, E}, {10, 1, E, 3, E}},
        {"empty octagon, three diamonds", 0, {E, 1, 2, 3, E}, {E, 1, 2, 3, E}},
        {"sum saturates", 0, {E, INT32_MAX, INT32_MAX, 5, 5}, {INT32_MAX, INT32_MAX, INT32_MAX, 5, 5}},
        {"subtract saturates", 0, {INT32_MIN, INT32_MAX, 0, 0, E}, {INT32_MIN, INT32_MAX, 0, 0, INT32_MIN}},
    };
    for (const AutoSumCase& c : cases) {
        SCOPED_TRACE(c.name);
        memset(currentGame->diamondEntries, 0, sizeof currentGame->diamondEntries);
        memset(currentGame->octagonEntries, 0, sizeof currentGame->octagonEntries);
        const int j = c.octagonIndex;
        // On this 4-wide board octagon j's lower-left diamond is j + j / 3. Octagon 4 gives 5, and
        // octagon 8 gives 10. The other corners are a + 1, a + 4 and a + 5.
        const int a = j + j / 3;
        GridEntry* cells[5] = {&currentGame->octagonEntries[j], &currentGame->diamondEntries[a], &currentGame->diamondEntries[a + 1],
                               &currentGame->diamondEntries[a + 4], &currentGame->diamondEntries[a + 5]};
        for (int k = 0; k < 5; ++k)
            if (c.before[k] != E) fill(*cells[k], c.before[k]);
        // autoSumOctagon reads the hovered cell, not the selection, so no press is needed.
        ui.hoverObject = &octagon;
        ui.hoverIndex = j;
        autoSumOctagon(*currentGame, ui);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(cells[k]->filled, c.after[k] != E ? 1 : 0) << "cell " << k;
            if (c.after[k] != E) {
                EXPECT_EQ(cells[k]->value, c.after[k]) << "cell " << k;
            }
        }
        // No other diamond changes.
        int others = 0;
        // Counts filled diamonds outside the four corners, which must all stay empty after the
        // memset.
        for (int i = 0; i < 16; ++i)
            if (i != a && i != a + 1 && i != a + 4 && i != a + 5) others += currentGame->diamondEntries[i].filled;
        EXPECT_EQ(others, 0);
    }
}

TEST_F(BoardTest, RightClickActsOnlyOverAnOctagonOfTheBoard) {
    // Octagon 0 would complete diamond 5 as 10 - 3 = 7. Hovering a diamond, or octagon 9 (off a 3
    // x 3 octagon grid), must leave diamond 5 empty.
    for (int i : {0, 1, 4}) fill(currentGame->diamondEntries[i], 1);
    fill(currentGame->octagonEntries[0], 10);
    ui.hoverObject = &diamond;
    ui.hoverIndex = 0;
    autoSumOctagon(*currentGame, ui);
    ui.hoverObject = &octagon;
    ui.hoverIndex = 9;
    autoSumOctagon(*currentGame, ui);
    EXPECT_EQ(currentGame->diamondEntries[5].filled, 0);
}

// ---- drag and drop -----------------------------------------------------------

class DropTest : public BoardTest {
protected:
    // Sets the hover to the release target and calls dropNumber, as a mouse release does. A null
    // shape stands for a release off the board.
    void releaseOver(object* shape, int index) {
        ui.hoverObject = shape;
        ui.hoverIndex = index;
        dropNumber(*currentGame, ui);
    }
};

TEST_F(DropTest, DroppingCopiesOntoAnotherCellAndTypingFollows) {
    fill(currentGame->diamondEntries[0], 7);
    fill(currentGame->octagonEntries[3], 2);
    currentGame->octagonEntries[3].stain = 1;
    press(diamond, 0);
    // A press on a filled cell of a fixed grid starts a drag. The release over octagon 3 then
    // copies the 7, clears the octagon's stain and moves the selection, with an edit, to the
    // target.
    EXPECT_EQ(ui.dragActive, 1);
    releaseOver(&octagon, 3);
    EXPECT_EQ(ui.dragActive, 0);
    EXPECT_EQ(currentGame->octagonEntries[3].value, 7);
    EXPECT_EQ(currentGame->octagonEntries[3].filled, 1);
    EXPECT_EQ(currentGame->octagonEntries[3].stain, 0);
    EXPECT_EQ(currentGame->diamondEntries[0].value, 7);  // the source keeps its number
    EXPECT_EQ(ui.selectedObject, &octagon);
    EXPECT_EQ(ui.selectedIndex, 3);
    insertChar(*currentGame, ui, '1');
    // Typing after the drop edits the target, where 7 and '1' give 71. The source keeps 7.
    EXPECT_EQ(currentGame->octagonEntries[3].value, 71);
    EXPECT_EQ(currentGame->diamondEntries[0].value, 7);
}

TEST_F(DropTest, DropCases) {
    struct DropCase {
        const char* name;
        GridEntry source;     // diamond 0
        object* over;         // null: off the board
        int index;
        GridEntry target;     // diamond 5 before
        GridEntry sourceAfter;
        GridEntry targetAfter;
        bool selectionCleared;
    };
    // Drops copy value and filled, never given: a clue's 6 lands as a plain 6. Clues are never
    // overwritten or deleted. A non-clue released off the board or over another object is emptied
    // and the selection cleared. A target's stain survives only when the copied filled value
    // equals its own.
    const DropCase cases[] = {
        {"empty over filled empties it", {0, 0, 0, 0}, &diamond, 5, {4, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, false},
        {"clue copies onto empty", {6, 1, 1, 0}, &diamond, 5, {0, 0, 0, 0}, {6, 1, 1, 0}, {6, 1, 0, 0}, false},
        {"onto a clue does nothing", {6, 1, 0, 0}, &diamond, 5, {2, 1, 1, 0}, {6, 1, 0, 0}, {2, 1, 1, 0}, false},
        {"off the board deletes", {6, 1, 0, 1}, nullptr, 0, {2, 1, 0, 0}, {0, 0, 0, 0}, {2, 1, 0, 0}, true},
        {"onto another object deletes", {6, 1, 0, 0}, &pillarslider, 0, {2, 1, 0, 0}, {0, 0, 0, 0}, {2, 1, 0, 0}, true},
        {"clue off the board stays", {6, 1, 1, 0}, nullptr, 0, {2, 1, 0, 0}, {6, 1, 1, 0}, {2, 1, 0, 0}, false},
        {"release where pressed is a click", {6, 1, 0, 0}, &diamond, 0, {2, 1, 0, 0}, {6, 1, 0, 0}, {2, 1, 0, 0}, false},
        {"same value keeps the red mark", {6, 1, 0, 0}, &diamond, 5, {6, 1, 0, 1}, {6, 1, 0, 0}, {6, 1, 0, 1}, false},
        {"a clue's value keeps it too", {6, 1, 1, 0}, &diamond, 5, {6, 1, 0, 1}, {6, 1, 1, 0}, {6, 1, 0, 1}, false},
        {"another value clears it", {6, 1, 0, 0}, &diamond, 5, {2, 1, 0, 1}, {6, 1, 0, 0}, {6, 1, 0, 0}, false},
        {"an empty cell over a red 0 leaves no hidden mark", {0, 0, 0, 0}, &diamond, 5, {0, 1, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, false},
        {"a filled 0 over a red 0 keeps it", {0, 1, 0, 0}, &diamond, 5, {0, 1, 0, 1}, {0, 1, 0, 0}, {0, 1, 0, 1}, false},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        endEdit(*currentGame, ui);
        currentGame->diamondEntries[0] = c.source;
        currentGame->diamondEntries[5] = c.target;
        press(diamond, 0);
        releaseOver(c.over, c.index);
        for (const auto& [entry, expected] :
             {std::pair{currentGame->diamondEntries[0], c.sourceAfter}, std::pair{currentGame->diamondEntries[5], c.targetAfter}}) {
            EXPECT_EQ(entry.value, expected.value);
            EXPECT_EQ(entry.filled, expected.filled);
            EXPECT_EQ(entry.given, expected.given);
            EXPECT_EQ(entry.stain, expected.stain);
        }
        EXPECT_EQ(ui.selectedObject == nullptr, c.selectionCleared);
        EXPECT_EQ(ui.dragActive, 0);
    }
}

// A red cell that got its own number again stays red until the player
// clicks it: typing does not follow the drop there.
TEST_F(DropTest, DropOntoARedCellWithTheSameNumberLeavesItRedAndUntyped) {
    fill(currentGame->diamondEntries[0], 7);
    fill(currentGame->diamondEntries[5], 7);
    currentGame->diamondEntries[5].stain = 1;
    // The stain survives because the copied 7 equals the target's 7. The selection still moves to
    // diamond 5, but no edit starts there, so the '1' is ignored.
    press(diamond, 0);
    releaseOver(&diamond, 5);
    EXPECT_EQ(currentGame->diamondEntries[5].stain, 1);
    EXPECT_EQ(ui.selectedIndex, 5);
    insertChar(*currentGame, ui, '1');
    EXPECT_EQ(currentGame->diamondEntries[5].value, 7);
    EXPECT_EQ(currentGame->diamondEntries[5].stain, 1);
    EXPECT_EQ(currentGame->diamondEntries[0].value, 7);
}

TEST_F(DropTest, DeletingEndsTheTypingFirst) {
    press(diamond, 2);
    // The edit's "55" is ended before the delete, so committing the typing cannot refill the
    // emptied cell. The later '3' finds no edit.
    type("55");
    releaseOver(nullptr, 0);
    EXPECT_EQ(currentGame->diamondEntries[2].filled, 0);
    EXPECT_EQ(currentGame->diamondEntries[2].value, 0);
    EXPECT_EQ(ui.editMode, 0);
    insertChar(*currentGame, ui, '3');
    EXPECT_EQ(currentGame->diamondEntries[2].filled, 0);
}

TEST_F(DropTest, MovableBoardPansInsteadOfDragging) {
    // On a pannable grid the press starts a pan from the press point. Each updatePan sets move to
    // its start value plus the NDC offset times the axis speed: 0.25 + 0.1 * 2 = 0.45, and -0.5 -
    // 0.08 * 0.5 = -0.54. It does not add to the last value.
    grid1.pannable = 1;
    grid1.move_x = 0.25f;
    grid1.move_y = -0.5f;
    fill(currentGame->diamondEntries[0], 7);
    cursorX = 100.0f;
    cursorY = 100.0f;
    press(diamond, 0);
    EXPECT_EQ(ui.panActive, 1);
    EXPECT_EQ(ui.dragActive, 0);
    cursorX = 150.0f;  // 50 px of 1000 is 0.1 NDC
    cursorY = 80.0f;   // -20 px of 500 is -0.08 NDC
    updatePan(ui);
    EXPECT_FLOAT_EQ(grid1.move_x, 0.35f);
    EXPECT_FLOAT_EQ(grid1.move_y, -0.58f);
    grid1.pan_speed_x = 2.0f;
    updatePan(ui);
    EXPECT_FLOAT_EQ(grid1.move_x, 0.45f);
    EXPECT_FLOAT_EQ(grid1.move_y, -0.58f) << "each axis has its own speed";
    grid1.pan_speed_y = 0.5f;
    updatePan(ui);
    EXPECT_FLOAT_EQ(grid1.move_y, -0.54f);
    grid1.pan_speed_x = grid1.pan_speed_y = 1.0f;
    releaseOver(nullptr, 0);  // no deletion on a movable board
    EXPECT_EQ(ui.panActive, 0);
    EXPECT_EQ(currentGame->diamondEntries[0].value, 7);
    // After the release, panActive is 0 and cursor motion no longer moves the grid.
    cursorX = 400.0f;
    updatePan(ui);
    EXPECT_FLOAT_EQ(grid1.move_x, 0.45f);
}

// ---- pins ------------------------------------------------------------------

TEST_F(BoardTest, AltClickPinsTheSelectedCell) {
    struct PinCase {
        object* shape;
        int index;
        int flag;
    };
    // Pin flags put diamonds first and octagons after them, at diamondCount + index. Octagon 0 is
    // flag 16 and octagon 8 is flag 24. A second toggle clears the same flag.
    const PinCase cases[] = {{&diamond, 0, 0}, {&diamond, 15, 15}, {&octagon, 0, 16}, {&octagon, 8, 24}};
    for (const PinCase& c : cases) {
        SCOPED_TRACE(c.flag);
        press(*c.shape, c.index);
        togglePin(*currentGame, ui);
        EXPECT_EQ(currentGame->pinned[c.flag], 1);
        int total = 0;
        // Sums all pin flags, so it also catches a toggle that set a wrong flag besides the right
        // one.
        for (int p : currentGame->pinned) total += p;
        EXPECT_EQ(total, 1);
        togglePin(*currentGame, ui);
        EXPECT_EQ(currentGame->pinned[c.flag], 0);
    }
    fill(currentGame->diamondEntries[3], 1, 1);  // clues can be pinned too
    press(diamond, 3);
    togglePin(*currentGame, ui);
    EXPECT_EQ(currentGame->pinned[3], 1);
    // Neither a non-board object nor an out-of-range octagon 9 sets a pin, so only diamond 3's pin
    // remains.
    press(pillarslider, 0);
    togglePin(*currentGame, ui);
    press(octagon, 9);
    togglePin(*currentGame, ui);
    int total = 0;
    for (int p : currentGame->pinned) total += p;
    EXPECT_EQ(total, 1);
}

// ---- views -----------------------------------------------------------------

TEST(GridView, ZoomKeepsThePointUnderTheCursor) {
    struct ZoomCase {
        double wheel;
        int notches;
        float cursor[2];
        float zoomFactor;  // per notch
    };
    // Every call is one notch, whatever the wheel's size: a positive wheel multiplies zoom by
    // 0.96, and zero or negative divides by 0.96. Move is then shifted so the point under the
    // cursor stays put. With cursor 0.3, move 0.1 and zoom 1.5 the point is 0.3; at zoom 1.44,
    // move becomes 0.3 - 0.3 / 1.44.
    const ZoomCase cases[] = {
        {1.0, 1, {0.3f, -0.2f}, 0.96f},
        {-1.0, 1, {-0.7f, 0.9f}, 1.0416666f},
        {0.0, 1, {0.0f, 0.0f}, 1.0416666f},  // a sideways wheel zooms out
        {2.0, 60, {0.5f, 0.5f}, 0.96f},
        {-1.0, 60, {-0.9f, -0.1f}, 1.0416666f},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.notches * c.wheel);
        gridinitiate grid;
        grid.move_x = 0.1f;
        grid.move_y = -0.2f;
        grid.zoom = 1.5f;
        // The board point under the cursor before zooming, in the same units that the check after
        // the loop turns back into screen space.
        const float pointX = (c.cursor[0] - grid.move_x) * grid.zoom;
        const float pointY = (c.cursor[1] - grid.move_y) * grid.zoom;
        float expectedZoom = grid.zoom;
        for (int i = 0; i < c.notches; ++i) {
            zoomAtCursor(grid, c.wheel, c.cursor[0], c.cursor[1]);
            expectedZoom *= c.zoomFactor;
        }
        EXPECT_FLOAT_EQ(grid.zoom, expectedZoom);
        EXPECT_NEAR(pointX / grid.zoom + grid.move_x, c.cursor[0], 1e-4);
        EXPECT_NEAR(pointY / grid.zoom + grid.move_y, c.cursor[1], 1e-4);
    }
}

TEST(GridView, ZoomStaysUsableAfterThousandsOfNotchesAndSkipsFixedGrids) {
    for (double wheel : {1.0, -1.0}) {
        gridinitiate grid;
        // After 5000 notches each way, zoom must still be a normal float and the move finite. A
        // default grid has zoom 1 and move 0, which the non-zoomable grid must keep.
        for (int i = 0; i < 5000; ++i) zoomAtCursor(grid, wheel, 0.5f, -0.5f);
        EXPECT_TRUE(std::isnormal(grid.zoom)) << grid.zoom;
        EXPECT_TRUE(std::isfinite(grid.move_x) && std::isfinite(grid.move_y));
    }
    gridinitiate fixed;
    fixed.zoomable = 0;
    zoomAtCursor(fixed, 1.0, 0.5f, 0.5f);
    EXPECT_EQ(fixed.zoom, 1.0f);
    EXPECT_EQ(fixed.move_x, 0.0f);
}

TEST(GridView, FitsTakeTheLayoutsValues) {
    struct FitCase {
        FitKind kind;
        int fitMode;
        float expected[3];  // move_x, move_y, zoom
    };
    // kWidth and kHeight always take the width-fit or height-fit triple. kDefault chooses by
    // fit_mode, where 1 means width and 2 means height. With fit_mode 0, move and zoom are left as
    // they were.
    const FitCase cases[] = {
        {FitKind::kWidth, 2, {1, 2, 3}},
        {FitKind::kHeight, 1, {4, 5, 6}},
        {FitKind::kDefault, 1, {1, 2, 3}},
        {FitKind::kDefault, 2, {4, 5, 6}},
        {FitKind::kDefault, 0, {7, 8, 9}},  // no fit chosen: the view stays
    };
    for (const FitCase& c : cases) {
        gridinitiate grid;
        grid.move_width_fit_x = 1, grid.move_width_fit_y = 2, grid.zoom_width_fit = 3;
        grid.move_height_fit_x = 4, grid.move_height_fit_y = 5, grid.zoom_height_fit = 6;
        grid.move_x = 7, grid.move_y = 8, grid.zoom = 9;
        grid.fit_mode = c.fitMode;
        fitView(grid, c.kind);
        EXPECT_EQ(grid.move_x, c.expected[0]);
        EXPECT_EQ(grid.move_y, c.expected[1]);
        EXPECT_EQ(grid.zoom, c.expected[2]);
    }
}

}  // namespace
