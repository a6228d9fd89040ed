// The save panel end to end: a puzzle saved to a slot comes back exactly as
// it was after the board, the clues and the settings were changed; the
// slot's line lists what it holds; a slot must be chosen first; a corrupted
// file says so on its line and on loading, and leaves the game alone; a
// deleted slot is empty again.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "persistence/slot_file.h"
#include "persistence/slot_record.h"
#include "scene/scene.h"
#include "tests/e2e/driver.h"
#include "ui/panel_texts.h"
#include "ui/ui_state.h"

namespace {

using e2e::GameSession;
using e2e::Rect;
using e2e::Shot;
using e2e::TextPiece;

enum SaveButton { kLoad = 0, kDelete = 1, kSave = 2 };
enum Control { kWidthPlus = 1, kEasy = 11, kSaveIcon = 18 };
enum Switch { kFormat = 0, kPuzzle = 1 };

constexpr double kTop = 21 - 3.65;  // text row of slot 1 ("savegrid" has 21 rows)
double slotRow(int slot) { return kTop - (slot - 1); }

// A text at a lattice point, with its alignment.
struct PlacedText {
    double column, row;
    float alignX;
    TextPiece piece;
};

class SavePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.start(1280, 720)) << game.problem();
        game.rest();
    }

    // The press acts where it happened, so the pointer may leave at once;
    // the helper returns when the picture has settled.
    void press(object& control, int element) {
        game.click(game.elementCentre(control, element));
        game.rest();
        game.settledShot();
    }
    void openPanel() {
        press(pillarincdec, kSaveIcon);
        ui.savePanelOpen = 1;
        game.relayout();
    }
    void closePanel() {
        press(saveclose, 0);
        ui.savePanelOpen = 0;
        game.relayout();
    }
    void clickPanelBackground() {
        game.click(game.latticePoint(savegrid, 16.0, 19.5));
        game.rest();
        game.settledShot();
    }
    void chooseSlot(int slot) { press(savebar, kSlotCount - slot); }

    // The board of the default 4 x 4 game and the settings rows with the
    // difficulty counter (the clocks are left out: they keep running).
    Rect boardRect() {
        const Rect a = game.elementRect(diamond, 0);
        const Rect b = game.elementRect(diamond, 15);
        return Rect{a.left, b.top, b.left + b.width - a.left, a.top + a.height - b.top};
    }
    Rect settingsRect() { return game.latticeRect(optionpillar, 0.5, 20.0, 16.0, 38.0); }

    // The inside of a slot's line from column `from` to the right end, clear
    // of the borders drawn around a chosen or hovered line.
    Rect lineRect(int slot, double from) {
        const double bottom = 18 - slot;
        return game.latticeRect(savegrid, from, bottom + 0.1, 30.8, bottom + 0.9);
    }

    // The part of the message line the save panel does not cover.
    Rect visibleMessageRect() {
        const int panelLeft = game.latticePoint(savegrid, 0, 0).x;
        const Rect row = game.latticeRect(optionpillar, 1.0, 10.0, 16.0, 11.0);
        return Rect{row.left, row.top, panelLeft - row.left - 2, row.height};
    }
    // Pixels where the visible part of the message line differs from `text`
    // (a couple of edge pixels may round differently).
    int messageMismatch(const Shot& now, const Shot& blank, const std::string& text) {
        pillarRedTextStyle.align_x = -1;
        return game.textMismatch(now, blank, optionpillar, 1.25, 10.28,
                                 {TextPiece{&pillarTextFont, &pillarRedTextStyle, text}},
                                 visibleMessageRect());
    }

    // `background` with every text drawn on it, each at its own anchor.
    Shot predict(Shot background, const std::vector<PlacedText>& texts) {
        for (const PlacedText& t : texts) {
            t.piece.style->align_x = t.alignX;
            background = game.predictText(background, savegrid, t.column, t.row, {t.piece});
        }
        return background;
    }

    GameSession game;
};

TextPiece saveText(const std::string& text) { return TextPiece{&saveTextFont, &saveTextStyle, text}; }
TextPiece saveSign(char16_t code) {
    TextPiece p{&saveSymbolFont, &saveTextStyle, ""};
    p.wide = true;
    p.glyph = code;
    return p;
}

int64_t savedTime(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int64_t t = 0;
    if (bytes.size() >= 16) std::memcpy(&t, &bytes[8], 8);
    return t;
}

