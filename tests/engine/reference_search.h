// The literal search of the game as it first shipped, kept beside the tests
// as the yardstick for the pruning search: the same visiting order, the same
// candidate order, every candidate placed and tested with the one cell's
// rules, the clock read on every pass. Generation, solving and reduction are
// rebuilt on top of it exactly as the game ran them.
#pragma once

#include "engine/gamestate.h"

struct Game;

int referenceCheckCell(const Cell* cells, int cell, const Rule* rules,
                       const int32_t (*cellRules)[kMaxCellRules]);
int referenceSearchUp(Game& game, Cell* cells, int count);
int referenceSearchDown(Game& game, Cell* cells, int count);
void referenceGenerateFormat(Game& game);
void referenceSolveQuestion(Game& game);
void referenceReducePuzzle(Game& game);
