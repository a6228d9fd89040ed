// Candidate notes and live checking as a player uses them: N and typed
// nums toggle notes, a placed number takes its value from the notes of its
// row, Ctrl+Z brings them back, M fills what the rules allow, Shift+num
// toggles one note, a save keeps the notes, and F4 marks a repeat in red
// under both numbers. Notes stay legible on the smallest and the largest
// board with two-digit nums, full-screen and at 1280 x 720.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "engine/notes.h"
#include "engine/settings.h"
#include "game/game.h"
#include "persistence/game_folders.h"
#include "persistence/notes_file.h"
#include "render/text.h"
#include "scene/scene.h"
#include "tests/e2e/board_support.h"
#include "tests/e2e/driver.h"
#include "ui/notes_drawing.h"
#include "ui/ui_state.h"

namespace {

using e2e::BoardCell;
using e2e::GameSession;
using e2e::Rect;
using e2e::Shot;
using e2e::TextPiece;

enum SaveButton { kLoad = 0, kSave = 2 };

// Where a cell's single line of notes is drawn: at the cell's centre.
int notesMismatch(GameSession& game, const Shot& now, const Shot& emptyBoard, int index, const std::string& text) {
    const lattice_cell& at = diamond.instance_cells[static_cast<size_t>(index)];
    return game.textMismatch(now, emptyBoard, grid1, at.column, at.row,
                             {TextPiece{&boardNoteFont, &noteTextStyle(), text}},
                             game.elementRect(diamond, index, 0.12));
}

// Writes a shot as a PPM into $VANTILE_SHOTS_DIR when that is set, to be
// looked at.
void keepShot(const Shot& shot, const std::string& name) {
    const char* dir = std::getenv("VANTILE_SHOTS_DIR");
    if (!dir || !*dir) return;
    EXPECT_TRUE(e2e::writePpm(shot, std::string(dir) + "/" + name + ".ppm"));
}

TEST(NotesTest, NotesFollowThePlayerAndTheRules) {
    GameSession game;
    ASSERT_TRUE(game.start(1280, 720)) << game.problem();
    game.rest();
    const Shot emptyBoard = game.settledShot();
    const auto shows = [&](int index, const std::string& text) {
        return [&game, &emptyBoard, index, text](const Shot& s) {
            return e2e::textShown(notesMismatch(game, s, emptyBoard, index, text));
        };
    };
    const auto says = [&](const std::string& text) {
        return [&game, &emptyBoard, text](const Shot& s) {
            return e2e::textShown(e2e::messageMismatch(game, s, emptyBoard, text));
        };
    };

    // Diamond 5 (row 1, column 1) gets the notes 3 and 5.
    game.click(game.elementCentre(diamond, 5));
    game.key("n");
    EXPECT_TRUE(game.waitFor(says("note mode on: nums go to notes"), 10.0));
    game.type("35");
    game.click(game.restPoint());  // nothing selected: the cell looks as on the empty board
    ASSERT_TRUE(game.waitFor(shows(5, "3 5"), 10.0)) << "the typed notes are not in the cell";
    game.key("n");
    EXPECT_TRUE(game.waitFor(says("note mode off"), 10.0));

    // A 3 placed beside it, in the same row, takes the 3 from its notes.
    e2e::retypeCell(game, BoardCell{&diamond, 6}, "3");
    EXPECT_TRUE(game.waitFor(shows(5, "5"), 10.0)) << "the placed 3 stayed in the notes of its row";
    game.key("ctrl+z");
    EXPECT_TRUE(game.waitFor(shows(5, "3 5"), 10.0)) << "undo did not bring the note back";
    // Shift+M: placed numbers leave the notes alone until it is pressed again.
    game.key("shift+m");
    EXPECT_TRUE(game.waitFor(says("notes auto-removal off"), 10.0));
    e2e::retypeCell(game, BoardCell{&diamond, 6}, "5");
    game.rest();
    const Shot kept = game.settledShot();
    EXPECT_TRUE(shows(5, "3 5")(kept)) << "a note went with automatic removal off";
    game.key("ctrl+z");
    game.key("shift+m");
    EXPECT_TRUE(game.waitFor(says("notes auto-removal on"), 10.0));

    // M: every empty diamond gets what the rules allow, here all of 1 to 5.
    game.key("m");
    EXPECT_TRUE(game.waitFor(shows(5, "1-5"), 10.0));
    EXPECT_TRUE(game.waitFor(shows(15, "1-5"), 10.0));
    // Shift and a num: one note off, without note mode.
    game.click(game.elementCentre(diamond, 9));
    game.key("shift+2");
    game.click(game.restPoint());
    EXPECT_TRUE(game.waitFor(shows(9, "1 3-5"), 10.0));

    // The notes go into the save and come back with it.
    e2e::slotButton(game, 3, kSave);
    EXPECT_TRUE(game.waitForFile("saves/vantilesave03.vtnotes", 10.0));
    game.click(game.elementCentre(diamond, 9));
    game.key("shift+2");
    game.click(game.restPoint());
    ASSERT_TRUE(game.waitFor(shows(9, "1-5"), 10.0));
    e2e::slotButton(game, 3, kLoad);
    EXPECT_TRUE(game.waitFor(shows(9, "1 3-5"), 20.0)) << "loading did not bring the notes back";

    // F4: two 2s in row 1 are marked red under both as soon as they stand.
    e2e::retypeCell(game, BoardCell{&diamond, 4}, "2");
    e2e::retypeCell(game, BoardCell{&diamond, 7}, "2");
    game.rest();
    const Shot unmarked = game.settledShot();
    const auto under = [&](int index) {
        const Rect r = game.elementRect(diamond, index, 0.1);
        return Rect{r.left, r.top + r.height * 3 / 5, r.width, r.height * 2 / 5};
    };
    game.key("F4");
    EXPECT_TRUE(game.waitFor(says("live check on: rule breaks marked"), 10.0));
    EXPECT_TRUE(game.waitFor([&](const Shot& s) {
        return e2e::changedPixels(s, unmarked, under(4)) > 30 && e2e::changedPixels(s, unmarked, under(7)) > 30;
    }, 10.0)) << "the repeated 2s are not marked";
    const Shot marked = game.settledShot();
    keepShot(marked, "notes-live-marks-1280x720");
    double colour[3];
    e2e::meanChangedColour(marked, unmarked, under(4), colour);
    EXPECT_GT(colour[0], colour[1] + 60) << "the mark is not red";
    EXPECT_EQ(e2e::changedPixels(marked, unmarked, game.elementRect(diamond, 5, 0.1)), 0)
        << "a cell that breaks nothing is marked";
    game.key("F4");
    EXPECT_TRUE(game.waitFor([&](const Shot& s) {
        return e2e::changedPixels(s, unmarked, under(4)) == 0 && e2e::changedPixels(s, unmarked, under(7)) == 0;
    }, 10.0)) << "F4 did not take the marks away";
    game.finish();
}

// A board of `size` x `size` with nums 10 to 34, saved with notes into the
// game's slot 1 and loaded there: a clue 17 and a 17 beside it (a repeat),
// every other diamond but the last noted with one to all 25 values, and
// the octagons with one to three sums.
void loadNotedBoard(GameSession& game, int size) {
    Game& g = *currentGame;
    g.width = g.height = size;
    g.numMin = 10;
    g.numCount = 25;
    applySettings(g);
    wipeGrids();
    currentGame->diamondEntries[0] = GridEntry{17, 1, 1, 0};
    currentGame->diamondEntries[1] = GridEntry{17, 1, 0, 0};
    clearNotes(currentGame->boardNotes, g);
    for (int c = 2; c < g.cellCount; ++c) {
        if (c == g.diamondCount - 1) continue;
        int32_t low = 0, high = 0;
        noteRange(g, c, low, high);
        const int wanted = c < g.diamondCount ? 1 + (c * 7) % 25 : 1 + c % 3;
        for (int k = 0; k < wanted; ++k) setNote(currentGame->boardNotes, g, c, low + (k * 3 + c) % (high - low + 1), true);
    }
    setPlayerFolder(game.folder().c_str());
    ASSERT_TRUE(saveSlotWithNotes(*currentGame, 1));
    setPlayerFolder("");
    game.relayout();
    e2e::slotButton(game, 1, kLoad);
}

class NotesLegibilityTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(NotesLegibilityTest, EveryNotedCellShowsItsNotes) {
    const int width = GetParam().first, height = GetParam().second;
    GameSession game;
    ASSERT_TRUE(game.start(width, height)) << game.problem();
    game.rest();
    for (int size : {2, 12}) {
        SCOPED_TRACE(testing::Message() << size << " x " << size);
        // The empty board of this size, for comparison.
        Game& g = *currentGame;
        g.width = g.height = size;
        g.numMin = 10;
        g.numCount = 25;
        applySettings(g);
        wipeGrids();
        clearNotes(currentGame->boardNotes, g);
        setPlayerFolder(game.folder().c_str());
        ASSERT_TRUE(saveSlotWithNotes(*currentGame, 2));
        setPlayerFolder("");
        game.relayout();
        e2e::slotButton(game, 2, kLoad);
        const Shot empty = game.settledShot();
        loadNotedBoard(game, size);
        const Shot noted = game.settledShot();
        keepShot(noted,
                 "notes-" + std::to_string(size) + "x" + std::to_string(size) + "-" + std::to_string(width) + "x" +
                     std::to_string(height));
        for (int c = 2; c + 1 < g.diamondCount; ++c) {
            const Rect r = game.elementRect(diamond, c, 0.2);
            EXPECT_GT(e2e::changedPixels(noted, empty, r), r.width * r.height / 40) << "diamond " << c;
        }
        for (int j = 0; j + g.diamondCount < g.cellCount; ++j) {
            const Rect r = game.elementRect(octagon, j, 0.25);
            EXPECT_GT(e2e::changedPixels(noted, empty, r), std::max(6, r.width * r.height / 150)) << "octagon " << j;
        }
        // F4 marks the repeated 17, red under both.
        const std::string screen = std::to_string(width) + "x" + std::to_string(height);
        const auto under = [&](int index) {
            const Rect r = game.elementRect(diamond, index, 0.1);
            return Rect{r.left, r.top + r.height * 3 / 5, r.width, r.height * 2 / 5};
        };
        game.key("F4");
        EXPECT_TRUE(game.waitFor([&](const Shot& s) {
            return e2e::changedPixels(s, noted, under(0)) > 10 && e2e::changedPixels(s, noted, under(1)) > 10;
        }, 10.0)) << "the repeat is not marked";
        const Shot marked = game.settledShot();
        keepShot(marked, "notes-live-marks-" + std::to_string(size) + "x" + std::to_string(size) + "-" + screen);
        double colour[3];
        e2e::meanChangedColour(marked, noted, under(1), colour);
        EXPECT_GT(colour[0], colour[1] + 60) << "the mark is not red";
        game.key("F4");
        ASSERT_TRUE(game.waitFor([&](const Shot& s) { return e2e::changedPixels(s, noted, under(1)) == 0; }, 10.0));
        if (size != 2) continue;
        // Two-digit nums, typed digit by digit into the empty last diamond:
        // 12 and 25 go in at their second digit, as no longer num starts
        // with them; a 3 waits, as 30 to 34 could follow, and the 4 makes 34.
        const int last = g.diamondCount - 1;
        game.click(game.elementCentre(diamond, last));
        game.key("n");
        game.type("1225");
        game.type("3");
        game.type("4");
        game.key("n");
        game.click(game.restPoint());
        EXPECT_TRUE(game.waitFor([&](const Shot& s) {
            return e2e::textShown(notesMismatch(game, s, empty, last, "12 25 34"));
        }, 10.0)) << "the two-digit notes are not in the cell";
    }
    game.finish();
}

INSTANTIATE_TEST_SUITE_P(Screens, NotesLegibilityTest,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(1920, 1080)));

}  // namespace
