// Reducing a format to a puzzle with exactly one solution.
#pragma once

#include "engine/gamestate.h"

struct EngineWorkspace;
struct GameBoard;  // engine/workspace.h

// Cells lo to hi - 1, drawn in proportion to weight.
struct RemovalGroup {
    int lo;
    int hi;
    int weight;
};

// A weighted random permutation of `total` distinct cell numbers of the
// groups, written to `out`. Returns the number written.
int buildRemovalOrder(const RemovalGroup* groups, int groupCount, int total, int32_t* out);
// The game's removal order: diamonds and octagons by their weights.
void buildRemovalOrder(GameState& game);
void prepareReductionCopies(GameState& game);
void reducePuzzle(GameBoard& game, EngineWorkspace& ws);
// Passes a uniqueness test spends in the propagation search before the
// learning solver takes the question over.
extern long reductionPassBudget;
// Conflicts the learning solver may spend on one uniqueness question, and
// on all of them in one reduction (-1: no limit). A question left open
// keeps its clue: the puzzle stays unique, with a clue or two more than
// the exact reduction would leave. Counted in the solver's own work, never
// in time, so one seed gives one puzzle on every machine.
extern long reductionConflictBudget;
extern long reductionTotalConflicts;
int showPuzzle(GameBoard& game);

// The player's puzzle controls. Without the needed format or puzzle they
// write "create format first!" or "create puzzle first!" and return 0.
// The "puzzle" button: reduces the current format.
int reduceFormat(GameBoard& game, EngineWorkspace& ws);
// "easy" (+1) shows one more removable clue, "hard" (-1) one fewer; 1 when
// the puzzle changed, 0 at a bound.
int stepExtraClues(GameBoard& game, int delta);
// The slider: `fraction` of the removable clues (0 to 1) shown again.
int setExtraFraction(GameBoard& game, double fraction);
