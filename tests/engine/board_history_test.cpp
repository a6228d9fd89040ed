// The board history: each event that changes the board is one step, undo and
// redo walk the steps, a new change cuts off the redo steps, the oldest steps
// give way beyond the bound, and a new puzzle starts a fresh history.
#include <gtest/gtest.h>

#include "engine/board_history.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/solver.h"
#include "engine/workspace.h"
#include "engine_test_support.h"
#include "game/game.h"

namespace {

class BoardHistoryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        applySettings(game);
        currentGame->diamondEntries[0] = GridEntry{3, 1, 1, 0};  // a clue
        historyReset(*currentGame);
    }
    // One input event that types `value` into diamond `cell`.
    void typeInto(int cell, int value) {
        HistoryEvent event(*currentGame);
        currentGame->diamondEntries[cell].value = value;
        currentGame->diamondEntries[cell].filled = 1;
    }
    int valueOf(int cell) const { return currentGame->diamondEntries[cell].filled ? currentGame->diamondEntries[cell].value : 0; }
};

TEST_F(BoardHistoryTest, EveryKindOfChangeIsOneStepAndComesBack) {
    typeInto(1, 2);
    {
        HistoryEvent event(*currentGame);  // a pin
        currentGame->pinned[5] = 1;
    }
    {
        HistoryEvent event(*currentGame);  // a red mark from a check, and an octagon sum
        currentGame->diamondEntries[1].stain = 1;
        currentGame->octagonEntries[0] = GridEntry{9, 1, 0, 0};
    }
    {
        HistoryEvent event(*currentGame);  // a click that changes nothing is no step
    }
    EXPECT_EQ(historyUndoCount(*currentGame), 3);

    ASSERT_TRUE(historyUndo(*currentGame));
    EXPECT_EQ(currentGame->octagonEntries[0].filled, 0);
    EXPECT_EQ(currentGame->diamondEntries[1].stain, 0);
    EXPECT_EQ(currentGame->pinned[5], 1);
    ASSERT_TRUE(historyUndo(*currentGame));
    EXPECT_EQ(currentGame->pinned[5], 0);
    ASSERT_TRUE(historyUndo(*currentGame));
    EXPECT_EQ(valueOf(1), 0);
    EXPECT_EQ(valueOf(0), 3) << "the clue stays";
    EXPECT_FALSE(historyUndo(*currentGame));
    EXPECT_EQ(historyRedoCount(*currentGame), 3);

    ASSERT_TRUE(historyRedo(*currentGame));
    ASSERT_TRUE(historyRedo(*currentGame));
    ASSERT_TRUE(historyRedo(*currentGame));
    EXPECT_EQ(valueOf(1), 2);
    EXPECT_EQ(currentGame->pinned[5], 1);
    EXPECT_EQ(currentGame->octagonEntries[0].value, 9);
    EXPECT_FALSE(historyRedo(*currentGame));
}

TEST_F(BoardHistoryTest, ANewChangeCutsOffTheRedoSteps) {
    typeInto(1, 2);
    typeInto(2, 4);
    ASSERT_TRUE(historyUndo(*currentGame));
    typeInto(3, 5);
    EXPECT_EQ(historyRedoCount(*currentGame), 0);
    EXPECT_FALSE(historyRedo(*currentGame));
    ASSERT_TRUE(historyUndo(*currentGame));
    EXPECT_EQ(valueOf(3), 0);
    EXPECT_EQ(valueOf(2), 0);
    EXPECT_EQ(valueOf(1), 2);
}

