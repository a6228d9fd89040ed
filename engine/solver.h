// Solving the player's question and testing its solution for uniqueness.
#pragma once

#include "engine/gamestate.h"

struct EngineWorkspace;  // engine/workspace.h

struct GameBoard;
void solveQuestion(GameBoard& game, EngineWorkspace& ws);
// The "solve" button: shows the stored answer when a format or solution
// exists, otherwise solves the question on the board.
void solveOrShowAnswer(GameBoard& game, EngineWorkspace& ws);
