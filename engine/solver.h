// Solving the player's question and testing its solution for uniqueness.
#pragma once

#include "engine/gamestate.h"

struct EngineWorkspace;  // engine/workspace.h

void solveQuestion(GameState& game, EngineWorkspace& ws);
// The "solve" button: shows the stored answer when a format or solution
// exists, otherwise solves the question on the board.
void solveOrShowAnswer(GameState& game, EngineWorkspace& ws);
