// Typing a question end to end: after "clear" the player types numbers into
// the cells by keyboard and asks "solve", which says whether the question
// has exactly one solution. A cell takes at most nine characters and a
// lone "-".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "scene/scene.h"
#include "tests/e2e/board_support.h"
#include "tests/e2e/driver.h"

namespace {

using e2e::BoardCell;
using e2e::NumberLook;
using e2e::Shot;
using e2e::TextPiece;

enum Switch { kFormat = 0, kClear = 2, kSolve = 4 };

const std::vector<std::string> kNums = {"1", "2", "3", "4", "5"};

class TypingSolveTest : public e2e::StartedGameTest {
protected:
    Shot waitShowing(int count) {
        Shot last;
        EXPECT_TRUE(game.waitFor(
            [&](const Shot& s) {
                return e2e::countShowing(e2e::cellsShowingNumbers(game, s, emptyBoard)) == count;
            },
            30.0, &last))
            << "the board never showed " << count << " numbers";
        return game.settledShot(e2e::Rect{}, 10.0, 200);
    }

    // Clicks a cell and types into it.
    void typeInto(const BoardCell& cell, const std::string& text) {
        game.click(game.elementCentre(*cell.shape, cell.index));
        game.type(text);
    }

    // Ends typing with a click on nothing and returns the settled picture.
    Shot endTyping() {
        game.click(game.restPoint());
        return game.settledShot(e2e::Rect{}, 10.0, 200);
    }

    // Whether `now` shows `text` (plain look) at a cell, judged on a band
    // as wide as the text may run.
    bool cellShows(const Shot& now, const BoardCell& cell, const std::string& text) {
        const lattice_cell& point = cell.shape->instance_cells[cell.index];
        const double reach = 1.3 * text.size() + 1.0;  // columns a text may run either way
        e2e::Rect band = game.latticeRect(grid1, point.column - reach, point.row - 1.5,
                                          point.column + reach, point.row + 1.5);
        // Not into the options column, whose lines change with the cursor.
        const int columnEdge = game.latticePoint(optionpillar, 17.0, 0.0).x;
        if (band.left < columnEdge) {
            band.width -= columnEdge - band.left;
            band.left = columnEdge;
        }
        textbox& style = cell.shape == &diamond ? diamondTextStyle : octagonTextStyle;
        const int mismatch =
            game.textMismatch(now, emptyBoard, grid1, point.column, point.row,
                              {TextPiece{&boardNumberFont, &style, text}}, band);
        return e2e::textShown(mismatch);
    }

};

TEST_F(TypingSolveTest, TypedQuestionsAreSolvedAndJudgedUnique) {
    // A format gives a board that has a solution; its diamonds make a
    // question with exactly one.
    press(pillarswitch4x1, kFormat);
    const Shot format = waitShowing(25);
    std::vector<std::string> solution;
    for (int i = 0; i < 16; ++i) {
        solution.push_back(e2e::readCell(game, format, emptyBoard, {&diamond, i}, kNums));
        ASSERT_NE(solution.back(), "") << "diamond " << i << " shows no num";
    }
    press(pillarswitch4x1, kClear);
    waitShowing(0);

    // The tenth character is refused; "-" starts a negative number, and
    // alone it is the value 0.
    const BoardCell first{&diamond, 0}, second{&diamond, 2}, third{&octagon, 4};
    typeInto(first, "1234567890");
    typeInto(second, "-5");
    typeInto(third, "-");
    Shot typed = endTyping();
    EXPECT_TRUE(cellShows(typed, first, "123456789"));
    EXPECT_FALSE(cellShows(typed, first, "1234567890"));
    EXPECT_TRUE(cellShows(typed, second, "-5"));
    EXPECT_TRUE(cellShows(typed, third, "0"));
    // Home and Delete, End and BackSpace edit where the caret is.
    typeInto(second, "");
    game.key("Home");
    game.key("Delete");
    typed = endTyping();
    EXPECT_TRUE(cellShows(typed, second, "5"));
    for (const BoardCell& cell : {first, second, third}) {
        typeInto(cell, "");
        game.key("End");
        for (int i = 0; i < 9; ++i) game.key("BackSpace");
    }
    typed = endTyping();
    EXPECT_EQ(e2e::countShowing(e2e::cellsShowingNumbers(game, typed, emptyBoard)), 0);

    // Every diamond typed, moving on with D: one solution.
    typeInto({&diamond, 0}, "");
    for (int i = 0; i < 16; ++i) {
        game.type(solution[i]);
        game.key("d");
    }
    const Shot question = endTyping();
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(e2e::textShown(e2e::cellMismatch(game, question, emptyBoard, {&diamond, i},
                                                     solution[i], NumberLook::kPlain)))
            << "diamond " << i << " should show the typed " << solution[i];
    press(pillarswitch4x1, kSolve);
    Shot solved;
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) {
            return e2e::textShown(e2e::statusAdditionMismatch(
                game, s, question, e2e::kSolveRow, "solve: user input",
                {TextPiece{&pillarTextFont, &pillarStatusStyle, ", solution unique"}}));
        },
        30.0, &solved))
        << "the solve line does not say the solution is unique";

    // One diamond alone leaves many solutions.
    press(pillarswitch4x1, kClear);
    waitShowing(0);
    typeInto({&diamond, 5}, solution[5]);
    const Shot sparse = endTyping();
    press(pillarswitch4x1, kSolve);
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) {
            return e2e::textShown(e2e::statusAdditionMismatch(
                game, s, sparse, e2e::kSolveRow, "solve: user input",
                {TextPiece{&pillarTextFont, &pillarStatusStyle, ", solution not unique"}}));
        },
        30.0, &solved))
        << "the solve line does not say the solution is not unique";
    game.finish();
}

}  // namespace
