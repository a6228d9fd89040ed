// Reduction: every puzzle has exactly one solution and no clue too many for
// its order (both counted by brute force), pinned cells stay clues, and the
// difficulty controls add and take removable clues in order.
#include "engine_test_support.h"

#include "engine/reduction.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/workspace.h"
#include "game/game.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ReductionTest = EngineTest;

// Collects every given entry of the board as a clue and checks that each given is also filled.
Clues cluesOnBoard(const GameState& g) {
    Clues clues = noClues(g);
    for (int i = 0; i < g.cellCount; ++i) {
        const GridEntry* entry = boardEntry(g, i);
        if (entry->given) {
            EXPECT_EQ(entry->filled, 1);
            clues.isClue[i] = 1;
            clues.value[i] = entry->value;
        }
    }
    return clues;
}

// Exactly one solution, the format, and removing any clue that is not
// pinned admits a second one.
void expectUniqueAndMinimal(const GameState& g, const Board& format, const std::string& label) {
    Clues clues = cluesOnBoard(g);
    // A limit of 2 is enough to tell one solution from several.
    std::vector<Board> solutions = enumerateSolutions(g, clues, 2);
    ASSERT_EQ(solutions.size(), 1u) << label;
    EXPECT_EQ(solutions[0], format) << label;
    for (int i = 0; i < g.cellCount; ++i) {
        // Cells that are not clues have nothing to remove, and pinned cells must stay clues, so
        // neither is tested.
        if (!clues.isClue[i] || currentGame->pinned[i]) continue;
        Clues fewer = clues;
        fewer.isClue[i] = 0;
        // With clue i removed there must be at least two solutions. The limit caps the count at 2,
        // so anything else means clue i was not needed.
        EXPECT_EQ(enumerateSolutions(g, fewer, 2).size(), 2u) << label << ": clue " << i << " is not needed";
    }
}

// Sizes, num count, type and preset of a board, plus the weights that bias which cells the removal
// order takes first.
struct ReduceCase {
    const char* name;
    int width, height, numCount, type, preset, diamondWeight, octagonWeight;
};

TEST_F(ReductionTest, PuzzlesAreUniqueAndMinimal) {
    const ReduceCase cases[] = {
        {"3x3 default", 3, 3, 5, 1, 2, 1, 1},
        {"3x3 sum unique", 3, 3, 5, 2, 1, 1, 1},
        {"2x4 only sums", 2, 4, 4, 2, 3, 1, 1},
        {"4x3 diamonds 9", 4, 3, 5, 1, 2, 9, 1},
        {"3x4 octagons 9", 3, 4, 6, 2, 2, 1, 9},
        {"4x4 default", 4, 4, 5, 1, 2, 1, 1},
    };
    for (const ReduceCase& c : cases) {
        // Two clocks seed two different removal orders for each board, so minimality is checked on
        // more than one reduction.
        for (double clock : {0.2, 0.8}) {
            resetEngine(clock);
            game.width = c.width;
            game.height = c.height;
            game.numCount = c.numCount;
            game.type = c.type;
            game.preset = c.preset;
            game.diamondWeight = c.diamondWeight;
            game.octagonWeight = c.octagonWeight;
            // The format must be complete before reducing, which means formatResult equals
            // cellCount.
            generateFormat(game, gameWorkspace());
            ASSERT_EQ(game.formatResult, game.cellCount) << c.name;
            const Board format = cellValues(game.cells, game.cellCount);
            reducePuzzle(game, gameWorkspace());
            EXPECT_EQ(game.puzzleReady, 1);
            EXPECT_EQ(game.reducing, 0);
            EXPECT_EQ(searchBusy(), 0);
            // Progress reaches cellCount only when every position of the removal order was visited
            // without a stop.
            EXPECT_EQ(game.reductionProgress, game.cellCount);
            EXPECT_EQ(cellValues(game.cells, game.cellCount), format) << "the format stays";
            int shown = 0;
            for (int i = 0; i < game.cellCount; ++i) shown += boardEntry(game, i)->given;
            // Right after reduction no extra clues are shown, so the shown clues are exactly the
            // needed ones.
            EXPECT_EQ(shown, game.neededClues);
            // The step is one slider unit per removable clue. For example, 5 needed clues out of
            // 13 cells leave 8 removable, so the step is 0.125.
            EXPECT_FLOAT_EQ(game.extraStep, 1.0f / static_cast<float>(game.cellCount - game.neededClues));
            expectUniqueAndMinimal(game, format, std::string(c.name) + " clock " + std::to_string(clock));
        }
    }
}

