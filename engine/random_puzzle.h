// The random puzzle: random small settings, a format and its puzzle.
#pragma once

#include "engine/gamestate.h"

struct EngineWorkspace;  // engine/workspace.h

void randomSettings(GameState& game);
void createRandomPuzzle(GameState& game, EngineWorkspace& ws);
