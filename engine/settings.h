// Settings normalisation and the transfers between the working cells and
// the board entries the player sees.
#pragma once

#include "engine/gamestate.h"

struct GameBoard;

// Normalises the settings and builds the fresh candidate lists; the
// results of the old board (solved, check shown, pins) are gone.
void applySettings(GameBoard& game);

// Transfers between the working cells and the board entries.
void wipeGrids(GameBoard& board);
void clearEntries(GameBoard& game);
void releaseGivens(GameBoard& game);
void eraseStained(GameBoard& game);
void showCells(GameBoard& game);
void showReductionCells(GameBoard& game);
void showAlternateCells(GameBoard& game);
void loadEntriesAsGivens(GameBoard& game);

// The board entries the player sees and edits: entry i of `diamonds` shows
// diamond cell i, entry i of `octagons` cell diamondCount + i.
struct BoardEntries {
    GridEntry (&diamonds)[kDiamondEntries];
    GridEntry (&octagons)[kOctagonEntries];
};
// The entries of a board, the ones the scene binds to its diamond and
// octagon objects.
BoardEntries theBoardEntries(GameBoard& board);

// The board entry of a cell: diamond cells map to the diamond entries,
// octagon cells (diamondCount and up) to the octagon entries. Null outside
// the board.
GridEntry* boardEntry(const GameState& game, const BoardEntries& entries, int cell);
// The same on a board's own entries.
GridEntry* boardEntry(GameBoard& board, int cell);
const GridEntry* boardEntry(const GameBoard& board, int cell);
// cellCount held to the cell capacity, for loops over the board.
int boardCellCount(const GameState& game);

// The longest side of a board. applySettings holds a width or height read
// from a file to it before the sizes are derived (a file may carry anything).
constexpr int kMaxSide = 12;