TEST_F(ReductionTest, PinnedCellsStayClues) {
    game.width = 3;
    game.height = 3;
    generateFormat(game, gameWorkspace());
    const Board format = cellValues(game.cells, game.cellCount);
    // On this 3 x 3 board, cells 0, 4 and 8 are diamonds and 9 and 12 are octagons, so pins of
    // both kinds are tested.
    for (int cell : {0, 4, 8, 9, 12}) currentGame->pinned[cell] = 1;
    reducePuzzle(game, gameWorkspace());
    for (int cell : {0, 4, 8, 9, 12}) EXPECT_EQ(boardEntry(game, cell)->given, 1) << cell;
    expectUniqueAndMinimal(game, format, "pinned");
}

TEST_F(ReductionTest, EveryCellPinned) {
    game.width = 2;
    game.height = 3;
    generateFormat(game, gameWorkspace());
    for (int i = 0; i < game.cellCount; ++i) currentGame->pinned[i] = 1;
    reducePuzzle(game, gameWorkspace());
    EXPECT_EQ(game.neededClues, game.cellCount);
    EXPECT_EQ(game.extraStep, 0.0f);  // nothing to add back, no division by zero
    game.extraClues = 3;
    // With nothing removable, any requested extra count is clamped to 0, and the slider fraction
    // stays 0.
    EXPECT_EQ(showPuzzle(game), 0);
    EXPECT_EQ(game.extraClues, 0);
    EXPECT_EQ(game.extraFraction, 0.0f);
}

TEST_F(ReductionTest, EasyAndHardStepThroughTheRemovableClues) {
    generateFormat(game, gameWorkspace());
    reducePuzzle(game, gameWorkspace());
    const int needed = game.neededClues;
    const int removable = game.cellCount - needed;
    ASSERT_GT(removable, 0);
    std::vector<int> shownOrder;
    std::vector<int> before(game.cellCount, 0);
    for (int i = 0; i < game.cellCount; ++i) before[i] = boardEntry(game, i)->given;
    // Each step up must show exactly one more clue. shownOrder records which cell appeared at each
    // step so it can be compared with the removal order.
    for (int extra = 1; extra <= removable; ++extra) {
        game.extraClues = extra;
        EXPECT_EQ(showPuzzle(game), extra);
        int shown = 0;
        for (int i = 0; i < game.cellCount; ++i) {
            const GridEntry* entry = boardEntry(game, i);
            shown += entry->given;
            if (entry->given && !before[i]) shownOrder.push_back(i);
            before[i] = entry->given;
            if (entry->given) {
                // A shown clue must carry the format's value.
                EXPECT_EQ(entry->value, game.cells[i].value);
            }
        }
        EXPECT_EQ(shown, needed + extra);
        EXPECT_FLOAT_EQ(game.extraFraction, extra * game.extraStep);
    }
    // The removable clues come back from the start of the removal order.
    std::vector<int> fromOrder;
    // clueNeeded is indexed by position in the removal order, not by cell. Walking positions
    // upward gives the removable cells in the order extra clues must reappear.
    for (int p = 0; p < game.cellCount; ++p)
        if (!game.clueNeeded[p]) fromOrder.push_back(game.removalOrder[p]);
    EXPECT_EQ(shownOrder, fromOrder);
    // Requests beyond the removable count are clamped down to it, and negative requests are
    // clamped up to 0.
    game.extraClues = removable + 5;
    showPuzzle(game);
    EXPECT_EQ(game.extraClues, removable);
    game.extraClues = -2;
    EXPECT_EQ(showPuzzle(game), 0);
    EXPECT_EQ(game.extraClues, 0);
}

TEST_F(ReductionTest, ShowPuzzleWithoutAPuzzle) {
    applySettings(game);
    // The entry's first field is the value 2, which must survive the refused call unchanged.
    currentGame->diamondEntries[0] = GridEntry{2, 1, 0, 0};
    testing::internal::CaptureStdout();
    EXPECT_EQ(showPuzzle(game), 0);
    // The refusal goes to stdout with a leading newline and does not touch the message buffer.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\ncreate question first.");
    EXPECT_EQ(currentGame->diamondEntries[0].value, 2);
    EXPECT_STREQ(currentGame->message, "");
}

