// Every way of working on the board, end to end, on the default 4 x 4 board:
// the wheel, Ctrl + wheel, Up and Down, Tab, W/A/S/D, drag and drop (copy
// and delete), a click between two digits, Alt + click pins, the fit keys
// and the option bar, and panning a movable board. Each scenario acts with
// real X input and then waits until the board shows what a player expects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "render/text.h"
#include "scene/scene.h"
#include "tests/e2e/board_support.h"
#include "tests/e2e/driver.h"

namespace {

using e2e::BoardCell;
using e2e::NumberLook;
using e2e::Point;
using e2e::Rect;
using e2e::Shot;

enum OptionBar { kMoveSwitch = 0, kDefaultZoom = 1, kVerticalFit = 2, kHorizontalFit = 3 };

BoardCell dia(int i) { return {&diamond, i}; }
BoardCell oct(int j) { return {&octagon, j}; }

// Public, so that the scenario table's steps reach the game.
class BoardInputTest : public e2e::StartedGameTest {
public:
    Point at(const BoardCell& c) { return game.elementCentre(*c.shape, c.index); }
    // A click on a cell starts typing there; the text is typed at once (the
    // keys reach the game after the press).
    void typeInto(const BoardCell& c, const std::string& text) {
        game.click(at(c));
        game.type(text);
    }
    // A click on the background ends typing and clears the selection, so
    // that every cell looks as on the empty board but for its number.
    void deselect() {
        game.click(game.restPoint());
        game.rest();
    }
    // Waits until `cell` shows `text` in the plain look ("" : nothing).
    bool shows(const BoardCell& cell, const std::string& text, Shot* last = nullptr) {
        return game.waitFor(
            [&](const Shot& s) {
                if (text.empty()) {
                    const Rect r = e2e::numberRect(game, cell);
                    return e2e::changedPixels(s, emptyBoard, r) <= std::max(6, r.width * r.height / 150);
                }
                return e2e::textShown(e2e::cellMismatch(game, s, emptyBoard, cell, text, NumberLook::kPlain));
            },
            15.0, last);
    }
    Rect boardArea() {
        const int left = game.latticePoint(optionpillar, 17.0, 0.0).x;
        const Point o = game.windowOrigin();
        return Rect{left, o.y, o.x + game.gameWidth() - left, game.gameHeight() * 14 / 15};
    }
    // Waits until the board area looks like `picture` (changed 0) or
    // differs from it by more than `least` pixels.
    bool boardLike(const Shot& picture) {
        return game.waitFor([&](const Shot& s) { return e2e::changedPixels(s, picture, boardArea()) == 0; }, 15.0);
    }
    bool boardMovedFrom(const Shot& picture, int least = 2000) {
        return game.waitFor([&](const Shot& s) { return e2e::changedPixels(s, picture, boardArea()) > least; },
                            15.0);
    }

};

struct Scenario {
    const char* name;
    std::function<void(BoardInputTest&)> act;
    std::vector<std::pair<BoardCell, std::string>> expected;
};

// Values typed, stepped, moved and copied; each scenario starts where the
// one before left the board.
TEST_F(BoardInputTest, KeysWheelAndDragDoWhatThePlayerMeant) {
    const Scenario scenarios[] = {
        {"the wheel steps the number under typing",
         [](BoardInputTest& t) {
             t.typeInto(dia(5), "3");
             t.game.wheel(t.at(dia(5)), 2);
         },
         {{dia(5), "5"}}},
        {"Up and Down step the selected number",
         [](BoardInputTest& t) {
             t.typeInto(dia(6), "4");
             t.game.key("Up");
             t.game.key("Up");
             t.game.key("Down");
         },
         {{dia(6), "5"}}},
        {"Tab goes from a diamond to the octagon above-right of it",
         [](BoardInputTest& t) {
             t.game.click(t.at(dia(0)));
             t.game.key("Tab");
             t.game.type("9");
         },
         {{oct(0), "9"}, {dia(0), ""}}},
        {"D, W, A and S move the selection one cell",
         [](BoardInputTest& t) {
             t.game.click(t.at(dia(0)));
             t.game.key("d");
             t.game.type("1");  // diamond 1
             t.game.key("w");
             t.game.type("2");  // diamond 5 held 5: now 52
             t.game.key("a");
             t.game.type("3");  // diamond 4
             t.game.key("s");
             t.game.type("4");  // diamond 0
         },
         {{dia(1), "1"}, {dia(5), "52"}, {dia(4), "3"}, {dia(0), "4"}}},
        {"a click between two digits puts the caret there",
         [](BoardInputTest& t) {
             t.typeInto(dia(9), "123");
             t.deselect();
             // The number is centred on the cell: the gap after "1" lies
             // half the number's width left of the centre, plus one digit.
             refreshFontSize(boardNumberFont);
             const Point centre = t.at(dia(9));
             const int whole = text_advance(boardNumberFont, "123");
             const int one = text_advance(boardNumberFont, "1");
             t.game.click(Point{centre.x - whole / 2 + one, centre.y});
             t.game.key("BackSpace");
         },
         {{dia(9), "23"}}},
        {"a number dragged onto another cell is copied there",
         [](BoardInputTest& t) {
             t.deselect();
             t.game.press(t.at(dia(4)));
             t.game.moveTo(t.at(dia(3)));
             t.game.moveTo(t.at(dia(3)));
             t.game.release();
         },
         {{dia(3), "3"}, {dia(4), "3"}}},
        {"a number dragged off the board is deleted",
         [](BoardInputTest& t) {
             t.deselect();
             t.game.press(t.at(dia(3)));
             t.game.moveTo(t.game.restPoint());
             t.game.release();
         },
         {{dia(3), ""}, {dia(4), "3"}}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        s.act(*this);
        deselect();
        for (const auto& [cell, text] : s.expected) {
            Shot last;
            EXPECT_TRUE(shows(cell, text, &last))
                << (cell.shape == &diamond ? "diamond " : "octagon ") << cell.index << " should show \"" << text
                << "\"";
        }
    }
    game.finish();
}

// Ctrl + wheel zooms the board and leaves the number alone; Space, V and H
// and the option bar's fits agree; Alt + click pins a cell with a green
// border; a movable board follows a drag and the default zoom brings it back.
TEST_F(BoardInputTest, ViewsPinsAndPanning) {
    typeInto(dia(7), "2");
    deselect();
    ASSERT_TRUE(shows(dia(7), "2"));
    const Shot start = game.settledShot();

    // Ctrl + wheel over the board, after a click on it: the board grows and
    // the number stays 2 (read again after the default fit).
    game.click(at(dia(7)));
    game.keyDown("ctrl");
    game.wheel(at(dia(7)), 1);
    game.keyUp("ctrl");
    EXPECT_TRUE(boardMovedFrom(start)) << "ctrl + wheel zooms";
    game.key("space");
    deselect();
    EXPECT_TRUE(boardLike(start)) << "space fits the board as it was";
    EXPECT_TRUE(shows(dia(7), "2")) << "ctrl + wheel does not step the number";

    // V and H fit the board; the option bar's fits give the same pictures.
    struct Fit {
        const char* key;
        int bar;
    } fits[] = {{"v", kVerticalFit}, {"h", kHorizontalFit}, {"space", kDefaultZoom}};
    for (const Fit& f : fits) {
        SCOPED_TRACE(f.key);
        game.click(at(dia(7)));
        game.key(f.key);
        deselect();
        const Shot byKey = game.settledShot();
        game.click(game.elementCentre(optionbar1x1, kDefaultZoom == f.bar ? kVerticalFit : kDefaultZoom));
        game.rest();
        game.settledShot();
        game.click(game.elementCentre(optionbar1x1, f.bar));
        game.rest();
        EXPECT_TRUE(boardLike(byKey)) << "the option bar fits as the key does";
    }
    game.click(game.elementCentre(optionbar1x1, kDefaultZoom));
    game.rest();
    ASSERT_TRUE(boardLike(start));

    // Alt + click: a green border round the cell.
    game.keyDown("alt");
    game.click(at(dia(10)));
    game.keyUp("alt");
    deselect();
    const Rect cell10 = game.elementRect(diamond, 10);
    Shot pinned;
    EXPECT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(s, start, cell10) > 20; }, 15.0,
                             &pinned));
    double colour[3] = {0, 0, 0};
    e2e::meanChangedColour(pinned, start, cell10, colour);
    EXPECT_GT(colour[1], colour[0]) << "the border is green";
    EXPECT_GT(colour[1], colour[2]);
    game.keyDown("alt");
    game.click(at(dia(10)));
    game.keyUp("alt");
    deselect();
    EXPECT_TRUE(boardLike(start)) << "a second Alt + click unpins";

    // The move switch: a press on the board now drags the view; the number
    // is not dragged; the default zoom puts the board back.
    game.click(game.elementCentre(optionbar1x1, kMoveSwitch));
    game.rest();
    const Point from = at(dia(7));
    game.press(from);
    game.moveTo(Point{from.x + 40, from.y + 30});
    game.moveTo(Point{from.x + 80, from.y + 60});
    game.release();
    game.rest();
    EXPECT_TRUE(boardMovedFrom(start)) << "the board follows the drag";
    const Shot panned = game.settledShot();
    game.click(game.elementCentre(optionbar1x1, kMoveSwitch));
    game.click(game.elementCentre(optionbar1x1, kDefaultZoom));
    deselect();
    EXPECT_TRUE(boardLike(start)) << "the default zoom brings the board back, the number unmoved";
    EXPECT_GT(e2e::changedPixels(panned, start, boardArea()), 2000);
    game.finish();
}

