// The board's marks as a player meets them. With F3 a clue carries a bar
// under its number and a wrong number a stroke through it: told apart from
// a plain entry by lightness alone, in grey and as a deuteranope sees it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "scene/scene.h"
#include "tests/e2e/board_support.h"
#include "tests/e2e/driver.h"

namespace {

using e2e::BoardCell;
using e2e::NumberLook;
using e2e::Rect;
using e2e::Shot;
using e2e::TextPiece;

enum Switch { kCheck = 3, kSolve = 4 };

// One lightness a pixel reads as, 0..255.
using Vision = double (*)(const uint8_t* rgb);

double greyScale(const uint8_t* p) { return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]; }

double toLinear(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double toScreen(double c) {
    c = c < 0 ? 0 : c > 1 ? 1 : c;
    return 255.0 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
}

// Deuteranopia (Machado, Oliveira and Fernandes 2009, severity 1), applied
// in linear light; the result is then read in grey.
double deuteranope(const uint8_t* p) {
    static const double m[3][3] = {{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}};
    const double lin[3] = {toLinear(p[0]), toLinear(p[1]), toLinear(p[2])};
    uint8_t seen[3];
    for (int i = 0; i < 3; ++i)
        seen[i] = static_cast<uint8_t>(std::lround(toScreen(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2])));
    return greyScale(seen);
}

double meanLightness(const Shot& s, const Rect& r, Vision vision) {
    double sum = 0;
    int n = 0;
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x) {
            sum += vision(s.at(x, y));
            ++n;
        }
    return n ? sum / n : 0;
}

// A small box of the board around a point given in lattice units from a
// cell's centre.
Rect boxBeside(const e2e::GameSession& game, const BoardCell& cell, double dc, double dr, double half) {
    const lattice_cell& at = cell.shape->instance_cells[cell.index];
    return game.latticeRect(grid1, at.column + dc - half, at.row + dr - half, at.column + dc + half,
                            at.row + dr + half);
}

// Where each mark lies: the bar under a clue's number, the two ends of the
// stroke through a wrong one.
struct MarkBox {
    const char* name;
    double dc, dr;
};
const MarkBox kUnderBar{"bar under the number", 0.0, -1.25};
const MarkBox kStrokeEnds[] = {{"stroke's lower end", -1.25, -1.0}, {"stroke's upper end", 1.25, 1.0}};
constexpr double kBoxHalf = 0.07;
// Lightness steps that tell a mark from the tile: ink on gold differs by
// well over a hundred, two bits of the same tile by far less.
constexpr double kMarkMargin = 60.0;
constexpr double kNoMark = 30.0;

// Ink: a mark's box reads this dark in grey; the tiles read far lighter.
constexpr double kInkAtMost = 70.0;
bool inked(const Shot& s, const Rect& box) { return meanLightness(s, box, greyScale) <= kInkAtMost; }

// The part of a cell the number covers and nothing else: numbers up to two
// digits, clear of every mark.
Rect numberBox(const e2e::GameSession& game, const BoardCell& cell) {
    const lattice_cell& at = cell.shape->instance_cells[cell.index];
    return game.latticeRect(grid1, at.column - 1.5, at.row - 0.85, at.column + 1.5, at.row + 0.85);
}

// Lattice columns from a cell's centre to its side bars.
double sideColumn(const BoardCell& cell) { return cell.shape == &diamond ? 2.0 : 2.6; }

class BoardMarksTest : public e2e::StartedGameTest {
protected:
    // Types a one-number question into diamond 0 and solves it: the default
    // settings leave many solutions, the 1 becomes a clue and the rest plain
    // entries.
    Shot solveOneClue() {
        game.click(game.elementCentre(diamond, 0));
        game.type("1");
        game.click(game.restPoint());
        EXPECT_TRUE(game.waitFor(shows({&diamond, 0}, "1", NumberLook::kPlain), 10.0));
        press(pillarswitch4x1, kSolve);
        Shot solved;
        EXPECT_TRUE(game.waitFor(
            [&](const Shot& s) { return e2e::countShowing(e2e::cellsShowingNumbers(game, s, emptyBoard)) == 25; },
            30.0, &solved))
            << "solve did not fill the board";
        EXPECT_TRUE(game.waitFor(shows({&diamond, 0}, "1", NumberLook::kGiven), 10.0)) << "the 1 is no clue";
        return game.settledShot(Rect{}, 10.0, 200);
    }

    std::function<bool(const Shot&)> shows(const BoardCell& cell, const std::string& text, NumberLook look) {
        return [this, cell, text, look](const Shot& s) {
            return e2e::textShown(e2e::cellMismatch(game, s, emptyBoard, cell, text, look));
        };
    }

