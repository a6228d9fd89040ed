// What a player reads off the board and the options column, for the
// end-to-end tests: which cells show a number, which number a cell shows,
// and the texts of the status block. All of it compares screenshots with
// each other or with texts drawn by the real text drawer over a screenshot
// of the same place without them (driver.h).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "tests/e2e/driver.h"

namespace e2e {

// A game started at 1280 x 720 and at rest, with a shot of its empty board
// taken before the test touches anything. Public, so that helpers of a
// test can reach the game.
class StartedGameTest : public ::testing::Test {
public:
    void SetUp() override;
    // Clicks element `element` of `control` and waits until the game rests.
    void press(object& control, int element);

    GameSession game;
    Shot emptyBoard;
};

// Cells of the board in the game's order: diamonds row by row from the
// bottom, then octagons. Uses the mirrored board size (*currentGame).
struct BoardCell {
    object* shape;
    int index;
};
std::vector<BoardCell> boardCells();

// Clicks a board cell, replaces what it holds with `text` and clicks away.
void retypeCell(GameSession& game, const BoardCell& cell, const std::string& text);

// Opens the save panel, chooses slot `slot` (closing the panel forgets it),
// runs save-panel button `button` (0 load, 1 delete, 2 save) and closes the
// panel again; the mirrored layout follows.
void slotButton(GameSession& game, int slot, int button);

// The part of a cell where its number is drawn.
Rect numberRect(const GameSession& game, const BoardCell& cell);

// Whether each cell of the board shows anything in `now` that it does not
// show in `emptyBoard` (a shot of the same board with no numbers, nothing
// selected and the cursor at rest).
std::vector<bool> cellsShowingNumbers(const GameSession& game, const Shot& now,
                                      const Shot& emptyBoard);
int countShowing(const std::vector<bool>& showing);

// The board's number styles, as the frame picks them.
enum class NumberLook { kPlain, kGiven, kStained };

// Pixels where the cell differs from `text` drawn in `look` over the same
// cell of `emptyBoard` (0: it shows exactly that).
int cellMismatch(GameSession& game, const Shot& now, const Shot& emptyBoard,
                 const BoardCell& cell, const std::string& text, NumberLook look);
// The first of `candidates` (in any look) that the cell shows exactly, or
// "" when it shows none of them.
std::string readCell(GameSession& game, const Shot& now, const Shot& emptyBoard,
                     const BoardCell& cell, const std::vector<std::string>& candidates);

// The rows of the status block of the options column (lattice rows of
// "optionpillar").
constexpr double kFormatRow = 14.28, kPuzzleRow = 13.28, kCheckRow = 12.28, kSolveRow = 11.28,
                 kMessageRow = 10.28, kTooltipRow = 9.28;
// The band of the options column one status row occupies.
Rect statusRowRect(const GameSession& game, double row);
// Mismatch of the message line in `now` against `text`, drawn as the frame
// draws it over `blankMessage` (a shot whose message line is empty).
int messageMismatch(GameSession& game, const Shot& now, const Shot& blankMessage,
                    const std::string& text);
// Mismatch of a status row that shows `shownText` in `before` and
// `shownText` followed by `addedPieces` in `now`; only the added part is
// compared (it is drawn over `before`).
int statusAdditionMismatch(GameSession& game, const Shot& now, const Shot& before, double row,
                           const std::string& shownText, const std::vector<TextPiece>& addedPieces);

}  // namespace e2e