TEST_F(BoardHistoryTest, TheKeysOfOneTypingSessionMakeOneStep) {
    GridEntry* const cell = &currentGame->diamondEntries[1];
    const auto key = [&](int value, const void* typingAfter) {
        historyBeginEvent(*currentGame);
        cell->value = value;
        cell->filled = value != 0;
        historyEndEvent(*currentGame, typingAfter);
    };
    // Click into the cell, type 1 then 2 ("12"), then click away.
    historyBeginEvent(*currentGame);
    historyEndEvent(*currentGame, cell);
    key(1, cell);
    key(12, cell);
    key(12, nullptr);
    EXPECT_EQ(historyUndoCount(*currentGame), 1);
    // A second session in the same cell is a step of its own.
    historyBeginEvent(*currentGame);
    historyEndEvent(*currentGame, cell);
    key(0, cell);  // backspace twice
    key(7, cell);
    key(7, nullptr);
    EXPECT_EQ(historyUndoCount(*currentGame), 2);
    ASSERT_TRUE(historyUndo(*currentGame));
    EXPECT_EQ(valueOf(1), 12);
    ASSERT_TRUE(historyUndo(*currentGame));
    EXPECT_EQ(valueOf(1), 0);
}

TEST_F(BoardHistoryTest, NestedEventsOfASearchMakeOneStep) {
    {
        HistoryEvent outer(*currentGame);
        currentGame->diamondEntries[1] = GridEntry{1, 1, 0, 0};
        {
            HistoryEvent pumpedWhileSearching(*currentGame);
            currentGame->diamondEntries[2] = GridEntry{2, 1, 0, 0};
        }
        currentGame->diamondEntries[3] = GridEntry{4, 1, 0, 0};
    }
    EXPECT_EQ(historyUndoCount(*currentGame), 1);
    ASSERT_TRUE(historyUndo(*currentGame));
    EXPECT_EQ(valueOf(1) + valueOf(2) + valueOf(3), 0);
}

TEST_F(BoardHistoryTest, AnUndoWhileTypingKeepsTheTypedNumberAsAStep) {
    typeInto(1, 2);
    HistoryEvent event(*currentGame);
    currentGame->diamondEntries[2] = GridEntry{5, 1, 0, 0};  // committed by the same key press
    ASSERT_TRUE(historyUndo(*currentGame));
    EXPECT_EQ(valueOf(2), 0);
    EXPECT_EQ(valueOf(1), 2);
}

TEST_F(BoardHistoryTest, TheOldestStepsGiveWayBeyondTheBound) {
    for (int step = 0; step < kHistorySteps + 25; ++step) typeInto(1, step + 1);
    EXPECT_EQ(historyUndoCount(*currentGame), kHistorySteps);
    int undone = 0;
    while (historyUndo(*currentGame)) ++undone;
    EXPECT_EQ(undone, kHistorySteps);
    // The board is the one after the 25 steps that gave way.
    EXPECT_EQ(valueOf(1), 25);
    EXPECT_EQ(historyRedoCount(*currentGame), kHistorySteps);
    for (int i = 0; i < kHistorySteps; ++i) ASSERT_TRUE(historyRedo(*currentGame));
    EXPECT_FALSE(historyRedo(*currentGame));
    EXPECT_EQ(valueOf(1), kHistorySteps + 25);
}

struct NewBoardCase {
    const char* name;
    void (*change)(Game&);
};

class NewBoardTest : public BoardHistoryTest, public ::testing::WithParamInterface<NewBoardCase> {};

TEST_P(NewBoardTest, StartsAFreshHistory) {
    typeInto(1, 2);
    typeInto(2, 4);
    {
        HistoryEvent event(*currentGame);
        GetParam().change(game);
    }
    EXPECT_EQ(historyUndoCount(*currentGame), 0);
    EXPECT_FALSE(historyUndo(*currentGame));
}

