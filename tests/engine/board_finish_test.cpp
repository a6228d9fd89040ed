// The finish of a board: full and right by the puzzle's answer, or, for the
// player's own question, by every range and rule; and the text of the time.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/board_finish.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/workspace.h"
#include "engine_test_support.h"
#include "game/game.h"

namespace {

class BoardFinishTest : public EngineTest {
protected:
    // A full board the rules allow (a format), shown as typed numbers.
    void SetUp() override {
        EngineTest::SetUp();
        generateFormat(game, gameWorkspace());
        ASSERT_EQ(game.formatResult, game.cellCount);
        for (int i = 0; i < game.cellCount; ++i) answer[i] = game.cells[i].value;
    }
    void showAnswer() {
        for (int i = 0; i < game.cellCount; ++i) *boardEntry(game, i) = GridEntry{answer[i], 1, 0, 0};
    }
    bool finished() const { return boardFinished(game, currentGame->diamondEntries, currentGame->octagonEntries); }
    int answer[kMaxCells] = {};
};

TEST_F(BoardFinishTest, APuzzleIsFinishedWhenEveryCellHoldsTheAnswer) {
    game.puzzleReady = 1;
    showAnswer();
    EXPECT_TRUE(finished());
    boardEntry(game, 3)->filled = 0;
    EXPECT_FALSE(finished()) << "one empty cell";
    boardEntry(game, 3)->filled = 1;
    boardEntry(game, game.cellCount - 1)->value += 2;  // an octagon off by two
    EXPECT_FALSE(finished());
}

TEST_F(BoardFinishTest, ABoardTheGameFilledItselfIsNoFinish) {
    game.puzzleReady = 0;  // the format, or a question's shown answer
    showAnswer();
    EXPECT_FALSE(finished());
}

// The player's own question has no answer to compare with: the board is
// finished when it keeps every range and rule.
TEST_F(BoardFinishTest, AQuestionIsFinishedByTheRules) {
    const Board full(answer, answer + game.cellCount);
    applySettings(game);  // no format any more
    ASSERT_TRUE(satisfiesSettings(game, full));
    struct Case {
        const char* name;
        int cell;      // -1: the board as it is
        int value;
        bool finished;
    };
    const int firstOctagon = game.diamondCount;
    const Case cases[] = {
        {"the rules allow it", -1, 0, true},
        {"a repeat in a row", 1, answer[0], false},
        {"a num outside the range", 0, game.numMin + game.numCount, false},
        {"a sum that is not the sum", firstOctagon, answer[firstOctagon] + 2, false},
        {"an even sum where sums are odd", firstOctagon, answer[firstOctagon] + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showAnswer();
        if (c.cell >= 0) boardEntry(game, c.cell)->value = c.value;
        EXPECT_EQ(finished(), c.finished);
    }
    showAnswer();
    boardEntry(game, 5)->filled = 0;
    EXPECT_FALSE(finished()) << "an empty cell";
}

TEST_F(BoardFinishTest, TheCheckChangesNothingOfTheGame) {
    applySettings(game);
    showAnswer();
    static GameState before;
    before = game;
    GridEntry entriesBefore[kDiamondEntries];
    std::memcpy(entriesBefore, currentGame->diamondEntries, sizeof entriesBefore);
    EXPECT_TRUE(finished());
    EXPECT_EQ(std::memcmp(&before, static_cast<GameState*>(&game), sizeof before), 0);
    EXPECT_EQ(std::memcmp(entriesBefore, currentGame->diamondEntries, sizeof entriesBefore), 0);
}

TEST(FinishTextTest, MinutesAndSecondsThenHours) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0.0, "solved in 0:00"},    {9.99, "solved in 0:09"},        {222.4, "solved in 3:42"},
        {3599.0, "solved in 59:59"}, {3723.0, "solved in 1:02:03"}, {-5.0, "solved in 0:00"},
    };
    for (const auto& c : cases) {
        char text[32];
        finishText(c.seconds, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.seconds;
    }
    char small[8];
    finishText(222.0, small, sizeof small);
    EXPECT_STREQ(small, "solved ");
}

}  // namespace