TEST_F(ReductionTest, TwiceOnOneFormatGivesAnotherQuestion) {
    generateFormat(game, gameWorkspace());
    const Board format = cellValues(game.cells, game.cellCount);
    reducePuzzle(game, gameWorkspace());
    const std::vector<int> firstOrder(game.removalOrder, game.removalOrder + game.cellCount);
    Clues first = cluesOnBoard(game);
    // A new clock gives a new seed, so the second reduction of the same format draws another
    // removal order and keeps a different set of clues.
    testClock = 0.77;
    reducePuzzle(game, gameWorkspace());
    EXPECT_NE(std::vector<int>(game.removalOrder, game.removalOrder + game.cellCount), firstOrder);
    Clues second = cluesOnBoard(game);
    EXPECT_NE(first.isClue, second.isClue);
    EXPECT_EQ(cellValues(game.cells, game.cellCount), format);
    // Even with a different clue set, the second puzzle must still have exactly one solution.
    EXPECT_EQ(enumerateSolutions(game, second, 2).size(), 1u);
}

TEST_F(ReductionTest, LoadedBoardWithAStaleSearchOrder) {
    // A slot loaded after another board was generated: the format is there
    // but the visiting order still belongs to the old board.
    generateFormat(game, gameWorkspace());
    const Board format = cellValues(game.cells, game.cellCount);
    // Every slot is filled with the reversed index, which is a visiting order that does not belong
    // to this board. The reduction must still produce a minimal, unique puzzle.
    for (int i = 0; i < kMaxCells; ++i) game.searchOrder[i] = kMaxCells - 1 - i;
    reducePuzzle(game, gameWorkspace());
    expectUniqueAndMinimal(game, format, "stale order");
}

TEST_F(ReductionTest, PlayerControlsNeedAFormatOrAPuzzle) {
    applySettings(game);
    // With no format, reduction is refused with return 0 and a message, and no puzzle becomes
    // ready.
    EXPECT_EQ(reduceFormat(game, gameWorkspace()), 0);
    EXPECT_STREQ(currentGame->message, "create format first!");
    currentGame->message[0] = '\0';
    // The clue controls refuse to act until a puzzle exists. Each returns 0 and sets the same
    // message.
    EXPECT_EQ(stepExtraClues(game, +1), 0);
    EXPECT_STREQ(currentGame->message, "create puzzle first!");
    currentGame->message[0] = '\0';
    EXPECT_EQ(setExtraFraction(game, 0.5), 0);
    EXPECT_STREQ(currentGame->message, "create puzzle first!");
    EXPECT_EQ(game.puzzleReady, 0);
}

TEST_F(ReductionTest, EasyHardAndSlider) {
    generateFormat(game, gameWorkspace());
    ASSERT_EQ(reduceFormat(game, gameWorkspace()), 1);
    const int removable = game.cellCount - game.neededClues;
    EXPECT_EQ(stepExtraClues(game, -1), 0);  // never below the needed clues
    for (int i = 1; i <= removable; ++i) {
        EXPECT_EQ(stepExtraClues(game, +1), 1);
        EXPECT_EQ(game.extraClues, i);
    }
    EXPECT_EQ(stepExtraClues(game, +1), 0);  // every cell shown
    EXPECT_EQ(stepExtraClues(game, -1), 1);
    EXPECT_EQ(game.extraClues, removable - 1);
    EXPECT_EQ(setExtraFraction(game, 0.5), 1);
    // The slider maps a fraction to a truncated clue count. For example, a step of 0.125 turns 0.5
    // into 4 extra clues.
    EXPECT_EQ(game.extraClues, static_cast<int>(0.5f / game.extraStep));
    // Fractions above 1 clamp to every removable clue, and negative fractions clamp to none.
    EXPECT_EQ(setExtraFraction(game, 7.0), 1);
    EXPECT_EQ(game.extraClues, removable);
    EXPECT_EQ(setExtraFraction(game, -0.3), 1);
    EXPECT_EQ(game.extraClues, 0);
    EXPECT_STREQ(currentGame->message, "");
}

TEST_F(ReductionTest, SliderWithATinyStepFromASavedSlot) {
    game.width = 3;
    game.height = 3;
    generateFormat(game, gameWorkspace());
    reducePuzzle(game, gameWorkspace());
    const int removable = game.cellCount - game.neededClues;
    ASSERT_GT(removable, 0);
    // A slot may carry any step that is not negative; half the slider must
    // still mean "at most every removable clue", not an overflowed count.
    for (float step : {1e-30f, 1e-9f}) {
        game.extraStep = step;
        EXPECT_EQ(setExtraFraction(game, 0.5), 1);
        EXPECT_EQ(game.extraClues, removable) << step;
        EXPECT_EQ(setExtraFraction(game, 0.0), 1);
        EXPECT_EQ(game.extraClues, 0) << step;
    }
}

