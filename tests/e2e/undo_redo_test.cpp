// Undo and redo as a player uses them: Ctrl+Z takes back typed numbers and a
// pin one step at a time, Ctrl+Y and Ctrl+Shift+Z put them back, and a board
// loaded from a slot starts a history of its own. "clear" and "solve" are
// steps too, a held key is one, a click that takes a red mark away is one of
// its own; a dropped empty cell leaves no red behind; a finished board says
// so with its time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "engine/workspace.h"
#include "scene/scene.h"
#include "tests/e2e/board_support.h"
#include "tests/e2e/driver.h"
#include "ui/ui_state.h"

namespace {

using e2e::BoardCell;
using e2e::NumberLook;
using e2e::Point;
using e2e::Rect;
using e2e::Shot;
using e2e::TextPiece;

enum SaveButton { kLoad = 0, kSave = 2 };
constexpr int kSlot = 4;

TEST(UndoRedoTest, TypedNumbersComeAndGoStepByStepAndALoadStartsAfresh) {
    e2e::GameSession game;
    ASSERT_TRUE(game.start(1280, 720)) << game.problem();
    game.rest();
    const Shot emptyBoard = game.settledShot();
    const BoardCell first{&diamond, 5};
    const BoardCell second{&diamond, 6};
    const auto typeInto = [&](const BoardCell& cell, const std::string& text) { e2e::retypeCell(game, cell, text); };
    // The two cells read `a` and `b` ("" for an empty cell).
    const auto board = [&](const std::string& a, const std::string& b) {
        return [&game, &emptyBoard, first, second, a, b](const Shot& s) {
            const auto reads = [&](const BoardCell& cell, const std::string& text) {
                if (!text.empty())
                    return e2e::textShown(e2e::cellMismatch(game, s, emptyBoard, cell, text, NumberLook::kPlain));
                return !e2e::cellsShowingNumbers(game, s, emptyBoard)[static_cast<size_t>(cell.index)];
            };
            return reads(first, a) && reads(second, b);
        };
    };
    const auto slotButton = [&](int button) { e2e::slotButton(game, kSlot, button); };

    typeInto(first, "4");
    typeInto(second, "2");
    ASSERT_TRUE(game.waitFor(board("4", "2"), 10.0)) << "the typed numbers are not on the board";
    typeInto(second, "13");  // one step, however many keys it took
    ASSERT_TRUE(game.waitFor(board("4", "13"), 10.0));

    game.key("ctrl+z");
    EXPECT_TRUE(game.waitFor(board("4", "2"), 10.0)) << "undo did not bring the 2 back";
    game.key("ctrl+z");
    EXPECT_TRUE(game.waitFor(board("4", ""), 10.0)) << "undo did not take the 2 away";
    game.key("ctrl+z");
    EXPECT_TRUE(game.waitFor(board("", ""), 10.0)) << "undo did not take the 4 away";
    game.key("ctrl+y");
    EXPECT_TRUE(game.waitFor(board("4", ""), 10.0)) << "Ctrl+Y did not redo the 4";
    game.key("ctrl+shift+z");
    EXPECT_TRUE(game.waitFor(board("4", "2"), 10.0)) << "Ctrl+Shift+Z did not redo the 2";

    // A load is a new board: undo has nothing to take from it.
    slotButton(kSave);
    typeInto(first, "5");
    ASSERT_TRUE(game.waitFor(board("5", "2"), 10.0));
    slotButton(kLoad);
    ASSERT_TRUE(game.waitFor(board("4", "2"), 20.0)) << "loading did not bring the 4 back";
    game.key("ctrl+z");
    game.rest();
    const Shot afterUndo = game.settledShot();
    EXPECT_TRUE(board("4", "2")(afterUndo)) << "undo after a load changed the loaded board";
    game.finish();
}

enum Switch { kFormat = 0, kPuzzle = 1, kClear = 2, kCheck = 3, kSolve = 4 };

BoardCell dia(int i) { return {&diamond, i}; }

class UndoStepsTest : public e2e::StartedGameTest {
public:
    Point at(const BoardCell& c) { return game.elementCentre(*c.shape, c.index); }
    void deselect() {
        game.click(game.restPoint());
        game.rest();
    }
    bool shows(const BoardCell& cell, const std::string& text, NumberLook look = NumberLook::kPlain) {
        return game.waitFor(
            [&](const Shot& s) {
                if (text.empty()) {
                    const Rect r = e2e::numberRect(game, cell);
                    return e2e::changedPixels(s, emptyBoard, r) <= std::max(6, r.width * r.height / 150);
                }
                return e2e::textShown(e2e::cellMismatch(game, s, emptyBoard, cell, text, look));
            },
            15.0);
    }
    int numbersShown(const Shot& s) { return e2e::countShowing(e2e::cellsShowingNumbers(game, s, emptyBoard)); }
    // The board and the status lines that say what stands behind it.
    std::vector<Rect> boardAndStatus() {
        const int left = game.latticePoint(optionpillar, 17.0, 0.0).x;
        const Point o = game.windowOrigin();
        return {Rect{left, o.y, o.x + game.gameWidth() - left, game.gameHeight() * 14 / 15},
                e2e::statusRowRect(game, e2e::kFormatRow), e2e::statusRowRect(game, e2e::kPuzzleRow),
                e2e::statusRowRect(game, e2e::kSolveRow)};
    }
    bool looksLike(const Shot& picture) {
        return game.waitFor(
            [&](const Shot& s) {
                for (const Rect& r : boardAndStatus())
                    if (e2e::changedPixels(s, picture, r) != 0) return false;
                return true;
            },
            15.0);
    }
    void drag(const BoardCell& from, const BoardCell& to) {
        deselect();
        game.press(at(from));
        game.moveTo(at(to));
        game.moveTo(at(to));
        game.release();
        deselect();
    }
};

// A puzzle with work on it, cleared: Ctrl+Z brings back its clues, the work
// and the puzzle itself (the status says so); Ctrl+Y clears it again. A
// question typed on the cleared board and solved: Ctrl+Z gives back the
// question as typed, unsolved.
TEST_F(UndoStepsTest, ClearAndSolveAreStepsUndoTakesBack) {
    press(pillarswitch4x1, kFormat);
    ASSERT_TRUE(game.waitFor([&](const Shot& s) { return numbersShown(s) == 25; }, 30.0));
    press(pillarswitch4x1, kPuzzle);
    ASSERT_TRUE(game.waitFor([&](const Shot& s) { return numbersShown(s) > 0 && numbersShown(s) < 25; }, 30.0));
    const std::vector<bool> clues = e2e::cellsShowingNumbers(game, game.settledShot(), emptyBoard);
    int free = 0;
    while (free < 16 && clues[static_cast<size_t>(free)]) ++free;
    ASSERT_LT(free, 16);
    e2e::retypeCell(game, dia(free), "3");
    game.rest();
    ASSERT_TRUE(shows(dia(free), "3"));
    const Shot worked = game.settledShot();

    press(pillarswitch4x1, kClear);
    ASSERT_TRUE(game.waitFor([&](const Shot& s) { return numbersShown(s) == 0; }, 15.0));
    const Shot cleared = game.settledShot();
    game.key("ctrl+z");
    EXPECT_TRUE(looksLike(worked)) << "undo did not bring the puzzle and the work back";
    game.key("ctrl+y");
    EXPECT_TRUE(looksLike(cleared)) << "redo did not clear again";

    e2e::retypeCell(game, dia(5), "2");
    game.rest();
    ASSERT_TRUE(shows(dia(5), "2"));
    const Shot question = game.settledShot();
    press(pillarswitch4x1, kSolve);
    ASSERT_TRUE(game.waitFor([&](const Shot& s) { return numbersShown(s) == 25; }, 30.0));
    game.key("ctrl+z");
    EXPECT_TRUE(looksLike(question)) << "undo did not bring the question back unsolved";
    game.finish();
}

// A question whose solve runs for minutes (a 12 x 12 board, nums 1 to 12,
// no num or sum repeated in a line), stopped with Escape: Ctrl+Z gives the
// question back as typed. Each settings click waits until its row changed.
TEST_F(UndoStepsTest, ASolveStoppedWithEscapeIsUndoneToo) {
    constexpr int kSide = 12;
    enum { kWidthPlus = 1, kHeightPlus = 3, kNumCountPlus = 7, kAdvancedOptions = 20, kPresetPrevious = 26 };
    const struct {
        int element, times;
        double row;
    } steps[] = {{kWidthPlus, kSide - 4, 37}, {kHeightPlus, kSide - 4, 37}, {kNumCountPlus, 7, 35},
                 {kAdvancedOptions, 1, 31}, {kPresetPrevious, 1, 31}};
    for (const auto& step : steps) {
        const Rect values = game.latticeRect(optionpillar, 6.0, step.row, 14.0, step.row + 0.95);
        for (int i = 0; i < step.times; ++i) {
            const Shot before = game.shot();
            game.click(game.elementCentre(pillarincdec, step.element));
            ASSERT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(s, before, values) > 0; }, 10.0));
        }
    }
    currentGame->width = kSide;
    currentGame->height = kSide;
    game.relayout();
    game.rest();
    emptyBoard = game.settledShot();
    e2e::retypeCell(game, dia(0), "5");
    game.rest();
    ASSERT_TRUE(shows(dia(0), "5"));
    const Shot question = game.settledShot();

    game.click(game.elementCentre(pillarswitch4x1, kSolve));
    game.rest();
    // "'esc' or" stands beside the stop button while the search runs.
    const Rect escHint = game.latticeRect(optionpillar, 8.0, 8.0, 10.9, 8.95);
    ASSERT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(s, question, escHint) > 20; }, 20.0))
        << "the solve did not start";
    game.key("Escape");
    ASSERT_TRUE(game.waitFor(
        [&](const Shot& s) {
            return e2e::textShown(e2e::messageMismatch(game, s, question, "manually stopped, process incomplete"));
        },
        20.0))
        << "Escape did not stop the solve";
    game.key("ctrl+z");
    EXPECT_TRUE(looksLike(question)) << "undo did not bring the question back";
    game.finish();
}

