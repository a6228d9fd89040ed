// Board play end to end: the built game driven with real clicks and keys,
// judged by what the player sees on the board and in the status block.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "game/game.h"
#include "scene/scene.h"
#include "tests/e2e/board_support.h"
#include "tests/e2e/driver.h"

namespace {

using e2e::BoardCell;
using e2e::NumberLook;
using e2e::Shot;
using e2e::TextPiece;

// Elements of the big switches and of the small buttons used here.
enum Switch { kFormat = 0, kPuzzle = 1, kClear = 2, kCheck = 3, kSolve = 4, kStop = 5 };
enum SmallButton { kWidthPlus = 1, kHeightPlus = 3, kNumCountPlus = 7, kHard = 10, kEasy = 11 };

class BoardPlayTest : public e2e::StartedGameTest {
protected:
    // Waits until the number of cells showing a number satisfies `want`
    // and the board has stopped changing; returns the last shot.
    Shot waitForBoard(const std::function<bool(int)>& want, double timeout = 30.0) {
        Shot last;
        const bool ok = game.waitFor(
            [&](const Shot& s) {
                return want(e2e::countShowing(e2e::cellsShowingNumbers(game, s, emptyBoard)));
            },
            timeout, &last);
        EXPECT_TRUE(ok) << "the board never showed the wanted numbers; it shows "
                        << e2e::countShowing(e2e::cellsShowingNumbers(game, last, emptyBoard));
        if (!ok) {
            static int failures = 0;
            e2e::writePpm(last, game.folder() + "/failed-board" + std::to_string(++failures) + ".ppm");
            e2e::writePpm(emptyBoard, game.folder() + "/empty-board.ppm");
        }
        return game.settledShot(boardRect());
    }

    e2e::Rect boardRect() {
        const e2e::Rect a = game.elementRect(diamond, 0);
        const int last = currentGame->width * currentGame->height - 1;
        const e2e::Rect b = game.elementRect(diamond, last);
        return e2e::Rect{a.left, b.top, b.left + b.width - a.left, a.top + a.height - b.top};
    }

    int showing(const Shot& s) {
        return e2e::countShowing(e2e::cellsShowingNumbers(game, s, emptyBoard));
    }

};

const std::vector<std::string> kNums = {"1", "2", "3", "4", "5"};

TEST_F(BoardPlayTest, FormatPuzzleCluesCheckAndAnswer) {
    const int cells = 25;  // the default 4 x 4 board: 16 diamonds, 9 octagons

    press(pillarswitch4x1, kFormat);
    Shot format = waitForBoard([&](int n) { return n == cells; });
    EXPECT_EQ(showing(format), cells);
    // Every diamond of a format holds a num of the default range 1 to 5.
    for (int i = 0; i < 16; ++i)
        EXPECT_NE(e2e::readCell(game, format, emptyBoard, {&diamond, i}, kNums), "")
            << "diamond " << i;

    press(pillarswitch4x1, kPuzzle);
    // The slider's knob appears once the puzzle is complete.
    const e2e::Rect slider = game.latticeRect(optionpillar, 2.0, 21.0, 14.0, 22.0);
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) { return e2e::changedPixels(s, emptyBoard, slider) > 20; }, 30.0));
    Shot puzzle = waitForBoard([&](int n) { return n > 0 && n < cells; });
    const std::vector<bool> clues = e2e::cellsShowingNumbers(game, puzzle, emptyBoard);
    const int clueCount = e2e::countShowing(clues);
    ASSERT_GT(clueCount, 0);
    ASSERT_LT(clueCount, cells);
    // The clues are the format's numbers, drawn as clues.
    for (int i = 0; i < 16; ++i) {
        if (!clues[i]) continue;
        const std::string value = e2e::readCell(game, format, emptyBoard, {&diamond, i}, kNums);
        EXPECT_TRUE(e2e::textShown(e2e::cellMismatch(game, puzzle, emptyBoard, {&diamond, i},
                                                     value, NumberLook::kGiven)))
            << "diamond " << i << " should show the clue " << value;
    }

    // "easy" adds one clue, "hard" takes it away again; the counter follows.
    const e2e::Rect counter = game.latticeRect(optionpillar, 11.0, 20.0, 15.2, 20.95);
    press(pillarincdec, kEasy);
    Shot easier = waitForBoard([&](int n) { return n == clueCount + 1; });
    EXPECT_GT(e2e::changedPixels(easier, puzzle, counter), 0);
    press(pillarincdec, kHard);
    Shot harder = waitForBoard([&](int n) { return n == clueCount; });
    EXPECT_EQ(e2e::changedPixels(harder, puzzle, counter), 0);
    EXPECT_EQ(e2e::cellsShowingNumbers(game, harder, emptyBoard), clues);

    // The slider's right end shows every number, its left end the puzzle.
    game.click(game.latticePoint(optionpillar, 13.95, 21.5));
    game.rest();
    waitForBoard([&](int n) { return n == cells; });
    game.click(game.latticePoint(optionpillar, 2.2, 21.5));
    game.rest();
    Shot back = waitForBoard([&](int n) { return n == clueCount; });
    EXPECT_EQ(e2e::cellsShowingNumbers(game, back, emptyBoard), clues);

    // A wrong number typed into an empty diamond turns red at "check", and
    // the check line counts one err.
    int open = -1;
    for (int i = 0; i < 16 && open < 0; ++i)
        if (!clues[i]) open = i;
    ASSERT_GE(open, 0);
    const BoardCell cell{&diamond, open};
    game.click(game.elementCentre(diamond, open));
    game.type("99");
    game.rest();
    Shot typed = game.settledShot(boardRect(), 5.0, 40);
    EXPECT_TRUE(e2e::cellsShowingNumbers(game, typed, emptyBoard)[open]);
    press(pillarswitch4x1, kCheck);
    Shot checked;
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) {
            return e2e::textShown(
                e2e::cellMismatch(game, s, emptyBoard, cell, "99", NumberLook::kStained));
        },
        10.0, &checked))
        << "the wrong number is not shown in red";
    EXPECT_TRUE(e2e::textShown(e2e::statusAdditionMismatch(
        game, checked, typed, e2e::kCheckRow, "check: answer",
        {TextPiece{&pillarTextFont, &pillarStatusStyle, ", "},
         TextPiece{&pillarCheckFont, &pillarStatusStyle, "", true, 46},
         TextPiece{&pillarTextFont, &pillarStatusStyle, " 1 err!"}})));

    // "answer" fills the whole board with the solution: the red 99 is gone
    // and the diamond holds a num again.
    press(pillarswitch4x1, kSolve);
    Shot answer = waitForBoard([&](int n) { return n == cells; });
    EXPECT_NE(e2e::readCell(game, answer, emptyBoard, cell, kNums), "");
    EXPECT_GT(e2e::cellMismatch(game, answer, emptyBoard, cell, "99", NumberLook::kStained), 0);
    game.finish();
}

