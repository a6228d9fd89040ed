// The hint key as a player meets it: F1 names one step in the message line,
// selects the cell it decides for typing and points at a clashing number
// first; with the save panel over the board it only tells the step (typing
// goes into no hidden cell); in campaign play its words stand in the
// information panel; after "puzzle" the puzzle line carries the puzzle's
// difficulty, which "easy" moves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "engine/gamestate.h"
#include "scene/scene.h"
#include "tests/e2e/board_support.h"
#include "tests/e2e/driver.h"
#include "ui/status_block.h"
#include "ui/ui_state.h"

namespace {

using e2e::BoardCell;
using e2e::NumberLook;
using e2e::Rect;
using e2e::Shot;

constexpr int kSaveIcon = 18, kEasy = 11;  // elements of "pillarincdec"
enum Switch { kFormat = 0, kPuzzle = 1 };

// With VANTILE_SHOTS set, the pictures a reviewer looks at are kept there.
void keep(const Shot& shot, const std::string& name) {
    if (const char* folder = std::getenv("VANTILE_SHOTS")) e2e::writePpm(shot, std::string(folder) + "/" + name + ".ppm");
}

class HintKeyTest : public ::testing::Test {
protected:
    void start(int width, int height) {
        ASSERT_TRUE(game.start(width, height)) << game.problem();
        game.rest();
        emptyBoard = game.settledShot();
    }
    void typeInto(object& shape, int index, const std::string& text) {
        game.click(game.elementCentre(shape, index));
        game.type(text);
        game.click(game.restPoint());
    }
    void press(object& control, int element) {
        game.click(game.elementCentre(control, element));
        game.rest();
        game.settledShot();
    }
    std::function<bool(const Shot&)> shows(const BoardCell& cell, const std::string& text) {
        return [this, cell, text](const Shot& s) {
            return e2e::textShown(e2e::cellMismatch(game, s, emptyBoard, cell, text, NumberLook::kPlain));
        };
    }
    std::function<bool(const Shot&)> says(const std::string& text) {
        // A long message is drawn smaller, to fit its line.
        return [this, text](const Shot& s) {
            const float kept = pillarRedTextStyle.scale;
            pillarRedTextStyle.scale = fittedLineScale(pillarTextFont, text.c_str());
            const int mismatch = e2e::messageMismatch(game, s, emptyBoard, text);
            pillarRedTextStyle.scale = kept;
            return e2e::textShown(mismatch);
        };
    }
    // The bottom-left octagon holds diamonds 0, 1, 4 and 5 of the 4 x 4
    // board: its sum and three of them leave the fourth.
    void typeOctagonAndThree() {
        typeInto(octagon, 0, "13");
        typeInto(diamond, 0, "1");
        typeInto(diamond, 1, "3");
        typeInto(diamond, 4, "4");
        ASSERT_TRUE(game.waitFor(shows(BoardCell{&diamond, 4}, "4"), 10.0));
    }

    e2e::GameSession game;
    Shot emptyBoard;
};

TEST_F(HintKeyTest, NamesTheStepSelectsItsCellAndPointsAtAClashFirst) {
    start(1280, 720);
    typeOctagonAndThree();
    game.key("F1");
    EXPECT_TRUE(game.waitFor(says("hint: s(1,1) leaves only 5 for n(2,2)"), 10.0))
        << "the hint is not in the message line";
    keep(game.settledShot(), "hint-step-1280x720");
    // The decided cell is selected: typing goes there.
    game.type("5");
    game.click(game.restPoint());
    EXPECT_TRUE(game.waitFor(shows(BoardCell{&diamond, 5}, "5"), 10.0)) << "the hint's cell was not selected";

    // A num twice in the bottom row is pointed out before any step.
    typeInto(diamond, 2, "3");
    game.key("F1");
    EXPECT_TRUE(game.waitFor(says("hint: 3 in n(2,1) breaks row 1"), 10.0));
    game.finish();
}

// The clues of a reduced default puzzle, typed in as a question: the first
// step is a chain, told with the value it assumes and the rule that breaks,
// its cells marked. At both window sizes the line fits the status block.
class HintChainTest : public HintKeyTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(HintChainTest, AChainNamesItsAssumptionAndTheRuleThatBreaks) {
    start(GetParam().first, GetParam().second);
    for (const auto& clue : {std::pair<int, const char*>{0, "5"}, {13, "5"}, {14, "1"}})
        typeInto(diamond, clue.first, clue.second);
    for (const auto& clue : {std::pair<int, const char*>{0, "13"}, {1, "11"}, {4, "11"}, {8, "13"}})
        typeInto(octagon, clue.first, clue.second);
    ASSERT_TRUE(game.waitFor(shows(BoardCell{&octagon, 8}, "13"), 10.0));
    const Shot before = game.settledShot();
    game.key("F1");
    EXPECT_TRUE(game.waitFor(says("hint: if n(3,2) were 3, 4 or 5, column 1 breaks; so 2"), 10.0));
    // The box on the decided cell, n(3,2) (diamond 6).
    EXPECT_GT(e2e::changedPixels(game.settledShot(), before, game.elementRect(diamond, 6)), 40);
    keep(game.settledShot(), "hint-chain-" + std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second));
    game.finish();
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, HintChainTest,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(1920, 1080)));

