// Reducing a format to a puzzle with exactly one solution.
#pragma once

#include "engine/gamestate.h"

// Cells lo to hi - 1, drawn in proportion to weight.
struct RemovalGroup {
    int lo;
    int hi;
    int weight;
};

// A weighted random permutation of `total` distinct cell numbers of the
// groups, written to `out`. Returns the number written.
int buildRemovalOrder(const RemovalGroup* groups, int groupCount, int total, int32_t* out);
// The game's removal order: diamonds and octagons by their weights.
void buildRemovalOrder(GameState& game);
void prepareReductionCopies(GameState& game);
void reducePuzzle(GameState& game);
int showPuzzle(GameState& game);
