// The player's commands on a fresh game: what each writes into the record,
// what it refuses (clues, cells off the board, slots out of range), and
// that "format" and "puzzle" start a board of their own for undo.
#include "game/commands.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "engine/board_history.h"
#include "engine/hooks.h"
#include "engine/settings.h"
#include "tests/support/fresh_game.h"

namespace {

class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engineHooks = EngineHooks{};
        engineHooks.clock = [] { return 0.5; };
        applySettings(game);
    }
    void TearDown() override { engineHooks = EngineHooks{}; }
    GridEntry& entry(int cell) { return *boardEntry(game, cell); }
    Game& game = freshGame();
};

TEST_F(CommandsTest, TypedTextBecomesTheCellsNumber) {
    struct Case {
        const char* text;
        int32_t filled, value;
    };
    const Case cases[] = {
        {"12", 1, 12},           {"", 0, 0},          {"-7", 1, -7},       {"-", 1, 0},
        {"x", 1, 0},             {"3x4", 1, 3},       {"99999999999", 1, INT32_MAX},
        {"-99999999999", 1, INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(typeNumber(game, 3, c.text));
        EXPECT_EQ(entry(3).filled, c.filled);
        EXPECT_EQ(entry(3).value, c.value);
    }
    // An octagon is numbered after the diamonds.
    ASSERT_TRUE(typeNumber(game, game.diamondCount, "21"));
    EXPECT_EQ(game.octagonEntries[0].value, 21);
}

TEST_F(CommandsTest, CluesAndCellsOffTheBoardRefuseEveryCommand) {
    entry(0) = GridEntry{5, 1, 1, 0};  // a clue
    const int off[] = {-1, boardCellCount(game), kMaxCells};
    for (int cell : {0, off[0], off[1], off[2]}) {
        SCOPED_TRACE(cell);
        EXPECT_FALSE(typeNumber(game, cell, "9"));
        EXPECT_FALSE(stepCell(game, cell, 1));
        EXPECT_FALSE(stepCellByWheel(game, cell, 1.0));
        EXPECT_FALSE(dropNumber(game, cell, 1, 9));
        EXPECT_FALSE(emptyCell(game, cell));
    }
    EXPECT_EQ(entry(0).value, 5);
    EXPECT_EQ(entry(0).given, 1);
    // Past the board's cells nothing was written either.
    GridEntry none{};
    EXPECT_EQ(std::memcmp(&game.octagonEntries[boardCellCount(game) - game.diamondCount], &none, sizeof none), 0);
    EXPECT_FALSE(pin(game, off[0]));
    EXPECT_FALSE(pin(game, off[1]));
}

TEST_F(CommandsTest, StepsSaturateAndFillTheCell) {
    ASSERT_TRUE(typeNumber(game, 1, "2147483647"));
    ASSERT_TRUE(stepCell(game, 1, +1));
    EXPECT_EQ(entry(1).value, INT32_MAX);
    ASSERT_TRUE(stepCellByWheel(game, 2, -3.7));  // an empty cell counts from 0
    EXPECT_EQ(entry(2).filled, 1);
    EXPECT_EQ(entry(2).value, -3);
    ASSERT_TRUE(typeNumber(game, 2, "-2147483648"));
    ASSERT_TRUE(stepCellByWheel(game, 2, -1e12));
    EXPECT_EQ(entry(2).value, INT32_MIN);
}

TEST_F(CommandsTest, ADropKeepsTheRedMarkOnlyOnTheSameNumber) {
    struct Case {
        GridEntry target;
        int32_t filled, value;
        int32_t stainAfter;
    };
    const Case cases[] = {
        {{4, 1, 0, 1}, 1, 4, 1},  // the very number it was given to
        {{4, 1, 0, 1}, 1, 5, 0},  // another number
        {{0, 1, 0, 1}, 0, 0, 0},  // an empty cell dropped on a red 0
    };
    for (const Case& c : cases) {
        entry(6) = c.target;
        ASSERT_TRUE(dropNumber(game, 6, c.filled, c.value));
        EXPECT_EQ(entry(6).stain, c.stainAfter);
        EXPECT_EQ(entry(6).filled, c.filled);
        EXPECT_EQ(entry(6).value, c.value);
    }
    ASSERT_TRUE(emptyCell(game, 6));
    EXPECT_EQ(entry(6).filled, 0);
    EXPECT_EQ(entry(6).stain, 0);
}

TEST_F(CommandsTest, PinTogglesTheCell) {
    const int octagonCell = game.diamondCount + 2;
    ASSERT_TRUE(pin(game, octagonCell));
    EXPECT_EQ(game.pinned[octagonCell], 1);
    ASSERT_TRUE(pin(game, octagonCell));
    EXPECT_EQ(game.pinned[octagonCell], 0);
}

TEST_F(CommandsTest, EveryBoardEntryNamesItsCellAndNothingElseDoes) {
    const int cells = boardCellCount(game);
    for (int c = 0; c < cells; ++c) EXPECT_EQ(cellOfEntry(game, boardEntry(game, c)), c);
    EXPECT_EQ(cellOfEntry(game, &game.diamondEntries[game.diamondCount]), -1);
    EXPECT_EQ(cellOfEntry(game, &game.octagonEntries[cells - game.diamondCount]), -1);
    GridEntry field{};
    EXPECT_EQ(cellOfEntry(game, &field), -1);
    EXPECT_EQ(cellOfEntry(game, nullptr), -1);
}

TEST_F(CommandsTest, SlotsOutOfRangeAreRefused) {
    for (int slot : {0, 16, -1}) {
        EXPECT_FALSE(saveSlot(game, slot));
        EXPECT_FALSE(loadSlot(game, slot));
        EXPECT_FALSE(deleteSlot(game, slot));
    }
}

TEST_F(CommandsTest, PuzzleNeedsAFormatAndFormatAndPuzzleStartNewBoards) {
    makePuzzle(game);
    EXPECT_STREQ(game.message, "create format first!");
    EXPECT_EQ(game.puzzleReady, 0);

    HistoryEvent typing(*currentGame);  // the player's work before the format
    ASSERT_TRUE(typeNumber(game, 0, "3"));
    historySettle(*currentGame);
    formatBoard(game);
    historySettle(*currentGame);
    ASSERT_EQ(game.formatResult, game.cellCount) << game.message;
    EXPECT_EQ(historyUndoCount(*currentGame), 0) << "a format starts a history of its own";

    game.questionSolved = 1;
    game.checkShown = 1;
    makePuzzle(game);
    historySettle(*currentGame);
    ASSERT_EQ(game.puzzleReady, 1) << game.message;
    EXPECT_EQ(game.questionSolved, 0);
    EXPECT_EQ(game.checkShown, 0);
    EXPECT_EQ(historyUndoCount(*currentGame), 0) << "so does a puzzle";
}

TEST_F(CommandsTest, ClearIsAStepUndoTakesBackWithItsPuzzle) {
    historyReset(*currentGame);
    formatBoard(game);
    makePuzzle(game);
    historySettle(*currentGame);
    ASSERT_EQ(game.puzzleReady, 1) << game.message;
    GridEntry before[kDiamondEntries];
    std::memcpy(before, game.diamondEntries, sizeof before);

    clearBoard(game);
    historySettle(*currentGame);
    EXPECT_EQ(game.puzzleReady, 0);
    ASSERT_TRUE(undo(game));
    EXPECT_EQ(std::memcmp(before, game.diamondEntries, sizeof before), 0);
    EXPECT_EQ(game.puzzleReady, 1);
    ASSERT_TRUE(redo(game));
    EXPECT_EQ(game.puzzleReady, 0);
    EXPECT_FALSE(redo(game));
}

}  // namespace

