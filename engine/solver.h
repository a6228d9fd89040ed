// Solving the player's question and testing its solution for uniqueness.
#pragma once

#include "engine/gamestate.h"

void solveQuestion(GameState& game);
