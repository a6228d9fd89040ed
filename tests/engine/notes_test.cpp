// Candidate notes: every value of every range can be noted, a placed
// number takes from the notes what the rules no longer allow, the fill key
// notes exactly what the rules allow, notes travel with undo and redo, and
// the live check marks exactly the numbers that break a rule.
#include <gtest/gtest.h>

#include <vector>

#include "engine/board_history.h"
#include "engine/notes.h"
#include "engine/workspace.h"
#include "engine/rule_breaks.h"
#include "engine/settings.h"
#include "engine_test_support.h"
#include "game/game.h"
#include "tests/support/fresh_game.h"

namespace {

const NoteBoard kBoard{freshGame().diamondEntries, freshGame().octagonEntries};

class NotesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        applySettings(game);  // 4 x 4, nums 1 to 5, no repeats in a row or column, Odd sums
        clearNotes(currentGame->boardNotes, game);
    }
    void TearDown() override {
        clearNotes(currentGame->boardNotes, game);
        EngineTest::TearDown();
    }
    void place(int cell, int value, int given = 0) {
        GridEntry* e = boardEntry(game, cell);
        *e = GridEntry{value, 1, given, 0};
    }
    std::vector<int32_t> notesOf(int cell) {
        int32_t values[kNoteBits];
        const int n = listNotes(currentGame->boardNotes, game, cell, values, kNoteBits);
        return std::vector<int32_t>(values, values + n);
    }
    void noteAll(int cell, std::initializer_list<int32_t> values) {
        for (int32_t v : values) ASSERT_TRUE(setNote(currentGame->boardNotes, game, cell, v, true)) << v;
    }
    int octagonCell(int j) const { return game.diamondCount + j; }
};

TEST_F(NotesTest, TheDefaultsAreTheOnesTheseTestsAssume) {
    EXPECT_EQ(game.width, 4);
    EXPECT_EQ(game.numMin, 1);
    EXPECT_EQ(game.numCount, 5);
    EXPECT_TRUE(game.ruleOn[kNumRow] && game.ruleOn[kNumColumn]);
    EXPECT_EQ(game.repeat[kNumRow].mode, 0);
    EXPECT_EQ(game.repeat[kNumRow].count, 1);
}

// Every value of a range, one digit or two, negative or not, diamond or
// octagon, can be noted and read back; a value beyond the range cannot.
TEST_F(NotesTest, EveryValueOfEveryRangeCanBeNotedAndNothingBeyond) {
    struct Range {
        int numMin, numCount;
    };
    for (const Range r : {Range{1, 5}, Range{-99, 25}, Range{10, 25}, Range{-2, 5}, Range{99, 1}}) {
        SCOPED_TRACE(testing::Message() << "nums from " << r.numMin << ", " << r.numCount << " of them");
        game.width = game.height = 12;
        game.numMin = r.numMin;
        game.numCount = r.numCount;
        applySettings(game);
        clearNotes(currentGame->boardNotes, game);
        for (int cell : {0, game.diamondCount - 1, game.diamondCount, game.cellCount - 1}) {
            int32_t low = 0, high = 0;
            noteRange(game, cell, low, high);
            for (int32_t v = low; v <= high; ++v) ASSERT_TRUE(toggleNote(currentGame->boardNotes, game, cell, v)) << v;
            EXPECT_EQ(noteCount(currentGame->boardNotes, game, cell), high - low + 1);
            std::vector<int32_t> all = notesOf(cell);
            ASSERT_EQ(static_cast<int>(all.size()), high - low + 1);
            EXPECT_EQ(all.front(), low);
            EXPECT_EQ(all.back(), high);
            EXPECT_FALSE(setNote(currentGame->boardNotes, game, cell, low - 1, true));
            EXPECT_FALSE(setNote(currentGame->boardNotes, game, cell, high + 1, true));
            for (int32_t v = low; v <= high; ++v) toggleNote(currentGame->boardNotes, game, cell, v);
            EXPECT_EQ(noteCount(currentGame->boardNotes, game, cell), 0);
        }
    }
}

TEST_F(NotesTest, NotesOfAnotherBoardReadAsNone) {
    noteAll(3, {2, 4});
    EXPECT_TRUE(anyNotes(currentGame->boardNotes, game));
    game.width = 5;
    applySettings(game);
    EXPECT_FALSE(anyNotes(currentGame->boardNotes, game));
    EXPECT_TRUE(notesOf(3).empty());
    // The first note written on the new board starts from empty notes.
    noteAll(7, {1});
    EXPECT_EQ(notesOf(7), std::vector<int32_t>{1});
    EXPECT_TRUE(notesOf(3).empty());
}