TEST_F(HintKeyTest, WithTheSavePanelOpenTypingReachesNoHiddenCell) {
    start(1280, 720);
    typeOctagonAndThree();
    press(pillarincdec, kSaveIcon);
    ui.savePanelOpen = 1;
    game.relayout();
    const Shot panel = game.settledShot();
    game.key("F1");
    // The panel shows the message line itself: the hint is told there.
    const Rect window{0, 0, panel.width, panel.height};
    EXPECT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(s, panel, window) > 60; }, 10.0));
    game.type("4");
    game.rest();
    press(saveclose, 0);
    ui.savePanelOpen = 0;
    game.relayout();
    // The hint's cell stays empty; the hint itself was told.
    const Shot after = game.settledShot();
    EXPECT_EQ(e2e::readCell(game, after, emptyBoard, BoardCell{&diamond, 5}, {"4", "5", "54", "45"}), "");
    game.finish();
}

// "puzzle" gives the puzzle line a rating after its text; "easy" gives back
// clues, and with fewer steps to take the rating reads otherwise.
class HintRatingTest : public HintKeyTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(HintRatingTest, ThePuzzleLineCarriesARatingThatEasyMoves) {
    start(GetParam().first, GetParam().second);
    const Rect puzzleRow = e2e::statusRowRect(game, e2e::kPuzzleRow);
    // Right of "puzzle: complete", where the rating stands.
    const Rect ratingPart{puzzleRow.left + puzzleRow.width / 2, puzzleRow.top, puzzleRow.width / 2, puzzleRow.height};
    press(pillarswitch4x1, kFormat);
    const Shot formatOnly = game.settledShot();
    press(pillarswitch4x1, kPuzzle);
    Shot rated;
    EXPECT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(s, formatOnly, ratingPart) > 40; }, 20.0,
                             &rated))
        << "no rating after the puzzle line";
    keep(game.settledShot(), "hint-rating-" + std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second));
    for (int k = 0; k < 12; ++k) press(pillarincdec, kEasy);
    EXPECT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(s, rated, ratingPart) > 10; }, 20.0))
        << "\"easy\" did not move the rating";
    game.finish();
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, HintRatingTest,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(1920, 1080)));

// In campaign play the options column is closed: the hint's words stand in
// the information panel, under the level's settings.
TEST_F(HintKeyTest, InCampaignPlayTheHintsWordsAreShown) {
    start(1280, 720);
    press(pillarcampaignswitch, 0);
    ui.optionsColumnOpen = 0;
    ui.campaignMode = 1;
    ui.campaignPanelOpen = 1;
    game.relayout();
    press(campbutton, 2);  // "play"
    ui.campaignPanelOpen = 0;
    game.relayout();
    const Rect messageRows = game.latticeRect(campinfogrid, 0.5, 11.3, 14.0, 12.4);
    const Shot playing = game.settledShot();
    game.key("F1");
    EXPECT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(s, playing, messageRows) > 60; }, 10.0))
        << "the hint's words are not in the information panel";
    keep(game.settledShot(), "hint-campaign-1280x720");
    game.finish();
}

}  // namespace
