// Undo and redo as a player uses them: Ctrl+Z takes back typed numbers and a
// pin one step at a time, Ctrl+Y and Ctrl+Shift+Z put them back, and a board
// loaded from a slot starts a history of its own.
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

}  // namespace
