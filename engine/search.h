// The backtracking search and the format generator.
#pragma once

#include "engine/gamestate.h"

void buildSearchOrder(GameState& game, int orderMode);
// searchUp and searchDown walk the cells in visiting order, trying each
// cell's candidates in list order, and skip values no finished board can
// hold. After orderedWalkPasses passes without a board they find the same
// board another way: any board first, then, cell by cell in visiting
// order, the earliest value in the walk that still leaves a board.
extern long orderedWalkPasses;
int searchUp(GameState& game, Cell* cells, int count);
int searchDown(GameState& game, Cell* cells, int count);
void shuffleCandidates(GameState& game, int passes);
void seedFromClock();
void generateFormat(GameState& game);

// The progress frame and the stop request, polled once per pass of a long
// search. The clock is read on the first pass and every few after it; a
// frame is drawn when more than frameInterval has passed since the last.
// True (and the request cleared) when the player asked to stop.
struct SearchPasses {
    long passes = 0;
    bool stopRequested();
};
