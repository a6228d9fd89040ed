// Reducing a format to a puzzle with exactly one solution.
#pragma once

#include "engine/gamestate.h"

void buildRemovalOrder(GameState& game);
void prepareReductionCopies(GameState& game);
void reducePuzzle(GameState& game);
int showPuzzle(GameState& game);
