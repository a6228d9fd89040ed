// applySettings, the board transfers and the settings editor's bounds.
#include "engine_test_support.h"

#include "engine/settings.h"
#include "engine/settings_editor.h"
#include "game/game.h"

#include <cstring>
#include <vector>

namespace {

// Collects the candidate sums of the first octagon, which sits right after the diamonds at index
// diamondCount, in the order the engine stored them; the settings tests read the allowed sums from
// this list.
std::vector<int> octagonCandidates(const GameState& g) {
    std::vector<int> sums;
    const int o = g.diamondCount;
    for (int j = 0; j < g.cells[o].candidateCount; ++j) sums.push_back(g.candidates[o][j].value);
    return sums;
}

using SettingsTest = EngineTest;

// Checks the state applySettings builds from the fixture's starting settings: a 4x4 board of nums
// 1..5 under preset 2 with the Odd type.
TEST_F(SettingsTest, DefaultsAfterStartUp) {
    applySettings(game);
    EXPECT_EQ(game.width, 4);
    EXPECT_EQ(game.height, 4);
    EXPECT_EQ(game.diamondCount, 16);
    // The 25 cells are the 16 diamonds plus one octagon inside each 2x2 block of diamonds, 3 x 3 =
    // 9.
    EXPECT_EQ(game.cellCount, 25);
    EXPECT_EQ(game.preset, 2);
    EXPECT_EQ(std::vector<int>(game.ruleOn, game.ruleOn + 4), (std::vector<int>{1, 1, 0, 0}));
    // An octagon sums four nums, so the range runs from 4 x 1 = 4 to 4 x 5 = 20; the Odd type then
    // keeps the eight odd sums 5..19.
    EXPECT_EQ(game.sumMin, 4);
    EXPECT_EQ(game.sumMax, 20);
    EXPECT_EQ(octagonCandidates(game), (std::vector<int>{5, 7, 9, 11, 13, 15, 17, 19}));
    for (int d = 0; d < 16; ++d) {
        ASSERT_EQ(game.cells[d].candidateCount, 5);
        // Each diamond lists every num from numMin upward in ascending order, here 1..5.
        for (int j = 0; j < 5; ++j) EXPECT_EQ(game.candidates[d][j].value, 1 + j);
    }
    for (int o = 16; o < 25; ++o) EXPECT_EQ(game.cells[o].candidateCount, 8);
    EXPECT_EQ(game.errs, -1);
}

// The cell count is width x height diamonds plus (width - 1) x (height - 1) octagons: 2x2 gives 4
// + 1 = 5, 12x12 gives 144 + 121 = 265, and 5x3 gives 15 + 8 = 23.
TEST_F(SettingsTest, BoardSizes) {
    struct Case { int width, height, diamonds, cells; };
    for (Case c : {Case{2, 2, 4, 5}, Case{12, 12, 144, 265}, Case{5, 3, 15, 23}}) {
        game.width = c.width;
        game.height = c.height;
        applySettings(game);
        EXPECT_EQ(game.diamondCount, c.diamonds);
        EXPECT_EQ(game.cellCount, c.cells);
    }
}

// A custom type (0) with divisor 2 and mode 1 is renamed Even or Odd by its remainder, and any
// other custom rule is kept as set. A named type overwrites divisor, remainder and mode with its
// fixed rule: divisor 2 and mode 1, with remainder 0 for Even or 1 for Odd.
TEST_F(SettingsTest, TypeNormalisation) {
    struct Case { int type, divisor, remainder, mode, wantType, wantDivisor, wantRemainder, wantMode; };
    const Case cases[] = {
        {0, 2, 0, 1, 2, 2, 0, 1},   // custom "sum % 2 = 0" is Even
        {0, 2, 1, 1, 1, 2, 1, 1},   // custom "sum % 2 = 1" is Odd
        {0, 2, 1, 0, 0, 2, 1, 0},   // "<=" stays custom
        {0, 3, 1, 1, 0, 3, 1, 1},   // divisor 3 stays custom
        {0, 2, -1, 1, 0, 2, -1, 1}, // remainder -1 stays custom
        {2, 5, 3, 2, 2, 2, 0, 1},   // Even fixes its rule
        {1, 7, -4, 0, 1, 2, 1, 1},  // Odd fixes its rule
    };
    for (const Case& c : cases) {
        // Each case starts from the reset engine, so a type normalised in one case cannot carry
        // into the next.
        resetEngine();
        game.type = c.type;
        game.divisor = c.divisor;
        game.remainder = c.remainder;
        game.typeMode = c.mode;
        applySettings(game);
        EXPECT_EQ(game.type, c.wantType) << c.type << " " << c.divisor << " " << c.remainder;
        EXPECT_EQ(game.divisor, c.wantDivisor);
        EXPECT_EQ(game.remainder, c.wantRemainder);
        EXPECT_EQ(game.typeMode, c.wantMode);
    }
}

// A nonzero preset overwrites the four rule switches: preset 1 turns all of them on, preset 3 only
// the last two. Preset 0 is replaced by whichever preset its switches, counts and modes match. The
// counts and modes of a rule that is off do not block a match, as the preset 2 and 3 cases show,
// but one differing count or mode on a rule that is on does.
TEST_F(SettingsTest, PresetApplicationAndRecognition) {
    struct Case { int preset; std::vector<int> ruleOn; std::vector<int> counts; std::vector<int> modes; int want; std::vector<int> wantOn; };
    const Case cases[] = {
        {1, {0, 0, 0, 0}, {3, 3, 3, 3}, {1, 1, 1, 1}, 1, {1, 1, 1, 1}},
        {3, {1, 1, 0, 0}, {2, 2, 2, 2}, {2, 2, 2, 2}, 3, {0, 0, 1, 1}},
        {0, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}, 1, {1, 1, 1, 1}},
        {0, {1, 1, 0, 0}, {1, 1, 5, 5}, {0, 0, 2, 2}, 2, {1, 1, 0, 0}},
        {0, {0, 0, 1, 1}, {4, 4, 1, 1}, {1, 1, 0, 0}, 3, {0, 0, 1, 1}},
        {0, {1, 1, 1, 1}, {1, 2, 1, 1}, {0, 0, 0, 0}, 0, {1, 1, 1, 1}},  // one count 2
        {0, {1, 1, 0, 0}, {1, 1, 1, 1}, {0, 1, 0, 0}, 0, {1, 1, 0, 0}},  // one mode "equal"
        {0, {1, 0, 1, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}, 0, {1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        resetEngine();
        game.preset = c.preset;
        for (int k = 0; k < 4; ++k) {
            game.ruleOn[k] = c.ruleOn[k];
            game.repeat[k] = RepeatSetting{0, c.modes[k], c.counts[k]};
        }
        applySettings(game);
        EXPECT_EQ(game.preset, c.want);
        EXPECT_EQ(std::vector<int>(game.ruleOn, game.ruleOn + 4), c.wantOn);
        // Whatever the preset, applySettings leaves each rule's kind at 1 exactly when its mode is
        // nonzero.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(game.repeat[k].kind, game.repeat[k].mode != 0 ? 1 : 0);
    }
}

// With numMin -2 and five nums, the octagon sums run from 4 x -2 = -8 to 4 x 2 = 8, and both
// candidate lists below are filtered from that range.
TEST_F(SettingsTest, NegativeSumsUseTruncatingRemainder) {
    game.numMin = -2;
    game.numCount = 5;
    game.type = 1;  // Odd
    applySettings(game);
    // -3 % 2 is -1: no negative odd sum is a candidate.
    EXPECT_EQ(octagonCandidates(game), (std::vector<int>{1, 3, 5, 7}));

    // resetEngine restores the starting settings, so the Odd type of the first half does not leak
    // into the custom rule.
    resetEngine();
    game.numMin = -2;
    game.numCount = 5;
    game.type = 0;
    game.divisor = 3;
    game.remainder = -1;
    game.typeMode = 0;  // sum % 3 <= -1: only negative sums not divisible by 3
    applySettings(game);
    // In C++, -8 % 3 is -2 and -7 % 3 is -1, both at most -1; -6 and -3 give 0, and zero or
    // positive sums give 0 or more, so all of them fail.
    EXPECT_EQ(octagonCandidates(game), (std::vector<int>{-8, -7, -5, -4, -2, -1}));
}

TEST_F(SettingsTest, TrimsLeavingOneSum) {
    // Type 2 is Even, so 12, the single sum the trims leave, passes the rule.
    game.type = 2;
    game.sumTrimLow = 8;
    game.sumTrimHigh = 8;  // 4..20 trimmed to 12..12
    applySettings(game);
    EXPECT_EQ(octagonCandidates(game), (std::vector<int>{12}));
    // Either step would push the low end past the high end, so both editors return 0 and leave the
    // trims unchanged.
    EXPECT_EQ(stepSumTrimLow(game, +1), 0);
    EXPECT_EQ(stepSumTrimHigh(game, +1), 0);
    EXPECT_EQ(game.sumTrimLow, 8);
    EXPECT_EQ(game.sumTrimHigh, 8);
    // Odd sums: the one sum left fails the type rule, the list is empty.
    resetEngine();
    // The trims are set directly here, without the step editors, so applySettings receives them as
    // they stand under the reset Odd type.
    game.sumTrimLow = 8;
    game.sumTrimHigh = 8;
    applySettings(game);
    EXPECT_EQ(game.cells[game.diamondCount].candidateCount, 0);
}

// Each accepted step narrows the range by one sum. From 4..20, the loop therefore ends, in a round
// where both editors refuse, after 16 accepted steps with the low and high ends equal.
TEST_F(SettingsTest, SumRangeNeverBecomesEmpty) {
    applySettings(game);
    int steps = 0;
    // Alternate both trims upward until both refuse.
    for (bool moved = true; moved;) {
        moved = false;
        // The comma expression records the move and counts the step only when the editor accepts
        // it.
        if (stepSumTrimLow(game, +1)) moved = true, ++steps;
        if (stepSumTrimHigh(game, +1)) moved = true, ++steps;
        ASSERT_LE(game.sumMin + game.sumTrimLow, game.sumMax - game.sumTrimHigh);
    }
    EXPECT_EQ(steps, 16);  // 17 sums, one stays
    EXPECT_EQ(game.sumMin + game.sumTrimLow, game.sumMax - game.sumTrimHigh);
    resetEngine();
    applySettings(game);
    // From trims of 0, a step down would widen the range past what the nums allow, so both editors
    // refuse.
    EXPECT_EQ(stepSumTrimLow(game, -1), 0);
    EXPECT_EQ(stepSumTrimHigh(game, -1), 0);
}

// A 3x3 board has 9 + 4 = 13 cells. After each of them is marked with removal data and the result
// and solved flags are set, a width change must clear all of it; the check covers the whole
// kMaxCells capacity.
TEST_F(SettingsTest, ResultResetClearsRemovalDataOfTheOldBoard) {
    game.width = 3;
    game.height = 3;
    applySettings(game);
    for (int i = 0; i < game.cellCount; ++i) {
        game.clueNeeded[i] = 1;
        game.removalOrder[i] = i;
        currentGame->pinned[i] = 1;
    }
    // puzzleReady, formatResult and the clue counts describe the puzzle built on the old board, so
    // they must return to 0 along with it.
    game.puzzleReady = 1;
    game.formatResult = game.cellCount;
    game.extraClues = 3;
    game.neededClues = 7;
    currentGame->questionSolved = 1;
    currentGame->checkShown = 1;
    game.width = 6;
    applySettings(game);
    for (int i = 0; i < kMaxCells; ++i) {
        EXPECT_EQ(game.clueNeeded[i], 0);
        EXPECT_EQ(currentGame->pinned[i], 0);
        EXPECT_EQ(game.removalOrder[i], 0);
    }
    for (int i = 0; i < game.cellCount; ++i) {
        EXPECT_EQ(game.cells[i].filled, 0);
        EXPECT_EQ(game.cells[i].given, 0);
    }
    EXPECT_EQ(game.puzzleReady, 0);
    EXPECT_EQ(game.formatResult, 0);
    EXPECT_EQ(game.extraClues, 0);
    EXPECT_EQ(game.neededClues, 0);
    EXPECT_EQ(currentGame->questionSolved, 0);
    EXPECT_EQ(currentGame->checkShown, 0);
}

// The clearing must reach every cell of the old 25-cell board even though the new board has only
// 5. Entries past the old board, and the fields about the last jobs (difference, progress, step,
// reducing flag), are left as they were.
TEST_F(SettingsTest, ResultResetCoversTheOldBoardWhenItShrinks) {
    applySettings(game);  // 4 x 4: 25 cells
    for (int i = 0; i < 25; ++i) {
        game.clueNeeded[i] = 1;
        game.removalOrder[i] = 24 - i;
        currentGame->pinned[i] = 1;
    }
    // Past the old board nothing is touched (nothing there belongs to it).
    game.clueNeeded[200] = 1;
    currentGame->pinned[200] = 1;
    game.removalOrder[200] = 7;
    // These describe the last jobs, not the board, and stay.
    game.solutionDifference = 3;
    game.reductionProgress = 9;
    game.extraStep = 0.25f;
    game.reducing = 1;
    game.width = 2;
    game.height = 2;  // 5 cells: the old board's 6..24 must be cleared too
    applySettings(game);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(game.clueNeeded[i], 0) << i;
        EXPECT_EQ(currentGame->pinned[i], 0) << i;
        EXPECT_EQ(game.removalOrder[i], 0) << i;
    }
    EXPECT_EQ(game.clueNeeded[200], 1);
    EXPECT_EQ(currentGame->pinned[200], 1);
    EXPECT_EQ(game.removalOrder[200], 7);
    EXPECT_EQ(game.solutionDifference, 3);
    EXPECT_EQ(game.reductionProgress, 9);
    EXPECT_EQ(game.extraStep, 0.25f);
    EXPECT_EQ(game.reducing, 1);
    EXPECT_EQ(game.extraFraction, 0.0f);
}

// Values far outside the editor's bounds, such as a negative height and a zero divisor on a custom
// type, must still yield a cell count between 1 and kMaxCells and a diamond candidate list within
// kMaxCandidates.
TEST_F(SettingsTest, OutOfCapacitySettingsFromAFileAreHeld) {
    game.width = 40;
    game.height = -3;
    game.numCount = 500;
    game.divisor = 0;
    game.type = 0;
    applySettings(game);
    EXPECT_LE(game.cellCount, kMaxCells);
    EXPECT_GE(game.cellCount, 1);
    EXPECT_LE(game.cells[0].candidateCount, kMaxCandidates);
}

// The 2x2 board has one octagon, so octagonEntries[1] lies outside it, and of the calls here only
// wipeGrids changes it.
TEST_F(SettingsTest, TransfersTouchOnlyTheBoard) {
    game.width = 2;
    game.height = 2;
    applySettings(game);  // 4 diamonds, 1 octagon
    // Cell i gets value i + 1 and is given when i is odd, so diamond 3 shows 4 as a given and the
    // octagon, cell 4, shows 5 without the given mark.
    for (int i = 0; i < 5; ++i) game.cells[i] = Cell{i + 1, i % 2, 1, 0, 0};
    currentGame->octagonEntries[1] = GridEntry{9, 1, 1, 1};  // outside the board
    // showCells copies diamonds into diamondEntries by index, and octagon cells into
    // octagonEntries at their index minus diamondCount.
    showCells(game);
    EXPECT_EQ(currentGame->diamondEntries[3].value, 4);
    EXPECT_EQ(currentGame->diamondEntries[3].given, 1);
    EXPECT_EQ(currentGame->octagonEntries[0].value, 5);
    EXPECT_EQ(currentGame->octagonEntries[0].given, 0);
    currentGame->diamondEntries[2].stain = 1;
    clearEntries(game);  // givens stay
    EXPECT_EQ(currentGame->diamondEntries[1].value, 2);
    EXPECT_EQ(currentGame->diamondEntries[2].filled, 0);
    EXPECT_EQ(currentGame->diamondEntries[2].stain, 0);
    showCells(game);
    currentGame->diamondEntries[1].stain = 1;
    // eraseStained clears a stained entry even when it is given, while the unstained given diamond
    // 3 keeps its value.
    eraseStained(game);
    EXPECT_EQ(currentGame->diamondEntries[1].value, 0);
    EXPECT_EQ(currentGame->diamondEntries[1].given, 0);
    EXPECT_EQ(currentGame->diamondEntries[3].value, 4);
    // releaseGivens only drops the given flag; wipeGrids afterwards clears whole grids, including
    // index 185, far past the board.
    releaseGivens(game);
    EXPECT_EQ(currentGame->diamondEntries[3].given, 0);
    EXPECT_EQ(currentGame->octagonEntries[1].value, 9);  // never touched
    wipeGrids();
    EXPECT_EQ(currentGame->octagonEntries[1].value, 0);
    EXPECT_EQ(currentGame->diamondEntries[185].filled, 0);
}

// Filled entries become given cells at the matching index, with octagon entry 2 mapping to cell 16
// + 2 = 18 on the default 4x4 board. An entry that holds a value but is not filled is not loaded
// at all.
TEST_F(SettingsTest, LoadEntriesAsGivens) {
    applySettings(game);
    currentGame->diamondEntries[5] = GridEntry{3, 1, 0, 0};
    currentGame->octagonEntries[2] = GridEntry{11, 1, 0, 0};
    currentGame->diamondEntries[6] = GridEntry{4, 0, 0, 0};  // not filled
    loadEntriesAsGivens(game);
    EXPECT_EQ(game.cells[5].value, 3);
    EXPECT_EQ(game.cells[5].given, 1);
    EXPECT_EQ(game.cells[18].value, 11);
    EXPECT_EQ(game.cells[18].given, 1);
    EXPECT_EQ(game.cells[6].given, 0);
    EXPECT_EQ(game.cells[6].filled, 0);
}

// ---- settings editor --------------------------------------------------

int rebuilds = 0;
// Installed as engineHooks.rebuildGameGrid, so the tests can count how often an edit asks for the
// grid to be rebuilt.
void countRebuild() { ++rebuilds; }

// Each case puts one setting at the edge its editor allows, then makes the step that would cross
// it. The edges are: sizes 2..12, numMin -99..99, numCount 1..25, divisor 1..25, a remainder whose
// magnitude stays below the divisor, a repeat count up to 12, and weights up to 9 and not below
// their reset value. Count and mode edits on a rule that is off are refused, as is switching a
// rule on without advanced options.
TEST_F(SettingsTest, EditsRefusedAtTheirBounds) {
    struct Case {
        const char* name;
        void (*prepare)(Game&);
        int (*edit)(Game&);
    };
    const Case cases[] = {
        {"width-", [](Game& g) { g.width = 2; }, [](Game& g) { return stepWidth(g, -1); }},
        {"width+", [](Game& g) { g.width = 12; }, [](Game& g) { return stepWidth(g, +1); }},
        {"height-", [](Game& g) { g.height = 2; }, [](Game& g) { return stepHeight(g, -1); }},
        {"height+", [](Game& g) { g.height = 12; }, [](Game& g) { return stepHeight(g, +1); }},
        {"numMin-", [](Game& g) { g.numMin = -99; }, [](Game& g) { return stepNumMin(g, -1); }},
        {"numMin+", [](Game& g) { g.numMin = 99; }, [](Game& g) { return stepNumMin(g, +1); }},
        {"numCount-", [](Game& g) { g.numCount = 1; }, [](Game& g) { return stepNumCount(g, -1); }},
        {"numCount+", [](Game& g) { g.numCount = 25; }, [](Game& g) { return stepNumCount(g, +1); }},
        {"divisor-", [](Game& g) { g.type = 0; g.divisor = 1; g.remainder = 0; }, [](Game& g) { return stepDivisor(g, -1); }},
        {"divisor+", [](Game& g) { g.type = 0; g.divisor = 25; }, [](Game& g) { return stepDivisor(g, +1); }},
        {"remainder+ magnitude", [](Game& g) { g.type = 0; g.divisor = 3; g.remainder = 2; }, [](Game& g) { return stepRemainder(g, +1); }},
        {"remainder- magnitude", [](Game& g) { g.type = 0; g.divisor = 3; g.remainder = -2; }, [](Game& g) { return stepRemainder(g, -1); }},
        {"remainder-", [](Game& g) { g.type = 0; g.divisor = 25; g.remainder = -24; }, [](Game& g) { return stepRemainder(g, -1); }},
        {"remainder+", [](Game& g) { g.type = 0; g.divisor = 25; g.remainder = 24; }, [](Game& g) { return stepRemainder(g, +1); }},
        {"count- off", [](Game& g) { g.ruleOn[kSumRow] = 0; g.repeat[kSumRow].count = 3; }, [](Game& g) { return stepRepeatCount(g, kSumRow, -1); }},
        {"count-", [](Game& g) { g.preset = 0; }, [](Game& g) { return stepRepeatCount(g, kNumRow, -1); }},
        {"count+", [](Game& g) { g.preset = 0; g.repeat[kNumRow].count = 12; }, [](Game& g) { return stepRepeatCount(g, kNumRow, +1); }},
        {"mode off", [](Game& g) { g.ruleOn[kSumColumn] = 0; }, [](Game& g) { return stepRepeatMode(g, kSumColumn, +1); }},
        {"rule on, basic", [](Game& g) { g.ruleOn[kSumRow] = 0; }, [](Game& g) { return toggleRule(g, kSumRow); }},
        {"diamond weight-", [](Game&) {}, [](Game& g) { return stepDiamondWeight(g, -1); }},
        {"diamond weight+", [](Game& g) { g.diamondWeight = 9; }, [](Game& g) { return stepDiamondWeight(g, +1); }},
        {"octagon weight-", [](Game&) {}, [](Game& g) { return stepOctagonWeight(g, -1); }},
        {"octagon weight+", [](Game& g) { g.octagonWeight = 9; }, [](Game& g) { return stepOctagonWeight(g, +1); }},
    };
    for (const Case& c : cases) {
        resetEngine();
        c.prepare(game);
        // A refused edit must change nothing, the board included.
        currentGame->diamondEntries[0] = GridEntry{3, 1, 0, 0};
        // A given entry and a nonzero formatResult would be cleared by any reapply, so they show
        // whether a refused edit reset the board anyway.
        game.formatResult = 25;
        static GameState before;
        before = game;
        rebuilds = 0;
        engineHooks.rebuildGameGrid = countRebuild;
        EXPECT_EQ(c.edit(game), 0) << c.name;
        // The static_cast picks the GameState part of game, and memcmp compares it byte for byte
        // with the snapshot taken just before the edit.
        EXPECT_EQ(std::memcmp(&before, static_cast<GameState*>(&game), sizeof before), 0) << c.name;
        EXPECT_EQ(currentGame->diamondEntries[0].value, 3) << c.name;
        EXPECT_EQ(rebuilds, 0) << c.name;
    }
}

// A width step rebuilds the grid once, grows the board to 5x4 diamonds plus 4x3 octagons = 32
// cells, and clears the entries and the format result. A num count step then resets the sum trims
// and gives nums 1..6, so sumMax is 4 x 6 = 24, without another rebuild.
TEST_F(SettingsTest, AppliedEditsReapply) {
    applySettings(game);
    engineHooks.rebuildGameGrid = countRebuild;
    rebuilds = 0;
    currentGame->diamondEntries[0] = GridEntry{3, 1, 0, 0};
    game.formatResult = 25;
    EXPECT_EQ(stepWidth(game, +1), 1);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(game.width, 5);
    EXPECT_EQ(game.cellCount, 5 * 4 + 4 * 3);
    EXPECT_EQ(currentGame->diamondEntries[0].filled, 0);
    EXPECT_EQ(game.formatResult, 0);

    game.sumTrimLow = 2;
    game.sumTrimHigh = 1;
    EXPECT_EQ(stepNumCount(game, +1), 1);
    EXPECT_EQ(game.sumTrimLow, 0);
    EXPECT_EQ(game.sumTrimHigh, 0);
    EXPECT_EQ(game.sumMax, 24);
    EXPECT_EQ(rebuilds, 1);
}

// The type arrows alternate between Odd (1) and Even (2) in both directions; from custom (0), the
// down arrow goes to Even and the up arrow to Odd. The preset arrows cycle through 1, 2 and 3 with
// wraparound and never land on 0.
TEST_F(SettingsTest, TypeAndPresetArrowsSkipCustom) {
    applySettings(game);  // Odd
    EXPECT_EQ(stepType(game, -1), 1);
    EXPECT_EQ(game.type, 2);
    EXPECT_EQ(stepType(game, +1), 1);
    EXPECT_EQ(game.type, 1);
    EXPECT_EQ(stepType(game, +1), 1);
    EXPECT_EQ(game.type, 2);
    game.type = 0;
    stepType(game, -1);
    EXPECT_EQ(game.type, 2);
    game.type = 0;
    stepType(game, +1);
    EXPECT_EQ(game.type, 1);

    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        stepPreset(game, +1);
        seen.push_back(game.preset);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2, 3}));
    stepPreset(game, -1);
    EXPECT_EQ(game.preset, 2);
}

