// The pruning search against the literal one it replaced: for the same
// settings, seed, clues and pins, both give the same format, the same first
// and last solution with the same verdict, the same reduced puzzle, and the
// same answer when nothing fits or the player stops.
#include "engine_test_support.h"
#include "game/game.h"
#include "reference_search.h"

#include "engine/learning.h"
#include "engine/reduction.h"
#include "engine/rules.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/solver.h"
#include "engine/workspace.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// One row of kSettings; applyTo writes it into the game and then applies it.
struct Settings {
    const char* name;
    int width, height, numMin, numCount, type, preset, orderMode;
    int rules[4][3];  // {on, mode, count} per repeat rule, used when preset is 0
    int divisor, remainder, typeMode;  // used when type is 0
    int trimLow, trimHigh;
    int typeRuleKind, sumRuleMode;     // 3 and 1 unless a file says otherwise
    // Seed k runs with the clock at 0.137 + 0.291*k.
    int seeds;                         // how many clock values to try
    bool reduce, solve;
};

// All four repeat rules off, with mode 0 and count 1; these values are read only when preset is 0.
#define NO_RULES {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}

// Rows with reduce false stop after the format comparison, and rows with solve false stop after
// the reduction. This keeps the largest boards to generation alone.
const Settings kSettings[] = {
    // name                      w  h  min n  type pre ord rules                                          div rem tm  trims  kinds  seeds reduce solve
    {"2x2 1..3 odd",             2, 2,  1, 3, 1, 2, 4, NO_RULES,                                          0,  0, 0, 0, 0, 3, 1, 3, true,  true},
    {"3x3 default odd",          3, 3,  1, 5, 1, 2, 4, NO_RULES,                                          0,  0, 0, 0, 0, 3, 1, 3, true,  true},
    {"4x4 default",              4, 4,  1, 5, 1, 2, 4, NO_RULES,                                          0,  0, 0, 0, 0, 3, 1, 3, true,  true},
    {"3x3 sum unique even",      3, 3,  1, 4, 2, 1, 4, NO_RULES,                                          0,  0, 0, 0, 0, 3, 1, 3, true,  true},
    {"4x3 only sum unique",      4, 3,  1, 4, 1, 3, 4, NO_RULES,                                          0,  0, 0, 0, 0, 3, 1, 3, true,  true},
    {"4x3 mod 3 = 1, 0..4",      4, 3,  0, 5, 0, 2, 4, NO_RULES,                                          3,  1, 1, 0, 0, 3, 1, 3, true,  true},
    {"3x3 mod 4 <= -1, -3..1",   3, 3, -3, 5, 0, 2, 4, NO_RULES,                                          4, -1, 0, 0, 0, 3, 1, 3, true,  true},
    {"4x4 -2..2 odd",            4, 4, -2, 5, 1, 2, 4, NO_RULES,                                          0,  0, 0, 0, 0, 3, 1, 3, true,  true},
    {"3x4 mod 5 >= 2, -4..3",    3, 4, -4, 8, 0, 0, 4, {{1, 0, 2}, {1, 0, 2}, {0, 0, 1}, {0, 0, 1}},      5,  2, 2, 0, 0, 3, 1, 2, true,  true},
    {"4x2 equal 2 rows",         4, 2,  1, 3, 1, 0, 5, {{1, 1, 2}, {1, 0, 1}, {0, 0, 1}, {0, 0, 1}},      0,  0, 0, 0, 0, 3, 1, 3, true,  true},
    {"2x4 atleast 2 rows",       2, 4,  1, 3, 2, 0, 4, {{1, 2, 2}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},      0,  0, 0, 0, 0, 3, 1, 3, true,  true},
    {"4x4 equal 2 both",         4, 4,  1, 2, 2, 0, 4, {{1, 1, 2}, {1, 1, 2}, {0, 0, 1}, {0, 0, 1}},      0,  0, 0, 0, 0, 3, 1, 3, true,  true},
    {"4x4 atleast 2 sum rows",   4, 4,  1, 4, 0, 0, 4, {{1, 0, 2}, {0, 0, 1}, {1, 2, 2}, {0, 0, 1}},      3,  1, 2, 0, 0, 3, 1, 2, true,  true},
    {"3x3 equal 1 sums",         3, 3,  0, 3, 0, 0, 4, {{0, 0, 1}, {0, 0, 1}, {1, 1, 1}, {1, 2, 1}},      3,  0, 2, 0, 0, 3, 1, 3, true,  true},
    {"5x3 atmost 3, atleast 2",  5, 3,  1, 3, 2, 0, 4, {{1, 0, 3}, {1, 2, 2}, {1, 0, 2}, {0, 0, 1}},      0,  0, 0, 0, 0, 3, 1, 2, true,  true},
    {"3x3 trimmed sums",         3, 3,  1, 5, 2, 2, 4, NO_RULES,                                          0,  0, 0, 3, 4, 3, 1, 3, true,  true},
    {"3x3 no repeat rules",      3, 3,  1, 3, 1, 0, 4, NO_RULES,                                          0,  0, 0, 0, 0, 3, 1, 2, true,  true},
    {"4x4 order 0",              4, 4,  1, 5, 1, 2, 0, NO_RULES,                                          0,  0, 0, 0, 0, 3, 1, 2, true,  true},
    {"4x4 order 1",              4, 4,  1, 5, 2, 2, 1, NO_RULES,                                          0,  0, 0, 0, 0, 3, 1, 2, true,  true},
    {"3x3 order 2",              3, 3,  1, 5, 1, 2, 2, NO_RULES,                                          0,  0, 0, 0, 0, 3, 1, 2, true,  true},
    {"4x4 order 3",              4, 4,  1, 5, 1, 2, 3, NO_RULES,                                          0,  0, 0, 0, 0, 3, 1, 2, true,  true},
    {"4x4 order 5",              4, 4,  1, 5, 2, 2, 5, NO_RULES,                                          0,  0, 0, 0, 0, 3, 1, 2, true,  true},
    {"3x3 balanced halves",      3, 3,  1, 4, 0, 2, 4, NO_RULES,                                          2,  1, 1, 0, 0, 2, 1, 2, true,  true},
    {"3x3 sums at most",         3, 3,  1, 3, 1, 2, 4, NO_RULES,                                          0,  0, 0, 0, 0, 3, 0, 2, true,  true},
    {"3x3 sums at least",        3, 3,  1, 3, 1, 2, 4, NO_RULES,                                          0,  0, 0, 0, 0, 3, 2, 2, true,  true},
    {"5x2 1..2 (none)",          5, 2,  1, 2, 1, 2, 4, NO_RULES,                                          0,  0, 0, 0, 0, 3, 1, 1, false, false},
    {"6x6 1..5 odd (none)",      6, 6,  1, 5, 1, 2, 4, NO_RULES,                                          0,  0, 0, 0, 0, 3, 1, 1, false, false},
    {"5x5 even 1..6",            5, 5,  1, 6, 2, 2, 4, NO_RULES,                                          0,  0, 0, 0, 0, 3, 1, 3, true,  true},
    {"5x4 sum unique even",      5, 4,  1, 7, 2, 1, 4, NO_RULES,                                          0,  0, 0, 0, 0, 3, 1, 2, true,  true},
    {"6x6 even 1..7",            6, 6,  1, 7, 2, 2, 4, NO_RULES,                                          0,  0, 0, 0, 0, 3, 1, 2, true,  false},
    {"7x7 even 1..8",            7, 7,  1, 8, 2, 2, 4, NO_RULES,                                          0,  0, 0, 0, 0, 3, 1, 1, true,  false},
    {"8x8 even 1..8",            8, 8,  1, 8, 2, 2, 4, NO_RULES,                                          0,  0, 0, 0, 0, 3, 1, 1, false, false},
};
#undef NO_RULES