const NewBoardCase kNewBoards[] = {
    // A format fills the board without a clue, yet it is a new board.
    {"format", [](Game& g) { historyNewBoard(*currentGame); generateFormat(g, gameWorkspace()); }},
    {"clue_added", [](Game&) { currentGame->diamondEntries[7] = GridEntry{2, 1, 1, 0}; }},
    {"clue_removed", [](Game&) { currentGame->diamondEntries[0] = GridEntry{}; }},
    {"clue_changed", [](Game&) { currentGame->diamondEntries[0].value = 4; }},
    {"octagon_clue", [](Game&) { currentGame->octagonEntries[3] = GridEntry{12, 1, 1, 0}; }},
    {"size_changed", [](Game& g) { g.width = 5; applySettings(g); }},
    {"loaded_or_level", [](Game&) { historyReset(*currentGame); }},
};
INSTANTIATE_TEST_SUITE_P(Boards, NewBoardTest, ::testing::ValuesIn(kNewBoards),
                         [](const ::testing::TestParamInfo<NewBoardCase>& info) { return info.param.name; });

// "clear" and "solve" replace the puzzle behind the board; the history
// takes them back with it.
class PuzzleStepTest : public BoardHistoryTest {
protected:
    // A puzzle as "puzzle" leaves it: an answer in the cells, a clue on the
    // board and the results that go with them.
    void makePuzzle() {
        historyNewBoard(*currentGame);
        HistoryEvent event(*currentGame);
        generateFormat(game, gameWorkspace());
        ASSERT_EQ(game.formatResult, game.cellCount);
        for (int i = 0; i < game.cellCount; ++i) answer[i] = game.cells[i].value;
        wipeGrids();
        game.cells[0].given = 1;
        currentGame->diamondEntries[0] = GridEntry{answer[0], 1, 1, 0};
        game.puzzleReady = 1;
        game.neededClues = 1;
        game.extraClues = 3;
        game.removalOrder[0] = 0;
        game.clueNeeded[0] = 1;
        currentGame->startTime = 7.0f;
    }
    void clear() {
        HistoryEvent event(*currentGame);
        historyPuzzleStep(*currentGame);
        wipeGrids();
        applySettings(game);
    }
    void expectThePuzzle() {
        EXPECT_EQ(valueOf(0), answer[0]);
        EXPECT_EQ(currentGame->diamondEntries[0].given, 1);
        EXPECT_EQ(game.formatResult, game.cellCount);
        EXPECT_EQ(game.puzzleReady, 1);
        EXPECT_EQ(game.neededClues, 1);
        EXPECT_EQ(game.extraClues, 3);
        EXPECT_EQ(game.clueNeeded[0], 1);
        EXPECT_EQ(currentGame->startTime, 7.0f);
        for (int i = 0; i < game.cellCount; ++i) ASSERT_EQ(game.cells[i].value, answer[i]) << i;
    }
    int answer[kMaxCells] = {};
};

TEST_F(PuzzleStepTest, ClearIsAStepThatUndoTakesBackWithItsPuzzle) {
    makePuzzle();
    typeInto(1, 4);
    currentGame->pinned[2] = 1;  // pins go with the board
    {
        HistoryEvent event(*currentGame);  // the pin's click
    }
    clear();
    EXPECT_EQ(game.puzzleReady, 0);
    EXPECT_EQ(valueOf(0), 0);
    EXPECT_EQ(historyUndoCount(*currentGame), 3) << "the typed number, the pin and the clear";

    ASSERT_TRUE(historyUndo(*currentGame));
    expectThePuzzle();
    EXPECT_EQ(valueOf(1), 4) << "the work comes back with the clues";
    EXPECT_EQ(currentGame->pinned[2], 1);

    ASSERT_TRUE(historyRedo(*currentGame));
    EXPECT_EQ(game.formatResult, 0);
    EXPECT_EQ(game.puzzleReady, 0);
    EXPECT_EQ(valueOf(0) + valueOf(1), 0);
    EXPECT_EQ(currentGame->pinned[2], 0);

    // Work on the cleared board, then all the way back and forth again.
    typeInto(5, 2);
    ASSERT_TRUE(historyUndo(*currentGame));
    ASSERT_TRUE(historyUndo(*currentGame));
    expectThePuzzle();
    ASSERT_TRUE(historyUndo(*currentGame));
    ASSERT_TRUE(historyUndo(*currentGame));
    EXPECT_EQ(valueOf(1), 0);
    expectThePuzzle();
    EXPECT_FALSE(historyUndo(*currentGame)) << "the puzzle itself is where undo stops";
    while (historyRedo(*currentGame)) {
    }
    EXPECT_EQ(valueOf(5), 2);
    EXPECT_EQ(game.puzzleReady, 0);
}

