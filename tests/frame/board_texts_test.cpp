// What the board's cells say: values in the style of their kind, the
// placeholder of hidden numbers, the text being typed, the search's cells
// while it runs, the tick over a solved level and the number being dragged.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "game/game.h"
#include "persistence/campaign_level.h"
#include "scene/scene.h"
#include "tests/frame/frame_support.h"
#include "ui/ui_state.h"

namespace {

// Board texts drawn centred on diamond `k`.
std::vector<const LoggedText*> onDiamond(const FrameShot& f, int k) {
    // Finds the pixel point of diamond k's lattice cell. Keeps texts in either board font whose
    // horizontal centre is within 1 px of it and whose start is less than 40 px from it
    // vertically, so a test can check that a cell shows exactly one text.
    std::vector<const LoggedText*> found;
    // at() throws for a diamond index outside instance_cells, rather than reading past it.
    const lattice_cell& c = diamond.instance_cells.at(static_cast<size_t>(k));
    const pixel_point p = lattice_to_pixel(grid1, c.column, c.row);
    for (const LoggedText& t : f.texts) {
        if (t.face != &boardNumberFont && t.face != &boardHiddenFont) continue;
        if (std::abs((t.start.x + t.end.x) / 2 - p.x) <= 1 && std::abs(t.start.y - p.y) < 40) found.push_back(&t);
    }
    return found;
}

// Counts by font pointer identity, over every text of the frame and not just board cells.
int countBoardTexts(const FrameShot& f, const font& face) {
    int n = 0;
    for (const LoggedText& t : f.texts) n += t.face == &face;
    return n;
}

// Each test starts from a fresh game and interface, and is skipped when there is no X display to
// draw into.
class BoardTexts : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY: frame tests run under Xvfb";
        resetGameAndInterface();
    }
    // Draws three windowed frames after setting diamonds 0 to 3 as a clue, an entry, a stained
    // entry and an empty cell, plus octagon 0 with 18. prepare() runs after these, so it can
    // override them.
    FrameShot run(const std::function<void()>& prepare) {
        const FrameShot f = runFrames(WindowMode::kWindowed1280, 3, [&] {
            // A clue, an entry, a red number and an empty cell, then a sum.
            currentGame->diamondEntries[0] = {3, 1, 1, 0};
            currentGame->diamondEntries[1] = {4, 1, 0, 0};
            currentGame->diamondEntries[2] = {5, 1, 0, 1};
            currentGame->diamondEntries[3] = {6, 0, 0, 0};
            currentGame->octagonEntries[0] = {18, 1, 0, 0};
            prepare();
        });
        // Cleared after the run so a generating flag that prepare() set does not carry into later
        // tests.
        currentGame->generating = 0;
        return f;
    }
};

// Diamonds 0 to 2 each show their value once, in the clue, entry and stain styles. Both the
// diamond and the octagon texts use the board number font.
TEST_F(BoardTexts, EachKindOfNumberInItsStyle) {
    const FrameShot f = run([] {});
    const textbox* styles[3] = {&givenTextStyle, &diamondTextStyle, &stainTextStyle};
    const char* values[3] = {"3", "4", "5"};
    for (int k = 0; k < 3; ++k) {
        const auto texts = onDiamond(f, k);
        ASSERT_EQ(texts.size(), 1u) << "diamond " << k;
        EXPECT_EQ(texts[0]->ascii(), values[k]);
        EXPECT_EQ(texts[0]->style, styles[k]);
        EXPECT_EQ(texts[0]->face, &boardNumberFont);
    }
    EXPECT_TRUE(onDiamond(f, 3).empty()) << "an empty cell says nothing";
    EXPECT_EQ(f.find(octagonTextStyle, "18").size(), 1u);
    // Four means the three filled diamonds plus the octagon's 18; the empty diamond adds nothing.
    EXPECT_EQ(countBoardTexts(f, boardNumberFont), 4);
}

// With values hidden, no text uses the number font. Each of the four filled entries shows the same
// one-character placeholder in the hidden font instead.
TEST_F(BoardTexts, HiddenNumbersShowThePlaceholderOnEveryFilledCell) {
    const FrameShot f = run([] { currentGame->valuesHidden = 1; });
    EXPECT_EQ(countBoardTexts(f, boardNumberFont), 0);
    EXPECT_EQ(countBoardTexts(f, boardHiddenFont), 4);
    for (int k = 0; k < 3; ++k) {
        const auto texts = onDiamond(f, k);
        ASSERT_EQ(texts.size(), 1u) << "diamond " << k;
        EXPECT_EQ(texts[0]->text, std::u16string(1, char16_t(15)));
    }
    // Hiding values changes the glyph but not the style, so a clue is still told apart.
    EXPECT_EQ(onDiamond(f, 0)[0]->style, &givenTextStyle) << "clues keep their style";
}

