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
// Which way the searches go. The game runs the hybrid: the ordered walk
// with propagation, and where it stalls the learning solver (or, built
// without it, the free propagation search). Tests force each path.
enum SearchMethod : int {
    kMethodHybrid = 0,
    kMethodPropagation = 1,  // never the learning solver
    kMethodLearning = 2,     // the learning solver at once, in searches and reductions
    kMethodLiteral = 3,      // the literal walk and the searches' own verdicts only
};
extern int searchMethod;
// A search that gave up on its budget of passes, for another path to finish.
constexpr int kResultOverBudget = -3;
int searchUp(GameState& game, Cell* cells, int count);
int searchDown(GameState& game, Cell* cells, int count);
void shuffleCandidates(GameState& game, int passes);
void seedFromClock();
void generateFormat(GameState& game);

// The progress frame and the stop request, polled once per pass of a long
// search. The clock is read on the first pass and every few after it; a
// frame is drawn (and with it the window's events handled) when more than
// frameInterval has passed since the last. True (and the request cleared)
// when the player asked to stop.
struct SearchPasses {
    long passes = 0;
    long budget = -1;  // passes allowed before giving up; -1 without limit
    bool drawFrameAndTakeStop();
    bool overBudget() const { return budget >= 0 && passes > budget; }
};