TEST_F(NotesTest, APlacedNumberLeavesTheNotesOfItsRowAndColumnOnly) {
    // Diamond 5 is row 1, column 1. Its row: 4, 6, 7; its column: 1, 9, 13.
    for (int cell : {4, 6, 1, 13, 10, 0}) noteAll(cell, {1, 3, 5});
    place(5, 3);
    EXPECT_GT(removeStaleNotes(currentGame->boardNotes, game, kBoard, 5, gameWorkspace().liveCheck), 0);
    for (int cell : {4, 6, 1, 13}) EXPECT_EQ(notesOf(cell), (std::vector<int32_t>{1, 5})) << cell;
    for (int cell : {10, 0}) EXPECT_EQ(notesOf(cell), (std::vector<int32_t>{1, 3, 5})) << cell << " shares no line";
}

TEST_F(NotesTest, AnOctagonWithThreeDiamondsLeavesOneValueForTheFourth) {
    // Octagon 0 over diamonds 0, 1, 4, 5 must hold their sum.
    ASSERT_TRUE(game.sumRuleKind == 4 && game.sumRuleMode == 1);
    place(octagonCell(0), 11);
    place(0, 1);
    place(1, 2);
    noteAll(5, {1, 2, 3, 4, 5});
    place(4, 3);
    removeStaleNotes(currentGame->boardNotes, game, kBoard, 4, gameWorkspace().liveCheck);
    EXPECT_EQ(notesOf(5), std::vector<int32_t>{5});
}

TEST_F(NotesTest, AMistakeElsewhereInTheLineDoesNotEmptyItsNotes) {
    // Two 2s in row 0 already: a slip of the player's, not a reason to take
    // every value from the rest of the row.
    place(0, 2);
    place(1, 2);
    noteAll(3, {1, 4});
    EXPECT_TRUE(noteAllowed(game, kBoard, 3, 4, gameWorkspace().liveCheck));
    place(2, 1);
    removeStaleNotes(currentGame->boardNotes, game, kBoard, 2, gameWorkspace().liveCheck);
    EXPECT_EQ(notesOf(3), std::vector<int32_t>{4}) << "the 1 placed beside it still goes";
}

TEST_F(NotesTest, FillNotesWhatTheRulesAllowInEveryEmptyDiamond) {
    place(0, 1, 1);  // a clue in row 0, column 0
    place(6, 2);     // row 1, column 2
    const int filled = fillNotes(currentGame->boardNotes, game, kBoard, gameWorkspace().liveCheck);
    EXPECT_EQ(filled, 14);
    EXPECT_TRUE(notesOf(0).empty());
    EXPECT_TRUE(notesOf(6).empty());
    EXPECT_EQ(notesOf(1), (std::vector<int32_t>{2, 3, 4, 5}));     // row 0
    EXPECT_EQ(notesOf(4), (std::vector<int32_t>{3, 4, 5}));        // column 0 and row 1
    EXPECT_EQ(notesOf(15), (std::vector<int32_t>{1, 2, 3, 4, 5}));  // shares nothing
    EXPECT_TRUE(notesOf(octagonCell(0)).empty()) << "octagons are left to the player";
    // The fill agrees with the single test, value by value.
    for (int cell = 0; cell < game.diamondCount; ++cell) {
        if (currentGame->diamondEntries[cell].filled) continue;
        for (int32_t v = 0; v <= 6; ++v)
            EXPECT_EQ(hasNote(currentGame->boardNotes, game, cell, v), noteAllowed(game, kBoard, cell, v, gameWorkspace().liveCheck)) << cell << " " << v;
    }
}

TEST_F(NotesTest, FillReplacesEarlierNotesAndKeepsTwoDigitRangesWhole) {
    game.numMin = 10;
    game.numCount = 25;
    applySettings(game);
    clearNotes(currentGame->boardNotes, game);
    noteAll(2, {11});
    fillNotes(currentGame->boardNotes, game, kBoard, gameWorkspace().liveCheck);
    EXPECT_EQ(noteCount(currentGame->boardNotes, game, 2), 25);
    place(3, 17);
    removeStaleNotes(currentGame->boardNotes, game, kBoard, 3, gameWorkspace().liveCheck);
    EXPECT_FALSE(hasNote(currentGame->boardNotes, game, 2, 17));
    EXPECT_EQ(noteCount(currentGame->boardNotes, game, 2), 24);
}