    double contrast(const Shot& s, const BoardCell& marked, const BoardCell& plain, const MarkBox& box,
                    Vision vision) {
        return std::fabs(meanLightness(s, boxBeside(game, marked, box.dc, box.dr, kBoxHalf), vision) -
                         meanLightness(s, boxBeside(game, plain, box.dc, box.dr, kBoxHalf), vision));
    }

    std::function<bool(const Shot&)> says(const std::string& text) {
        return [this, text](const Shot& s) { return e2e::textShown(e2e::messageMismatch(game, s, emptyBoard, text)); };
    }

    bool sideBars(const Shot& s, const BoardCell& cell) {
        const double c = sideColumn(cell);
        return inked(s, boxBeside(game, cell, -c, 0.0, kBoxHalf)) && inked(s, boxBeside(game, cell, c, 0.0, kBoxHalf));
    }
};

TEST_F(BoardMarksTest, CluesAndWrongNumbersReadWithoutColour) {
    solveOneClue();
    // A 9 is outside the nums 1 to 5: wrong, and red after "check".
    const BoardCell clue{&diamond, 0}, wrong{&diamond, 5}, plain{&diamond, 10};
    e2e::retypeCell(game, wrong, "9");
    press(pillarswitch4x1, kCheck);
    ASSERT_TRUE(game.waitFor(shows(wrong, "9", NumberLook::kStained), 10.0)) << "the 9 is not red";
    const Shot unmarked = game.settledShot(Rect{}, 10.0, 200);

    game.key("F3");
    Shot marked;
    ASSERT_TRUE(game.waitFor(
        [&](const Shot& s) {
            return e2e::changedPixels(s, unmarked, boxBeside(game, clue, 0.0, -1.25, 0.5)) > 4;
        },
        10.0, &marked))
        << "F3 drew nothing under the clue";
    marked = game.settledShot(Rect{}, 10.0, 200);
    e2e::writePpm(marked, game.folder() + "/marked.ppm");

    const struct {
        const char* name;
        Vision vision;
    } visions[] = {{"grey", greyScale}, {"deuteranopia", deuteranope}};
    for (const auto& v : visions) {
        SCOPED_TRACE(v.name);
        // The clue's bar and the wrong number's stroke stand out from the
        // same place on a plain entry ...
        EXPECT_GE(contrast(marked, clue, plain, kUnderBar, v.vision), kMarkMargin);
        for (const MarkBox& end : kStrokeEnds) EXPECT_GE(contrast(marked, wrong, plain, end, v.vision), kMarkMargin) << end.name;
        // ... each in its own shape: no stroke on the clue, no bar under
        // the wrong number ...
        for (const MarkBox& end : kStrokeEnds) EXPECT_LT(contrast(marked, clue, plain, end, v.vision), kNoMark) << end.name;
        EXPECT_LT(contrast(marked, wrong, plain, kUnderBar, v.vision), kNoMark);
        // ... and none of it was there before F3.
        EXPECT_LT(contrast(unmarked, clue, plain, kUnderBar, v.vision), kNoMark);
        for (const MarkBox& end : kStrokeEnds) EXPECT_LT(contrast(unmarked, wrong, plain, end, v.vision), kNoMark) << end.name;
    }
    // A plain entry carries no mark at all.
    EXPECT_EQ(e2e::changedPixels(marked, unmarked, game.elementRect(diamond, plain.index)), 0);

    // F3 again takes the marks away.
    game.key("F3");
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) { return e2e::changedPixels(s, unmarked, boxBeside(game, clue, 0.0, -1.25, 0.5)) == 0; },
        10.0));
    game.finish();
}