// The divisor, remainder and type mode are written only when type is 0, and the repeat rules only
// when preset is 0; otherwise the game keeps whatever it held. applySettings runs last, so it sees
// every field written here.
void applyTo(Game& g, const Settings& s) {
    g.width = s.width;
    g.height = s.height;
    g.numMin = s.numMin;
    g.numCount = s.numCount;
    g.type = s.type;
    g.preset = s.preset;
    g.orderMode = s.orderMode;
    g.sumTrimLow = s.trimLow;
    g.sumTrimHigh = s.trimHigh;
    g.typeRuleKind = s.typeRuleKind;
    g.sumRuleMode = s.sumRuleMode;
    if (s.type == 0) {
        g.divisor = s.divisor;
        g.remainder = s.remainder;
        g.typeMode = s.typeMode;
    }
    if (s.preset == 0) {
        for (int k = 0; k < 4; ++k) {
            g.ruleOn[k] = s.rules[k][0];
            g.repeat[k] = RepeatSetting{0, s.rules[k][1], s.rules[k][2]};
        }
    }
    applySettings(g);
}

// Everything a long job may touch: the game record and the shared engine
// variables and board entries.
struct World {
    // Held as a GameState, so restore can write back only that part of the game; the arrays and
    // engine variables that sit outside it are copied on their own.
    GameState game;
    GridEntry diamonds[kDiamondEntries];
    GridEntry octagons[kOctagonEntries];
    int pins[kMaxCells];
    char text[kMessageSize];
    int busy, stop, solved, shown;
    double frameTime, clock;

