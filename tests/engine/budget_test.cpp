// The effort budgets: a reduction whose uniqueness questions the solver may
// leave open still gives a puzzle with exactly one solution (every board
// counted by the independent enumeration), the same seed gives the same
// puzzle, a stop inside a budgeted question ends the reduction as a stop
// should, and a format taken from the solver's board keeps every rule.
#include "engine_test_support.h"

#include "engine/learning.h"
#include "engine/propagation.h"
#include "engine/reduction.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/workspace.h"
#include "game/game.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Every budget the tests change, restored after each test.
class BudgetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        saved = {reductionPassBudget, reductionConflictBudget, reductionTotalConflicts, formatConflictBudget,
                 orderedWalkPasses, searchMethod};
    }
    void TearDown() override {
        reductionPassBudget = saved.passes;
        reductionConflictBudget = saved.conflicts;
        reductionTotalConflicts = saved.total;
        formatConflictBudget = saved.format;
        orderedWalkPasses = saved.walk;
        searchMethod = saved.method;
        EngineTest::TearDown();
    }
    struct Saved {
        long passes, conflicts, total, format, walk;
        int method;
    } saved{};
};

struct BoardCase {
    const char* name;
    int width, height, numCount, type, preset;
};

void applyCase(Game& g, const BoardCase& c) {
    g.width = c.width;
    g.height = c.height;
    g.numCount = c.numCount;
    g.type = c.type;
    g.preset = c.preset;
    applySettings(g);
}

Clues puzzleClues(const GameState& g) {
    Clues clues = noClues(g);
    for (int p = 0; p < g.cellCount; ++p) {
        if (!g.clueNeeded[p]) continue;
        const int c = g.removalOrder[p];
        clues.isClue[c] = 1;
        clues.value[c] = g.cells[c].value;
    }
    return clues;
}

// Reduces the format on the board with the reduction's clock at `clock`.
std::vector<int> reduceAt(Game& g, double clock) {
    testClock = clock;
    reducePuzzle(g, gameWorkspace());
    return std::vector<int>(g.clueNeeded, g.clueNeeded + g.cellCount);
}

const BoardCase kSmallBoards[] = {
    {"3x3 default", 3, 3, 5, 1, 2},
    {"4x4 default", 4, 4, 5, 1, 2},
    {"4x3 sum unique even", 4, 3, 6, 2, 1},
    {"5x4 even 1..6", 5, 4, 6, 2, 2},
    {"3x4 only sums", 3, 4, 4, 1, 3},
};

// The budgets from none at all to a little of everything: a pass budget of
// 0 leaves every question propagation does not settle at once to the
// solver, whose budget of 0 or 1 conflicts leaves most of them open.
struct BudgetCase {
    const char* name;
    long passes, conflicts, total;
};
const BudgetCase kTightBudgets[] = {
    {"nothing beyond propagation", 0, 0, -1},
    {"one conflict a question", 0, 1, -1},
    {"a few passes and conflicts", 3, 4, -1},
    {"ten conflicts for the whole reduction", 0, 50, 10},
};

TEST_F(BudgetTest, PuzzlesOfQuestionsLeftOpenAreStillUnique) {
    int keptBeyondExact = 0;
    for (const BoardCase& board : kSmallBoards) {
        for (int seed = 0; seed < 2; ++seed) {
            resetEngine(0.113 + 0.377 * seed);
            applyCase(game, board);
            generateFormat(game, gameWorkspace());
            ASSERT_EQ(game.formatResult, game.cellCount) << board.name;
            const Board format = cellValues(game.cells, game.cellCount);
            const GameState withFormat = game;

            reductionConflictBudget = -1;
            reductionTotalConflicts = -1;
            reduceAt(game, 0.71 + seed);
            const size_t exactClues = static_cast<size_t>(game.neededClues);

            for (const BudgetCase& budget : kTightBudgets) {
                const std::string label = std::string(board.name) + " seed " + std::to_string(seed) + ", " + budget.name;
                static_cast<GameState&>(game) = withFormat;
                reductionPassBudget = budget.passes;
                reductionConflictBudget = budget.conflicts;
                reductionTotalConflicts = budget.total;
                reduceAt(game, 0.71 + seed);
                EXPECT_STREQ(currentGame->message, "") << label;
                EXPECT_EQ(cellValues(game.cells, game.cellCount), format) << label << ": the format changed";
                const std::vector<Board> solutions = enumerateSolutions(game, puzzleClues(game), 2);
                ASSERT_EQ(solutions.size(), 1u) << label;
                EXPECT_EQ(solutions[0], format) << label;
                if (static_cast<size_t>(game.neededClues) > exactClues) ++keptBeyondExact;
            }
        }
    }
    // The budgets did leave questions open somewhere: the test saw puzzles
    // with clues the exact reduction takes away.
    EXPECT_GT(keptBeyondExact, 0);
}

