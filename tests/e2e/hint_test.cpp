// The hint key as a player meets it: F1 names one step in the message line,
// selects the cell it decides for typing, and points at a wrong number
// before anything else.
#include <gtest/gtest.h>

#include <string>

#include "engine/gamestate.h"
#include "scene/scene.h"
#include "tests/e2e/board_support.h"
#include "tests/e2e/driver.h"
#include "ui/ui_state.h"

namespace {

using e2e::BoardCell;
using e2e::NumberLook;
using e2e::Shot;

TEST(HintKeyTest, NamesTheStepSelectsItsCellAndPointsAtAClashFirst) {
    e2e::GameSession game;
    ASSERT_TRUE(game.start(1280, 720)) << game.problem();
    game.rest();
    const Shot emptyBoard = game.settledShot();
    const auto typeInto = [&](object& shape, int index, const std::string& text) {
        game.click(game.elementCentre(shape, index));
        game.type(text);
        game.click(game.restPoint());
    };
    const auto shows = [&](const BoardCell& cell, const std::string& text) {
        return [&game, &emptyBoard, cell, text](const Shot& s) {
            return e2e::textShown(e2e::cellMismatch(game, s, emptyBoard, cell, text, NumberLook::kPlain));
        };
    };
    const auto says = [&](const std::string& text) {
        return [&game, &emptyBoard, text](const Shot& s) {
            return e2e::textShown(e2e::messageMismatch(game, s, emptyBoard, text));
        };
    };

    // The bottom-left octagon holds diamonds 0, 1, 4 and 5 of the 4 x 4
    // board: its sum and three of them leave the fourth.
    typeInto(octagon, 0, "13");
    typeInto(diamond, 0, "1");
    typeInto(diamond, 1, "3");
    typeInto(diamond, 4, "4");
    ASSERT_TRUE(game.waitFor(shows(BoardCell{&diamond, 4}, "4"), 10.0));
    game.key("F1");
    EXPECT_TRUE(game.waitFor(says("hint: s(3,1) leaves only 5 for n(3,2)"), 10.0))
        << "the hint is not in the message line";
    // The decided cell is selected: typing goes there.
    game.type("5");
    game.click(game.restPoint());
    EXPECT_TRUE(game.waitFor(shows(BoardCell{&diamond, 5}, "5"), 10.0)) << "the hint's cell was not selected";

    // A num twice in the bottom row is pointed out before any step.
    typeInto(diamond, 2, "3");
    game.key("F1");
    EXPECT_TRUE(game.waitFor(says("hint: 3 in n(4,3) breaks a rule"), 10.0));
    game.finish();
}

}  // namespace