    // Reads the engine variables through their accessors and the clock through testClock, so a
    // restore brings back the time as well as the board.
    void save() {
        game = *currentGame;
        std::memcpy(diamonds, currentGame->diamondEntries, sizeof diamonds);
        std::memcpy(octagons, currentGame->octagonEntries, sizeof octagons);
        std::memcpy(pins, currentGame->pinned, sizeof pins);
        std::memcpy(text, currentGame->message, sizeof text);
        busy = searchBusy();
        stop = stopRequested();
        solved = currentGame->questionSolved;
        shown = currentGame->checkShown;
        frameTime = lastFrameTime();
        clock = testClock;
    }
    void restore() const {
        // The cast assigns only the GameState part of the game. The board entries, pins and
        // message are restored by the copies that follow.
        static_cast<GameState&>(*currentGame) = game;
        std::memcpy(currentGame->diamondEntries, diamonds, sizeof diamonds);
        std::memcpy(currentGame->octagonEntries, octagons, sizeof octagons);
        std::memcpy(currentGame->pinned, pins, sizeof pins);
        std::memcpy(currentGame->message, text, sizeof text);
        // The accessors are used as assignable values here, so these lines write the engine's own
        // variables.
        searchBusy() = busy;
        stopRequested() = stop;
        currentGame->questionSolved = solved;
        currentGame->checkShown = shown;
        lastFrameTime() = frameTime;
        testClock = clock;
    }
};

// A cell as a result: a value counts only where the cell is filled, and the
// cursor only where a search left a value in it.
void expectSameCells(const Cell* want, const Cell* got, int count, const std::string& what) {
    // filled and given are always compared. A value is compared only when both sides are filled,
    // and the cursor only for filled cells that are not given.
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(want[i].filled, got[i].filled) << what << " cell " << i;
        EXPECT_EQ(want[i].given, got[i].given) << what << " cell " << i;
        if (want[i].filled && got[i].filled) {
            EXPECT_EQ(want[i].value, got[i].value) << what << " cell " << i;
            if (!want[i].given) {
                EXPECT_EQ(want[i].nextCandidate, got[i].nextCandidate) << what << " cell " << i;
            }
        }
    }
}

void expectSameEntries(const World& want, const World& got, const std::string& what) {
    // Both counts come from the expected game. The octagon count is whatever of cellCount is left
    // after the diamonds.
    const int diamonds = want.game.diamondCount, octagons = want.game.cellCount - diamonds;
    for (int side = 0; side < 2; ++side) {
        const GridEntry* a = side == 0 ? want.diamonds : want.octagons;
        const GridEntry* b = side == 0 ? got.diamonds : got.octagons;
        for (int i = 0; i < (side == 0 ? diamonds : octagons); ++i) {
            const std::string where = what + (side == 0 ? " diamond entry " : " octagon entry ") + std::to_string(i);
            EXPECT_EQ(a[i].filled, b[i].filled) << where;
            EXPECT_EQ(a[i].given, b[i].given) << where;
            EXPECT_EQ(a[i].stain, b[i].stain) << where;
            // The stain is always compared; the value only matters when the entry is filled or
            // given.
            if (a[i].filled || a[i].given) {
                EXPECT_EQ(a[i].value, b[i].value) << where;
            }
        }
    }
}

