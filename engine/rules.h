// Rules of the current board and their checking.
#pragma once

#include "engine/gamestate.h"

void buildRules(GameState& game);
// 1 when no rule of `cell` is violated by `cells`, 0 at the first violation.
int checkCell(const Cell* cells, int cell, const Rule* rules,
              const int32_t (*cellRules)[kMaxCellRules]);
// The player's check; returns the number of filled board entries.
int checkBoard(GameState& game);