// The custom rule is sum % 2 <= 1 (mode 0). Raising the divisor keeps the remainder, while
// lowering it pulls a remainder that no longer fits toward zero: 2 with divisor 3 becomes 1 with
// divisor 2. Under mode 0 the type stays custom.
TEST_F(SettingsTest, DivisorPullsTheRemainderTowardZero) {
    game.type = 0;
    game.divisor = 2;
    game.remainder = 1;
    game.typeMode = 0;
    applySettings(game);
    EXPECT_EQ(stepDivisor(game, +1), 1);
    EXPECT_EQ(game.remainder, 1);
    EXPECT_EQ(stepRemainder(game, +1), 1);
    EXPECT_EQ(game.remainder, 2);
    EXPECT_EQ(stepDivisor(game, -1), 1);
    EXPECT_EQ(game.divisor, 2);
    EXPECT_EQ(game.remainder, 1);
    EXPECT_EQ(game.type, 0);

    game.divisor = 6;
    game.remainder = -5;
    applySettings(game);
    EXPECT_EQ(stepDivisor(game, -1), 1);
    EXPECT_EQ(stepDivisor(game, -1), 1);
    // -5 with divisor 6 becomes -4 at divisor 5 and -3 at divisor 4, the largest magnitude each
    // divisor allows.
    EXPECT_EQ(game.remainder, -3);
    // Back to "sum % 2 = 1": shown as Odd again.
    game.typeMode = 1;
    game.divisor = 3;
    game.remainder = 1;
    EXPECT_EQ(stepDivisor(game, -1), 1);
    EXPECT_EQ(game.type, 1);
}