// Diamond 1 holds 4, but while it is being edited it shows the typed "-12" in the entry style.
// This holds whether values are hidden or shown, and only the font follows valuesHidden.
TEST_F(BoardTexts, TheCellBeingEditedShowsTheTypedText) {
    for (int hidden : {0, 1}) {
        // Reset inside the loop so the second pass does not inherit the first one's selection or
        // edit text.
        resetGameAndInterface();
        const FrameShot f = run([&] {
            currentGame->valuesHidden = hidden;
            ui.selectedObject = &diamond;
            ui.selectedIndex = 1;
            ui.editMode = 1;
            // snprintf bounds the copy by the buffer's size, and editText points at that buffer,
            // which the frame code reads.
            snprintf(ui.numberText, sizeof ui.numberText, "%s", "-12");
            ui.editText = ui.numberText;
            ui.editCursor = 1;
        });
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        const auto texts = onDiamond(f, 1);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->ascii(), "-12");
        EXPECT_EQ(texts[0]->face, hidden ? &boardHiddenFont : &boardNumberFont);
        EXPECT_EQ(texts[0]->style, &diamondTextStyle);
    }
}

// The game's clock as a test sets it.
double testClockNow = 0.0;
// Returns whatever the between-frames callback last stored, so the caret's timing depends only on
// the test.
double testClock() { return testClockNow; }

// Typing "12" into diamond 1 with the caret after it, the last edit key
// `keyAgo` seconds before the game's clock reads `now`; the pixels around
// the cell in the last frame.
std::vector<Rgb> typedCellPixels(double now, double keyAgo) {
    // Saves the game's clock so it can be restored after the run. Otherwise later tests would keep
    // reading the frozen test clock.
    resetGameAndInterface();
    double (*const keptClock)() = uiClock;
    std::vector<Rgb> pixels;
    // The clock is set in the callback that runs after each frame that is not the last. The final
    // frame, whose pixels are kept, is therefore drawn with the test clock in place.
    runFramesChanging(
        WindowMode::kWindowed1280, 3,
        [] {
            ui.selectedObject = &diamond;
            ui.selectedIndex = 1;
            ui.editMode = 1;
            snprintf(ui.numberText, sizeof ui.numberText, "%s", "12");
            ui.editText = ui.numberText;
            ui.editCursor = 2;
        },
        [&](int) {
            // The window library's timer runs on; only the game's clock says
            // where the blink is.
            testClockNow = now;
            uiClock = testClock;
            // The key time is set relative to now, so only keyAgo decides the caret's phase,
            // whatever absolute time now is.
            ui.lastEditKeyTime = now - keyAgo;
        },
        [&](FrameShot& f) {
            const lattice_cell& c = diamond.instance_cells.at(1);
            const pixel_point p = lattice_to_pixel(grid1, c.column, c.row);
            // Takes an 81 x 61 block of pixels around diamond 1's point, 4941 colours in all, in
            // row order.
            for (int y = p.y - 30; y <= p.y + 30; ++y)
                for (int x = p.x - 40; x <= p.x + 40; ++x) pixels.push_back(f.at(x, y));
        });
    uiClock = keptClock;
    return pixels;
}

// Compares sizes first, then each pixel's three channels, so blocks of different lengths never
// match.
bool samePixels(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
    return true;
}

// At key ages of 0.1, 0.75 and 1.2 s, the caret is expected shown, hidden and shown again. The two
// values of now, one negative and one large, each check that only the offset from the last key
// matters.
TEST_F(BoardTexts, TheCaretBlinksOnTheGamesClock) {
    // Far from the window library's timer, whichever way it is running.
    for (double now : {-5000.25, 7000.0}) {
        SCOPED_TRACE(now);
        const std::vector<Rgb> shown = typedCellPixels(now, 0.1);
        const std::vector<Rgb> hidden = typedCellPixels(now, 0.75);
        const std::vector<Rgb> shownAgain = typedCellPixels(now, 1.2);
        ASSERT_FALSE(shown.empty());
        EXPECT_FALSE(samePixels(shown, hidden)) << "the caret shows after a key and is gone half a second on";
        EXPECT_TRUE(samePixels(shown, shownAgain)) << "and back in the next half-second";
    }
}

