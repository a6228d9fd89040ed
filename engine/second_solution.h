// A second solution: when the clues of a question admit more than one
// board, two of them and the cells where they differ, so the player can
// see what the clues leave open.
#pragma once

#include <cstdint>

#include "engine/gamestate.h"

struct EngineWorkspace;  // engine/workspace.h

struct SecondSolution {
    int32_t result = 0;     // 1: two boards; 0: the clues admit one board or none; kResultStopped
    int32_t cellCount = 0;  // cells of the board the answer is for
    int32_t first[kMaxCells] = {};
    int32_t second[kMaxCells] = {};
    int32_t differing[kMaxCells] = {};  // cells where first and second differ, in cell order
    int32_t differingCount = 0;
};

// Looks for two different full boards that keep the clues of `cells` (the
// cells whose given is 1; the others are free) and satisfy every rule of
// the game's settings. `preferred` (one value per cell, or null) is taken
// as the first board when it is such a board, so the second is compared
// with the board on show. Builds the game's rules; draws progress frames
// and hears the stop request as the searches do. Returns out.result.
int findSecondSolution(GameState& game, const Cell* cells, const int32_t* preferred, SecondSolution& out,
                       EngineWorkspace& ws);
