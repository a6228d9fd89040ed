// A stop request through the frame hook ends each of the three long jobs
// with its message and leaves nothing busy.
#include "engine_test_support.h"

#include "engine/random_puzzle.h"
#include "engine/reduction.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/solver.h"
#include "engine/workspace.h"
#include "game/game.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

int frames = 0;
bool (*stopWhen)() = nullptr;

double advancingClock() { return testClock += 0.037; }

// Plays the player pressing Escape during a progress frame.
void stoppingFrame() {
    ++frames;
    if (stopWhen && stopWhen()) stopRequested() = 1;
}

class StopTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        frames = 0;
        stopWhen = nullptr;
    }
    void installStop(bool (*when)()) {
        stopWhen = when;
        engineHooks.clock = advancingClock;
        engineHooks.renderFrame = stoppingFrame;
    }
    void expectIdle() {
        EXPECT_EQ(searchBusy(), 0);
        EXPECT_EQ(stopRequested(), 0);
        EXPECT_EQ(game.generating, 0);
        EXPECT_EQ(game.solvingQuestion, 0);
        EXPECT_EQ(game.findingAlternate, 0);
        EXPECT_EQ(game.reducing, 0);
    }
};

// A board big enough that the search is still filling it at its second
// progress frame.
void bigBoard(Game& g) {
    g.width = 12;
    g.height = 12;
    g.numCount = 14;
    g.type = 2;
}

TEST_F(StopTest, StoppedGeneration) {
    bigBoard(game);
    installStop([] { return frames >= 2; });
    generateFormat(game, gameWorkspace());
    EXPECT_EQ(game.formatResult, kResultStopped);
    EXPECT_STREQ(currentGame->message, "manually stopped, process incomplete");
    expectIdle();
    // The partial assignment reached is on the board.
    int filled = 0;
    for (int i = 0; i < game.cellCount; ++i) {
        const GridEntry* entry = boardEntry(game, i);
        EXPECT_EQ(entry->filled, game.cells[i].filled);
        if (entry->filled) {
            EXPECT_EQ(entry->value, game.cells[i].value);
        }
        filled += entry->filled;
    }
    EXPECT_GT(filled, 0);
    EXPECT_LT(filled, game.cellCount);
}

TEST_F(StopTest, StoppedSolve) {
    bigBoard(game);
    applySettings(game);
    installStop([] { return frames >= 2; });
    solveQuestion(game, gameWorkspace());
    EXPECT_EQ(game.formatResult, kResultStopped);
    EXPECT_EQ(game.alternateResult, 0);
    EXPECT_STREQ(currentGame->message, "manually stopped, process incomplete");
    EXPECT_EQ(currentGame->questionSolved, 1);
    expectIdle();
}

TEST_F(StopTest, StoppedAlternateSearch) {
    applySettings(game);
    installStop([] { return currentGame->findingAlternate == 1; });
    solveQuestion(game, gameWorkspace());
    EXPECT_EQ(game.formatResult, game.cellCount);
    EXPECT_EQ(game.alternateResult, kResultStopped);
    EXPECT_EQ(game.solutionDifference, kResultStopped);
    EXPECT_STREQ(currentGame->message, "couldn't check for alternate solution");
    Board shown(game.cellCount);
    for (int i = 0; i < game.cellCount; ++i) shown[i] = boardEntry(game, i)->value;
    EXPECT_TRUE(satisfiesSettings(game, shown)) << "the first solution stays on the board";
    expectIdle();
}

TEST_F(StopTest, StoppedReduction) {
    generateFormat(game, gameWorkspace());
    ASSERT_EQ(game.formatResult, 25);
    const Board format = cellValues(game.cells, game.cellCount);
    installStop([] { return currentGame->reducing == 1 && currentGame->reductionProgress == 3; });
    reducePuzzle(game, gameWorkspace());
    EXPECT_STREQ(currentGame->message, "puzzle reduction, stopped at 3/25");
    EXPECT_EQ(game.puzzleReady, 1);
    expectIdle();
    // The 23 positions not finished keep their clues.
    for (int p = 0; p <= 22; ++p) EXPECT_EQ(game.clueNeeded[p], 1) << p;
    EXPECT_GE(game.neededClues, 23);
    Clues clues = noClues(game);
    for (int i = 0; i < game.cellCount; ++i) {
        const GridEntry* entry = boardEntry(game, i);
        clues.isClue[i] = entry->given;
        clues.value[i] = entry->value;
    }
    std::vector<Board> solutions = enumerateSolutions(game, clues, 2);
    ASSERT_EQ(solutions.size(), 1u);
    EXPECT_EQ(solutions[0], format);
}

TEST_F(StopTest, StoppedRandomAttemptWidensTheNextOne) {
    // A clock whose seed draws a 2 x 2 Even board: two nums already give a
    // format, so only the stop can move the puzzle to three.
    double clock = 0.0;
    for (int seed = 0; seed < 32767 && clock == 0.0; ++seed) {
        std::srand(static_cast<unsigned>(seed));
        const int width = std::rand() % 4 + 2, height = std::rand() % 3 + 2, type = std::rand() % 2 + 1;
        if (width == 2 && height == 2 && type == 2) clock = 3.0 + (seed + 0.5) / 32767.0;
    }
    ASSERT_GT(clock, 0.0);
    installStop([] { return frames == 1; });  // Escape during the first attempt only
    testClock = clock - 0.037;                // the clock moves on each reading
    createRandomPuzzle(game, gameWorkspace());
    EXPECT_EQ(game.width, 2);
    EXPECT_EQ(game.height, 2);
    EXPECT_EQ(game.type, 2);
    EXPECT_EQ(game.numCount, 3);
    EXPECT_EQ(game.formatResult, game.cellCount);
    EXPECT_EQ(game.puzzleReady, 1);
    EXPECT_STREQ(currentGame->message, "") << "the stopped attempt's message is dropped";
    expectIdle();
}

TEST_F(StopTest, FramesAreDrawnOnlyAfterTheInterval) {
    // A clock that stands still draws one frame at the start and no more.
    engineHooks.renderFrame = stoppingFrame;
    testClock = 5.0;
    lastFrameTime() = 0.0;
    generateFormat(game, gameWorkspace());
    EXPECT_EQ(game.formatResult, game.cellCount);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(lastFrameTime(), 5.0);
}

}  // namespace
