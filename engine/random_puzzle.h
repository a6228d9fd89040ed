// The random puzzle: random small settings, a format and its puzzle.
#pragma once

#include "engine/gamestate.h"

void randomSettings(GameState& game);
void createRandomPuzzle(GameState& game);
