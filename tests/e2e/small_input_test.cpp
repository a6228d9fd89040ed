// Small input cases, each through real X input: a sideways wheel notch
// leaves an empty cell empty, Escape closes the save and the campaign panels
// as their close buttons do, and a ten-digit value stays inside its cell.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "scene/scene.h"
#include "tests/e2e/board_support.h"
#include "tests/e2e/driver.h"
#include "ui/ui_state.h"

namespace {

using e2e::BoardCell;
using e2e::NumberLook;
using e2e::Rect;
using e2e::Shot;

constexpr int kSaveIcon = 18;       // element of "pillarincdec"
constexpr int kListToggle = 0;      // element of "campinfobutton"
constexpr int kWheelLeft = 6, kWheelRight = 7;  // X buttons of a tilted wheel
constexpr double kTimeout = 15.0;

class SmallInputTest : public e2e::StartedGameTest {
protected:
    // Pixels that differ between two shots, the clocks and the two status
    // lines that follow the last click and the hovered control left out.
    int changedBesideStatus(const Shot& a, const Shot& b) {
        int n = e2e::changedPixels(a, b, Rect{});
        std::vector<Rect> skipped = game.clockRects();
        if (ui.optionsColumnOpen) {
            skipped.push_back(e2e::statusRowRect(game, e2e::kMessageRow));
            skipped.push_back(e2e::statusRowRect(game, e2e::kTooltipRow));
        }
        // In the campaign the message and the rating stand in the information
        // panel; a click clears the message, a key does not.
        if (ui.campaignMode) skipped.push_back(game.latticeRect(campinfogrid, 0.5, 11.3, 14.0, 12.4));
        for (const Rect& r : skipped) n -= e2e::changedPixels(a, b, r);
        return n;
    }
};

TEST_F(SmallInputTest, ASidewaysWheelNotchLeavesAnEmptyCellEmpty) {
    const BoardCell cell{&diamond, 5};
    const e2e::Point centre = game.elementCentre(diamond, cell.index);
    game.click(centre);  // selected, ready for typing
    for (int button : {kWheelLeft, kWheelRight}) game.click(centre, button);
    game.click(game.restPoint());  // typing ends, the selection goes
    const Shot sideways = game.settledShot();
    EXPECT_FALSE(e2e::textShown(e2e::cellMismatch(game, sideways, emptyBoard, cell, "0", NumberLook::kPlain)))
        << "a sideways notch wrote 0 into the empty cell";
    // The wheel itself still works: a notch up writes 1.
    game.click(centre);
    game.wheel(centre, 1);
    game.click(game.restPoint());
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) {
            return e2e::textShown(e2e::cellMismatch(game, s, emptyBoard, cell, "1", NumberLook::kPlain));
        },
        kTimeout))
        << "a notch up did not write 1";
    game.finish();
}

TEST_F(SmallInputTest, EscapeClosesTheSavePanel) {
    press(pillarincdec, kSaveIcon);
    EXPECT_TRUE(game.waitFor([&](const Shot& s) { return changedBesideStatus(s, emptyBoard) > 10000; }, kTimeout))
        << "the save panel did not open";
    game.key("Escape");
    EXPECT_TRUE(game.waitFor([&](const Shot& s) { return changedBesideStatus(s, emptyBoard) == 0; }, kTimeout))
        << "Escape left the save panel open";
    game.finish();
}

// Escape leaves the level list as its close button does: the campaign's
// information panel stays.
TEST_F(SmallInputTest, EscapeClosesTheCampaignPanelLikeItsCloseButton) {
    press(pillarcampaignswitch, 0);
    ui.optionsColumnOpen = 0;
    ui.campaignMode = 1;
    ui.campaignPanelOpen = 1;
    game.relayout();
    const Shot open = game.settledShot();
    game.key("Escape");
    Shot escaped;
    EXPECT_TRUE(game.waitFor([&](const Shot& s) { return changedBesideStatus(s, open) > 10000; }, kTimeout))
        << "Escape left the level list open";
    ui.campaignPanelOpen = 0;
    game.relayout();
    escaped = game.settledShot();

    press(campinfobutton, kListToggle);
    ui.campaignPanelOpen = 1;
    game.relayout();
    EXPECT_TRUE(game.waitFor([&](const Shot& s) { return changedBesideStatus(s, escaped) > 10000; }, kTimeout))
        << "the level list did not open again";
    press(campclose, 0);
    ui.campaignPanelOpen = 0;
    game.relayout();
    EXPECT_TRUE(game.waitFor([&](const Shot& s) { return changedBesideStatus(s, escaped) == 0; }, kTimeout))
        << "Escape and the close button leave different pictures";
    game.finish();
}

// Ten-character values (typing takes nine; a step past them makes ten),
// in diamonds and an octagon, reach no further than the nine typed
// characters did: drawn smaller, they do not run over the next cells.
TEST_F(SmallInputTest, TenDigitValuesAreNoWiderThanTypedOnes) {
    struct Case {
        BoardCell cell;
        std::string typed;
        std::string step;  // the key that makes the tenth character
    };
    const Case cases[] = {{{&diamond, 5}, "999999999", "Up"},
                          {{&octagon, 4}, "-99999999", "Down"},
                          {{&diamond, 10}, "-99999999", "Down"}};
    // The board's side of the window, right of the options column.
    const int columnRight = game.latticePoint(optionpillar, optionpillar.columns - 1.0, 0.0).x + 2;
    const Rect boardSide{columnRight, 0, game.windowOrigin().x + game.gameWidth() - columnRight,
                         game.windowOrigin().y + game.gameHeight()};
    constexpr int kEdgeSlack = 1;  // a halo's pixel may round the other way
    for (const Case& c : cases) {
        const Shot before = game.settledShot();
        const Rect box = game.elementRect(*c.cell.shape, c.cell.index);
        e2e::retypeCell(game, c.cell, c.typed);
        game.rest();
        EXPECT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(s, before, box) > 100; }, kTimeout))
            << c.cell.shape->name << " " << c.cell.index << ": " << c.typed << " is not drawn";
        const Shot typed = game.settledShot();
        const Rect nine = e2e::changedBox(typed, before, boardSide);
        game.click(game.elementCentre(*c.cell.shape, c.cell.index));
        game.key(c.step);
        game.click(game.restPoint());
        game.rest();
        EXPECT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(s, typed, box) > 20; }, kTimeout))
            << c.cell.shape->name << " " << c.cell.index << ": the step past " << c.typed << " is not drawn";
        const Shot stepped = game.settledShot();
        const Rect ten = e2e::changedBox(stepped, before, boardSide);
        std::printf("[ numbers  ] %s %d: %s spans %d px, one step on %d px\n", c.cell.shape->name, c.cell.index,
                    c.typed.c_str(), nine.width, ten.width);
        EXPECT_GE(ten.left, nine.left - kEdgeSlack) << c.cell.shape->name << " " << c.typed << " grew to the left";
        EXPECT_LE(ten.left + ten.width, nine.left + nine.width + kEdgeSlack)
            << c.cell.shape->name << " " << c.typed << " grew to the right";
    }
    game.finish();
}

}  // namespace
