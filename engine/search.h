// The backtracking search and the format generator.
#pragma once

#include "engine/gamestate.h"
#include "engine/search_control.h"

struct EngineWorkspace;  // engine/workspace.h

// Marks a search as running (searchBusy, which the interface reads to keep
// its callbacks from starting another) for the life of the scope, and puts
// back what was there before on every way out: a search nested in another
// job leaves it set for the job, one on its own leaves it clear.
struct SearchBusyScope {
    SearchControl& control;
    int kept;
    explicit SearchBusyScope(SearchControl& control) : control(control), kept(control.searchBusy) {
        control.searchBusy = 1;
    }
    ~SearchBusyScope() { control.searchBusy = kept; }
    SearchBusyScope(const SearchBusyScope&) = delete;
    SearchBusyScope& operator=(const SearchBusyScope&) = delete;
};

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
// Where the ordered walk stalls in a generation, the solver's walk towards
// the first board in order may spend this many conflicts in all; past them
// the format is the board the solver holds (-1: always the first board).
// Counted in the solver's own work, so one seed gives one format anywhere.
extern long formatConflictBudget;
// A search or question that spent its budget of work (passes or solver
// conflicts) without an answer, for another path to finish or to leave open.
constexpr int kResultOverBudget = -3;
// The learning solver could not be opened for the board (rules it cannot
// encode, or a build without it): not a budget spent, so the caller goes on
// with a path of its own instead of taking the question as undecided.
constexpr int kResultSolverMissing = -4;
int searchUp(GameState& game, Cell* cells, int count, EngineWorkspace& ws);
int searchDown(GameState& game, Cell* cells, int count, EngineWorkspace& ws);
void shuffleCandidates(GameState& game, int passes);
void seedFromClock();
struct GameBoard;
void generateFormat(GameBoard& game, EngineWorkspace& ws);

// The progress frame and the stop request, polled once per pass of a long
// search. The clock is read on the first pass and every few after it; a
// frame is drawn (and with it the window's events handled) when more than
// frameInterval has passed since the last. True (and the request cleared)
// when the player asked to stop.
struct SearchPasses {
    explicit SearchPasses(SearchControl& control) : control(control) {}
    SearchControl& control;  // the stop request and the frame pacing
    long passes = 0;
    long budget = -1;  // passes allowed before giving up; -1 without limit
    // `readEvery`: passes between two readings of the clock; callers whose
    // passes are dear (the solver's steps) read it more often.
    // A pass of the searches costs well under a millisecond, so frames
    // still come every frameInterval with the clock read every 64.
    bool drawFrameAndTakeStop(int readEvery = 64);
    bool overBudget() const { return budget >= 0 && passes > budget; }
};
