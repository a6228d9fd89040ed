// The random puzzle: the drawn settings and the widening of the num range.
#include "engine_test_support.h"

#include "engine/random_puzzle.h"
#include "engine/settings.h"
#include "engine/workspace.h"
#include "game/game.h"

#include <cstdlib>

namespace {

struct Draw {
    int width, height, type, preset;
};

// Reproduces four draws for one seed: width 2..5, height 2..4, type 1..2, and preset 1..3 when
// advanced or always 2 otherwise. Each rand call uses up one draw, so these four lines must stay
// in this order; clockFor depends on the values they give for a seed.
Draw drawFor(int seed, bool advanced) {
    std::srand(static_cast<unsigned>(seed));
    Draw d;
    d.width = std::rand() % 4 + 2;
    d.height = std::rand() % 3 + 2;
    d.type = std::rand() % 2 + 1;
    d.preset = advanced ? std::rand() % 3 + 1 : 2;
    return d;
}

// A clock value whose seed draws the wanted board.
double clockFor(int width, int height, int type, int preset = 2, bool advanced = false) {
    // Seeds 0..32766 are scanned and the first one whose draws match is used, so the same board
    // always maps to the same clock.
    for (int seed = 0; seed < 32767; ++seed) {
        Draw d = drawFor(seed, advanced);
        if (d.width == width && d.height == height && d.type == type && d.preset == preset)
            return 7.0 + (seed + 0.5) / 32767.0;
    }
    // This records a test failure but lets the test go on with clock 0.
    ADD_FAILURE() << "no seed draws this board";
    return 0.0;
}

// This is a file-level counter because the hook is a plain function with no context; SetUp and
// each case reset it before counting.
int rebuilds = 0;
void countRebuild() { ++rebuilds; }

class RandomPuzzleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rebuilds = 0;
        engineHooks.rebuildGameGrid = countRebuild;
    }
};

TEST_F(RandomPuzzleTest, WidensTheNumRangeUntilAFormatExists) {
    struct Case { int width, height, type, wantCount; };
    // 2 x 2 Odd: 1 and 2 without repeats always sum to 6, so 2 nums fail.
    // A row needs as many different nums as it is wide; 0 = the least count
    // that admits a format is found by brute force below.
    const Case cases[] = {{2, 2, 1, 3}, {2, 2, 2, 2}, {5, 2, 2, 0}, {4, 3, 1, 0}};
    for (const Case& c : cases) {
        resetEngine(clockFor(c.width, c.height, c.type));
        // The hook and the counter are set after resetEngine, so the count covers only the call to
        // createRandomPuzzle.
        engineHooks.rebuildGameGrid = countRebuild;
        rebuilds = 0;
        game.orderMode = 1;
        game.diamondWeight = 3;
        // A non-empty message is planted so that the empty-message check below proves it was
        // cleared.
        currentGame->message[0] = 'x';
        currentGame->message[1] = '\0';
        createRandomPuzzle(game, gameWorkspace());
        EXPECT_EQ(game.width, c.width);
        EXPECT_EQ(game.height, c.height);
        EXPECT_EQ(game.type, c.type);
        EXPECT_EQ(game.preset, 2);
        EXPECT_EQ(game.numMin, 1);
        if (c.wantCount) {
            EXPECT_EQ(game.numCount, c.wantCount) << c.width << "x" << c.height;
        } else {
            EXPECT_GE(game.numCount, game.width);
            static GameState narrower;
            narrower = game;
            narrower.numCount -= 1;
            // A limit of 1 is enough, because any single board found means the narrower range
            // already has a format.
            EXPECT_TRUE(enumerateSolutions(narrower, noClues(narrower), 1).empty())
                << c.width << "x" << c.height << ": one num fewer already has a format";
        }
        // A formatResult equal to cellCount means the search placed every cell.
        EXPECT_EQ(game.formatResult, game.cellCount);
        EXPECT_EQ(game.puzzleReady, 1);
        EXPECT_STREQ(currentGame->message, "") << "the failed attempts' messages are dropped";
        EXPECT_EQ(rebuilds, 1);
        EXPECT_EQ(game.orderMode, 1);
        EXPECT_EQ(game.diamondWeight, 3);
        Board format = cellValues(game.cells, game.cellCount);
        EXPECT_TRUE(satisfiesSettings(game, format));
        Clues clues = noClues(game);
        for (int i = 0; i < game.cellCount; ++i) {
            clues.isClue[i] = boardEntry(game, i)->given;
            clues.value[i] = boardEntry(game, i)->value;
        }
        // A limit of 2 tells a unique solution apart from several.
        EXPECT_EQ(enumerateSolutions(game, clues, 2).size(), 1u);
    }
}

TEST_F(RandomPuzzleTest, AdvancedOptionsDrawThePreset) {
    for (int preset = 1; preset <= 3; ++preset) {
        resetEngine(clockFor(3, 2, 2, preset, true));
        currentGame->advancedOptions = 1;
        randomSettings(game);
        EXPECT_EQ(game.preset, preset);
        // In advanced mode this board is expected to start from 2 nums with no low sum trim.
        EXPECT_EQ(game.numCount, 2);
        EXPECT_EQ(game.sumTrimLow, 0);
    }
}

TEST_F(RandomPuzzleTest, RandomSettingsStayWithinTheSmallBoards) {
    for (int i = 0; i < 50; ++i) {
        // Fifty different clocks give fifty seeds. Each must stay inside the bounds that drawFor
        // describes, with preset 2 when not advanced.
        resetEngine(i * 0.0173);
        randomSettings(game);
        EXPECT_GE(game.width, 2);
        EXPECT_LE(game.width, 5);
        EXPECT_GE(game.height, 2);
        EXPECT_LE(game.height, 4);
        EXPECT_TRUE(game.type == 1 || game.type == 2);
        EXPECT_EQ(game.preset, 2);
    }
}

}  // namespace
