// The difficulty slider of a saved puzzle: at its right end, and past it,
// every removable clue shows, for every number of removable clues a board
// can have; "easy" never pushes the slider's fraction past its end.
#include <gtest/gtest.h>

#include "engine/reduction.h"
#include "engine/settings.h"
#include "game/game.h"
#include "persistence/slot_file.h"
#include "test_support.h"

namespace {

// A 12 x 12 puzzle (265 cells) in which exactly `removable` clues can go:
// the first `removable` places of the removal order, as the reduction
// would leave it.
void puzzleWithRemovable(int removable) {
    Game& game = *currentGame;
    game.width = 12;
    game.height = 12;
    applySettings(game);
    for (int i = 0; i < game.cellCount; ++i) {
        game.cells[i].value = i;
        game.cells[i].filled = 1;
        game.removalOrder[i] = i;
        game.clueNeeded[i] = i < removable ? 0 : 1;
    }
    game.formatResult = game.cellCount;
    game.puzzleReady = 1;
    game.neededClues = game.cellCount - removable;
    game.extraClues = 0;
    game.extraStep = static_cast<float>(1.0 / removable);
    showPuzzle(game);
}

int shownClues() {
    int shown = 0;
    for (int i = 0; i < currentGame->cellCount; ++i) shown += boardEntry(*currentGame, i)->given;
    return shown;
}

using SliderTest = TempFolderTest;

TEST_F(SliderTest, RightEndShowsEveryRemovableClue) {
    for (int removable = 1; removable <= 265; ++removable) {
        SCOPED_TRACE(removable);
        puzzleWithRemovable(removable);
        for (double end : {1.0, 1.0000001, 1.5}) {
            ASSERT_EQ(setExtraFraction(*currentGame, end), 1);
            EXPECT_EQ(currentGame->extraClues, removable) << end;
            EXPECT_EQ(shownClues(), 265) << end;
        }
        // Just short of the end, one clue is still missing.
        setExtraFraction(*currentGame, 1.0 - 0.5 / removable);
        EXPECT_EQ(currentGame->extraClues, removable - 1);
    }
}

TEST_F(SliderTest, EasyToTheEndOfALoadedPuzzleKeepsTheSliderInItsTrack) {
    puzzleWithRemovable(7);
    saveSlot(*currentGame, 1);
    resetGame();
    loadSlot(*currentGame, 1);
    ASSERT_STREQ(currentGame->message, "");
    int presses = 0;
    while (stepExtraClues(*currentGame, +1)) ++presses;
    EXPECT_EQ(presses, 7);
    EXPECT_EQ(shownClues(), 265);
    EXPECT_NEAR(currentGame->extraFraction, 1.0f, 1e-6f);
}

}  // namespace