TEST_F(BudgetTest, SameSeedSamePuzzleAndFormat) {
    const BoardCase board{"6x6 even 1..7", 6, 6, 7, 2, 2};
    struct Run {
        std::vector<int> format, clues;
    };
    auto run = [&](double clock) {
        resetEngine(clock);
        orderedWalkPasses = 0;  // the solver's board at once
        formatConflictBudget = 5;
        reductionPassBudget = 2;
        reductionConflictBudget = 3;
        reductionTotalConflicts = 40;
        applyCase(game, board);
        generateFormat(game, gameWorkspace());
        EXPECT_EQ(game.formatResult, game.cellCount);
        Run r;
        r.format = cellValues(game.cells, game.cellCount);
        r.clues = reduceAt(game, clock + 0.31);
        return r;
    };
    const Run first = run(0.41);
    const Run second = run(0.41);
    EXPECT_EQ(first.format, second.format);
    EXPECT_EQ(first.clues, second.clues);
    const Run other = run(0.83);
    EXPECT_NE(first.format, other.format);
}

int frames = 0;
int progressAtStop = 0;
int framesInQuestion = 0;
int lastProgress = -1;
double advancingClock() { return testClock += 0.037; }
// Escape at the third frame of the fourth question: the question's first
// frame comes before the solver starts, the later ones from inside it.
void stopInsideQuestion() {
    ++frames;
    Game& g = *currentGame;
    if (!g.reducing) return;
    if (g.reductionProgress != lastProgress) {
        lastProgress = g.reductionProgress;
        framesInQuestion = 0;
    }
    ++framesInQuestion;
    if (g.reductionProgress >= 4 && framesInQuestion == 3 && !progressAtStop) {
        progressAtStop = g.reductionProgress;
        stopRequested() = 1;
    }
}

TEST_F(BudgetTest, StopInsideABudgetedQuestion) {
    resetEngine(0.29);
    applyCase(game, BoardCase{"7x7 even 1..8", 7, 7, 8, 2, 2});
    generateFormat(game, gameWorkspace());
    ASSERT_EQ(game.formatResult, game.cellCount);
    const Board format = cellValues(game.cells, game.cellCount);
    searchMethod = kMethodLearning;  // every question to the solver
    reductionConflictBudget = 100000;
    frames = 0;
    progressAtStop = 0;
    lastProgress = -1;
    engineHooks.clock = advancingClock;
    engineHooks.renderFrame = stopInsideQuestion;
    reducePuzzle(game, gameWorkspace());
    engineHooks.renderFrame = nullptr;
    ASSERT_GE(progressAtStop, 4) << "no question ran long enough to be stopped inside the solver";
    char expected[kMessageSize];
    std::snprintf(expected, sizeof expected, "puzzle reduction, stopped at %d/%d", progressAtStop, game.cellCount);
    EXPECT_STREQ(currentGame->message, expected);
    EXPECT_EQ(searchBusy(), 0);
    EXPECT_EQ(stopRequested(), 0);
    EXPECT_EQ(game.reducing, 0);
    EXPECT_EQ(game.puzzleReady, 1);
    // The question stopped and every one after it keep their clues.
    for (int k = game.cellCount - progressAtStop; k >= 0; --k) EXPECT_EQ(game.clueNeeded[k], 1) << k;
    const std::vector<Board> solutions = enumerateSolutions(game, puzzleClues(game), 2);
    ASSERT_EQ(solutions.size(), 1u);
    EXPECT_EQ(solutions[0], format);
}

