// The puzzle's difficulty beside the puzzle line: the frame works it out
// before drawing, and the drawing only reads it. A rating of another board
// is never shown, and nothing is rated while a search runs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/gamestate.h"
#include "engine/settings.h"
#include "game/commands.h"
#include "game/game.h"
#include "tests/support/fresh_interface.h"
#include "ui/puzzle_rating.h"
#include "ui/ui_state.h"

namespace {

// Reads the rating through puzzleRatingText into a 128-byte buffer and returns it as a string, so
// tests can compare text. An empty string means no rating is shown for the board as it stands now.
std::string ratingOf(const Game& game) {
    char text[128];
    puzzleRatingText(game, text, sizeof text);
    return text;
}

// The first clue of the board, or -1.
int firstClue(const Game& game) {
    // Scans the diamond entries in order and returns the index of the first one that is both given
    // and filled. It returns -1 when there is none, and the caller's ASSERT_GE stops the test
    // before that index is used.
    for (int i = 0; i < game.diamondCount; ++i)
        if (game.diamondEntries[i].given && game.diamondEntries[i].filled) return i;
    return -1;
}

// Each test starts from a fresh game with settings applied, a fresh interface, a formatted board
// and a made puzzle. The asserts end the test early if formatting or puzzle making failed, because
// every test here needs a ready puzzle to rate.
class PuzzleRating : public ::testing::Test {
protected:
    void SetUp() override {
        Game& game = freshGame();
        applySettings(game);
        freshInterface();
        formatBoard(game);
        makePuzzle(game);
        ASSERT_GT(game.formatResult, 0);
        ASSERT_TRUE(game.puzzleReady);
    }
    // A test sets searchBusy to 1, and another changes the memo and a clue, so both are reset here
    // to keep them out of the next test.
    void TearDown() override {
        searchBusy() = 0;
        freshGame();
    }
};

TEST_F(PuzzleRating, IsWorkedOutBeforeDrawingAndOnlyReadWhenDrawn) {
    Game& game = *currentGame;
    EXPECT_EQ(ratingOf(game), "") << "nothing rated yet: reading alone rates nothing";
    EXPECT_FALSE(game.rating.known);

    // refreshPuzzleRating is the only step that fills the memo; ratingOf reads it. So two reads
    // after one refresh must give the same text.
    refreshPuzzleRating(game);
    const std::string rated = ratingOf(game);
    // rfind with start position 0 matches only at the front, so this checks that the text begins
    // with "rating: ".
    EXPECT_EQ(rated.rfind("rating: ", 0), 0u) << rated;
    EXPECT_EQ(ratingOf(game), rated) << "read again, the same";
}

TEST_F(PuzzleRating, ARatingOfAnotherBoardIsNotShown) {
    Game& game = *currentGame;
    refreshPuzzleRating(game);
    const std::string rated = ratingOf(game);
    ASSERT_NE(rated, "");

    // One clue less is another puzzle: its rating is not known until the
    // next frame works it out.
    const int clue = firstClue(game);
    ASSERT_GE(clue, 0);
    // Clearing `given` makes this a different board from the one the memo was made for. The read
    // returns empty even though the memo still holds the old rating.
    game.diamondEntries[clue].given = 0;
    EXPECT_EQ(ratingOf(game), "");
    refreshPuzzleRating(game);
    EXPECT_TRUE(game.rating.known);

    // Restoring the clue brings back the first board, but the memo now holds the rating of the
    // board with one clue less. The read stays empty until the refresh recomputes it, and the
    // recomputed text equals the first one.
    game.diamondEntries[clue].given = 1;
    EXPECT_EQ(ratingOf(game), "") << "the memo holds the other board";
    refreshPuzzleRating(game);
    EXPECT_EQ(ratingOf(game), rated);
}

TEST_F(PuzzleRating, NothingIsRatedOrShownWhileASearchRuns) {
    Game& game = *currentGame;
    refreshPuzzleRating(game);
    ASSERT_NE(ratingOf(game), "");
    // The memo is cleared so that `known` can only become true through the refreshes below.
    game.rating = PuzzleRatingMemo{};

    searchBusy() = 1;
    refreshPuzzleRating(game);
    EXPECT_FALSE(game.rating.known) << "the rating would use the search's workspace";
    EXPECT_EQ(ratingOf(game), "");

    searchBusy() = 0;
    // With no search running, a board being reduced also keeps the refresh from rating.
    game.reducing = 1;
    refreshPuzzleRating(game);
    EXPECT_FALSE(game.rating.known) << "a board being reduced is not the one to rate";
    game.reducing = 0;
}

// One row of the visibility table: the four UiState flags to set, and whether ratingShown must
// return true for them.
struct ShownCase {
    const char* name;
    int creditsShown, optionsColumnOpen, campaignMode, campaignPanelOpen;
    bool shown;
};

// Makes gtest print just the case name in failure messages.
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class RatingShown : public ::testing::TestWithParam<ShownCase> {};

// clang-format off
const ShownCase kShownCases[] = {
    // name                         credits column campaign list  shown
    {"OptionsColumn",               0,      1,     0,       0,    true},
    {"NothingOpen",                 0,      0,     0,       0,    false},
    {"Credits",                     1,      1,     0,       0,    false},
    {"CampaignLevelPlayed",         0,      0,     1,       0,    true},
    {"CampaignListOverThePanel",    0,      0,     1,       1,    false},
    {"CampaignListWithTheColumn",   0,      1,     1,       1,    true},
    {"CampaignUnderTheCredits",     1,      0,     1,       0,    false},
};
// clang-format on

TEST_P(RatingShown, OnlyForAFrameThatShowsIt) {
    // Each case sets only these four flags on a fresh UiState. For example, campaign 1 with the
    // list open gives false with the column closed and true with the column open, while credits
    // shown give false in both modes.
    const ShownCase& c = GetParam();
    UiState shownUi;
    shownUi.creditsShown = c.creditsShown;
    shownUi.optionsColumnOpen = c.optionsColumnOpen;
    shownUi.campaignMode = c.campaignMode;
    shownUi.campaignPanelOpen = c.campaignPanelOpen;
    EXPECT_EQ(ratingShown(shownUi), c.shown);
}

// Test names are built from the case names, so each name must be unique and a valid gtest name.
INSTANTIATE_TEST_SUITE_P(Frames, RatingShown, ::testing::ValuesIn(kShownCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