// A click 200 px right or left of diamond 1, while "123" is being edited with the caret at 1,
// moves the caret to the end (3) or the start (0). The request flag is then cleared.
TEST_F(BoardTexts, AClickInTheTypedNumberPutsTheCaretUnderIt) {
    for (const bool rightOfIt : {false, true}) {
        SCOPED_TRACE(rightOfIt ? "right of the number" : "left of the number");
        resetGameAndInterface();
        runFramesChanging(
            WindowMode::kWindowed1280, 3,
            [] {
                ui.selectedObject = &diamond;
                ui.selectedIndex = 1;
                ui.editMode = 1;
                snprintf(ui.numberText, sizeof ui.numberText, "%s", "123");
                ui.editText = ui.numberText;
                ui.editCursor = 1;
            },
            [&](int frame) {
                // The click is set up once, after the first frame, so a later frame handles it and
                // no further click replaces it.
                if (frame != 1) return;
                const lattice_cell& c = diamond.instance_cells.at(1);
                const pixel_point p = lattice_to_pixel(grid1, c.column, c.row);
                ui.caretClickX = static_cast<float>(rightOfIt ? p.x + 200 : p.x - 200);
                ui.caretClickY = static_cast<float>(p.y);
                ui.caretPlacement = 1;
            });
        EXPECT_EQ(ui.editCursor, rightOfIt ? 3 : 0);
        EXPECT_EQ(ui.caretPlacement, 0) << "the click is used up";
    }
}

// Diamond 0 is a clue, so even with it selected in edit mode and "99" typed, it still shows its
// value 3.
TEST_F(BoardTexts, AClueCannotBeShownAsEdited) {
    const FrameShot f = run([] {
        ui.selectedObject = &diamond;
        ui.selectedIndex = 0;
        ui.editMode = 1;
        snprintf(ui.numberText, sizeof ui.numberText, "%s", "99");
        ui.editText = ui.numberText;
    });
    const auto texts = onDiamond(f, 0);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->ascii(), "3");
}

// While generating, the board draws the search's cells and not the entries. Cell 0 shows 7 instead
// of its entry 3, and cell 3, which differs from cell 0 in its second field, is drawn in the clue
// style. Cell 1 is empty even though its entry holds 4.
TEST_F(BoardTexts, ASearchInProgressShowsItsCells) {
    const FrameShot f = run([] {
        GameState& g = *currentGame;
        for (int i = 0; i < g.cellCount; ++i) g.cells[i] = Cell{0, 0, 0, 0, 0};
        g.cells[0] = Cell{7, 0, 1, 0, 0};
        g.cells[3] = Cell{2, 1, 1, 0, 0};
        g.generating = 1;
    });
    ASSERT_EQ(onDiamond(f, 0).size(), 1u);
    EXPECT_EQ(onDiamond(f, 0)[0]->ascii(), "7");
    EXPECT_EQ(onDiamond(f, 0)[0]->style, &diamondTextStyle);
    ASSERT_EQ(onDiamond(f, 3).size(), 1u);
    EXPECT_EQ(onDiamond(f, 3)[0]->style, &givenTextStyle);
    EXPECT_TRUE(onDiamond(f, 1).empty()) << "the search has not filled it";
}

// A tick is drawn only while levelCompleteShown is set. It is a single glyph in the tick style and
// font, centred within 1 px of the lattice point at columns/2.2 and rows/2 of the board grid.
TEST_F(BoardTexts, TheTickOverASolvedLevel) {
    const FrameShot without = run([] {});
    EXPECT_TRUE(without.withStyle(levelTickStyle).empty());
    resetGameAndInterface();
    const FrameShot f = run([] { campaignPlay().levelCompleteShown = 1; });
    // Cleared straight away so the flag does not leak into the rest of the suite through the
    // campaign state.
    campaignPlay().levelCompleteShown = 0;
    const auto ticks = f.withStyle(levelTickStyle);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0]->face, &levelTickFont);
    EXPECT_EQ(ticks[0]->text, std::u16string(1, char16_t(57)));
    const pixel_point p = lattice_to_pixel(grid1, grid1.columns / 2.2, grid1.rows / 2.0);
    EXPECT_NEAR((ticks[0]->start.x + ticks[0]->end.x) / 2.0, p.x, 1.0);
    EXPECT_GT(levelTickFont.built_size, 0);
}

// A dragged filled number shows its value and an empty one shows "x". Either way it uses the bar
// style with the board font, a first-corner alpha of 0.2 and alignY of 0.26.
TEST_F(BoardTexts, TheDraggedNumberIsFaint) {
    for (int filled : {1, 0}) {
        resetGameAndInterface();
        const FrameShot f = run([&] {
            ui.dragActive = 1;
            ui.dragValue = 7;
            ui.dragFilled = filled;
        });
        ui.dragActive = 0;
        const auto dragged = f.find(barTextStyle, filled ? "7" : "x");
        ASSERT_EQ(dragged.size(), 1u);
        EXPECT_EQ(dragged[0]->face, &boardNumberFont);
        EXPECT_FLOAT_EQ(dragged[0]->alpha[0], 0.2f);
        EXPECT_FLOAT_EQ(dragged[0]->alignY, 0.26f);
        // The logged alpha is copied from the shared style at draw time, so the style must have
        // been put back to full alpha after the faint draw.
        EXPECT_FLOAT_EQ(barTextStyle.corner_alpha[0], 1.0f) << "the bar's glyphs are not left faint";
    }
}

}  // namespace