// Up held until the number has climbed a while is one step; a click that
// takes a red mark away is a step apart from what is typed there; an empty
// cell dropped on a red 0 leaves no red behind for the next 0 to show.
TEST_F(UndoStepsTest, HeldKeysRedSelectionsAndDrops) {
    e2e::retypeCell(game, dia(5), "1");
    game.click(at(dia(5)));
    game.rest();
    const Rect number = e2e::numberRect(game, dia(5));
    Shot before = game.shot();  // the caret blinks: the picture never settles
    game.keyDown("Up");
    for (int climbs = 0; climbs < 4; ++climbs) {
        Shot now;
        ASSERT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(s, before, number) > 10; }, 15.0, &now))
            << "the held key stopped stepping";
        before = now;
    }
    game.keyUp("Up");
    deselect();
    EXPECT_FALSE(e2e::textShown(e2e::cellMismatch(game, game.settledShot(), emptyBoard, dia(5), "1", NumberLook::kPlain)))
        << "the number climbed";
    game.key("ctrl+z");
    EXPECT_TRUE(shows(dia(5), "1")) << "one undo takes the whole hold back";
    game.key("ctrl+z");
    EXPECT_TRUE(shows(dia(5), "")) << "the next one the typed 1";

    // Two 1s in a row: the check turns both red.
    e2e::retypeCell(game, dia(0), "1");
    e2e::retypeCell(game, dia(1), "1");
    press(pillarswitch4x1, kCheck);
    ASSERT_TRUE(shows(dia(0), "1", NumberLook::kStained));
    e2e::retypeCell(game, dia(0), "3");
    game.rest();
    ASSERT_TRUE(shows(dia(0), "3"));
    game.key("ctrl+z");
    EXPECT_TRUE(shows(dia(0), "1")) << "the first undo brings the 1 back, not yet red";
    game.key("ctrl+z");
    EXPECT_TRUE(shows(dia(0), "1", NumberLook::kStained)) << "the next one only its red";

    // 0 lies outside the nums 1 to 5: the check turns it red.
    e2e::retypeCell(game, dia(10), "0");
    press(pillarswitch4x1, kCheck);
    ASSERT_TRUE(shows(dia(10), "0", NumberLook::kStained));
    drag(dia(11), dia(10));  // an empty cell
    ASSERT_TRUE(shows(dia(10), ""));
    e2e::retypeCell(game, dia(14), "0");
    drag(dia(14), dia(10));
    EXPECT_TRUE(shows(dia(10), "0")) << "the 0 dropped there is not red";
    game.finish();
}