// Going up from Odd's mode 1, the mode arrow cycles through three modes: 2, 0, then 1. Returning
// to mode 1 with divisor 2 and remainder 1 is recognised as Odd, and stepping down to mode 0 makes
// the type custom.
TEST_F(SettingsTest, TypeModeCyclesAndMakesTheTypeCustom) {
    applySettings(game);
    std::vector<int> modes;
    for (int i = 0; i < 3; ++i) {
        stepTypeMode(game, +1);
        modes.push_back(game.typeMode);
    }
    EXPECT_EQ(modes, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(game.type, 1);  // back at "= 1" with divisor 2: Odd again
    stepTypeMode(game, -1);
    EXPECT_EQ(game.typeMode, 0);
    EXPECT_EQ(game.type, 0);
}

TEST_F(SettingsTest, RepeatRuleEdits) {
    applySettings(game);  // preset 2: num rules on, sum rules off
    EXPECT_EQ(toggleRule(game, kNumRow), 1);  // off is always allowed
    EXPECT_EQ(game.ruleOn[kNumRow], 0);
    EXPECT_EQ(game.preset, 0);
    EXPECT_EQ(toggleRule(game, kNumRow), 0);  // on needs advanced options
    EXPECT_EQ(setAdvancedOptions(game, 1), 1);
    EXPECT_EQ(toggleRule(game, kNumRow), 1);
    EXPECT_EQ(game.preset, 2);  // recognised again
    // Raising the column count to 2 breaks the match with preset 2, so the preset turns custom.
    EXPECT_EQ(stepRepeatCount(game, kNumColumn, +1), 1);
    EXPECT_EQ(game.preset, 0);
    EXPECT_EQ(game.repeat[kNumColumn].count, 2);
    // Stepping down from the mode preset 2 left wraps around to 2, and kind follows mode being
    // nonzero.
    EXPECT_EQ(stepRepeatMode(game, kNumColumn, -1), 1);
    EXPECT_EQ(game.repeat[kNumColumn].mode, 2);
    EXPECT_EQ(game.repeat[kNumColumn].kind, 1);
    // Index 7 is past the four rules, so the toggle is refused.
    EXPECT_EQ(toggleRule(game, 7), 0);
}

// Setting advanced options when they are already on returns 0, since nothing changes. Switching
// them off restores preset 2, the sum rule off, no trims, the Odd type and weights of 1, whatever
// was edited while they were on.
TEST_F(SettingsTest, SwitchingAdvancedOptionsOffRestoresBasics) {
    EXPECT_EQ(setAdvancedOptions(game, 1), 1);
    game.preset = 0;
    game.ruleOn[kSumRow] = 1;
    game.sumTrimLow = 3;
    game.type = 2;
    game.diamondWeight = 7;
    game.octagonWeight = 4;
    applySettings(game);
    EXPECT_EQ(setAdvancedOptions(game, 1), 0);
    EXPECT_EQ(setAdvancedOptions(game, 0), 1);
    EXPECT_EQ(currentGame->advancedOptions, 0);
    EXPECT_EQ(game.preset, 2);
    EXPECT_EQ(game.ruleOn[kSumRow], 0);
    EXPECT_EQ(game.sumTrimLow, 0);
    EXPECT_EQ(game.type, 1);
    EXPECT_EQ(game.diamondWeight, 1);
    EXPECT_EQ(game.octagonWeight, 1);
}

}  // namespace
