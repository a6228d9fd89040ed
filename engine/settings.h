// Settings normalisation and the transfers between the working cells and
// the board entries the player sees.
#pragma once

#include "engine/gamestate.h"

void applySettings(GameState& game);

// Transfers between the working cells and the board entries.
void wipeGrids();
void clearEntries(const GameState& game);
void releaseGivens(const GameState& game);
void eraseStained(const GameState& game);
void showCells(const GameState& game);
void showReductionCells(const GameState& game);
void showAlternateCells(const GameState& game);
void loadEntriesAsGivens(GameState& game);

// The board entries the player sees and edits: entry i of `diamonds` shows
// diamond cell i, entry i of `octagons` cell diamondCount + i.
struct BoardEntries {
    GridEntry (&diamonds)[kDiamondEntries];
    GridEntry (&octagons)[kOctagonEntries];
};
// The entries the scene binds to the board's diamond and octagon objects.
BoardEntries theBoardEntries();

// The board entry of a cell: diamond cells map to the diamond entries,
// octagon cells (diamondCount and up) to the octagon entries. Null outside
// the board.
GridEntry* boardEntry(const GameState& game, const BoardEntries& entries, int cell);
// The same on the entries the scene binds, for callers not yet handed the
// board's entries.
inline GridEntry* boardEntry(const GameState& game, int cell) { return boardEntry(game, theBoardEntries(), cell); }
// cellCount held to the cell capacity, for loops over the board.
int boardCellCount(const GameState& game);

// The longest side of a board. applySettings holds a width or height read
// from a file to it before the sizes are derived (a file may carry anything).
constexpr int kMaxSide = 12;
