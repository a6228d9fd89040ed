// Settings normalisation, the transfers between working cells and board
// entries, and the rules every settings editor keeps (one function per edit,
// so the bounds live in one place).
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