TEST_F(SavePanelTest, SaveChangeLoadCorruptedAndDelete) {
    // A puzzle on the default board.
    press(pillarswitch4x1, kFormat);
    game.settledShot(boardRect());
    press(pillarswitch4x1, kPuzzle);
    const Shot saved = game.settledShot();

    openPanel();
    const Shot emptyPanel = game.settledShot();
    const Shot blankMessage = emptyPanel;

    // No slot chosen yet: every button only says so.
    for (int button : {kSave, kLoad, kDelete}) {
        clickPanelBackground();   // every click clears the message line
        EXPECT_TRUE(game.waitFor(
            [&](const Shot& s) { return e2e::changedPixels(s, blankMessage, visibleMessageRect()) == 0; }, 10.0));
        press(savebutton, button);
        EXPECT_TRUE(game.waitFor(
            [&](const Shot& s) { const int m = messageMismatch(s, blankMessage, "select save slot first!");
                return m >= 0 && m < 5; }, 10.0))
            << button;
    }
    EXPECT_FALSE(game.waitForFile("saves/vantilesave01.vtsave", 0.5));

    chooseSlot(1);
    press(savebutton, kSave);
    ASSERT_TRUE(game.waitForFile("saves/vantilesave01.vtsave", 10.0));
    // The line lists the slot at once: time, nums, type rule, preset,
    // repeat rules and the clues of the puzzle.
    const Shot listed = game.settledShot(lineRect(1, 0));
    char time[kSaveTimeTextSize];
    formatSaveTime(savedTime(game.folder() + "/saves/vantilesave01.vtsave"), time);
    const double row = slotRow(1);
    const Shot expected = predict(emptyPanel, {
        {5.5, row, -1, saveText("1 to 5")},
        {9.5, row, 1, saveText("Odd")},
        {10.5, row, 1, saveText("1")},
        {10.9, row, 0, saveSign(32)},
        {11.3, row, -1, saveText("2")},
        {15.9, row, 1, saveText("sum not unique")},
        {16.9, row, 1, saveSign(100)},
        {17.0, row, -1, saveText("1")},
        {18.0, row, 1, saveSign(100)},
        {18.1, row, -1, saveText("1")},
        {19.1, row, 0, saveText("-")},
        {20.2, row, 0, saveText("-")},
        {30.5, row, 1, saveText(time)},
    });
    // The clue count is the puzzle's own; everything else of the line is known.
    const Rect beforeClues = lineRect(1, 5.3);
    const Rect settingsPart{beforeClues.left, beforeClues.top,
                            game.latticePoint(savegrid, 21.0, 0).x - beforeClues.left, beforeClues.height};
    const Rect timePart = game.latticeRect(savegrid, 24.0, 18 - 1 + 0.1, 30.8, 18 - 1 + 0.9);
    EXPECT_LT(e2e::changedPixels(listed, expected, settingsPart, 40), 4);
    EXPECT_LT(e2e::changedPixels(listed, expected, timePart, 40), 4);
    EXPECT_GT(e2e::changedPixels(listed, emptyPanel, game.latticeRect(savegrid, 21.0, 17.1, 23.8, 17.9)), 10)
        << "the clue column";
    closePanel();

    // Change the clues and the board size.
    press(pillarincdec, kEasy);
    press(pillarincdec, kEasy);
    press(pillarincdec, kWidthPlus);
    game.settledShot();

    openPanel();
    chooseSlot(1);
    press(savebutton, kLoad);
    closePanel();
    const Shot loaded = game.settledShot();
    EXPECT_EQ(e2e::changedPixels(loaded, saved, boardRect()), 0) << "board and clues as saved";
    EXPECT_EQ(e2e::changedPixels(loaded, saved, settingsRect()), 0) << "settings and counter as saved";

    // A corrupted slot says so on its line and refuses to load.
    mkdir((game.folder() + "/saves").c_str(), 0755);
    SlotRecord record = defaultSlotRecord();
    record.sumMax += 3;
    static uint8_t bytes[kSlotRecordSize];
    encodeSlotRecord(record, bytes);
    std::ofstream(game.folder() + "/saves/vantilesave02.vtsave", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    openPanel();
    const Shot withCorrupted = game.settledShot();
    const Rect corruptedText = lineRect(2, 3.6);
    const Shot corruptedLine = predict(emptyPanel, {{3.0, slotRow(2), -1, saveText(kCorruptedSlotText)}});
    EXPECT_LT(e2e::changedPixels(withCorrupted, corruptedLine, corruptedText, 40), 4);
    chooseSlot(2);
    const Shot beforeLoad = game.settledShot(visibleMessageRect());
    press(savebutton, kLoad);
    EXPECT_TRUE(game.waitFor(
        [&](const Shot& s) { const int m = messageMismatch(s, beforeLoad, "error: file maybe corrupted");
            return m >= 0 && m < 5; }, 10.0));
    closePanel();
    const Shot untouched = game.settledShot();
    EXPECT_EQ(e2e::changedPixels(untouched, saved, boardRect()), 0);
    EXPECT_EQ(e2e::changedPixels(untouched, saved, settingsRect()), 0);

    // Deleting empties the slot's line at once.
    openPanel();
    chooseSlot(1);
    press(savebutton, kDelete);
    const Shot deleted = game.settledShot();
    EXPECT_FALSE(game.waitForFile("saves/vantilesave01.vtsave", 0.5));
    EXPECT_EQ(e2e::changedPixels(deleted, emptyPanel, lineRect(1, 3.6), 40), 0);

    game.finish();
}

}  // namespace