// Auto sum works on one octagon and the four diamonds round it, and only
// when exactly one of the five numbers is missing in the way it can fill.
TEST_F(CommandsTest, AutoSumFillsTheOneMissingNumberOfAnOctagon) {
    const int w = game.width;
    // Octagon 0 touches diamonds 0, 1, w and w + 1.
    const int corners[4] = {0, 1, w, w + 1};
    const int octagonCell = game.diamondCount;
    struct Case {
        const char* name;
        GridEntry diamonds[4];
        GridEntry sum;
        bool done;
        int changed;  // the corner filled, 4 for the octagon, -1 for none
        int32_t value;
    };
    const GridEntry e{0, 0, 0, 0};
    const Case cases[] = {
        {"three diamonds and the sum give the fourth", {{1, 1, 0, 0}, {2, 1, 0, 0}, e, {4, 1, 0, 0}}, {10, 1, 0, 0},
         true, 2, 3},
        {"four diamonds give the sum", {{1, 1, 0, 0}, {2, 1, 0, 0}, {3, 1, 1, 0}, {4, 1, 0, 0}}, e, true, 4, 10},
        {"the difference saturates", {{INT32_MAX, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, e}, {INT32_MIN, 1, 0, 0},
         true, 3, INT32_MIN},
        {"the sum saturates", {{INT32_MAX, 1, 0, 0}, {INT32_MAX, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}}, e, true, 4,
         INT32_MAX},
        {"two diamonds missing: nothing", {{1, 1, 0, 0}, e, e, {4, 1, 0, 0}}, {10, 1, 0, 0}, false, -1, 0},
        {"a filled octagon and four diamonds: nothing", {{1, 1, 0, 0}, {2, 1, 0, 0}, {3, 1, 0, 0}, {4, 1, 0, 0}},
         {99, 1, 0, 0}, false, -1, 0},
        {"an empty octagon and three diamonds: nothing", {{1, 1, 0, 0}, {2, 1, 0, 0}, e, {4, 1, 0, 0}}, e, false, -1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < 4; ++k) entry(corners[k]) = c.diamonds[k];
        entry(octagonCell) = c.sum;
        EXPECT_EQ(autoSumOctagon(game, octagonCell), c.done);
        for (int k = 0; k < 4; ++k) {
            const GridEntry& got = entry(corners[k]);
            if (k == c.changed) {
                EXPECT_EQ(got.filled, 1);
                EXPECT_EQ(got.value, c.value);
            } else {
                EXPECT_EQ(got.filled, c.diamonds[k].filled) << k;
                EXPECT_EQ(got.value, c.diamonds[k].value) << k;
            }
        }
        EXPECT_EQ(entry(octagonCell).value, c.changed == 4 ? c.value : c.sum.value);
        EXPECT_EQ(entry(octagonCell).filled, c.changed == 4 ? 1 : c.sum.filled);
    }
}

// Only an octagon of the board is summed: a diamond, a cell past the board
// or a negative one changes nothing, not even the diamonds that would round
// the cell.
TEST_F(CommandsTest, AutoSumRefusesEverythingButAnOctagon) {
    for (int d = 0; d < game.diamondCount; ++d) entry(d) = GridEntry{1, 1, 0, 0};
    const std::vector<GridEntry> diamonds(game.diamondEntries, game.diamondEntries + kDiamondEntries);
    const std::vector<GridEntry> octagons(game.octagonEntries, game.octagonEntries + kOctagonEntries);
    for (int cell : {-1, 0, game.diamondCount - 1, boardCellCount(game), kMaxCells}) {
        SCOPED_TRACE(cell);
        EXPECT_FALSE(autoSumOctagon(game, cell));
    }
    EXPECT_EQ(std::memcmp(game.diamondEntries, diamonds.data(), sizeof game.diamondEntries), 0);
    EXPECT_EQ(std::memcmp(game.octagonEntries, octagons.data(), sizeof game.octagonEntries), 0);
}

// The campaign's restart takes back the player's numbers and notes of the
// level and starts its clock again; the level's clues stay.
TEST_F(CommandsTest, RestartingALevelKeepsItsCluesAndRestartsTheClock) {
    entry(0) = GridEntry{5, 1, 1, 0};  // a clue
    entry(1) = GridEntry{7, 1, 0, 1};  // the player's, marked red
    game.startTime = 3.0f;
    restartLevel(game, 42.0);
    EXPECT_EQ(entry(0).value, 5);
    EXPECT_EQ(entry(0).given, 1);
    EXPECT_EQ(entry(1).filled, 0);
    EXPECT_FLOAT_EQ(game.startTime, 42.0f);
}
