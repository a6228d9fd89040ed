// The backtracking search and the format generator.
#pragma once

#include "engine/gamestate.h"

void buildSearchOrder(GameState& game, int orderMode);
int searchUp(GameState& game, Cell* cells, int count);
int searchDown(GameState& game, Cell* cells, int count);
void shuffleCandidates(GameState& game, int passes);
void seedFromClock();
void generateFormat(GameState& game);