TEST_F(NotesTest, NotesAreStepsOfTheHistoryAndANewPuzzleStartsWithout) {
    place(0, 1, 1);
    historyReset(*currentGame);
    {
        HistoryEvent event(*currentGame);
        noteAll(1, {2, 3});
    }
    {
        HistoryEvent event(*currentGame);  // a number and the notes it takes away: one step
        place(2, 3);
        removeStaleNotes(currentGame->boardNotes, game, kBoard, 2, gameWorkspace().liveCheck);
    }
    EXPECT_EQ(notesOf(1), std::vector<int32_t>{2});
    ASSERT_TRUE(historyUndo(*currentGame));
    EXPECT_EQ(notesOf(1), (std::vector<int32_t>{2, 3}));
    EXPECT_FALSE(currentGame->diamondEntries[2].filled);
    ASSERT_TRUE(historyUndo(*currentGame));
    EXPECT_TRUE(notesOf(1).empty());
    ASSERT_TRUE(historyRedo(*currentGame));
    ASSERT_TRUE(historyRedo(*currentGame));
    EXPECT_EQ(notesOf(1), std::vector<int32_t>{2});
    {
        HistoryEvent event(*currentGame);  // another puzzle: other clues
        place(0, 0);
        currentGame->diamondEntries[0].filled = 0;
        currentGame->diamondEntries[0].given = 0;
        place(9, 4, 1);
    }
    EXPECT_FALSE(anyNotes(currentGame->boardNotes, game));
    EXPECT_EQ(historyUndoCount(*currentGame), 0);
}

// Live checking: the numbers that break a rule as the board stands.
TEST_F(NotesTest, TheLiveCheckMarksEveryKindOfBreakAndNothingElse) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> numbers;  // cell, value
        std::vector<int32_t> marked;
    };
    const int o0 = 16;  // octagon over diamonds 0, 1, 4, 5
    const std::vector<Case> cases = {
        {"an empty board", {}, {}},
        {"a row without repeats", {{0, 1}, {1, 2}, {2, 3}}, {}},
        {"a repeat in a row", {{0, 2}, {3, 2}, {5, 1}}, {0, 3}},
        {"a repeat in a column", {{1, 4}, {13, 4}}, {1, 13}},
        {"a num out of range", {{6, 6}, {7, 0}}, {6, 7}},
        {"an even sum where sums are odd", {{o0, 10}}, {o0}},
        {"an octagon three diamonds cannot judge yet", {{o0, 11}, {0, 1}, {1, 2}, {4, 3}}, {}},
        {"an octagon its four diamonds do not make", {{o0, 13}, {0, 1}, {1, 2}, {4, 3}, {5, 5}}, {0, 1, 4, 5, o0}},
        {"an octagon its four diamonds make", {{o0, 11}, {0, 1}, {1, 2}, {4, 3}, {5, 5}}, {}},
        {"a wrong type from four diamonds", {{0, 1}, {1, 2}, {4, 3}, {5, 4}}, {0, 1, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wipeGrids();
        for (const auto& n : c.numbers) place(n.first, n.second);
        int32_t cells[kMaxCells];
        const int count = findRuleBreaks(game, kBoard, cells, kMaxCells, gameWorkspace().liveCheck);
        EXPECT_EQ(std::vector<int32_t>(cells, cells + count), c.marked);
    }
}

// The rules behind the check follow a change of the settings at once.
TEST_F(NotesTest, TheLiveCheckFollowsTheRulesSwitchedOnAndOff) {
    place(0, 2);
    place(3, 2);
    int32_t cells[kMaxCells];
    EXPECT_EQ(findRuleBreaks(game, kBoard, cells, kMaxCells, gameWorkspace().liveCheck), 2);
    game.ruleOn[kNumRow] = 0;
    EXPECT_EQ(findRuleBreaks(game, kBoard, cells, kMaxCells, gameWorkspace().liveCheck), 0) << "num-row is off";
    game.ruleOn[kNumRow] = 1;
    game.repeat[kNumRow].count = 2;
    EXPECT_EQ(findRuleBreaks(game, kBoard, cells, kMaxCells, gameWorkspace().liveCheck), 0) << "two of a num are allowed";
    game.repeat[kNumRow].count = 1;
    EXPECT_EQ(findRuleBreaks(game, kBoard, cells, kMaxCells, gameWorkspace().liveCheck), 2);
}

TEST_F(NotesTest, TheLiveCheckLeavesTheGameAsItWas) {
    place(0, 2);
    place(3, 2);
    const int32_t errsBefore = game.errs;
    const Rule ruleBefore = game.rules[1];
    int32_t cells[kMaxCells];
    EXPECT_EQ(findRuleBreaks(game, kBoard, cells, kMaxCells, gameWorkspace().liveCheck), 2);
    EXPECT_EQ(game.errs, errsBefore);
    EXPECT_EQ(game.rules[1].memberCount, ruleBefore.memberCount);
    EXPECT_EQ(currentGame->diamondEntries[0].stain, 0);
    EXPECT_EQ(currentGame->checkShown, 0);
}

}  // namespace
