/*
 * Reads the board and the status block off screenshots. A cell counts as showing a number when
 * enough pixels of its number area differ from the empty-board shot. A text is checked by having
 * the game draw the expected text over a reference shot of the same place and counting the pixels
 * that still differ. boardCells fixes the order that the vectors from cellsShowingNumbers follow:
 * diamonds first, then octagons. StartedGameTest::SetUp must run before any helper that compares
 * against emptyBoard.
 */
#include "tests/e2e/board_support.h"

#include <algorithm>

#include "engine/gamestate.h"
#include "game/game.h"
#include "scene/scene.h"
#include "ui/ui_state.h"

namespace e2e {

// The empty board is captured only after the game rests, so later comparisons see only what the
// test itself changed.
void StartedGameTest::SetUp() {
    ASSERT_TRUE(game.start(1280, 720)) << game.problem();
    game.rest();
    emptyBoard = game.settledShot();
}

void StartedGameTest::press(object& control, int element) {
    game.click(game.elementCentre(control, element));
    game.rest();
}

// Reads the size from currentGame, so a test that resizes the board must mirror the new size there
// first. For example, a 4 x 4 board gives 16 diamonds followed by 3 x 3 = 9 octagons, 25 cells in
// all.
std::vector<BoardCell> boardCells() {
    std::vector<BoardCell> cells;
    const int w = currentGame->width, h = currentGame->height;
    for (int i = 0; i < w * h; ++i) cells.push_back({&diamond, i});
    for (int i = 0; i < (w - 1) * (h - 1); ++i) cells.push_back({&octagon, i});
    return cells;
}

Rect numberRect(const GameSession& game, const BoardCell& cell) {
    return game.elementRect(*cell.shape, cell.index, 0.15);
}

std::vector<bool> cellsShowingNumbers(const GameSession& game, const Shot& now,
                                      const Shot& emptyBoard) {
    std::vector<bool> showing;
    for (const BoardCell& cell : boardCells()) {
        const Rect r = numberRect(game, cell);
        const int changed = changedPixels(now, emptyBoard, r);
        // The threshold is at least 7 changed pixels, or more than 1/150 of the area on large
        // cells. For example, a 40 x 30 area holds 1200 pixels, 1200 / 150 = 8, so the cell needs
        // 9 or more changed pixels.
        showing.push_back(changed > std::max(6, r.width * r.height / 150));
    }
    return showing;
}

int countShowing(const std::vector<bool>& showing) {
    return static_cast<int>(std::count(showing.begin(), showing.end(), true));
}

namespace {
textbox& styleOf(const BoardCell& cell, NumberLook look) {
    switch (look) {
        case NumberLook::kGiven: return givenTextStyle;
        case NumberLook::kStained: return stainTextStyle;
        case NumberLook::kPlain: break;
    }
    // Only kPlain depends on the shape; the given and stained styles are shared by diamonds and
    // octagons.
    return cell.shape == &diamond ? diamondTextStyle : octagonTextStyle;
}
}  // namespace

int cellMismatch(GameSession& game, const Shot& now, const Shot& emptyBoard,
                 const BoardCell& cell, const std::string& text, NumberLook look) {
    const lattice_cell& point = cell.shape->instance_cells[cell.index];
    // The cell's lattice column and row on grid1 place the reference text exactly where the frame
    // draws the number.
    return game.textMismatch(now, emptyBoard, grid1, point.column, point.row,
                             {TextPiece{&boardNumberFont, &styleOf(cell, look), text}},
                             numberRect(game, cell));
}

std::string readCell(GameSession& game, const Shot& now, const Shot& emptyBoard,
                     const BoardCell& cell, const std::vector<std::string>& candidates) {
    // Looks are tried in the order plain, given, stained for each candidate in turn, so the order
    // of candidates decides which text wins.
    for (const std::string& text : candidates)
        for (NumberLook look : {NumberLook::kPlain, NumberLook::kGiven, NumberLook::kStained})
            if (textShown(cellMismatch(game, now, emptyBoard, cell, text, look))) return text;
    return "";
}

Rect statusRowRect(const GameSession& game, double row) {
    // Up to the column of the small buttons beside rows 11 and 12.
    return game.latticeRect(optionpillar, 1.0, row - 0.27, 13.9, row + 0.66);
}

void retypeCell(GameSession& game, const BoardCell& cell, const std::string& text) {
    game.click(game.elementCentre(*cell.shape, cell.index));
    game.key("End");
    game.key("BackSpace");
    game.type(text);
    game.click(game.restPoint());
}

void slotButton(GameSession& game, int slot, int button) {
    constexpr int kSaveIcon = 18;  // element of "pillarincdec"
    game.click(game.elementCentre(pillarincdec, kSaveIcon));
    // The open panel is mirrored and laid out again so that elementCentre can find the slot bar
    // and the panel buttons; both steps are undone after the panel closes.
    ui.savePanelOpen = 1;
    game.relayout();
    // Slots count down from element 15, so slot 0 is element 15 and slot 3 is element 12.
    game.click(game.elementCentre(savebar, 15 - slot));
    game.click(game.elementCentre(savebutton, button));
    game.click(game.elementCentre(saveclose, 0));
    ui.savePanelOpen = 0;
    game.relayout();
    game.rest();
}

int messageMismatch(GameSession& game, const Shot& now, const Shot& blankMessage,
                    const std::string& text) {
    return game.textMismatch(now, blankMessage, optionpillar, 1.25, kMessageRow,
                             {TextPiece{&pillarTextFont, &pillarRedTextStyle, text}},
                             statusRowRect(game, kMessageRow));
}

int statusAdditionMismatch(GameSession& game, const Shot& now, const Shot& before, double row,
                           const std::string& shownText,
                           const std::vector<TextPiece>& addedPieces) {
    std::vector<TextPiece> pieces;
    TextPiece shown{&pillarTextFont, &pillarStatusStyle, shownText};
    // The shown text is marked invisible, so it only moves the pen: the added pieces start where
    // the frame draws them, and only those pieces are compared against before.
    shown.invisible = true;
    pieces.push_back(shown);
    pieces.insert(pieces.end(), addedPieces.begin(), addedPieces.end());
    return game.textMismatch(now, before, optionpillar, 1.25, row, pieces,
                             statusRowRect(game, row));
}

}  // namespace e2e
