// Solving the player's question and testing its solution for uniqueness.
#pragma once

#include "engine/gamestate.h"

void solveQuestion(GameState& game);
// The "solve" button: shows the stored answer when a format or solution
// exists, otherwise solves the question on the board.
void solveOrShowAnswer(GameState& game);