// The player's own question on a 2 x 2 board, filled in by hand with a
// board the rules allow: the last number says it is solved, with the time.
TEST_F(UndoStepsTest, AFinishedBoardSaysSoWithItsTime) {
    enum { kWidthDown = 0, kHeightDown = 2 };
    for (int element : {kWidthDown, kWidthDown, kHeightDown, kHeightDown}) press(pillarincdec, element);
    Game& mirror = *currentGame;
    mirror.width = 2;
    mirror.height = 2;
    game.relayout();
    game.rest();
    emptyBoard = game.settledShot();
    generateFormat(mirror, gameWorkspace());  // a board the rules allow, worked out here
    ASSERT_EQ(mirror.formatResult, 5);
    const BoardCell cells[] = {dia(0), dia(1), dia(2), dia(3), {&octagon, 0}};
    for (int i = 0; i < 4; ++i) e2e::retypeCell(game, cells[i], std::to_string(mirror.cells[i].value));
    game.rest();
    const Shot blank = game.settledShot();
    // The last number, and no click after it: a click clears the message.
    game.click(at(cells[4]));
    game.type(std::to_string(mirror.cells[4].value));
    game.rest();

    // The time depends on how fast the machine is; the words do not.
    const std::vector<TextPiece> prefix{TextPiece{&pillarTextFont, &pillarRedTextStyle, "solved in"}};
    const Rect row = e2e::statusRowRect(game, e2e::kMessageRow);
    const Shot predicted = game.predictText(blank, optionpillar, 1.25, e2e::kMessageRow, prefix);
    const Rect box = e2e::changedBox(predicted, blank, row);
    ASSERT_FALSE(box.empty());
    EXPECT_TRUE(game.waitFor([&](const Shot& s) {
        return e2e::textShown(game.textMismatch(s, blank, optionpillar, 1.25, e2e::kMessageRow, prefix, box));
    }, 15.0)) << "no \"solved in\" message";
    game.finish();
}

}  // namespace