int framesWhileWriting = 0;
int stopAtFrame = 0;
void countFramesAndStop() {
    if (++framesWhileWriting == stopAtFrame) stopRequested() = 1;
}

// Writing the rules of a 12 x 12 board for the solver takes several frames'
// time: it draws them, and a stop there leaves a board that answers with
// the stop, so the job ends at once.
TEST_F(BudgetTest, StopWhileTheSolverBoardIsWritten) {
    applyCase(game, BoardCase{"12x12 even 1..14", 12, 12, 14, 2, 2});
    buildRules(game);
    static PruneModel model;
    ASSERT_TRUE(buildPruneModel(game, game.cells, false, model));
    engineHooks.clock = advancingClock;
    engineHooks.renderFrame = countFramesAndStop;
    for (int stopAt : {0, 2}) {
        framesWhileWriting = 0;
        stopAtFrame = stopAt;
        LearningBoard* board = openLearning(model, model.candidates, false, gameWorkspace().control);
        ASSERT_NE(board, nullptr);
        const int framesWritten = framesWhileWriting;
        SearchPasses passes(gameWorkspace().control);
        // Solving the whole empty board would only cost the test time.
        const int answer = stopAt == 0 ? 1 : learningSolve(board, passes);
        closeLearning(board);
        if (stopAt == 0) {
            EXPECT_GT(framesWritten, 2) << "no frame while the board was written";
            (void)answer;
        } else {
            EXPECT_EQ(framesWritten, 2) << "the writing went on after the stop";
            EXPECT_EQ(answer, kResultStopped);
            EXPECT_EQ(framesWhileWriting, 2) << "the solver ran after the stop";
        }
        EXPECT_EQ(stopRequested(), 0);
    }
    engineHooks.renderFrame = nullptr;
}

// Settings whose first board in the walk's order takes the solver long to
// pin down; the format then comes from the solver's own board.
const BoardCase kSolverFormats[] = {
    {"6x6 sum unique even 1..7", 6, 6, 7, 2, 1},
    {"6x6 odd 1..8", 6, 6, 8, 1, 2},
    {"5x7 even 1..8", 5, 7, 8, 2, 2},
    {"6x5 only sums 1..6", 6, 5, 6, 1, 3},
};

TEST_F(BudgetTest, FormatsTakenFromTheSolverKeepEveryRuleAndFollowTheSeed) {
    for (const BoardCase& board : kSolverFormats) {
        std::set<Board> formats;
        for (int seed = 0; seed < 4; ++seed) {
            const std::string label = std::string(board.name) + " seed " + std::to_string(seed);
            resetEngine(0.07 + 0.219 * seed);
            orderedWalkPasses = 0;
            formatConflictBudget = 0;  // no walk towards the first board at all
            applyCase(game, board);
            generateFormat(game, gameWorkspace());
            ASSERT_EQ(game.formatResult, game.cellCount) << label;
            EXPECT_STREQ(currentGame->message, "") << label;
            const Board format = cellValues(game.cells, game.cellCount);
            EXPECT_TRUE(satisfiesSettings(game, format)) << label;
            for (int i = 0; i < game.cellCount; ++i) {
                EXPECT_EQ(game.cells[i].filled, 1) << label << " cell " << i;
                EXPECT_EQ(boardEntry(game, i)->value, format[i]) << label << " cell " << i;
            }
            formats.insert(format);
        }
        EXPECT_EQ(formats.size(), 4u) << board.name << ": different seeds, different boards";
    }
}

TEST_F(BudgetTest, NotPossibleOnlyWhereNoBoardExists) {
    // 6 x 6 with nums 1 to 5 cannot keep a row free of repeats.
    for (long formatBudget : {0L, 2000L}) {
        resetEngine(0.5);
        orderedWalkPasses = 0;
        formatConflictBudget = formatBudget;
        applyCase(game, BoardCase{"6x6 1..5 odd", 6, 6, 5, 1, 2});
        generateFormat(game, gameWorkspace());
        EXPECT_EQ(game.formatResult, kResultImpossible) << formatBudget;
        EXPECT_STREQ(currentGame->message, "not possible, try different settings") << formatBudget;
    }
}

}  // namespace