// What a generation, solve or reduction leaves for the player and for the
// next job. The reduction's two working copies are not part of its result.
void expectSameOutcome(const World& want, const World& got, const std::string& what) {
    const GameState& a = want.game;
    const GameState& b = got.game;
    const int n = a.cellCount;
    // ASSERT ends the comparison at once, because the arrays below are read up to n entries on
    // both sides.
    ASSERT_EQ(a.cellCount, b.cellCount) << what;
    EXPECT_EQ(a.formatResult, b.formatResult) << what;
    EXPECT_EQ(a.alternateResult, b.alternateResult) << what;
    EXPECT_EQ(a.solutionDifference, b.solutionDifference) << what;
    EXPECT_EQ(a.errs, b.errs) << what;
    EXPECT_EQ(a.puzzleReady, b.puzzleReady) << what;
    EXPECT_EQ(a.neededClues, b.neededClues) << what;
    EXPECT_EQ(a.extraStep, b.extraStep) << what;
    EXPECT_EQ(a.reductionProgress, b.reductionProgress) << what;
    EXPECT_EQ(std::vector<int>(a.removalOrder, a.removalOrder + n), std::vector<int>(b.removalOrder, b.removalOrder + n)) << what;
    EXPECT_EQ(std::vector<int>(a.clueNeeded, a.clueNeeded + n), std::vector<int>(b.clueNeeded, b.clueNeeded + n)) << what;
    // Both jobs must have finished with all four in-progress flags cleared.
    EXPECT_EQ(a.generating + a.solvingQuestion + a.findingAlternate + a.reducing, 0) << what;
    EXPECT_EQ(b.generating + b.solvingQuestion + b.findingAlternate + b.reducing, 0) << what;
    expectSameCells(a.cells, b.cells, n, what + " cells");
    // The alternate cells count only when the job reports an alternate solution.
    if (a.alternateResult > 0) expectSameCells(a.alternateCells, b.alternateCells, n, what + " alternate");
    expectSameEntries(want, got, what);
    EXPECT_STREQ(want.text, got.text) << what;
    EXPECT_EQ(want.solved, got.solved) << what;
    // Only the engine's run must leave busy and stop cleared.
    EXPECT_EQ(got.busy, 0) << what;
    EXPECT_EQ(got.stop, 0) << what;
}

using Job = void (*)(Game&);

// An engine job run in the game's workspace, as a Job.
template <void (*job)(GameBoard&, EngineWorkspace&)>
void inGameWorkspace(Game& g) {
    // Each template instantiation is a plain function that fits the Job pointer type and runs the
    // bound job in the game workspace.
    job(g, gameWorkspace());
}

// Runs `reference` and `engine` from the same starting world and returns
// both results; the world is left as the engine's job left it.
struct Pair {
    // The worlds are kept on the heap because each one holds full copies of the grids and the game
    // record.
    std::unique_ptr<World> want = std::make_unique<World>();
    std::unique_ptr<World> got = std::make_unique<World>();
};

// The order is: save the start, run the reference and save its result, restore the start, then run
// the engine and save its result. Restoring the start also resets testClock, so both jobs read the
// same times.
Pair runBoth(Job reference, Job engine) {
    auto start = std::make_unique<World>();
    start->save();
    Pair pair;
    reference(*currentGame);
    pair.want->save();
    start->restore();
    engine(*currentGame);
    pair.got->save();
    return pair;
}

// Types the clues of the shown puzzle back onto a clean board, minus every
// `dropEvery`-th of them, as a player would enter a question.
void typeQuestion(Game& g, const std::vector<GridEntry>& clues, int dropEvery) {
    // seen counts only given clues. With dropEvery 3 the 1st, 4th and 7th clues (seen 0, 3, 6) are
    // left out, with 2 every odd-numbered one, and with 0 none.
    wipeGrids();
    int seen = 0;
    for (int i = 0; i < g.cellCount; ++i) {
        if (!clues[i].given) continue;
        if (dropEvery > 0 && seen++ % dropEvery == 0) continue;
        *boardEntry(g, i) = GridEntry{clues[i].value, 1, 0, 0};
    }
}