// Escape pressed during a progress frame of the search: the key event is
// one the search pumps, nested inside the click on "solve".
double advancingClock() { return testClock += 0.037; }
void escapeDuringFrame() {
    HistoryEvent pumped(*currentGame);
    stopRequested() = 1;
}

// The player's own question: solving it turns its numbers into clues and
// shows an answer; undo gives back the question as typed, nothing solved.
// A solve stopped by the player is a step the same way.
TEST_F(PuzzleStepTest, SolveIsAStepAlsoWhenStopped) {
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "finished");
        resetEngine();
        applySettings(game);
        historyReset(*currentGame);
        typeInto(1, 2);
        if (stopped) {
            engineHooks.clock = advancingClock;
            engineHooks.renderFrame = escapeDuringFrame;
        }
        {
            HistoryEvent event(*currentGame);
            historyPuzzleStep(*currentGame);
            solveQuestion(game, gameWorkspace());
        }
        EXPECT_EQ(game.formatResult, stopped ? kResultStopped : game.cellCount);
        EXPECT_EQ(currentGame->diamondEntries[1].given, 1);
        ASSERT_EQ(historyUndoCount(*currentGame), 2);

        ASSERT_TRUE(historyUndo(*currentGame));
        EXPECT_EQ(valueOf(1), 2);
        EXPECT_EQ(currentGame->diamondEntries[1].given, 0);
        EXPECT_EQ(currentGame->diamondEntries[2].filled, 0);
        EXPECT_EQ(game.formatResult, 0) << "solve asks again, it does not show the old answer";
        EXPECT_EQ(currentGame->questionSolved, 0);
        ASSERT_TRUE(historyRedo(*currentGame));
        EXPECT_EQ(currentGame->diamondEntries[1].given, 1);
        EXPECT_EQ(game.formatResult, stopped ? kResultStopped : game.cellCount);
        EXPECT_EQ(currentGame->questionSolved, 1);
    }
}

// Every "clear" keeps the puzzle it replaced, up to a bound; beyond it the
// oldest steps give way, and every board still comes back with its own
// puzzle. Here round r's clear writes r into diamond 2 and into the format
// result, which stands for the puzzle.
TEST_F(BoardHistoryTest, ThePuzzlesOfTheOldestStepsGiveWayBeyondTheBound) {
    const int rounds = kHistoryPuzzles + 6;
    for (int round = 1; round <= rounds; ++round) {
        {
            HistoryEvent event(*currentGame);
            historyPuzzleStep(*currentGame);
            currentGame->diamondEntries[1] = GridEntry{};
            currentGame->diamondEntries[2] = GridEntry{round, 1, 0, 0};
            game.formatResult = round;
        }
        typeInto(1, round);
    }
    int undone = 0;
    do {
        ASSERT_EQ(game.formatResult, valueOf(2)) << "after " << undone << " undos";
        ++undone;
    } while (historyUndo(*currentGame));
    EXPECT_LT(undone, 2 * rounds);
    EXPECT_GE(undone, 2 * (kHistoryPuzzles - 1));
    while (historyRedo(*currentGame)) ASSERT_EQ(game.formatResult, valueOf(2));
    EXPECT_EQ(valueOf(2), rounds);
}

TEST_F(BoardHistoryTest, AClearThatChangesNothingIsNoStep) {
    typeInto(1, 2);
    {
        HistoryEvent event(*currentGame);
        historyPuzzleStep(*currentGame);
    }
    EXPECT_EQ(historyUndoCount(*currentGame), 1);
    typeInto(1, 3);
    EXPECT_EQ(historyUndoCount(*currentGame), 2) << "typing after it starts a new step";
}

}  // namespace
