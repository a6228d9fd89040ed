// The learning solver's own promises: settings with no board end with "not
// possible" once that is proved, on every path; a stop while the solver
// works ends the job as Escape ends any search.
#include "engine_test_support.h"

#include "engine/learning.h"
#include "engine/reduction.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/solver.h"
#include "engine/workspace.h"
#include "game/game.h"

#include <memory>
#include <string>

namespace {

int frames = 0;
bool (*stopWhen)() = nullptr;

double advancingClock() { return testClock += 0.037; }

void watchingFrame() {
    ++frames;
    if (stopWhen && stopWhen()) stopRequested() = 1;
}

class LearningTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedMethod = searchMethod;
        frames = 0;
        stopWhen = nullptr;
        engineHooks.clock = advancingClock;
        engineHooks.renderFrame = watchingFrame;
    }
    void TearDown() override {
        searchMethod = savedMethod;
        EngineTest::TearDown();
    }
    void settings(int width, int height, int numCount, int type) {
        game.width = width;
        game.height = height;
        game.numCount = numCount;
        game.type = type;
        applySettings(game);
    }
    int savedMethod = 0;
};

TEST_F(LearningTest, SettingsWithNoBoardEndAsNotPossible) {
    struct Case {
        const char* name;
        int width, height, numCount, type;
    };
    // Odd sums split every row into odd and even nums in a fixed pattern,
    // which too few nums cannot fill; two nums cannot fill a row of five.
    const Case cases[] = {
        {"6x6 Odd 1..5", 6, 6, 5, 1},
        {"5x2 Odd 1..2", 5, 2, 2, 1},
    };
    for (const Case& c : cases) {
        for (int method : {kMethodHybrid, kMethodLearning}) {
            resetEngine(0.3);
            engineHooks.clock = advancingClock;
            engineHooks.renderFrame = watchingFrame;
            searchMethod = method;
            settings(c.width, c.height, c.numCount, c.type);
            generateFormat(game, gameWorkspace());
            const std::string label = std::string(c.name) + " method " + std::to_string(method);
            EXPECT_EQ(game.formatResult, kResultImpossible) << label;
            EXPECT_STREQ(currentGame->message, "not possible, try different settings") << label;
            EXPECT_EQ(searchBusy(), 0) << label;
            EXPECT_EQ(game.generating, 0) << label;
            for (int i = 0; i < game.cellCount; ++i) EXPECT_EQ(boardEntry(game, i)->filled, 0) << label;
        }
    }
}

// A stop heard inside the solver: the generation ends with its message and
// the cells fixed so far on the board; the reduction keeps every clue not
// yet examined and its puzzle still has one solution.
TEST_F(LearningTest, StopInsideTheSolver) {
    searchMethod = kMethodLearning;
    settings(12, 12, 14, 2);
    stopWhen = [] { return frames >= 8; };
    generateFormat(game, gameWorkspace());
    EXPECT_EQ(game.formatResult, kResultStopped);
    EXPECT_STREQ(currentGame->message, "manually stopped, process incomplete");
    EXPECT_EQ(searchBusy(), 0);
    EXPECT_EQ(stopRequested(), 0);
    EXPECT_EQ(game.generating, 0);
    int filled = 0;
    for (int i = 0; i < game.cellCount; ++i) {
        EXPECT_EQ(boardEntry(game, i)->filled, game.cells[i].filled);
        filled += game.cells[i].filled;
    }
    EXPECT_LT(filled, game.cellCount);
    EXPECT_EQ(frames, 8);

    resetEngine(0.52);
    engineHooks.clock = advancingClock;
    engineHooks.renderFrame = watchingFrame;
    searchMethod = kMethodLearning;
    stopWhen = nullptr;
    settings(6, 6, 7, 2);
    generateFormat(game, gameWorkspace());
    ASSERT_EQ(game.formatResult, game.cellCount);
    frames = 0;
    stopWhen = [] { return currentGame->reducing == 1 && currentGame->reductionProgress == 5 && frames >= 3; };
    reducePuzzle(game, gameWorkspace());
    EXPECT_STREQ(currentGame->message, "puzzle reduction, stopped at 5/61");
    EXPECT_EQ(searchBusy(), 0);
    EXPECT_EQ(stopRequested(), 0);
    EXPECT_EQ(game.reducing, 0);
    EXPECT_EQ(game.puzzleReady, 1);
    for (int p = 0; p < game.cellCount - 5; ++p) EXPECT_EQ(game.clueNeeded[p], 1) << p;
    Clues clues = noClues(game);
    for (int i = 0; i < game.cellCount; ++i) {
        const GridEntry* entry = boardEntry(game, i);
        clues.isClue[i] = entry->given;
        clues.value[i] = entry->value;
    }
    EXPECT_EQ(enumerateSolutions(game, clues, 2).size(), 1u);
}

// A sum of one cell equal to another, shifted: the cell's values the
// target cannot hold are ruled out, and the rest tie the two together
// (not the whole board taken for impossible).
TEST_F(LearningTest, OneCellEqualToAnotherShifted) {
    auto model = std::make_unique<PruneModel>();
    model->cellCount = 2;
    model->base[0] = model->base[1] = 1;
    model->propCount = 1;
    Propagator& p = model->props[0];
    p.kind = kPropSum;
    p.memberCount = 2;
    p.members[0] = 0;
    p.members[1] = 1;
    p.addendCount = 1;
    p.hasTarget = 1;
    p.targetMode = 1;
    p.targetShift = 1;
    const Domain domains[2] = {Domain(0x1f), Domain(0x0c)};  // offsets 0..4, and 2 or 3
    LearningBoard* board = openLearning(*model, domains, false, gameWorkspace().control);
    ASSERT_NE(board, nullptr);
    SearchPasses passes(gameWorkspace().control);
    learningAssume(board, 0, 3, true);
    ASSERT_EQ(learningSolve(board, passes), 0);  // offset 3 would need a target of 4
    ASSERT_EQ(learningSolve(board, passes), 1);
    EXPECT_EQ(learningValue(board, 1), learningValue(board, 0) + 1);
    closeLearning(board);
}

}  // namespace