// Settings whose format search runs for minutes: a 12 x 12 board with Odd
// sums, nums 1 to 12 and no num or sum repeated in a row or column (smaller
// boards are found, or proved impossible, within a second). Each step waits
// until the row it changes is redrawn.
constexpr int kLongSide = 12;
void setUpLongSearch(e2e::GameSession& game) {
    constexpr int kAdvancedOptions = 20, kPresetPrevious = 26;
    struct Step {
        int element;
        int times;
        double row;  // the options row that changes
    } steps[] = {{kWidthPlus, kLongSide - 4, 37}, {kHeightPlus, kLongSide - 4, 37},
                 {kNumCountPlus, 7, 35},          {kAdvancedOptions, 1, 31},
                 {kPresetPrevious, 1, 31}};
    for (const Step& step : steps) {
        const e2e::Rect values = game.latticeRect(optionpillar, 6.0, step.row, 14.0, step.row + 0.95);
        for (int i = 0; i < step.times; ++i) {
            const Shot before = game.shot();
            game.click(game.elementCentre(pillarincdec, step.element));
            EXPECT_TRUE(game.waitFor(
                [&](const Shot& s) { return e2e::changedPixels(s, before, values) > 0; }, 10.0))
                << "button " << step.element << " changed nothing";
        }
    }
    game.rest();
    currentGame->width = kLongSide;
    currentGame->height = kLongSide;
    game.relayout();
}

// A search that would run for minutes is stopped once by Escape and once by
// the "stop" button. While it runs the clocks move and the board answers
// the cursor.
TEST(LongSearchTest, EscapeAndTheStopButtonEndTheSearch) {
    e2e::GameSession game;
    ASSERT_TRUE(game.start(1280, 720)) << game.problem();
    setUpLongSearch(game);
    const Shot idle = game.settledShot();
    // The last diamond of the big board lies where the 4 x 4 board has none.
    const int last = kLongSide * kLongSide - 1;
    const e2e::Rect lastDiamond = game.elementRect(diamond, last, 0.3);
    game.moveTo(game.elementCentre(diamond, last));
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) { return e2e::changedPixels(s, idle, lastDiamond) > 20; }, 10.0))
        << "the board did not grow";
    game.rest();

    const e2e::Rect escHint = game.latticeRect(optionpillar, 8.0, 8.0, 10.9, 8.95);
    const e2e::Rect runClock = game.latticeRect(optionpillar, 11.0, 6.0, 15.2, 6.95);
    const std::string stopped = "manually stopped, process incomplete";
    struct Stopper {
        const char* name;
        std::function<void()> stop;
    } stoppers[] = {
        {"Escape", [&] { game.key("Escape"); }},
        {"stop", [&] { game.click(game.elementCentre(pillarswitch4x1, kStop)); game.rest(); }},
    };
    for (const Stopper& stopper : stoppers) {
        SCOPED_TRACE(stopper.name);
        game.click(game.elementCentre(pillarswitch4x1, kFormat));
        game.rest();
        // "'esc' or" stands beside the stop button while the search runs.
        Shot busy;
        ASSERT_TRUE(game.waitFor(
            [&](const Shot& s) { return e2e::changedPixels(s, idle, escHint) > 20; }, 20.0, &busy))
            << "the search did not start";
        // The run clock moves on.
        EXPECT_TRUE(game.waitFor(
            [&](const Shot& s) { return e2e::changedPixels(s, busy, runClock) > 0; }, 5.0));
        // The window answers: a diamond under the cursor is tinted.
        const e2e::Rect cell = game.elementRect(diamond, 7, 0.3);
        game.moveTo(game.elementCentre(diamond, 7));
        Shot hovered;
        EXPECT_TRUE(game.waitFor(
            [&](const Shot& s) {
                return e2e::changedPixels(s, idle, cell) > cell.width * cell.height / 2;
            },
            10.0, &hovered));
        game.rest();

        stopper.stop();
        Shot after;
        EXPECT_TRUE(game.waitFor(
            [&](const Shot& s) {
                return e2e::textShown(e2e::messageMismatch(game, s, idle, stopped)) &&
                       e2e::changedPixels(s, idle, escHint) == 0;
            },
            20.0, &after))
            << "message mismatch " << e2e::messageMismatch(game, after, idle, stopped);
    }
    game.finish();
}

}  // namespace