// A number the check finds wrong turns red; "delete all red numbers" in the
// options column takes it away and leaves the clues and right numbers.
TEST_F(BoardInputTest, DeleteRedNumbersEmptiesTheCellsTheCheckStained) {
    enum { kFormat = 0, kPuzzle = 1, kCheck = 3 };
    constexpr int kDeleteRed = 59;
    game.click(game.elementCentre(pillarswitch4x1, kFormat));
    game.rest();
    Shot format;
    ASSERT_TRUE(game.waitFor([&](const Shot& s) { return e2e::countShowing(e2e::cellsShowingNumbers(game, s, emptyBoard)) == 25; },
                             30.0, &format));
    game.click(game.elementCentre(pillarswitch4x1, kPuzzle));
    game.rest();
    Shot puzzle;
    ASSERT_TRUE(game.waitFor([&](const Shot& s) {
        const int n = e2e::countShowing(e2e::cellsShowingNumbers(game, s, emptyBoard));
        return n > 0 && n < 25;
    }, 30.0, &puzzle));
    puzzle = game.settledShot();
    const std::vector<bool> clues = e2e::cellsShowingNumbers(game, puzzle, emptyBoard);
    int free = -1;
    for (int i = 0; i < 16 && free < 0; ++i)
        if (!clues[i]) free = i;
    ASSERT_GE(free, 0);

    // 9 lies outside the nums 1 to 5: always an err. (A red 0 would not
    // count: the game offers the button for red numbers other than 0.)
    typeInto(dia(free), "9");
    game.click(game.elementCentre(pillarswitch4x1, kCheck));
    game.rest();
    EXPECT_TRUE(game.waitFor([&](const Shot& s) {
        return e2e::textShown(e2e::cellMismatch(game, s, emptyBoard, dia(free), "9", NumberLook::kStained));
    }, 15.0)) << "the wrong number turns red";

    game.click(game.elementCentre(pillarincdec, kDeleteRed));
    game.rest();
    EXPECT_TRUE(shows(dia(free), "")) << "the red number is gone";
    Shot after = game.settledShot();
    EXPECT_EQ(e2e::cellsShowingNumbers(game, after, emptyBoard), clues) << "the clues stay";
    game.finish();
}

}  // namespace