TEST_F(ReductionTest, SliderWithNothingRemovable) {
    game.width = 2;
    game.height = 2;
    generateFormat(game, gameWorkspace());
    for (int i = 0; i < game.cellCount; ++i) currentGame->pinned[i] = 1;
    reducePuzzle(game, gameWorkspace());
    // With every cell pinned the step is 0, so any fraction gives no extra clues.
    EXPECT_EQ(setExtraFraction(game, 0.9), 1);
    EXPECT_EQ(game.extraClues, 0);
    EXPECT_EQ(game.extraFraction, 0.0f);
}

TEST_F(ReductionTest, FormatBreakingItsRulesKeepsItsClues) {
    // A damaged file: the octagon 9 holds an even sum of four odd-summing
    // diamonds and is pinned. Any test that frees one of its diamonds can
    // find no solution at all, so those diamonds must stay clues.
    game.width = 3;
    game.height = 3;
    generateFormat(game, gameWorkspace());
    // Adding 1 to the octagon changes the parity of its stored sum, so no board can match it once
    // any of its diamonds is freed.
    game.cells[9].value += 1;
    currentGame->pinned[9] = 1;
    reducePuzzle(game, gameWorkspace());
    EXPECT_EQ(game.puzzleReady, 1);
    EXPECT_EQ(game.reducing, 0);
    // The octagon's four diamonds and the pinned octagon itself all stay clues. Every test that
    // frees a diamond finds no solution, and the reduction treats that as a needed clue.
    for (int cell : {0, 1, 3, 4, 9}) EXPECT_EQ(boardEntry(game, cell)->given, 1) << cell;
}

TEST(RemovalOrder, IsAWeightedPermutation) {
    int32_t out[kMaxCells];
    for (unsigned seed : {3u, 5u, 8u}) {
        std::srand(seed);
        // The first group holds 16 cells with weight 9 and the second holds cells 16..24 with
        // weight 1. The heavier group should mostly come first.
        const RemovalGroup groups[2] = {{0, 16, 9}, {16, 25, 1}};
        // The return value is the number of cells written. All 25 must be written, as a
        // permutation of 0..24 (checked by sorting).
        ASSERT_EQ(buildRemovalOrder(groups, 2, 25, out), 25);
        std::vector<int> sorted(out, out + 25);
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < 25; ++i) EXPECT_EQ(sorted[i], i);
        int diamondsFirst = 0;
        for (int p = 0; p < 8; ++p) diamondsFirst += out[p] < 16 ? 1 : 0;
        // At least 6 of the first 8 positions come from the heavy group, for each of the three
        // seeds.
        EXPECT_GE(diamondsFirst, 6) << "seed " << seed;
        int octagonsLast = 0;
        for (int p = 19; p < 25; ++p) octagonsLast += out[p] >= 16 ? 1 : 0;
        // At least 3 of the last 6 positions come from the light group.
        EXPECT_GE(octagonsLast, 3) << "seed " << seed;
    }
}

TEST(RemovalOrder, BadWeightsAndEmptyGroupsStillFinish) {
    int32_t out[kMaxCells];
    std::srand(1);
    const RemovalGroup zeroWeight[2] = {{0, 4, 0}, {4, 5, -3}};
    // Zero and negative weights must not stall the draw: all 5 cells are still written.
    EXPECT_EQ(buildRemovalOrder(zeroWeight, 2, 5, out), 5);
    const RemovalGroup emptyGroup[2] = {{0, 12, 1}, {12, 12, 9}};  // a board one row high
    EXPECT_EQ(buildRemovalOrder(emptyGroup, 2, 12, out), 12);
    const RemovalGroup tooFew[1] = {{0, 3, 1}};
    // The group covers only 3 of the 10 requested cells, so the return value reports the 3
    // actually written.
    EXPECT_EQ(buildRemovalOrder(tooFew, 1, 10, out), 3);
}

TEST_F(ReductionTest, PrepareReductionCopies) {
    applySettings(game);
    // This sets value 4, given and filled, 5 candidates, and next candidate 2 on one board cell.
    game.cells[3] = Cell{4, 1, 1, 5, 2};
    prepareReductionCopies(game);
    // The upward copy is emptied and restarts at the first candidate. The candidate count is kept.
    EXPECT_EQ(game.reduceCellsUp[3].value, 0);
    EXPECT_EQ(game.reduceCellsUp[3].given, 0);
    EXPECT_EQ(game.reduceCellsUp[3].candidateCount, 5);
    EXPECT_EQ(game.reduceCellsUp[3].nextCandidate, 0);
    // The downward copy starts at the last candidate, candidateCount - 1. For example, 8
    // candidates give 7.
    EXPECT_EQ(game.reduceCellsDown[20].candidateCount, 8);
    EXPECT_EQ(game.reduceCellsDown[20].nextCandidate, 7);
}

}  // namespace
