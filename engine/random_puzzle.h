// The random puzzle: random small settings, a format and its puzzle.
#pragma once

#include "engine/gamestate.h"

struct EngineWorkspace;  // engine/workspace.h

struct GameBoard;
void randomSettings(GameBoard& game);
void createRandomPuzzle(GameBoard& game, EngineWorkspace& ws);
