// The game draws a frame only when something changed; these tests make sure
// every kind of change still reaches the screen, with no further input to
// carry it: a hover, a glide over the board, a typed number, a clock's second, a resize, a panel
// opened and closed. Each waits on the screen itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "scene/scene.h"
#include "tests/e2e/board_support.h"
#include "tests/e2e/driver.h"
#include "ui/ui_state.h"

namespace {

using e2e::BoardCell;
using e2e::GameSession;
using e2e::NumberLook;
using e2e::Rect;
using e2e::Shot;

constexpr int kHelpIcon = 17;
constexpr double kTimeout = 15.0;

class RedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.start(1280, 720)) << game.problem();
        game.rest();
        resting = game.settledShot();
    }

    // Pixels that differ from the resting picture, the clocks and the two
    // lines that follow the last click and the hovered control left out.
    int changedFromResting(const Shot& s) {
        int n = e2e::changedPixels(resting, s, Rect{});
        std::vector<Rect> skipped = game.clockRects();
        skipped.push_back(e2e::statusRowRect(game, e2e::kMessageRow));
        skipped.push_back(e2e::statusRowRect(game, e2e::kTooltipRow));
        for (const Rect& r : skipped) n -= e2e::changedPixels(resting, s, r);
        return n;
    }
    bool backAtRest() {
        game.rest();
        return game.waitFor([&](const Shot& s) { return changedFromResting(s) == 0; }, kTimeout);
    }
    // Resizes the game's window through the X server, as a window manager
    // would.
    void resizeWindow(int width, int height) {
        char command[160];
        snprintf(command, sizeof command,
                 "xdotool search --name '^Vantile$' windowsize %d %d >/dev/null 2>&1", width, height);
        ASSERT_EQ(std::system(command), 0);
    }

    GameSession game;
    Shot resting;
};

TEST_F(RedrawTest, AHoverAndItsEndAreDrawn) {
    const Rect cell = game.elementRect(diamond, 5, 0.25);
    game.moveTo(game.elementCentre(diamond, 5));
    EXPECT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(resting, s, cell) > 0; },
                             kTimeout))
        << "the hovered cell is not highlighted";
    EXPECT_TRUE(backAtRest()) << "the highlight stays after the pointer left";
}

// A move over the board redraws only what follows the pointer: each cell it
// reaches lights up, and once it leaves the board no mark of any cell it
// crossed, nor of the lattice disc, stays behind.
TEST_F(RedrawTest, APointerGlidingOverTheBoardLeavesNoTrail) {
    const BoardCell path[] = {{&diamond, 5}, {&diamond, 6}, {&octagon, 4}, {&diamond, 0}};
    for (const BoardCell& cell : path) {
        const Rect box = game.elementRect(*cell.shape, cell.index, 0.25);
        game.moveTo(game.elementCentre(*cell.shape, cell.index));
        EXPECT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(resting, s, box) > 0; },
                                 kTimeout))
            << cell.shape->name << " " << cell.index << " is not highlighted";
    }
    EXPECT_TRUE(backAtRest()) << "marks of the crossed cells stay after the pointer left";
}

TEST_F(RedrawTest, ATypedNumberIsDrawn) {
    const BoardCell cell{&diamond, 5};
    game.click(game.elementCentre(diamond, cell.index));
    game.type("3");
    game.click(game.restPoint());
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) {
            return e2e::textShown(e2e::cellMismatch(game, s, resting, cell, "3", NumberLook::kPlain));
        },
        kTimeout))
        << "the typed 3 is not on the board";
}

TEST_F(RedrawTest, AClockSecondIsDrawnAndNothingElse) {
    const std::vector<Rect> clocks = game.clockRects();
    ASSERT_EQ(clocks.size(), 2u);
    const Rect runClock = clocks[1];
    Shot ticked;
    // The run clock turns within a second or two; all else stays as it was.
    EXPECT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(resting, s, runClock) > 0; },
                             kTimeout, &ticked))
        << "the run clock did not move";
    EXPECT_EQ(changedFromResting(ticked), 0) << "more than the clocks changed";
}

TEST_F(RedrawTest, AResizeIsLaidOutAndDrawn) {
    const Rect smaller{game.windowOrigin().x, game.windowOrigin().y, 1000, 600};
    resizeWindow(1000, 600);
    EXPECT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(resting, s, smaller) > 10000; },
                             kTimeout))
        << "the smaller window was not drawn again";
    resizeWindow(1280, 720);
    EXPECT_TRUE(backAtRest()) << "the window at its first size does not show the first picture";
}

TEST_F(RedrawTest, APanelOpenedAndClosedIsDrawn) {
    game.click(game.elementCentre(pillarincdec, kHelpIcon));
    EXPECT_TRUE(game.waitFor([&](const Shot& s) { return changedFromResting(s) > 10000; }, kTimeout))
        << "the help page did not open";
    game.click(game.elementCentre(pillarincdec, kHelpIcon));
    EXPECT_TRUE(backAtRest()) << "the help page did not close";
}

}  // namespace
