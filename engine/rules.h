// Rules of the current board and their checking.
#pragma once

#include "engine/gamestate.h"

void buildRules(GameState& game);
// 1 when no rule of `cell` is violated by `cells`, 0 at the first violation.
int checkCell(const Cell* cells, int cell, const Rule* rules,
              const int32_t (*cellRules)[kMaxCellRules]);
// 1 when `rule` holds for `cell` as checkCell tests it.
int checkRule(const Cell* cells, int cell, const Rule& rule);
// The player's check; returns the number of filled board entries.
struct GameBoard;
int checkBoard(GameBoard& game);

// Remainder of truncating division (takes the sign of `sum`, as -3 % 2 is
// -1). A divisor of 0, possible only from a file, leaves the sum itself.
int64_t truncatedRemainder(int64_t sum, int divisor);
// 1 when `left` stands to `right` as the comparison mode says: 0 "<=",
// 1 "=", 2 ">=". A mode outside 0-2 (only from a file) compares nothing.
int compareByMode(int mode, int64_t left, int64_t right);