// Every way the engine can go, each against the literal search: the
// ordered walk as the game runs it; the walk handing over at its first pass
// to the free propagation search; the learning solver at once; the hybrid
// handing every search and every uniqueness test over to the solver at
// once; and the literal walk forced.
struct Path {
    const char* name;
    long walk;
    int method;
    long reductionBudget;
};
// Each path runs every test below once, so every table row is checked on all five ways.
const Path kPaths[] = {
    {"OrderedWalk", 2000, kMethodPropagation, -1},
    {"FreePropagation", 0, kMethodPropagation, -1},
    {"Learning", 0, kMethodLearning, -1},
    {"HybridHandover", 0, kMethodHybrid, 0},
    {"LiteralForced", 2000, kMethodLiteral, -1},
};

class EquivalenceTest : public EngineTest, public ::testing::WithParamInterface<Path> {
protected:
    // The three engine globals are saved before the parameter overwrites them, and TearDown puts
    // them back before the base teardown, so later tests see the values they started with.
    void SetUp() override {
        EngineTest::SetUp();
        savedWalk = orderedWalkPasses;
        savedMethod = searchMethod;
        savedBudget = reductionPassBudget;
        orderedWalkPasses = GetParam().walk;
        searchMethod = GetParam().method;
        reductionPassBudget = GetParam().reductionBudget;
    }
    void TearDown() override {
        orderedWalkPasses = savedWalk;
        searchMethod = savedMethod;
        reductionPassBudget = savedBudget;
        EngineTest::TearDown();
    }
    long savedWalk = 0, savedBudget = 0;
    int savedMethod = 0;
};

// Test names end in the path's name, for example Paths/EquivalenceTest.X/OrderedWalk.
INSTANTIATE_TEST_SUITE_P(Paths, EquivalenceTest, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<Path>& info) { return std::string(info.param.name); });