TEST_F(BoardMarksTest, SecondSolutionShowsAnotherBoardAndBarsWhereItDiffers) {
    // Before any solve there is nothing to show.
    game.key("F2");
    EXPECT_TRUE(game.waitFor(says("second solution: solve finds none to show"), 10.0));

    const Shot first = solveOneClue();
    const std::vector<BoardCell> cells = e2e::boardCells();
    game.key("F2");
    Shot second;
    ASSERT_TRUE(game.waitFor(
        [&](const Shot& s) {
            for (const BoardCell& cell : cells)
                if (e2e::changedPixels(s, first, numberBox(game, cell)) > 10) return true;
            return false;
        },
        30.0))
        << "F2 changed no number";
    second = game.settledShot(Rect{}, 10.0, 200);

    // Bars stand beside exactly the cells whose number changed; the clue
    // keeps its number.
    int differing = 0;
    for (const BoardCell& cell : cells) {
        const bool changed = e2e::changedPixels(second, first, numberBox(game, cell)) > 10;
        differing += changed ? 1 : 0;
        EXPECT_EQ(sideBars(second, cell), changed)
            << (cell.shape == &diamond ? "diamond " : "octagon ") << cell.index;
        EXPECT_FALSE(sideBars(first, cell));
    }
    EXPECT_EQ(e2e::changedPixels(second, first, numberBox(game, cells[0])), 0) << "the clue changed";
    EXPECT_GT(differing, 0);
    EXPECT_TRUE(game.waitFor(
        says("second solution: " + std::to_string(differing) + (differing == 1 ? " cell differs" : " cells differ")),
        10.0));

    // F2 again: the first solution, as it was.
    game.key("F2");
    EXPECT_TRUE(game.waitFor(says("first solution"), 10.0));
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) {
            for (const BoardCell& cell : cells)
                if (e2e::changedPixels(s, first, game.elementRect(*cell.shape, cell.index)) != 0) return false;
            return true;
        },
        10.0))
        << "the board did not go back to the first solution";

    // Shown again, then a number typed: the board is the player's again.
    game.key("F2");
    ASSERT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(s, second, numberBox(game, cells[1])) == 0 &&
                                                        e2e::changedPixels(s, first, numberBox(game, cells[1])) ==
                                                            e2e::changedPixels(second, first, numberBox(game, cells[1])); },
                             10.0));
    int edited = -1;
    for (int i = 1; i < 16 && edited < 0; ++i)
        if (!sideBars(second, cells[i])) edited = i;
    ASSERT_GE(edited, 0) << "every diamond differs";
    e2e::retypeCell(game, cells[edited], "9");
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) {
            for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
                if (i == edited) continue;
                if (e2e::changedPixels(s, first, numberBox(game, cells[i])) != 0 || sideBars(s, cells[i]))
                    return false;
            }
            return true;
        },
        10.0))
        << "an edit did not end the second solution";
    game.finish();
}

TEST_F(BoardMarksTest, AHintFramesItsCellAndBarsTheCellsThatForceIt) {
    const auto typeInto = [&](object& shape, int index, const std::string& text) {
        game.click(game.elementCentre(shape, index));
        game.type(text);
        game.click(game.restPoint());
    };
    // The bottom-left octagon (13) and three of its diamonds leave the
    // fourth, diamond 5.
    typeInto(octagon, 0, "13");
    typeInto(diamond, 0, "1");
    typeInto(diamond, 1, "3");
    typeInto(diamond, 4, "4");
    ASSERT_TRUE(game.waitFor(shows({&diamond, 4}, "4", NumberLook::kPlain), 10.0));
    const Shot before = game.settledShot(Rect{}, 10.0, 200);

    game.key("F1");
    ASSERT_TRUE(game.waitFor(says("hint: s(1,1) leaves only 5 for n(2,2)"), 10.0));
    const BoardCell decided{&diamond, 5};
    const std::vector<BoardCell> reasons = {{&octagon, 0}, {&diamond, 0}, {&diamond, 1}, {&diamond, 4}};
    const auto overBar = [&](const Shot& s, const BoardCell& cell) {
        return inked(s, boxBeside(game, cell, 0.0, 1.25, kBoxHalf));
    };
    Shot hinted;
    ASSERT_TRUE(game.waitFor([&](const Shot& s) { return sideBars(s, decided); }, 10.0, &hinted))
        << "the decided cell is not framed";
    hinted = game.settledShot(Rect{}, 10.0, 200);
    for (const BoardCell& cell : reasons) {
        EXPECT_TRUE(overBar(hinted, cell)) << "no bar over a cell that forces the hint";
        EXPECT_FALSE(overBar(before, cell));
    }
    // The frame closes under and over the number; other cells stay bare.
    EXPECT_TRUE(inked(hinted, boxBeside(game, decided, 0.0, -0.9, kBoxHalf)));
    EXPECT_TRUE(inked(hinted, boxBeside(game, decided, 0.0, 0.9, kBoxHalf)));
    for (const BoardCell& cell : {BoardCell{&diamond, 2}, BoardCell{&diamond, 10}, BoardCell{&octagon, 4}}) {
        EXPECT_FALSE(overBar(hinted, cell));
        EXPECT_FALSE(sideBars(hinted, cell));
    }

    // Taking the hint is an edit: the marks go.
    game.type("5");
    game.click(game.restPoint());
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) {
            if (sideBars(s, decided)) return false;
            for (const BoardCell& cell : reasons)
                if (overBar(s, cell)) return false;
            return true;
        },
        10.0))
        << "the hint's marks stayed after the edit";
    EXPECT_TRUE(game.waitFor(shows(decided, "5", NumberLook::kPlain), 10.0));
    game.finish();
}

}  // namespace