TEST_P(EquivalenceTest, SameFormatsPuzzlesSolutionsAndVerdicts) {
    // For each row and seed the steps are: format, then reduction, then five questions. Each step
    // starts from the world the engine's previous job left, because runBoth ends on the engine's
    // result.
    for (const Settings& s : kSettings) {
        for (int seed = 0; seed < s.seeds; ++seed) {
            const std::string label = std::string(s.name) + " seed " + std::to_string(seed);
            // Seed 0 runs at 0.137, seed 1 at 0.428 and seed 2 at 0.719.
            resetEngine(0.137 + 0.291 * seed);
            applyTo(game, s);

            Pair format = runBoth(referenceGenerateFormat, inGameWorkspace<generateFormat>);
            expectSameOutcome(*format.want, *format.got, label + " format");
            // HasFailure covers the whole test, so any mismatch so far stops it before later steps
            // pile up follow-on failures.
            if (::testing::Test::HasFailure()) return;
            // With no format found, or for a row that does not reduce, the row moves on to its
            // next seed.
            if (game.formatResult <= 0 || !s.reduce) continue;

            // Pin a diamond and an octagon on every other seed.
            if (seed % 2 == 1) {
                // Index diamondCount-1 is the last diamond and cellCount-1 is the last octagon.
                currentGame->pinned[game.diamondCount - 1] = 1;
                currentGame->pinned[game.cellCount - 1] = 1;
            }
            // Moves the clock so the reduction reads a different time than the format did.
            testClock += 0.25;
            Pair puzzle = runBoth(referenceReducePuzzle, inGameWorkspace<reducePuzzle>);
            expectSameOutcome(*puzzle.want, *puzzle.got, label + " puzzle");
            if (::testing::Test::HasFailure()) return;
            if (!s.solve) continue;

            // The board entries after the reduction become the clue source for the typed
            // questions.
            std::vector<GridEntry> clues(game.cellCount);
            for (int i = 0; i < game.cellCount; ++i) clues[i] = *boardEntry(game, i);
            // The format's values, taken from the engine's result; the octagon-only question reads
            // its clues from here.
            const Board format0 = cellValues(format.got->game.cells, game.cellCount);

            struct Question { const char* name; int dropEvery; bool octagonsOnly; bool spoil; };
            const Question questions[] = {
                {"retyped puzzle", 0, false, false},
                {"puzzle less every third clue", 3, false, false},
                {"puzzle less every other clue", 2, false, false},
                {"the format's octagons", 0, true, false},
                {"a spoilt clue", 0, false, true},
            };
            for (const Question& q : questions) {
                // Each question reapplies the settings before its clues are typed.
                applySettings(game);
                if (q.octagonsOnly) {
                    wipeGrids();
                    // Only the octagons are typed, with the format's sums, and the diamonds are
                    // left blank.
                    for (int i = game.diamondCount; i < game.cellCount; ++i)
                        *boardEntry(game, i) = GridEntry{format0[i], 1, 0, 0};
                } else {
                    typeQuestion(game, clues, q.dropEvery);
                }
                if (q.spoil) {
                    // Another candidate in a clue that is not the first: often
                    // no solution at all, sometimes another one.
                    for (int i = game.cellCount - 1; i >= 0; --i) {
                        GridEntry* entry = boardEntry(game, i);
                        if (!entry->filled || game.cells[i].candidateCount < 2) continue;
                        const int a = game.candidates[i][0].value, b = game.candidates[i][1].value;
                        entry->value = entry->value == a ? b : a;
                        break;
                    }
                }
                // Clock steps add up across the questions of one seed.
                testClock += 0.173;
                Pair solved = runBoth(referenceSolveQuestion, inGameWorkspace<solveQuestion>);
                expectSameOutcome(*solved.want, *solved.got, label + " " + q.name);
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}

// The searches themselves on boards given from the outside: cursors that
// start in the middle of a list, clues that break rules the search never
// looks at again, a count below the board.
TEST_P(EquivalenceTest, SearchesOnOddStartingBoards) {
    // Boards set up by hand to feed searchUp and searchDown directly.
    struct Case {
        const char* name;
        int givens[6][2];  // {cell, value}; cell -1 ends the list
        int cursorShift;   // added to every free cell's starting cursor
        int countLess;     // subtracted from cellCount
    };
    const Case cases[] = {
        {"empty", {{-1, 0}}, 0, 0},
        {"cursors from the middle", {{-1, 0}}, 2, 0},
        {"two equal givens in a row", {{0, 3}, {1, 3}, {-1, 0}}, 0, 0},
        {"octagon given with its diamonds", {{0, 1}, {1, 2}, {4, 3}, {5, 5}, {16, 11}, {-1, 0}}, 0, 0},
        {"wrong octagon given", {{0, 1}, {1, 2}, {4, 3}, {5, 5}, {16, 13}, {-1, 0}}, 0, 0},
        {"given out of range", {{6, 9}, {-1, 0}}, 0, 0},
        {"count below the board", {{-1, 0}}, 0, 5},
    };
    for (const Case& c : cases) {
        for (unsigned seed : {3u, 1234u}) {
            // Default settings and default clock; only the seed and the case change.
            resetEngine();
            applySettings(game);
            buildRules(game);
            buildSearchOrder(game, game.orderMode);
            // The seed fixes the shuffle, so the two seeds give different candidate orders on the
            // same board.
            std::srand(seed);
            shuffleCandidates(game, 10);
            // Givens are written straight into the cells, skipping the rule checks that would
            // reject a wrong octagon or an out-of-range value.
            for (int k = 0; c.givens[k][0] >= 0; ++k) {
                Cell& cell = game.cells[c.givens[k][0]];
                cell.value = c.givens[k][1];
                cell.given = 1;
                cell.filled = 1;
            }
            for (int i = 0; i < game.cellCount; ++i) {
                Cell& cell = game.cells[i];
                // The up cursor starts at the shift mod the candidate count. The down copy mirrors
                // it from the end: with 5 candidates a shift of 2 gives 2, and a shift of 0 gives
                // 4, the last candidate.
                cell.nextCandidate = cell.given ? 0 : (c.cursorShift) % cell.candidateCount;
                game.alternateCells[i] = cell;
                game.alternateCells[i].nextCandidate = cell.candidateCount - 1 - c.cursorShift % cell.candidateCount;
            }
            // With countLess 5 the searches see only the first cellCount-5 cells.
            const int count = game.cellCount - c.countLess;
            // A snapshot on the heap brings back the same board before each reference run and each
            // engine run.
            auto start = std::make_unique<GameState>(game);
            const std::string label = std::string(c.name) + " seed " + std::to_string(seed);
            for (int down = 0; down < 2; ++down) {
                // cells points into game, so the reference and the engine work on the same arrays
                // after each restore.
                static_cast<GameState&>(game) = *start;
                Cell* cells = down ? game.alternateCells : game.cells;
                const int want = down ? referenceSearchDown(game, cells, count) : referenceSearchUp(game, cells, count);
                // The reference result is copied before the next restore overwrites it.
                auto wantCells = std::make_unique<GameState>(game);
                static_cast<GameState&>(game) = *start;
                EngineWorkspace& ws = gameWorkspace();
                const int got = down ? searchDown(game, cells, count, ws) : searchUp(game, cells, count, ws);
                EXPECT_EQ(want, got) << label << (down ? " down" : " up");
                expectSameCells(down ? wantCells->alternateCells : wantCells->cells, cells, game.cellCount,
                                label + (down ? " down" : " up"));
                EXPECT_EQ(searchBusy(), 0);
            }
        }
    }
}

// Shared by stoppingFrame and the case lambdas; the lambdas capture nothing, so they convert to
// bool(*)().
int framesDrawn = 0;
bool (*stopWhen)() = nullptr;
// Every read moves testClock forward by 0.037, so both jobs, starting from the same saved
// testClock, read the same sequence of times.
double advancingClock() { return testClock += 0.037; }
void stoppingFrame() {
    ++framesDrawn;
    // Raises the stop request from inside the frame hook once the case's condition holds; the job
    // must clear it, since the test expects stop to be 0 afterwards.
    if (stopWhen && stopWhen()) stopRequested() = 1;
}

// A stop at the same moment of each job ends both the same way: the same
// code, message and clues kept.
TEST_P(EquivalenceTest, StoppedJobsEndAlike) {
    struct Case {
        const char* name;
        Job reference, engine;
        bool (*when)();
        bool formatFirst;
    };
    // Generation and solve stop after the first drawn frame, the alternate case once the alternate
    // search starts, and the reduction at progress 4.
    const Case cases[] = {
        {"generation", referenceGenerateFormat, inGameWorkspace<generateFormat>, [] { return framesDrawn >= 1; },
         false},
        {"solve", referenceSolveQuestion, inGameWorkspace<solveQuestion>, [] { return framesDrawn >= 1; }, false},
        {"alternate", referenceSolveQuestion, inGameWorkspace<solveQuestion>,
         [] { return currentGame->findingAlternate == 1; }, false},
        {"reduction", referenceReducePuzzle, inGameWorkspace<reducePuzzle>,
         [] { return currentGame->reducing == 1 && currentGame->reductionProgress == 4; }, true},
    };
    for (const Case& c : cases) {
        // A 5x5 board of values 1..6 with type 2 is used for every case.
        resetEngine(0.61);
        game.width = 5;
        game.height = 5;
        game.numCount = 6;
        game.type = 2;
        applySettings(game);
        // The reduction needs a format to work on. It is generated under the standing clock,
        // before the stopping hooks are installed.
        if (c.formatFirst) generateFormat(game, gameWorkspace());
        engineHooks.clock = advancingClock;
        engineHooks.renderFrame = stoppingFrame;
        stopWhen = c.when;
        // Reset before each run so "after the first frame" counts from the start of that job.
        framesDrawn = 0;
        auto start = std::make_unique<World>();
        start->save();
        c.reference(game);
        auto want = std::make_unique<World>();
        want->save();
        start->restore();
        framesDrawn = 0;
        c.engine(game);
        auto got = std::make_unique<World>();
        got->save();
        // Only the result codes, message and flags are compared. The reduction case also compares
        // clueNeeded and the board entries.
        EXPECT_EQ(want->game.formatResult, got->game.formatResult) << c.name;
        EXPECT_EQ(want->game.alternateResult, got->game.alternateResult) << c.name;
        EXPECT_EQ(want->game.solutionDifference, got->game.solutionDifference) << c.name;
        EXPECT_STREQ(want->text, got->text) << c.name;
        // A stopped job must leave a message.
        EXPECT_NE(std::string(got->text), "") << c.name;
        EXPECT_EQ(got->busy, 0) << c.name;
        EXPECT_EQ(got->stop, 0) << c.name;
        if (c.formatFirst) {
            const int n = want->game.cellCount;
            EXPECT_EQ(std::vector<int>(want->game.clueNeeded, want->game.clueNeeded + n),
                      std::vector<int>(got->game.clueNeeded, got->game.clueNeeded + n));
            expectSameEntries(*want, *got, c.name);
        }
        // Removes the frame hook; the advancing clock stays until the next resetEngine replaces
        // the hooks.
        engineHooks.renderFrame = nullptr;
    }
}

}  // namespace
